/*
 * Holds the run-time type registry and the name-based property access built on it. Type
 * descriptions live in a std::deque, so the pointers handed out by Add and ClassTypeInfo keep
 * their addresses as more types are appended. Type and class names are stored upper-cased, so
 * lookups ignore case. Each TClassInfo keeps its own properties plus a parent link, and property
 * lookups walk up that chain. FindPropPath resolves dotted paths through object-valued properties,
 * and the Get/Set helpers check the property kind before calling the matching getter or setter,
 * raising EPropertyError for unknown paths or mismatched kinds.
 */
#include "platform/core/TypInfo.h"

#include "platform/core/Component.h"
#include "platform/core/SysUtils.h"

#include <QHash>
#include <deque>
#include <mutex>

namespace {

// ByName and ByClass hold pointers into Types, so entries must never be removed from or reordered
// in the deque.
struct TypeRegistry {
  std::deque<TTypeInfo> Types;
  QHash<String, const TTypeInfo*> ByName;
  QHash<const TClassInfo*, const TTypeInfo*> ByClass;
  std::recursive_mutex Lock;

  const TTypeInfo* Add(TTypeInfo Info) {
    std::lock_guard guard(Lock);
    Types.push_back(std::move(Info));
    const TTypeInfo* t = &Types.back();
    // A later type with the same upper-cased name replaces the earlier one in ByName, although
    // both stay in Types.
    ByName.insert(t->Name().toUpper(), t);
    return t;
  }
};

TypeRegistry& Types() {
  static TypeRegistry registry;
  return registry;
}

QHash<String, const TClassInfo*>& Classes() {
  static QHash<String, const TClassInfo*> classes;
  return classes;
}

// Marked noreturn so callers can use it on a failure branch without a following return.
[[noreturn]] void UnknownProperty(const String& Path) {
  throw EPropertyError(QStringLiteral("Unknown property: '%1'").arg(Path));
}

[[noreturn]] void InvalidValue(const String& Path, const String& Value) {
  throw EPropertyError(QStringLiteral("Invalid property value '%1' for '%2'").arg(Value, Path));
}

// Never returns null, because an unresolvable path throws; callers can therefore use p and Target
// directly.
const TPropInfo* Resolve(TObject* Instance, const String& Path, TObject*& Target) {
  const TPropInfo* p = FindPropPath(Instance, Path, Target);
  if (!p) UnknownProperty(Path);
  return p;
}

// Char kinds count as strings, so character properties are read and written through GetStr and
// SetStr.
bool IsStringKind(TTypeKind k) {
  return k == tkString || k == tkLString || k == tkWString || k == tkUString || k == tkChar ||
         k == tkWChar;
}

// Sets count as ordinal because their bits travel in the Int64 used by GetOrd and SetOrd.
bool IsOrdinalKind(TTypeKind k) {
  return k == tkInteger || k == tkInt64 || k == tkEnumeration || k == tkSet;
}

}  // namespace

// A value outside the name table comes back as decimal text; for example, 5 with three names gives
// "5".
String TTypeInfo::EnumName(Int64 Value) const {
  if (Value >= 0 && Value < Int64(EnumNames.size())) return EnumNames[size_t(Value)];
  return IntToStr(Value);
}

// Searches the names in order, ignoring case, and returns the index of the first match, or -1 when
// none matches.
int TTypeInfo::EnumValue(const String& Ident) const {
  for (size_t i = 0; i < EnumNames.size(); ++i)
    if (SameText(EnumNames[i], Ident)) return int(i);
  return -1;
}

const TTypeInfo* TypeInfoInteger() {
  // The function-local static registers each built-in type once, on first call, and returns the
  // same pointer afterwards.
  static const TTypeInfo* t = Types().Add(TTypeInfo(tkInteger, QStringLiteral("Integer")));
  return t;
}
const TTypeInfo* TypeInfoInt64() {
  static const TTypeInfo* t = Types().Add(TTypeInfo(tkInt64, QStringLiteral("Int64")));
  return t;
}
const TTypeInfo* TypeInfoBoolean() {
  // Boolean is an enumeration, so False maps to 0 and True to 1.
  static const TTypeInfo* t = RegisterEnumType(QStringLiteral("Boolean"),
                                               {QStringLiteral("False"), QStringLiteral("True")});
  return t;
}
const TTypeInfo* TypeInfoDouble() {
  static const TTypeInfo* t = Types().Add(TTypeInfo(tkFloat, QStringLiteral("Double")));
  return t;
}
const TTypeInfo* TypeInfoString() {
  static const TTypeInfo* t = Types().Add(TTypeInfo(tkUString, QStringLiteral("string")));
  return t;
}
const TTypeInfo* TypeInfoWideString() {
  static const TTypeInfo* t = Types().Add(TTypeInfo(tkWString, QStringLiteral("WideString")));
  return t;
}
const TTypeInfo* TypeInfoAnsiString() {
  static const TTypeInfo* t = Types().Add(TTypeInfo(tkLString, QStringLiteral("AnsiString")));
  return t;
}
const TTypeInfo* TypeInfoShortString() {
  static const TTypeInfo* t = Types().Add(TTypeInfo(tkString, QStringLiteral("ShortString")));
  return t;
}

const TTypeInfo* FindTypeInfo(const String& Name) {
  std::lock_guard guard(Types().Lock);
  return Types().ByName.value(Name.toUpper(), nullptr);
}

const TTypeInfo* RegisterEnumType(const String& Name, std::vector<String> Names) {
  TTypeInfo t(tkEnumeration, Name);
  t.EnumNames = std::move(Names);
  return Types().Add(std::move(t));
}

const TTypeInfo* RegisterSetType(const String& Name, const TTypeInfo* Element) {
  TTypeInfo t(tkSet, Name);
  t.CompType = Element;
  return Types().Add(std::move(t));
}

const TTypeInfo* RegisterIntegerType(const String& Name, TTypeInfo::IdentToIntFn IdentToInt,
                                     TTypeInfo::IntToIdentFn IntToIdent) {
  TTypeInfo t(tkInteger, Name);
  t.IdentToInt = std::move(IdentToInt);
  t.IntToIdent = std::move(IntToIdent);
  return Types().Add(std::move(t));
}

// Class types are cached per TClassInfo in ByClass only, so FindTypeInfo cannot find them by name;
// a null Class gets one shared entry named TObject.
const TTypeInfo* ClassTypeInfo(const TClassInfo* Class) {
  TypeRegistry& r = Types();
  std::lock_guard guard(r.Lock);
  if (auto* t = r.ByClass.value(Class, nullptr)) return t;
  TTypeInfo t(tkClass, Class ? Class->Name() : QStringLiteral("TObject"));
  t.ClassType = Class;
  r.Types.push_back(std::move(t));
  r.ByClass.insert(Class, &r.Types.back());
  return &r.Types.back();
}

// A property is stored unless its StoredFn refuses it, or unless it has an ordinal getter and a
// default and currently holds that default; for example, Default 0 with a current value of 0 means
// it is not stored.
bool TPropInfo::IsStored(const TObject* Instance) const {
  if (StoredFn && !StoredFn(Instance)) return false;
  if (GetOrd && Default != NoDefault) return GetOrd(Instance) != Default;
  return true;
}

bool TClassInfo::InheritsFrom(const TClassInfo* Other) const {
  for (const TClassInfo* c = this; c; c = c->FParent)
    if (c == Other) return true;
  return false;
}

TObject* TClassInfo::Create(TComponent* Owner) const {
  if (!FCreate) throw EInvalidOperation(QStringLiteral("Cannot create an instance of %1").arg(FName));
  return FCreate(Owner);
}

// Each class level builds its name index lazily on the first lookup. Because the walk starts at
// this class, the nearest redeclaration wins over an ancestor's property.
const TPropInfo* TClassInfo::FindProp(const String& Name) const {
  const String key = UpperCase(Name);
  for (const TClassInfo* c = this; c; c = c->FParent) {
    if (!c->FIndexed) {
      for (const TPropInfo& p : c->FProps) c->FIndex.insert(UpperCase(p.Name), &p);
      c->FIndexed = true;
    }
    if (const TPropInfo* p = c->FIndex.value(key, nullptr)) return p;
  }
  return nullptr;
}

// The result lists ancestors' properties first, in declaration order, followed by this class's new
// ones.
std::vector<const TPropInfo*> TClassInfo::Props() const {
  std::vector<const TPropInfo*> out;
  if (FParent) out = FParent->Props();
  for (const TPropInfo& p : FProps) {
    // A redeclared property replaces the ancestor's in place.
    bool replaced = false;
    for (auto& q : out)
      if (SameText(q->Name, p.Name)) {
        q = &p;
        replaced = true;
      }
    if (!replaced) out.push_back(&p);
  }
  return out;
}

// AddProp must run before SetLastStored, which attaches its function to the most recently added
// property.
void TClassInfo::AddProp(TPropInfo Prop) {
  FProps.push_back(std::move(Prop));
  // The vector may have moved its elements: index again on the next lookup.
  FIndex.clear();
  FIndexed = false;
}

void TClassInfo::SetLastStored(std::function<bool(const TObject*)> Fn) {
  Q_ASSERT(!FProps.empty());
  FProps.back().StoredFn = std::move(Fn);
}

// --- Registry ---------------------------------------------------------------------------

void RegisterClass(const TClassInfo* Class) { Classes().insert(Class->Name().toUpper(), Class); }

// Removal goes by upper-cased name, so it drops whichever class is registered under that name.
void UnRegisterClass(const TClassInfo* Class) { Classes().remove(Class->Name().toUpper()); }

const TClassInfo* FindClassInfo(const String& Name) {
  return Classes().value(Name.toUpper(), nullptr);
}

// Unlike FindClassInfo, this throws EClassNotFound instead of returning null.
const TClassInfo* GetClassInfo(const String& Name) {
  const TClassInfo* c = FindClassInfo(Name);
  if (!c) throw EClassNotFound(QStringLiteral("Class %1 not found").arg(Name));
  return c;
}

TObject* CreateClassByName(const String& Name, TComponent* Owner) {
  return GetClassInfo(Name)->Create(Owner);
}

// --- Access by name ---------------------------------------------------------------------

const TPropInfo* FindPropPath(TObject* Instance, const String& Path, TObject*& Target) {
  // Target is reset first, so on any failure it is left null.
  Target = nullptr;
  if (!Instance) return nullptr;
  // For "Font.Size", "Font" must be a class property whose getter returns a non-null object, and
  // "Size" is then looked up on that object.
  const QStringList parts = Path.split(u'.');
  TObject* obj = Instance;
  for (int i = 0; i < parts.size(); ++i) {
    const TPropInfo* p = obj->ClassInfo()->FindProp(parts[i]);
    if (!p) return nullptr;
    if (i == parts.size() - 1) {
      Target = obj;
      return p;
    }
    if (p->Kind() != tkClass || !p->GetObj) return nullptr;
    obj = p->GetObj(obj);
    if (!obj) return nullptr;
  }
  return nullptr;
}

bool IsPublishedProp(TObject* Instance, const String& Path) {
  TObject* t;
  return FindPropPath(Instance, Path, t) != nullptr;
}

// Bit i maps to element name i, and without an element type the numbers themselves are used; for
// example, bits 5 with elements A,B,C give "A,C".
String SetToString(const TTypeInfo* SetType, UInt64 Bits, bool Brackets) {
  QStringList names;
  const TTypeInfo* e = SetType ? SetType->CompType : nullptr;
  for (int i = 0; i < 64; ++i)
    if (Bits & (UInt64(1) << i)) names << (e ? e->EnumName(i) : IntToStr(i));
  String s = names.join(u',');
  return Brackets ? u'[' + s + u']' : s;
}

// Accepts optional outer brackets and blanks around elements, so " [A, C] " with elements A,B,C
// gives 5. An unknown name, or an element index of 64 or more, throws.
UInt64 StringToSet(const TTypeInfo* SetType, const String& Value) {
  String s = Value.trimmed();
  if (s.startsWith(u'[')) s.remove(0, 1);
  if (s.endsWith(u']')) s.chop(1);
  UInt64 bits = 0;
  const TTypeInfo* e = SetType ? SetType->CompType : nullptr;
  for (const String& part : s.split(u',', Qt::SkipEmptyParts)) {
    String ident = part.trimmed();
    if (ident.isEmpty()) continue;
    int v = e ? e->EnumValue(ident) : -1;
    if (v < 0 || v >= 64)
      throw EPropertyError(QStringLiteral("Invalid property element: %1").arg(ident));
    bits |= UInt64(1) << v;
  }
  return bits;
}

// Class properties give the component's Name, or an empty string for a null or non-component
// object. Integers try the type's IntToIdent first and fall back to decimal.
String GetPropText(TObject* Instance, const String& Path) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  const TTypeKind k = p->Kind();
  if (IsStringKind(k)) return p->GetStr(t);
  if (k == tkFloat) return FloatToStr(p->GetFloat(t));
  if (k == tkClass) {
    TObject* o = p->GetObj(t);
    auto* c = dynamic_cast<TComponent*>(o);
    return c ? c->Name() : String();
  }
  if (!p->GetOrd) UnknownProperty(Path);
  Int64 v = p->GetOrd(t);
  if (k == tkEnumeration) return p->PropType->EnumName(v);
  if (k == tkSet) return SetToString(p->PropType, UInt64(v));
  String ident;
  if (p->PropType->IntToIdent && p->PropType->IntToIdent(v, ident)) return ident;
  return IntToStr(v);
}

// The writable check comes first. Enumerations accept either a name or an in-range index, so "1"
// selects the second name; integers try IdentToInt on the trimmed text before decimal parsing.
void SetPropText(TObject* Instance, const String& Path, const String& Value) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  const TTypeKind k = p->Kind();
  if (!p->Writable()) throw EPropertyError(QStringLiteral("Property %1 is read-only").arg(Path));
  if (IsStringKind(k)) {
    p->SetStr(t, Value);
  } else if (k == tkFloat) {
    double d;
    if (!TryStrToFloat(Value, d)) InvalidValue(Path, Value);
    p->SetFloat(t, d);
  } else if (k == tkEnumeration) {
    int v = p->PropType->EnumValue(Value.trimmed());
    if (v < 0) {
      Integer n;
      if (!TryStrToInt(Value, n) || n < 0 || n >= int(p->PropType->EnumNames.size()))
        InvalidValue(Path, Value);
      v = n;
    }
    p->SetOrd(t, v);
  } else if (k == tkSet) {
    p->SetOrd(t, Int64(StringToSet(p->PropType, Value)));
  } else if (k == tkInteger || k == tkInt64) {
    Int64 v;
    bool ok = p->PropType->IdentToInt && p->PropType->IdentToInt(Value.trimmed(), v);
    if (!ok && !TryStrToInt64(Value, v)) InvalidValue(Path, Value);
    p->SetOrd(t, v);
  } else {
    InvalidValue(Path, Value);
  }
}

// A non-ordinal kind throws through InvalidValue, with "(ordinal)" shown as the value in the
// message.
Int64 GetOrdProp(TObject* Instance, const String& Path) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (!IsOrdinalKind(p->Kind())) InvalidValue(Path, QStringLiteral("(ordinal)"));
  return p->GetOrd(t);
}

void SetOrdProp(TObject* Instance, const String& Path, Int64 Value) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (!IsOrdinalKind(p->Kind()) || !p->SetOrd) InvalidValue(Path, IntToStr(Value));
  p->SetOrd(t, Value);
}

String GetStrProp(TObject* Instance, const String& Path) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (!IsStringKind(p->Kind())) InvalidValue(Path, QStringLiteral("(string)"));
  return p->GetStr(t);
}

void SetStrProp(TObject* Instance, const String& Path, const String& Value) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (!IsStringKind(p->Kind()) || !p->SetStr) InvalidValue(Path, Value);
  p->SetStr(t, Value);
}

double GetFloatProp(TObject* Instance, const String& Path) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (p->Kind() != tkFloat) InvalidValue(Path, QStringLiteral("(float)"));
  return p->GetFloat(t);
}

void SetFloatProp(TObject* Instance, const String& Path, double Value) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (p->Kind() != tkFloat || !p->SetFloat) InvalidValue(Path, FloatToStr(Value));
  p->SetFloat(t, Value);
}

TObject* GetObjectProp(TObject* Instance, const String& Path) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (p->Kind() != tkClass) InvalidValue(Path, QStringLiteral("(object)"));
  return p->GetObj(t);
}

void SetObjectProp(TObject* Instance, const String& Path, TObject* Value) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (p->Kind() != tkClass || !p->SetObj) InvalidValue(Path, QStringLiteral("(object)"));
  p->SetObj(t, Value);
}

String GetEnumProp(TObject* Instance, const String& Path) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (p->Kind() != tkEnumeration) InvalidValue(Path, QStringLiteral("(enumeration)"));
  return p->PropType->EnumName(p->GetOrd(t));
}

// Accepts only an identifier, whereas SetPropText also takes a numeric index.
void SetEnumProp(TObject* Instance, const String& Path, const String& Ident) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (p->Kind() != tkEnumeration || !p->SetOrd) InvalidValue(Path, Ident);
  int v = p->PropType->EnumValue(Ident);
  if (v < 0) InvalidValue(Path, Ident);
  p->SetOrd(t, v);
}

// The Brackets flag decides whether the element list is wrapped in square brackets.
String GetSetProp(TObject* Instance, const String& Path, bool Brackets) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (p->Kind() != tkSet) InvalidValue(Path, QStringLiteral("(set)"));
  return SetToString(p->PropType, UInt64(p->GetOrd(t)), Brackets);
}

void SetSetProp(TObject* Instance, const String& Path, const String& Value) {
  TObject* t;
  const TPropInfo* p = Resolve(Instance, Path, t);
  if (p->Kind() != tkSet || !p->SetOrd) InvalidValue(Path, Value);
  p->SetOrd(t, Int64(StringToSet(p->PropType, Value)));
}
