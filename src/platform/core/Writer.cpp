/*
 * Serialises components and persistent objects into a binary stream. The stream starts with a
 * signature and a format version. Each component record holds the class name, the component name,
 * property records ended by vaNull, and then the named owned children, also ended by vaNull. Every
 * value is a kind byte followed by its payload, and names are a length byte followed by UTF-16
 * units. TNestLevel scopes wrap each nested record, and TooDeep reports when nesting exceeds
 * MaxDepth.
 */
#include "platform/core/Writer.h"

#include "platform/core/Component.h"
#include "platform/core/ScopeEnd.h"
#include "platform/core/Streams.h"
#include "platform/core/Strings.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TypInfo.h"

#include <cstdint>
#include <limits>

void TWriter::WriteRootComponent(TComponent* Root) {
  // The root is recorded first, so that WriteObjectProperty only stores references to components
  // owned, directly or further down, by this root.
  FRoot = Root;
  FStream.WriteBuffer(component_stream::Signature, sizeof(component_stream::Signature));
  FStream.WriteWord(component_stream::FormatVersion);
  WriteComponent(Root);
}

void TWriter::WriteRootObject(TPersistent* Instance) {
  FStream.WriteBuffer(component_stream::Signature, sizeof(component_stream::Signature));
  FStream.WriteWord(component_stream::FormatVersion);
  TNestLevel level(*this);
  WriteProperties(Instance);
}

void TWriter::WriteComponent(TComponent* Component) {
  TNestLevel level(*this);
  // csWriting stays set for the whole record; the guard's destructor clears it when the scope
  // ends, including when an exception leaves it.
  Component->SetComponentStateFlag(csWriting, true);
  struct TClearWriting {
    TComponent* C;
    ~TClearWriting() {
      EndOfScope([this] { C->SetComponentStateFlag(csWriting, false); });
    }
  } clearWriting{Component};

  WriteName(Component->ClassInfo()->Name());
  WriteName(Component->Name());
  WriteProperties(Component);
  // Unnamed owned components are the owner's private helpers: nothing could
  // find them again on reading, so they are not stored.
  for (int i = 0; i < Component->ComponentCount(); ++i) {
    TComponent* child = Component->Components(i);
    if (!child->Name().isEmpty()) WriteComponent(child);
  }
  // vaNull ends the list of children, after the property list has ended with its own vaNull.
  WriteByteValue(vaNull);
}

void TWriter::WriteProperties(TPersistent* Instance) {
  // The instance can write custom data through DefineProperty and DefineBinaryProperty before its
  // published properties are written.
  Instance->DefineProperties(this);
  const bool isComponent = dynamic_cast<TComponent*>(Instance) != nullptr;
  for (const TPropInfo* prop : Instance->ClassInfo()->Props()) {
    // A component's name heads its record.
    if (isComponent && SameText(prop->Name, QStringLiteral("Name"))) continue;
    // IsStored applies the stored predicate and, for ordinals, skips values equal to the default.
    if (!prop->IsStored(Instance)) continue;
    WriteProperty(Instance, *prop);
  }
  WriteByteValue(vaNull);
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo& Prop) {
  const TTypeInfo* type = Prop.PropType;
  const TTypeKind kind = Prop.Kind();
  if (kind == tkClass) {
    WriteObjectProperty(Instance, Prop);
    return;
  }
  // A read-only simple value could not be set again on reading.
  if (!Prop.Writable()) return;
  if (Prop.GetOrd) {
    const Int64 value = Prop.GetOrd(Instance);
    WriteName(Prop.Name);
    // Booleans are recognised by the shared type-info pointer. An enumeration value of 2 with the
    // names {a, b, c} is written as the identifier "c".
    if (type == TypeInfoBoolean()) {
      WriteBoolean(value != 0);
    } else if (kind == tkEnumeration) {
      WriteIdent(type->EnumName(value));
    } else if (kind == tkSet) {
      WriteSet(type, UInt64(value));
    } else {
      String ident;
      // An integer type with identifiers, such as a colour, is written as an identifier when
      // IntToIdent finds one, and as a number otherwise.
      if (type->IntToIdent && type->IntToIdent(value, ident)) WriteIdent(ident);
      else WriteInteger(value);
    }
  } else if (Prop.GetFloat) {
    WriteName(Prop.Name);
    WriteFloat(Prop.GetFloat(Instance));
  } else if (Prop.GetStr && component_stream::IsStringKind(kind)) {
    WriteName(Prop.Name);
    WriteString(Prop.GetStr(Instance));
  }
}

void TWriter::WriteObjectProperty(TPersistent* Instance, const TPropInfo& Prop) {
  if (!Prop.GetObj) return;
  TObject* value = Prop.GetObj(Instance);
  if (!value) {
    // A nil value is written only when reading could assign it.
    if (!Prop.SetObj) return;
    WriteName(Prop.Name);
    WriteNil();
    return;
  }
  if (auto* component = dynamic_cast<TComponent*>(value)) {
    // A reference is stored by name and found again under the root on
    // reading; a component outside the root or without a name could not be.
    if (!Prop.SetObj || component->Name().isEmpty()) return;
    bool underRoot = false;
    // Walks up the owner chain: for a button owned by a panel that is owned by the root, the walk
    // goes button, then panel, then root, and stops at the match.
    for (TComponent* c = component; c && !underRoot; c = c->Owner()) underRoot = c == FRoot;
    if (!underRoot) return;
    WriteName(Prop.Name);
    WriteKind(vaReference);
    WriteName(component->Name());
    return;
  }
  // String lists are stored inline as a count followed by the strings, not as nested objects.
  if (auto* list = dynamic_cast<TStrings*>(value)) {
    WriteName(Prop.Name);
    WriteStrings(*list);
    return;
  }
  // Other persistent objects nest their properties inside a vaObject record under one more nesting
  // level; objects that are not TPersistent are skipped.
  if (auto* persistent = dynamic_cast<TPersistent*>(value)) {
    TNestLevel level(*this);
    WriteName(Prop.Name);
    WriteKind(vaObject);
    WriteProperties(persistent);
  }
}

void TWriter::WriteInteger(Int64 Value) {
  // Uses the smallest form that holds the value: 100 gives vaInt8 and 1 byte, 300 gives vaInt16,
  // 70000 gives vaInt32, and 5000000000 gives vaInt64.
  if (Value >= std::numeric_limits<std::int8_t>::min() && Value <= std::numeric_limits<std::int8_t>::max()) {
    WriteKind(vaInt8);
    WriteByteValue(Byte(std::int8_t(Value)));
  } else if (Value >= std::numeric_limits<SmallInt>::min() &&
             Value <= std::numeric_limits<SmallInt>::max()) {
    WriteKind(vaInt16);
    FStream.WriteInt16(SmallInt(Value));
  } else if (Value >= std::numeric_limits<Integer>::min() &&
             Value <= std::numeric_limits<Integer>::max()) {
    WriteKind(vaInt32);
    FStream.WriteInt32(Integer(Value));
  } else {
    WriteKind(vaInt64);
    FStream.WriteInt64(Value);
  }
}

void TWriter::WriteBoolean(bool Value) { WriteKind(Value ? vaTrue : vaFalse); }

void TWriter::WriteIdent(const String& Ident) {
  WriteKind(vaIdent);
  WriteName(Ident);
}

void TWriter::WriteFloat(double Value) {
  WriteKind(vaDouble);
  FStream.WriteDouble(Value);
}

void TWriter::WriteString(const String& Value) {
  WriteKind(vaString);
  FStream.WriteCountedString(Value);
}

void TWriter::WriteNil() { WriteKind(vaNil); }

void TWriter::WriteBinary(const QByteArray& Data) {
  WriteKind(vaBinary);
  // The byte count comes before the data so that the reader knows how much to take.
  FStream.WriteInt32(Integer(Data.size()));
  FStream.WriteBuffer(Data.constData(), Integer(Data.size()));
}

void TWriter::WriteStrings(const TStrings& List) {
  WriteKind(vaStrings);
  FStream.WriteInt32(List.Count());
  for (int i = 0; i < List.Count(); ++i) FStream.WriteCountedString(List.Get(i));
}

void TWriter::WriteSet(const TTypeInfo* SetType, UInt64 Bits) {
  WriteKind(vaSet);
  const TTypeInfo* element = SetType ? SetType->CompType : nullptr;
  // Each set bit is written as its element name: the bits 0b101 write the names of ordinals 0 and
  // 2. A bit past the enumeration's names raises.
  for (int i = 0; i < 64; ++i) {
    if (!(Bits & (UInt64(1) << i))) continue;
    if (!element || i >= int(element->EnumNames.size()))
      throw EWriteError(QStringLiteral("Set element %d has no name"), {i});
    WriteName(element->EnumNames[size_t(i)]);
  }
  // A zero length byte is the empty name.
  WriteByteValue(0);  // the empty name ends the elements
}

void TWriter::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData,
                             bool HasData) {
  // The reader procedure is ignored here; nothing at all is written when there is no data or no
  // writer.
  if (!HasData || !WriteData) return;
  WriteName(Name);
  WriteData(*this);
}

void TWriter::DefineBinaryProperty(const String& Name, const TStreamProc&,
                                   const TStreamProc& WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  // The data goes to a memory stream first, so that its size is known before the vaBinary record
  // is written.
  TMemoryStream data;
  WriteData(data);
  WriteName(Name);
  WriteBinary(data.Bytes());
}

void TWriter::WriteName(const String& Name) {
  // The length has to fit the single byte written below; the length is counted in UTF-16 units, so
  // "Width" gives the byte 5 followed by 10 bytes.
  if (Name.size() > component_stream::MaxNameLength)
    throw EWriteError(QStringLiteral("Name %s is longer than %d characters"),
                      {Name, component_stream::MaxNameLength});
  WriteByteValue(Byte(Name.size()));
  WriteUnits(Name);
}

void TWriter::WriteUnits(const String& Value) {
  // Each UTF-16 code unit becomes one 16-bit word, so a character outside the BMP takes two words.
  for (QChar c : Value) FStream.WriteWord(c.unicode());
}

void TWriter::WriteByteValue(Byte Value) { FStream.WriteByte(Value); }

void TWriter::TooDeep() {
  throw EWriteError(QStringLiteral("Components and objects nest deeper than %d levels"),
                    {component_stream::MaxDepth});
}
