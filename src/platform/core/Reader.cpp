/*
 * Reads a component stream into existing objects: a signature and version, then records of names
 * and tagged values. ReadRootComponent descends through ReadComponentBody, which finds or creates
 * each owned child and reads properties by name, offering each name to DefineProperties before the
 * published property table. Component references are queued as fixups and resolved by name only
 * after the whole tree exists. Every component that entered loading is taken out by FinishLoading.
 * Byte counts are checked with Need before they are read, and setter errors become EReadError
 * through Guarded.
 */
#include "platform/core/Reader.h"

#include "platform/core/Streams.h"
#include "platform/core/Strings.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TypInfo.h"

#include <QHash>
#include <QSysInfo>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <limits>

// A setter or a defined-property reader that refuses a value read from
// outside is damage in the stored form. A missing class keeps its own error.
template <typename F>
void TReader::Guarded(const String& PropName, F&& Store) {
  // EReadError and EClassNotFound pass on unchanged. Any other Exception from Store is rewrapped
  // by Damaged, with the property name and the setter's message. Exceptions not derived from
  // Exception are not caught here.
  try {
    Store();
  } catch (const EReadError&) {
    throw;
  } catch (const EClassNotFound&) {
    throw;
  } catch (const Exception& E) {
    Damaged(Format(QStringLiteral("property %s refused its value (%s)"), {PropName, E.Message()}));
  }
}

// --- Loading the root ------------------------------------------------------------

void TReader::ReadRootComponent(TComponent* Root) {
  FRoot = Root;
  ReadSignature();
  try {
    // The first name is the root's class name. An empty name is the record terminator, so an empty
    // name here means there is no root record.
    if (ReadName().isEmpty()) Damaged(QStringLiteral("missing root record"));
    // The caller's root keeps its own name: it may be read into a form that
    // already lives under another name.
    ReadName();
    StartLoading(Root);
    ReadComponentBody(Root);
    // Runs after every child exists, so a reference may name a component stored later in the
    // record.
    ResolveFixups();
  } catch (...) {
    // With Failed set, Loaded errors are swallowed and this catch rethrows the read's own error.
    FinishLoading(true);
    throw;
  }
  FinishLoading(false);
}

void TReader::ReadRootObject(TPersistent* Instance) {
  ReadSignature();
  {
    TNestLevel level(*this);
    ReadProperties(Instance);
  }
  // No root exists to search, so the queued references are dropped without any setter being
  // called.
  FFixups.clear();
}

void TReader::ReadSignature() {
  // The bytes must equal component_stream::Signature exactly and be followed by a two-byte version
  // equal to FormatVersion.
  Byte signature[sizeof(component_stream::Signature)];
  Need(sizeof(signature));
  FStream.ReadBuffer(signature, sizeof(signature));
  if (std::memcmp(signature, component_stream::Signature, sizeof(signature)) != 0)
    Damaged(QStringLiteral("not a component stream"));
  Need(2);
  const Word version = FStream.ReadWord();
  if (version != component_stream::FormatVersion)
    Damaged(Format(QStringLiteral("unsupported format version %d"), {int(version)}));
}

// A body is properties ended by an empty name, then zero or more children. Each child is a class
// name, a name and a nested body, and the list ends with an empty class name.
void TReader::ReadComponentBody(TComponent* Component) {
  TNestLevel level(*this);
  ReadProperties(Component);
  for (;;) {
    const String className = ReadName();
    if (className.isEmpty()) break;
    const String name = ReadName();
    if (name.isEmpty()) Damaged(QStringLiteral("owned component without a name"));
    TComponent* child = FindOrCreateChild(Component, className, name);
    // The child enters loading before its properties are read, so its setters see csReading.
    StartLoading(child);
    ReadComponentBody(child);
  }
}

TComponent* TReader::FindOrCreateChild(TComponent* Owner, const String& ClassName,
                                       const String& Name) {
  // An owned component that already has this name is reused; only unknown names create a new one.
  if (TComponent* existing = Owner->FindComponent(Name)) return existing;
  const TClassInfo* info = GetClassInfo(ClassName);  // EClassNotFound names the class
  if (!info->InheritsFrom(TComponent::StaticClassInfo()) || !info->CanCreate())
    Damaged(Format(QStringLiteral("class %s is not a component that can be created"),
                   {ClassName}));
  // The unique_ptr deletes the new child if naming it fails. On success, release leaves it with
  // its owner.
  std::unique_ptr<TComponent> child(dynamic_cast<TComponent*>(info->Create(Owner)));
  if (!child) Damaged(Format(QStringLiteral("class %s did not create a component"), {ClassName}));
  // Inserted only when Create did not already give it this owner, so the owner does not list it
  // twice.
  if (child->Owner() != Owner) Owner->InsertComponent(child.get());
  try {
    child->SetName(Name);
  } catch (const Exception& E) {
    Damaged(E.Message());
  }
  return child.release();
}

void TReader::StartLoading(TComponent* Component) {
  // A record may name the same component twice; it loads once.
  if (FLoadingSet.contains(Component)) return;
  // The set makes the duplicate check cheap. The vector keeps entry order, root first, and holds
  // weak refs, so a component freed during the read is skipped.
  FLoadingSet.insert(Component);
  FLoading.emplace_back(Component);
  Component->SetComponentStateFlag(csReading, true);
  Component->BeginLoading();
}

void TReader::FinishLoading(bool Failed) {
  // Every component put into loading leaves it, even when one Loaded fails:
  // nothing may stay half-loaded. After a failed read the read's own error is
  // the one worth reporting; otherwise the first Loaded error passes on.
  std::exception_ptr firstError;
  for (TWeakRef<TComponent>& ref : FLoading) {
    TComponent* c = ref.Get();
    if (!c) continue;
    try {
      c->SetComponentStateFlag(csReading, false);
      c->EndLoading();
    } catch (...) {
      if (!Failed && !firstError) firstError = std::current_exception();
    }
  }
  // Both lists are emptied before any rethrow, so a later read starts with no components in
  // loading.
  FLoading.clear();
  FLoadingSet.clear();
  if (firstError) std::rethrow_exception(firstError);
}

void TReader::ResolveFixups() {
  if (FFixups.empty()) return;
  // Names are unique per owner only; the one nearest the root wins.
  QHash<String, TComponent*> byName;
  // Breadth-first walk from the root. A name is met first at the shallowest level, and the
  // contains check ignores later duplicates. Keys are upper-cased, so lookup ignores case.
  std::vector<TComponent*> queue{FRoot};
  for (size_t i = 0; i < queue.size(); ++i) {
    TComponent* c = queue[i];
    if (!c->Name().isEmpty() && !byName.contains(UpperCase(c->Name())))
      byName.insert(UpperCase(c->Name()), c);
    for (int k = 0; k < c->ComponentCount(); ++k) queue.push_back(c->Components(k));
  }
  for (const TFixup& fixup : FFixups) {
    TPersistent* instance = fixup.Instance.Get();
    // The instance may be destroyed after its fixup was queued; its weak ref then reads null.
    if (!instance) continue;
    // An unknown name leaves the reference empty rather than failing the
    // whole form over one dangling link.
    TComponent* target = byName.value(UpperCase(fixup.Name), nullptr);
    // Set so that a Damaged message raised inside Guarded names this property.
    FPropName = fixup.Prop->Name;
    Guarded(fixup.Prop->Name, [&] { fixup.Prop->SetObj(instance, target); });
  }
  FFixups.clear();
}

// --- Properties --------------------------------------------------------------------

void TReader::ReadProperties(TPersistent* Instance) {
  for (;;) {
    const String name = ReadName();
    if (name.isEmpty()) break;
    // Saved and restored because a nested object property re-enters ReadProperties, and error
    // messages must name the innermost property.
    const String outer = FPropName;
    FPropName = name;
    ReadProperty(Instance);
    FPropName = outer;
  }
}

void TReader::ReadProperty(TPersistent* Instance) {
  // DefineProperties gets the first chance, so a defined name shadows a published property with
  // the same name.
  if (ReadDefinedProperty(Instance)) return;
  const TPropInfo* prop = Instance->ClassInfo()->FindProp(FPropName);
  if (!prop) {
    bool skip = false;
    if (OnPropertyNotFound) OnPropertyNotFound(FPropName, skip);
    // The error is raised directly, not through Damaged, whenever there is no handler or the
    // handler leaves Skip false.
    if (!skip) throw EReadError(QStringLiteral("Property %s does not exist"), {FPropName});
    SkipValue();
    return;
  }
  ReadPublishedProperty(Instance, *prop);
}

bool TReader::ReadDefinedProperty(TPersistent* Instance) {
  FPropHandled = false;
  // The position tells whether the matching reader consumed anything.
  const Int64 start = FStream.Position();
  Instance->DefineProperties(this);
  if (!FPropHandled) return false;
  // A reader that declined the value (an obsolete setting it ignores) read
  // nothing; step over the value so the next name lines up.
  if (FStream.Position() == start) SkipValue();
  return true;
}

void TReader::DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc&,
                             bool) {
  // Names match ignoring case. After one match, later declarations in the same DefineProperties
  // call are ignored.
  if (FPropHandled || !ReadData || !SameText(Name, FPropName)) return;
  FPropHandled = true;
  Guarded(Name, [&] { ReadData(*this); });
}

void TReader::DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool) {
  if (FPropHandled || !ReadData || !SameText(Name, FPropName)) return;
  FPropHandled = true;
  // The whole block is read into memory first. The callback sees only its own bytes, and the outer
  // stream is already past the block whatever the callback reads.
  TMemoryStream data;
  data.SetBytes(ReadBinary());
  Guarded(Name, [&] { ReadData(data); });
}

void TReader::ReadPublishedProperty(TPersistent* Instance, const TPropInfo& Prop) {
  const TTypeKind kind = Prop.Kind();
  // Class properties come first. Otherwise the property's setter decides the stored form: ordinal,
  // then float, then string for string kinds. A property with none of these is damage.
  if (kind == tkClass) {
    ReadObjectProperty(Instance, Prop);
  } else if (Prop.SetOrd) {
    ReadOrdinalProperty(Instance, Prop);
  } else if (Prop.SetFloat) {
    const double value = ReadFloat();
    Guarded(Prop.Name, [&] { Prop.SetFloat(Instance, value); });
  } else if (Prop.SetStr && component_stream::IsStringKind(kind)) {
    const String value = ReadString();
    Guarded(Prop.Name, [&] { Prop.SetStr(Instance, value); });
  } else {
    Damaged(Format(QStringLiteral("property %s cannot be read"), {Prop.Name}));
  }
}

void TReader::ReadOrdinalProperty(TPersistent* Instance, const TPropInfo& Prop) {
  const TTypeInfo* type = Prop.PropType;
  Int64 value = 0;
  switch (Prop.Kind()) {
    case tkEnumeration:
      // Booleans are stored as vaFalse or vaTrue tags. Other enums are stored as identifiers; an
      // EnumValue below zero means the name is unknown.
      if (type == TypeInfoBoolean()) {
        value = ReadBoolean() ? 1 : 0;
      } else {
        const String ident = ReadIdent();
        value = type->EnumValue(ident);
        if (value < 0) Damaged(Format(QStringLiteral("%s is not a value of %s"), {ident, type->Name()}));
      }
      break;
    case tkSet:
      value = Int64(ReadSet(type));
      break;
    case tkInt64:
      value = ReadInt64();
      break;
    default:
      // A type with an IdentToInt mapping also accepts a named identifier. Plain integers must fit
      // Integer, because ReadInteger checks the range.
      if (NextValue() == vaIdent && type->IdentToInt) {
        const String ident = ReadIdent();
        if (!type->IdentToInt(ident, value))
          Damaged(Format(QStringLiteral("%s is not a value of %s"), {ident, type->Name()}));
      } else {
        value = ReadInteger();
      }
      break;
  }
  Guarded(Prop.Name, [&] { Prop.SetOrd(Instance, value); });
}

void TReader::ReadObjectProperty(TPersistent* Instance, const TPropInfo& Prop) {
  const TValueKind kind = NextValue();
  // Only the vaStrings and vaObject cases use this: they read into the object the property already
  // holds.
  TObject* current = Prop.GetObj ? Prop.GetObj(Instance) : nullptr;
  switch (kind) {
    case vaNil:
      ReadValueKind();
      if (Prop.SetObj) Guarded(Prop.Name, [&] { Prop.SetObj(Instance, nullptr); });
      return;
    case vaReference: {
      ReadValueKind();
      const String name = ReadName();
      if (!Prop.SetObj) Damaged(Format(QStringLiteral("property %s is read-only"), {Prop.Name}));
      // The name is resolved later by ResolveFixups; the weak ref lets that step skip an instance
      // destroyed meanwhile.
      FFixups.push_back({TWeakRef<TPersistent>(Instance), &Prop, name});
      return;
    }
    case vaStrings: {
      // The vaStrings tag is not consumed here; ReadStrings checks and consumes it.
      auto* list = dynamic_cast<TStrings*>(current);
      if (!list) Damaged(Format(QStringLiteral("property %s holds no string list"), {Prop.Name}));
      ReadStrings(*list);
      return;
    }
    case vaObject: {
      auto* object = dynamic_cast<TPersistent*>(current);
      // Inline object values are read only into a non-component persistent object; a component
      // held by the property is damage.
      if (!object || dynamic_cast<TComponent*>(current))
        Damaged(Format(QStringLiteral("property %s holds no object to read into"), {Prop.Name}));
      // The tag is consumed only after the checks, so Damaged reports the tag's offset.
      ReadValueKind();
      TNestLevel level(*this);
      ReadProperties(object);
      return;
    }
    default:
      Damaged(Format(QStringLiteral("value of kind %d for object property %s"),
                     {int(kind), Prop.Name}));
  }
}

// --- Values ------------------------------------------------------------------------

TValueKind TReader::NextValue() {
  // Peeks by reading one byte and seeking back. Zero and kinds past vaLastKind are refused, so
  // every later switch sees a known kind.
  Need(1);
  const Byte kind = FStream.ReadByte();
  FStream.Seek(-1, soCurrent);
  if (kind == vaNull || kind > vaLastKind)
    Damaged(Format(QStringLiteral("unknown value kind %d"), {int(kind)}));
  return TValueKind(kind);
}

TValueKind TReader::ReadValueKind() {
  const TValueKind kind = NextValue();
  FStream.Seek(1, soCurrent);
  return kind;
}

void TReader::SkipValue() {
  switch (ReadValueKind()) {
    // These widths match ReadIntegerBody. Strings count UTF-16 units of two bytes each; binary
    // counts bytes.
    case vaInt8: Skip(1); break;
    case vaInt16: Skip(2); break;
    case vaInt32: Skip(4); break;
    case vaInt64:
    case vaDouble: Skip(8); break;
    case vaFalse:
    case vaTrue:
    case vaNil: break;
    case vaIdent:
    case vaReference: ReadName(); break;
    case vaString: Skip(ReadCount() * 2); break;
    case vaBinary: Skip(ReadCount()); break;
    case vaSet:
      // Set elements are names up to an empty one.
      while (!ReadName().isEmpty()) {
      }
      break;
    case vaStrings: {
      const Int64 n = ReadCount();
      // A huge count fails before the loop. For example, n = 1000 with 100 bytes left needs 4000
      // bytes and is refused at once.
      Need(n * 4);  // each item has at least its count
      for (Int64 i = 0; i < n; ++i) Skip(ReadCount() * 2);
      break;
    }
    case vaObject: {
      TNestLevel level(*this);
      while (!ReadName().isEmpty()) SkipValue();
      break;
    }
    case vaNull: break;  // NextValue refuses it
  }
}

bool TReader::ReadBoolean() {
  const TValueKind kind = ReadValueKind();
  if (kind != vaFalse && kind != vaTrue) Damaged(QStringLiteral("Boolean expected"));
  return kind == vaTrue;
}

Int64 TReader::ReadIntegerBody(TValueKind Kind) {
  switch (Kind) {
    // The byte is sign-extended through int8_t, so 0xFF reads as -1.
    case vaInt8: Need(1); return Int64(std::int8_t(FStream.ReadByte()));
    case vaInt16: Need(2); return FStream.ReadInt16();
    case vaInt32: Need(4); return FStream.ReadInt32();
    case vaInt64: Need(8); return FStream.ReadInt64();
    // Damaged never returns, so no value follows the switch.
    default: Damaged(QStringLiteral("integer expected"));
  }
}

Integer TReader::ReadInteger() {
  const Int64 value = ReadInt64();
  // Any stored width is accepted as long as the value fits Integer.
  if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max())
    Damaged(QStringLiteral("integer out of range"));
  return Integer(value);
}

Int64 TReader::ReadInt64() { return ReadIntegerBody(ReadValueKind()); }

double TReader::ReadFloat() {
  const TValueKind kind = ReadValueKind();
  // An integer of any width converts, so a whole number stored compactly still reads as a double.
  if (kind != vaDouble) return double(ReadIntegerBody(kind));
  Need(8);
  return FStream.ReadDouble();
}

String TReader::ReadString() {
  ExpectKind(vaString, "string");
  return ReadUnits(ReadCount());
}

String TReader::ReadIdent() {
  switch (ReadValueKind()) {
    case vaIdent: return ReadName();
    // True, False and nil have their own tags, so their names are rebuilt here for enum and ident
    // lookups.
    case vaFalse: return QStringLiteral("False");
    case vaTrue: return QStringLiteral("True");
    case vaNil: return QStringLiteral("nil");
    default: Damaged(QStringLiteral("identifier expected"));
  }
}

QByteArray TReader::ReadBinary() {
  ExpectKind(vaBinary, "binary data");
  const Int64 n = ReadCount();
  // The length is checked before the buffer is allocated, so a corrupt count cannot request a
  // large allocation.
  Need(n);
  QByteArray data(qsizetype(n), Qt::Uninitialized);
  FStream.ReadBuffer(data.data(), Integer(n));
  return data;
}

void TReader::ReadStrings(TStrings& List) {
  ExpectKind(vaStrings, "string list");
  const Int64 n = ReadCount();
  // Each item needs at least its four-byte count, so an impossible item count fails before the
  // list is cleared.
  Need(n * 4);
  List.BeginUpdate();
  // EndUpdate runs on both paths. After a failure the list holds the items read so far.
  try {
    List.Clear();
    for (Int64 i = 0; i < n; ++i) List.Add(ReadUnits(ReadCount()));
  } catch (...) {
    List.EndUpdate();
    throw;
  }
  List.EndUpdate();
}

UInt64 TReader::ReadSet(const TTypeInfo* SetType) {
  ExpectKind(vaSet, "set");
  // Without a component type, every element is refused.
  const TTypeInfo* element = SetType ? SetType->CompType : nullptr;
  UInt64 bits = 0;
  for (;;) {
    const String ident = ReadName();
    if (ident.isEmpty()) break;
    const int index = element ? element->EnumValue(ident) : -1;
    // The index must stay within 0..63 so the shift fits the 64-bit mask; for example, index 3
    // sets the value 8.
    if (index < 0 || index >= 64)
      Damaged(Format(QStringLiteral("%s is not a set element"), {ident}));
    bits |= UInt64(1) << index;
  }
  return bits;
}

// --- Bytes -------------------------------------------------------------------------

String TReader::ReadName() {
  // A one-byte length in UTF-16 units (at most 255) followed by those units. Length zero is the
  // empty name that ends lists and records.
  Need(1);
  return ReadUnits(FStream.ReadByte());
}

String TReader::ReadUnits(Int64 Count) {
  Need(Count * 2);
  String s(qsizetype(Count), Qt::Uninitialized);
  FStream.ReadBuffer(s.data(), Integer(Count * 2));
  // Units are stored little-endian; on a big-endian host each one is swapped after reading.
  if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
    for (QChar& c : s) c = QChar(qFromLittleEndian(c.unicode()));
  return s;
}

Int64 TReader::ReadCount() {
  Need(4);
  const Integer n = FStream.ReadInt32();
  // Counts are signed 32-bit values in the stream; a negative one is damage.
  if (n < 0) Damaged(Format(QStringLiteral("negative count %d"), {n}));
  return n;
}

void TReader::ExpectKind(TValueKind Expected, const char* What) {
  if (ReadValueKind() != Expected)
    Damaged(Format(QStringLiteral("%s expected"), {What}));
}

void TReader::Need(Int64 Bytes) {
  // Compared as Int64, so a count times 2 or 4 from a 32-bit count cannot overflow.
  if (Bytes > FStream.Remaining())
    Damaged(Format(QStringLiteral("%d bytes needed, %d left"), {Bytes, FStream.Remaining()}));
}

void TReader::Skip(Int64 Bytes) {
  Need(Bytes);
  FStream.Seek(Bytes, soCurrent);
}

void TReader::Damaged(const String& What) {
  // The message names the property being read, if any, and the stream position when the fault was
  // found.
  String where = FPropName.isEmpty() ? String() : Format(QStringLiteral(" (property %s)"), {FPropName});
  throw EReadError(QStringLiteral("Invalid component stream: %s%s at offset %d"),
                   {What, where, FStream.Position()});
}

void TReader::TooDeep() {
  // Overrides TFiler's hook so that excessive nesting is reported as stream damage with its
  // offset.
  Damaged(Format(QStringLiteral("nesting deeper than %d levels"), {component_stream::MaxDepth}));
}
