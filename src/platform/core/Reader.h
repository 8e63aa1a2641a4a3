#pragma once
// TReader: reads a stored form into an existing root component. Every count
// and length is checked against the bytes left before anything is allocated;
// damage raises EReadError naming the fault and the stream offset.

#include "platform/core/Component.h"
#include "platform/core/Filer.h"

#include <QByteArray>
#include <QSet>
#include <vector>

class TStrings;
struct TPropInfo;

class TReader : public TFiler {
 public:
  // Asked for a property name that neither DefineProperties nor the published
  // properties know; setting Skip reads past its value instead of failing.
  using TPropertyNotFoundEvent = std::function<void(const String& Name, bool& Skip)>;
  TPropertyNotFoundEvent OnPropertyNotFound;

  using TFiler::TFiler;

  // Reads the signature, the version and one component record into Root and
  // its owned components. Each component read is loading (csLoading and
  // csReading) until the whole record is read; then each, root first, gets
  // Loaded() — on failure too, before the error passes on.
  void ReadRootComponent(TComponent* Root);
  // Reads what WriteRootObject stored into an existing object. References
  // have no root to be found under and stay nil.
  void ReadRootObject(TPersistent* Instance);

  // The kind of the next value without reading it.
  TValueKind NextValue();
  TValueKind ReadValueKind();
  // Reads past the next value, whatever its kind.
  void SkipValue();

  // Single values, for DefineProperty readers. Each raises EReadError when
  // the next value is of another kind.
  bool ReadBoolean();
  Integer ReadInteger();
  Int64 ReadInt64();        // any integer width
  double ReadFloat();       // a double or any integer
  String ReadString();
  String ReadIdent();       // also True, False and nil
  QByteArray ReadBinary();
  void ReadStrings(TStrings& List);
  UInt64 ReadSet(const TTypeInfo* SetType);

  // The property being read, for a DefineProperty reader.
  const String& PropName() const { return FPropName; }

  void DefineProperty(const String& Name, const TReaderProc& ReadData,
                      const TWriterProc& WriteData, bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

 private:
  struct TFixup {
    TWeakRef<TPersistent> Instance;
    const TPropInfo* Prop;
    String Name;
  };

  void ReadSignature();
  void ReadComponentBody(TComponent* Component);
  TComponent* FindOrCreateChild(TComponent* Owner, const String& ClassName, const String& Name);
  void StartLoading(TComponent* Component);
  void FinishLoading(bool Failed);
  void ResolveFixups();

  void ReadProperties(TPersistent* Instance);
  void ReadProperty(TPersistent* Instance);
  bool ReadDefinedProperty(TPersistent* Instance);
  void ReadPublishedProperty(TPersistent* Instance, const TPropInfo& Prop);
  void ReadOrdinalProperty(TPersistent* Instance, const TPropInfo& Prop);
  void ReadObjectProperty(TPersistent* Instance, const TPropInfo& Prop);
  template <typename F>
  void Guarded(const String& PropName, F&& Store);

  String ReadName();
  String ReadUnits(Int64 Count);
  Int64 ReadCount();
  Int64 ReadIntegerBody(TValueKind Kind);
  void Need(Int64 Bytes);
  void Skip(Int64 Bytes);
  void ExpectKind(TValueKind Expected, const char* What);
  [[noreturn]] void Damaged(const String& What);
  [[noreturn]] void TooDeep() override;

  String FPropName;
  bool FPropHandled = false;
  std::vector<TWeakRef<TComponent>> FLoading;
  QSet<TComponent*> FLoadingSet;
  std::vector<TFixup> FFixups;
};
