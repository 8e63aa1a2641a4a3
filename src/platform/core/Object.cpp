/*
 * Supplies the runtime class name, the lazily created life token behind TWeakRef, and
 * TPersistent's default copy protocol. Assign calls Source->AssignTo; the base AssignTo calls back
 * into the destination's AssignError, so without an override on either side the copy ends in
 * EConvertError naming both classes. A null Source fails the same way and is named nil.
 */
#include "platform/core/Object.h"

#include "platform/core/TypInfo.h"

#include <cxxabi.h>
#include <mutex>
#include <QHash>
#include <typeindex>
#include <typeinfo>

TObject::~TObject() { delete FLifeToken; }

String TObject::ClassName() const {
  // Demangling runs once per dynamic type; later calls return the cached name.
  static QHash<std::type_index, String> cache;
  std::type_index key(typeid(*this));
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  String name = QString::fromUtf8(status == 0 ? demangled : typeid(*this).name());
  std::free(demangled);
  // Drops any namespace qualification, so ns::TButton yields TButton.
  int colon = name.lastIndexOf(u':');
  if (colon >= 0) name = name.mid(colon + 1);
  cache.insert(key, name);
  return name;
}

const TClassInfo* TObject::StaticClassInfo() {
  static TClassInfo info(QStringLiteral("TObject"), nullptr, nullptr);
  return &info;
}

const TClassInfo* TObject::ClassInfo() const { return StaticClassInfo(); }

std::weak_ptr<void> TObject::LifeToken() const {
  // Guarded because a worker thread may take a reference to a shared object.
  static std::mutex lock;
  std::lock_guard guard(lock);
  if (!FLifeToken) FLifeToken = new std::shared_ptr<void>(std::make_shared<char>(0));
  return *FLifeToken;
}

void TPersistent::Assign(TPersistent* Source) {
  if (Source) {
    Source->AssignTo(this);
    return;
  }
  AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::DefineProperties(TFiler*) {}

void TPersistent::AssignError(TPersistent* Source) {
  String sourceName = Source ? Source->ClassName() : QStringLiteral("nil");
  throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(sourceName, ClassName()));
}
