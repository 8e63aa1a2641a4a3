#pragma once
// Run-time type information of published properties and the class registry.
//
// A class that publishes properties puts VU_CLASS(TFoo) in its body and
// describes them once in its .cpp:
//
//   VU_IMPLEMENT_CLASS(TFoo, TPersistent, b) {
//     b.Int("Width", &TFoo::Width, &TFoo::SetWidth, 64);
//     b.Enum("Align", TypeInfoOf_TAlign(), &TFoo::Align, &TFoo::SetAlign, alNone);
//   }
//
// The style manager, the HTML renderer's embedded controls and component
// streaming get and set properties by name through GetPropText/SetPropText.

#include "platform/core/Object.h"
#include "platform/core/Set.h"

#include <QHash>
#include <functional>
#include <type_traits>
#include <vector>

class TComponent;

enum TTypeKind {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass,
  tkMethod, tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface,
  tkInt64, tkDynArray, tkUString
};

// Marks a property without a default value (always stored).
constexpr Int64 NoDefault = Int64(0x80000000);

class TTypeInfo {
 public:
  using IdentToIntFn = std::function<bool(const String& Ident, Int64& Value)>;
  using IntToIdentFn = std::function<bool(Int64 Value, String& Ident)>;

  TTypeInfo(TTypeKind Kind, const String& Name) : FKind(Kind), FName(Name) {}
  TTypeKind Kind() const { return FKind; }
  const String& Name() const { return FName; }

  // Enumerations: identifiers in ordinal order.
  std::vector<String> EnumNames;
  // Sets: the element enumeration.
  const TTypeInfo* CompType = nullptr;
  // Classes: the class.
  const TClassInfo* ClassType = nullptr;
  // Integers with identifiers (colours, cursors): both directions.
  IdentToIntFn IdentToInt;
  IntToIdentFn IntToIdent;

  // The identifier of an ordinal; the number as text when out of range.
  String EnumName(Int64 Value) const;
  // The ordinal of an identifier (case-insensitive); -1 when unknown.
  int EnumValue(const String& Ident) const;

 private:
  TTypeKind FKind;
  String FName;
};

// Built-in types.
const TTypeInfo* TypeInfoInteger();
const TTypeInfo* TypeInfoInt64();
const TTypeInfo* TypeInfoBoolean();
const TTypeInfo* TypeInfoDouble();
const TTypeInfo* TypeInfoString();  // the default (Unicode) string kind
const TTypeInfo* TypeInfoWideString();
const TTypeInfo* TypeInfoAnsiString();
const TTypeInfo* TypeInfoShortString();
// Looks up a registered type by name.
const TTypeInfo* FindTypeInfo(const String& Name);
// Registers a type; the registry keeps it for the life of the process.
const TTypeInfo* RegisterEnumType(const String& Name, std::vector<String> Names);
const TTypeInfo* RegisterSetType(const String& Name, const TTypeInfo* Element);
const TTypeInfo* RegisterIntegerType(const String& Name, TTypeInfo::IdentToIntFn IdentToInt,
                                     TTypeInfo::IntToIdentFn IntToIdent);
const TTypeInfo* ClassTypeInfo(const TClassInfo* Class);

struct TPropInfo {
  String Name;
  const TTypeInfo* PropType = nullptr;
  Int64 Default = NoDefault;
  // Exactly the accessors of the property's kind are set.
  std::function<Int64(const TObject*)> GetOrd;
  std::function<void(TObject*, Int64)> SetOrd;
  std::function<double(const TObject*)> GetFloat;
  std::function<void(TObject*, double)> SetFloat;
  std::function<String(const TObject*)> GetStr;
  std::function<void(TObject*, const String&)> SetStr;
  std::function<TObject*(const TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  std::function<bool(const TObject*)> StoredFn;

  TTypeKind Kind() const { return PropType ? PropType->Kind() : tkUnknown; }
  bool Writable() const { return SetOrd || SetFloat || SetStr || SetObj; }
  // Whether the value would be written with the form: the stored predicate,
  // then (for ordinals) whether it differs from the default.
  bool IsStored(const TObject* Instance) const;
};

class TClassInfo {
 public:
  using Factory = std::function<TObject*(TComponent* Owner)>;
  TClassInfo(const String& Name, const TClassInfo* Parent, Factory Create)
      : FName(Name), FParent(Parent), FCreate(std::move(Create)) {}

  const String& Name() const { return FName; }
  const TClassInfo* Parent() const { return FParent; }
  bool InheritsFrom(const TClassInfo* Other) const;
  bool CanCreate() const { return bool(FCreate); }
  TObject* Create(TComponent* Owner) const;

  // Own properties, then the parent's, searched by name without regard to case.
  const TPropInfo* FindProp(const String& Name) const;
  // Every property, the root class's first.
  std::vector<const TPropInfo*> Props() const;
  void AddProp(TPropInfo Prop);
  void SetLastStored(std::function<bool(const TObject*)> Fn);

 private:
  String FName;
  const TClassInfo* FParent;
  Factory FCreate;
  std::vector<TPropInfo> FProps;
  // Own properties by upper-cased name, built on the first lookup: styles
  // look up hundreds of names per control.
  mutable QHash<String, const TPropInfo*> FIndex;
  mutable bool FIndexed = false;
};

namespace typinfo_detail {
template <typename C, typename A>
A SetterArg(void (C::*)(A));
template <typename C, typename A>
A SetterArg(void (C::*)(A) const);
template <typename V>
using Bare = std::remove_cvref_t<V>;
template <typename T>
struct IsSet : std::false_type {};
template <typename E>
struct IsSet<TSet<E>> : std::true_type {};
}  // namespace typinfo_detail

// Describes the published properties of T. Getters are member functions or
// callables taking const T*; setters are member functions, callables taking
// (T*, value), or nullptr for read-only properties.
template <typename T>
class TClassBuilder {
 public:
  explicit TClassBuilder(TClassInfo& Info) : FInfo(Info) {}

  template <typename G, typename S>
  TClassBuilder& Ordinal(const String& Name, const TTypeInfo* Type, G Getter, S Setter,
                         Int64 Default = NoDefault) {
    TPropInfo p = Base(Name, Type, Default);
    p.GetOrd = [Getter](const TObject* o) -> Int64 {
      return ToInt(std::invoke(Getter, static_cast<const T*>(o)));
    };
    if constexpr (!std::is_null_pointer_v<S>) {
      p.SetOrd = [Setter](TObject* o, Int64 v) { CallSetter(Setter, static_cast<T*>(o), v); };
    }
    FInfo.AddProp(std::move(p));
    return *this;
  }
  template <typename G, typename S>
  TClassBuilder& Int(const String& Name, G Getter, S Setter, Int64 Default = NoDefault) {
    return Ordinal(Name, TypeInfoInteger(), Getter, Setter, Default);
  }
  template <typename G, typename S>
  TClassBuilder& Bool(const String& Name, G Getter, S Setter, Int64 Default = NoDefault) {
    return Ordinal(Name, TypeInfoBoolean(), Getter, Setter, Default);
  }
  template <typename G, typename S>
  TClassBuilder& Enum(const String& Name, const TTypeInfo* Type, G Getter, S Setter,
                      Int64 Default = NoDefault) {
    return Ordinal(Name, Type, Getter, Setter, Default);
  }
  template <typename G, typename S>
  TClassBuilder& Set(const String& Name, const TTypeInfo* Type, G Getter, S Setter,
                     Int64 Default = NoDefault) {
    return Ordinal(Name, Type, Getter, Setter, Default);
  }
  template <typename G, typename S>
  TClassBuilder& Float(const String& Name, G Getter, S Setter) {
    TPropInfo p = Base(Name, TypeInfoDouble(), NoDefault);
    p.GetFloat = [Getter](const TObject* o) {
      return double(std::invoke(Getter, static_cast<const T*>(o)));
    };
    if constexpr (!std::is_null_pointer_v<S>)
      p.SetFloat = [Setter](TObject* o, double v) { std::invoke(Setter, static_cast<T*>(o), v); };
    FInfo.AddProp(std::move(p));
    return *this;
  }
  template <typename G, typename S>
  TClassBuilder& Str(const String& Name, G Getter, S Setter,
                     const TTypeInfo* Type = TypeInfoString()) {
    TPropInfo p = Base(Name, Type, NoDefault);
    p.GetStr = [Getter](const TObject* o) {
      return String(std::invoke(Getter, static_cast<const T*>(o)));
    };
    if constexpr (!std::is_null_pointer_v<S>)
      p.SetStr = [Setter](TObject* o, const String& v) {
        std::invoke(Setter, static_cast<T*>(o), v);
      };
    FInfo.AddProp(std::move(p));
    return *this;
  }
  template <typename G, typename S>
  TClassBuilder& Obj(const String& Name, const TClassInfo* Class, G Getter, S Setter) {
    TPropInfo p = Base(Name, ClassTypeInfo(Class), NoDefault);
    p.GetObj = [Getter](const TObject* o) -> TObject* {
      return std::invoke(Getter, static_cast<const T*>(o));
    };
    if constexpr (!std::is_null_pointer_v<S>) {
      p.SetObj = [Setter](TObject* o, TObject* v) {
        using Arg = typinfo_detail::Bare<decltype(typinfo_detail::SetterArg(Setter))>;
        std::invoke(Setter, static_cast<T*>(o), dynamic_cast<Arg>(v));
      };
    }
    FInfo.AddProp(std::move(p));
    return *this;
  }
  // Attaches a stored predicate to the property described last.
  template <typename P>
  TClassBuilder& Stored(P Predicate) {
    FInfo.SetLastStored(
        [Predicate](const TObject* o) { return std::invoke(Predicate, static_cast<const T*>(o)); });
    return *this;
  }

 private:
  static TPropInfo Base(const String& Name, const TTypeInfo* Type, Int64 Default) {
    TPropInfo p;
    p.Name = Name;
    p.PropType = Type;
    p.Default = Default;
    return p;
  }
  template <typename V>
  static Int64 ToInt(const V& v) {
    if constexpr (typinfo_detail::IsSet<typinfo_detail::Bare<V>>::value) return Int64(v.Bits());
    else return Int64(v);
  }
  template <typename S>
  static void CallSetter(S Setter, T* o, Int64 v) {
    if constexpr (std::is_member_function_pointer_v<S>) {
      using Arg = typinfo_detail::Bare<decltype(typinfo_detail::SetterArg(Setter))>;
      if constexpr (typinfo_detail::IsSet<Arg>::value)
        std::invoke(Setter, o, Arg::FromBits(UInt64(v)));
      else
        std::invoke(Setter, o, static_cast<Arg>(v));
    } else {
      std::invoke(Setter, o, v);
    }
  }
  TClassInfo& FInfo;
};

// Creates the class information of T once.
template <typename T>
TClassInfo* MakeClassInfo(const String& Name, const TClassInfo* Parent,
                          void (*Describe)(TClassBuilder<T>&)) {
  TClassInfo::Factory factory;
  if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>)
    factory = [](TComponent* Owner) -> TObject* { return new T(Owner); };
  else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    factory = [](TComponent*) -> TObject* { return new T(); };
  auto* info = new TClassInfo(Name, Parent, std::move(factory));
  if (Describe) {
    TClassBuilder<T> builder(*info);
    Describe(builder);
  }
  return info;
}

#define VU_IMPLEMENT_CLASS(ClassT, ParentT, BuilderName)                          \
  static void VuDescribe_##ClassT(TClassBuilder<ClassT>& BuilderName);            \
  const TClassInfo* ClassT::StaticClassInfo() {                                   \
    static const TClassInfo* info = MakeClassInfo<ClassT>(                        \
        QStringLiteral(#ClassT), ParentT::StaticClassInfo(), &VuDescribe_##ClassT); \
    return info;                                                                  \
  }                                                                               \
  static void VuDescribe_##ClassT(TClassBuilder<ClassT>& BuilderName)

// --- The class registry -----------------------------------------------------------

void RegisterClass(const TClassInfo* Class);
void UnRegisterClass(const TClassInfo* Class);
const TClassInfo* FindClassInfo(const String& Name);  // nullptr when unknown
const TClassInfo* GetClassInfo(const String& Name);   // raises EClassNotFound
// Creates a registered class by name; raises EClassNotFound when unknown and
// EInvalidOperation when the class cannot be created.
TObject* CreateClassByName(const String& Name, TComponent* Owner);

// --- Access by name ---------------------------------------------------------------------

// Finds a property by a dotted path ("Font.Color"); Target receives the object
// that holds the last segment. nullptr when any segment is missing.
const TPropInfo* FindPropPath(TObject* Instance, const String& Path, TObject*& Target);
bool IsPublishedProp(TObject* Instance, const String& Path);

// Values as text: enumerations by identifier, sets as "[a,b]", integers with
// identifiers (colours) by identifier or number, floats in general format.
// Raises EPropertyError for an unknown property or an unreadable value.
String GetPropText(TObject* Instance, const String& Path);
void SetPropText(TObject* Instance, const String& Path, const String& Value);

Int64 GetOrdProp(TObject* Instance, const String& Path);
void SetOrdProp(TObject* Instance, const String& Path, Int64 Value);
String GetStrProp(TObject* Instance, const String& Path);
void SetStrProp(TObject* Instance, const String& Path, const String& Value);
double GetFloatProp(TObject* Instance, const String& Path);
void SetFloatProp(TObject* Instance, const String& Path, double Value);
TObject* GetObjectProp(TObject* Instance, const String& Path);
void SetObjectProp(TObject* Instance, const String& Path, TObject* Value);
String GetEnumProp(TObject* Instance, const String& Path);
void SetEnumProp(TObject* Instance, const String& Path, const String& Ident);
String GetSetProp(TObject* Instance, const String& Path, bool Brackets = true);
void SetSetProp(TObject* Instance, const String& Path, const String& Value);

// Set text conversions ("[fsBold,fsItalic]" <-> bits).
String SetToString(const TTypeInfo* SetType, UInt64 Bits, bool Brackets = true);
UInt64 StringToSet(const TTypeInfo* SetType, const String& Value);
