/*
 * Defines the type descriptions and published properties of the streaming test classes, helpers
 * that write a component to bytes and read it back, and TFormBytes, which assembles stored forms
 * by hand. Each type accessor registers its type once through a function-local static and returns
 * the same pointer afterwards, so the class descriptions that use it share one registration. Every
 * TStreamItem setter goes through Touch, and Loaded appends to one shared log, so tests can check
 * in what state and in what order the reader drove each item.
 */
#include "StreamingClasses.h"

#include "platform/core/ComponentStreaming.h"
#include "platform/core/Streams.h"

// Registered on the first call only; later calls return the cached pointer, so the names are never
// registered twice.
const TTypeInfo* StreamToneType() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TStreamTone"),
      {QStringLiteral("stLow"), QStringLiteral("stMid"), QStringLiteral("stHigh")});
  return t;
}

const TTypeInfo* StreamStylesType() {
  static const TTypeInfo* t = RegisterSetType(
      QStringLiteral("TStreamStyles"),
      RegisterEnumType(QStringLiteral("TStreamStyle"),
                       {QStringLiteral("ssBold"), QStringLiteral("ssItalic"),
                        QStringLiteral("ssUnderline")}));
  return t;
}

const TTypeInfo* StreamColorType() {
  // The first lambda turns an identifier into its number and the second turns a number into its
  // identifier; both return false for anything without a name, so a value such as 0x1234 gets no
  // identifier.
  static const TTypeInfo* t = RegisterIntegerType(
      QStringLiteral("TStreamColor"),
      [](const String& Ident, Int64& Value) {
        if (Ident == QStringLiteral("scRed")) Value = scRed;
        else if (Ident == QStringLiteral("scGreen")) Value = scGreen;
        else return false;
        return true;
      },
      [](Int64 Value, String& Ident) {
        if (Value == scRed) Ident = QStringLiteral("scRed");
        else if (Value == scGreen) Ident = QStringLiteral("scGreen");
        else return false;
        return true;
      });
  return t;
}

VU_IMPLEMENT_CLASS(TStreamPen, TPersistent, b) {
  // The last argument is the default, chosen to match the field initialisers FWidth = 1 and FTone
  // = stLow.
  b.Int("Width", &TStreamPen::Width, &TStreamPen::SetWidth, 1);
  b.Enum("Tone", StreamToneType(), &TStreamPen::Tone, &TStreamPen::SetTone, stLow);
}

VU_IMPLEMENT_CLASS(TStreamItem, TComponent, b) {
  b.Int("Value", &TStreamItem::Value, &TStreamItem::SetValue, 0);
  b.Ordinal("Big", TypeInfoInt64(), &TStreamItem::Big, &TStreamItem::SetBig, 0);
  b.Bool("Flag", &TStreamItem::Flag, &TStreamItem::SetFlag, false);
  b.Enum("Tone", StreamToneType(), &TStreamItem::Tone, &TStreamItem::SetTone, stLow);
  b.Ordinal("Color", StreamColorType(), &TStreamItem::Color, &TStreamItem::SetColor, 0);
  b.Set("Styles", StreamStylesType(), &TStreamItem::Styles, &TStreamItem::SetStyles, 0);
  // Ratio and Caption give no default; their Stored predicates decide instead, so a zero ratio or
  // an empty caption is left out.
  b.Float("Ratio", &TStreamItem::Ratio, &TStreamItem::SetRatio)
      .Stored([](const TStreamItem* I) { return I->Ratio() != 0; });
  b.Str("Caption", &TStreamItem::Caption, &TStreamItem::SetCaption)
      .Stored([](const TStreamItem* I) { return !I->Caption().isEmpty(); });
  // Lines and Pen pass no setter because the item owns them through unique_ptr; Lines is stored
  // only when it holds at least one string.
  b.Obj("Lines", TObject::StaticClassInfo(), &TStreamItem::Lines, nullptr)
      .Stored([](const TStreamItem* I) { return I->Lines()->Count() > 0; });
  b.Obj("Pen", TStreamPen::StaticClassInfo(), &TStreamItem::Pen, nullptr);
  // Link refers to another component through a weak reference, so the getter yields null once that
  // component is gone.
  b.Obj("Link", TComponent::StaticClassInfo(), &TStreamItem::Link, &TStreamItem::SetLink);
}

// Adds two filer-defined properties after the inherited ones.
void TStreamItem::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  // The reader sizes Data to the whole substream before copying into it; the final flag is true
  // only when Data has bytes.
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"),
      [this](TStream& S) {
        Data = QByteArray(qsizetype(S.Size()), 0);
        S.ReadBuffer(Data.data(), Integer(S.Size()));
      },
      [this](TStream& S) { S.WriteBuffer(Data.constData(), Integer(Data.size())); },
      !Data.isEmpty());
  // Old forms stored the caption under another name.
  Filer->DefineProperty(
      QStringLiteral("OldCaption"), [this](TReader& R) { SetCaption(R.ReadString()); }, nullptr,
      false);
}

// Snapshots Link at this moment, so a test can tell whether the reference was already resolved
// when Loaded ran, and logs the name in call order.
void TStreamItem::Loaded() {
  TComponent::Loaded();
  ++LoadedCount;
  LinkWhenLoaded = Link();
  StreamLoadedLog().push_back(Name());
}

// Called by every setter; SetWhileReading is cleared as soon as one setter runs without both
// csLoading and csReading set, and nothing here sets it back.
void TStreamItem::Touch() {
  ++SetCount;
  const TComponentState s = ComponentState();
  if (!s.Contains(csLoading) || !s.Contains(csReading)) SetWhileReading = false;
}

// One log shared by all items and never cleared here, so each test has to empty it itself.
std::vector<String>& StreamLoadedLog() {
  static std::vector<String> log;
  return log;
}

void RegisterStreamingClasses() {
  RegisterClass(TStreamItem::StaticClassInfo());
  RegisterClass(TStreamPen::StaticClassInfo());
}

QByteArray StoreComponent(TComponent* Root) {
  TMemoryStream s;
  WriteComponentToStream(s, Root);
  return s.Bytes();
}

// Reads into the existing Root instead of creating a new component.
void LoadComponent(const QByteArray& Bytes, TComponent* Root) {
  TMemoryStream s;
  s.SetBytes(Bytes);
  ReadComponentFromStream(s, Root);
}

// After the signature, FormatVersion goes out as a 16-bit value, low byte first: a version of
// 0x0102 would give 0x02 then 0x01.
TFormBytes& TFormBytes::Header() {
  Bytes.append(reinterpret_cast<const char*>(component_stream::Signature),
               sizeof(component_stream::Signature));
  Byte(component_stream::FormatVersion & 0xFF);
  return Byte(component_stream::FormatVersion >> 8);
}

TFormBytes& TFormBytes::Byte(int Value) {
  Bytes.append(char(Value));
  return *this;
}

TFormBytes& TFormBytes::Int32(Integer Value) {
  // Little-endian: -17 becomes EF FF FF FF; the Cardinal cast keeps the right shift from copying
  // the sign bit.
  for (int i = 0; i < 4; ++i) Byte((Cardinal(Value) >> (8 * i)) & 0xFF);
  return *this;
}

TFormBytes& TFormBytes::Name(const String& Name) {
  // The length goes into a single byte, so it holds counts up to 255; each UTF-16 unit follows low
  // byte first.
  Byte(int(Name.size()));
  for (QChar c : Name) Byte(c.unicode() & 0xFF).Byte(c.unicode() >> 8);
  return *this;
}

// Same unit layout as Name, but with a 32-bit count in front.
TFormBytes& TFormBytes::Text(const String& Value) {
  Int32(Integer(Value.size()));
  for (QChar c : Value) Byte(c.unicode() & 0xFF).Byte(c.unicode() >> 8);
  return *this;
}

TFormBytes& TFormBytes::Record(const String& ClassName, const String& Name) {
  return this->Name(ClassName).Name(Name);
}
