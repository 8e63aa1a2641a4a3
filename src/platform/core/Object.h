#pragma once
// TObject and TPersistent: the roots of the object model.

#include "platform/core/Exceptions.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>

class TClassInfo;
class TFiler;
class TReader;
class TWriter;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  // The class's own name (the most derived C++ class).
  String ClassName() const;
  // Published-property information of the nearest class that registered it.
  virtual const TClassInfo* ClassInfo() const;
  static const TClassInfo* StaticClassInfo();

  // A token that lives exactly as long as this object; weak references use it
  // to tell whether the object is gone.
  std::weak_ptr<void> LifeToken() const;

 private:
  // Made on the first LifeToken() call; a pointer keeps the millions of
  // objects that are never watched (items, cells) one word smaller.
  mutable std::shared_ptr<void>* FLifeToken = nullptr;
};

// A non-owning reference that reads as null once the object is destroyed.
template <typename T>
class TWeakRef {
 public:
  TWeakRef() = default;
  TWeakRef(T* Obj) : FObj(Obj), FToken(Obj ? Obj->LifeToken() : std::weak_ptr<void>()) {}
  T* Get() const { return FToken.expired() ? nullptr : FObj; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }

 private:
  T* FObj = nullptr;
  std::weak_ptr<void> FToken;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {
 public:
  // Copies Source into this object. The base asks Source to assign itself to
  // this object and raises EConvertError when neither side knows how.
  virtual void Assign(TPersistent* Source);

 protected:
  virtual void AssignTo(TPersistent* Dest);
  // Declares values the published properties do not cover (binary data,
  // obsolete names from old stored forms) through Filer's DefineProperty and
  // DefineBinaryProperty. The base declares nothing.
  virtual void DefineProperties(TFiler* Filer);
  // Raises the classic "Cannot assign a X to a Y" error.
  [[noreturn]] void AssignError(TPersistent* Source);

 private:
  friend class TReader;
  friend class TWriter;
};

// Marks that a class declares its published properties; put VU_CLASS in the
// class body and define the registration with VU_REGISTER_CLASS in the .cpp.
#define VU_CLASS(ClassT)                                     \
 public:                                                     \
  static const TClassInfo* StaticClassInfo();                \
  const TClassInfo* ClassInfo() const override {             \
    return ClassT::StaticClassInfo();                        \
  }                                                          \
                                                             \
 private:
