#pragma once
// TWriter: stores a component, its published properties, the values its
// DefineProperties declares and its named owned components.

#include "platform/core/Filer.h"

#include <QByteArray>

class TStrings;
class TTypeInfo;
struct TPropInfo;

class TWriter : public TFiler {
 public:
  using TFiler::TFiler;

  // The signature, the format version and Root's record.
  void WriteRootComponent(TComponent* Root);
  // The signature, the format version and the property list of an object
  // that is not a component (an object embedded in another stream).
  void WriteRootObject(TPersistent* Instance);

  // Single values, for DefineProperty writers: each call stores one value.
  void WriteInteger(Int64 Value);  // in the smallest width that holds it
  void WriteBoolean(bool Value);
  void WriteIdent(const String& Ident);
  void WriteFloat(double Value);
  void WriteString(const String& Value);
  void WriteNil();
  void WriteBinary(const QByteArray& Data);
  void WriteStrings(const TStrings& List);
  void WriteSet(const TTypeInfo* SetType, UInt64 Bits);

  void DefineProperty(const String& Name, const TReaderProc& ReadData,
                      const TWriterProc& WriteData, bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

 private:
  void WriteComponent(TComponent* Component);
  // The defined values and the stored published properties, then the end mark.
  void WriteProperties(TPersistent* Instance);
  void WriteProperty(TPersistent* Instance, const TPropInfo& Prop);
  void WriteObjectProperty(TPersistent* Instance, const TPropInfo& Prop);
  void WriteName(const String& Name);
  void WriteKind(TValueKind Kind) { WriteByteValue(Kind); }
  void WriteByteValue(Byte Value);
  void WriteUnits(const String& Value);
  [[noreturn]] void TooDeep() override;
};
