#pragma once
// Small classes that publish one property of every kind the component stream
// stores, shared by the streaming tests and the stream's fuzz target.

#include "platform/core/Component.h"
#include "platform/core/Strings.h"
#include "platform/core/TypInfo.h"

#include <QByteArray>
#include <memory>
#include <vector>

enum TStreamTone { stLow, stMid, stHigh };
enum TStreamStyle { ssBold, ssItalic, ssUnderline };
using TStreamStyles = TSet<TStreamStyle>;

const TTypeInfo* StreamToneType();
const TTypeInfo* StreamStylesType();
// An integer type with names for some values, like colours.
const TTypeInfo* StreamColorType();
constexpr int scRed = 0xFF;
constexpr int scGreen = 0xFF00;

class TStreamPen : public TPersistent {
  VU_CLASS(TStreamPen)
 public:
  int Width() const { return FWidth; }
  void SetWidth(int V) { FWidth = V; }
  TStreamTone Tone() const { return FTone; }
  void SetTone(TStreamTone V) { FTone = V; }

 private:
  int FWidth = 1;
  TStreamTone FTone = stLow;
};

// Records what the streaming machinery did to it: when it was loaded, and
// the state flags its setters saw.
class TStreamItem : public TComponent {
  VU_CLASS(TStreamItem)
 public:
  using TComponent::TComponent;

  int Value() const { return FValue; }
  void SetValue(int V) { Touch(); FValue = V; }
  Int64 Big() const { return FBig; }
  void SetBig(Int64 V) { Touch(); FBig = V; }
  bool Flag() const { return FFlag; }
  void SetFlag(bool V) { Touch(); FFlag = V; }
  TStreamTone Tone() const { return FTone; }
  void SetTone(TStreamTone V) { Touch(); FTone = V; }
  int Color() const { return FColor; }
  void SetColor(int V) { Touch(); FColor = V; }
  TStreamStyles Styles() const { return FStyles; }
  void SetStyles(TStreamStyles V) { Touch(); FStyles = V; }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { Touch(); FRatio = V; }
  String Caption() const { return FCaption; }
  void SetCaption(const String& V) { Touch(); FCaption = V; }
  TStringList* Lines() const { return FLines.get(); }
  TStreamPen* Pen() const { return FPen.get(); }
  TComponent* Link() const { return FLink.Get(); }
  void SetLink(TComponent* V) { Touch(); FLink = V; }
  QByteArray Data;

  int LoadedCount = 0;
  TComponent* LinkWhenLoaded = nullptr;
  // Whether every setter called so far ran with csLoading and csReading set.
  bool SetWhileReading = true;
  int SetCount = 0;

 protected:
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;

 private:
  void Touch();

  int FValue = 0;
  Int64 FBig = 0;
  bool FFlag = false;
  TStreamTone FTone = stLow;
  int FColor = 0;
  TStreamStyles FStyles;
  double FRatio = 0;
  String FCaption;
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  std::unique_ptr<TStreamPen> FPen = std::make_unique<TStreamPen>();
  TWeakRef<TComponent> FLink;
};

// The names of the TStreamItems in the order their Loaded ran.
std::vector<String>& StreamLoadedLog();
// Makes the classes known to the class registry, so that readers can create them.
void RegisterStreamingClasses();

// Builds stored forms byte by byte, for forms the writer never makes (old
// names, damage).
class TFormBytes {
 public:
  TFormBytes& Header();  // signature and version
  TFormBytes& Byte(int Value);
  TFormBytes& Int32(Integer Value);
  TFormBytes& Name(const String& Name);  // count byte and UTF-16 units
  TFormBytes& Text(const String& Value);  // Int32 count and UTF-16 units
  // The start of a record: class and component name.
  TFormBytes& Record(const String& ClassName, const String& Name);
  QByteArray Bytes;
};

QByteArray StoreComponent(TComponent* Root);
void LoadComponent(const QByteArray& Bytes, TComponent* Root);
