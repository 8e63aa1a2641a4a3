/*
 * Implements TFont and the face lookup it relies on. Setters ignore unchanged values; a change to
 * anything the Qt font depends on goes through Modified, which drops the cached QFont and
 * notifies, while colour only notifies. Handle rebuilds the QFont lazily from the fields,
 * resolving the face and turning Height into a pixel size. The property table lets streaming read
 * and write the fields, with Size derived from Height and not stored.
 */
#include "platform/graphics/Font.h"

#include "platform/core/SysUtils.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <cmath>

const char* const DefaultFontFace = "DejaVu Sans";

const TTypeInfo* TypeInfoTFontStyle() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TFontStyle"), {QStringLiteral("fsBold"), QStringLiteral("fsItalic"),
                                     QStringLiteral("fsUnderline"), QStringLiteral("fsStrikeOut")});
  return t;
}

const TTypeInfo* TypeInfoTFontStyles() {
  static const TTypeInfo* t = RegisterSetType(QStringLiteral("TFontStyles"), TypeInfoTFontStyle());
  return t;
}

const TTypeInfo* TypeInfoTFontPitch() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TFontPitch"),
      {QStringLiteral("fpDefault"), QStringLiteral("fpVariable"), QStringLiteral("fpFixed")});
  return t;
}

// Answers are cached per requested name, missing ones too, under a lock because the cache is
// shared; once cached a name keeps its answer for the life of the process. An empty name gets the
// default face without a database query.
String ResolveFontFace(const String& Name) {
  static QMutex lock;
  static QHash<String, String> cache;
  QMutexLocker guard(&lock);
  auto it = cache.constFind(Name);
  if (it != cache.constEnd()) return *it;
  const String face = !Name.isEmpty() && QFontDatabase::hasFamily(Name)
                          ? Name
                          : QString::fromLatin1(DefaultFontFace);
  cache.insert(Name, face);
  return face;
}

VU_IMPLEMENT_CLASS(TFont, TPersistent, b) {
  b.Int("Charset", &TFont::Charset, [](TFont* f, Int64 v) { f->SetCharset(TFontCharset(v)); },
        DEFAULT_CHARSET);
  b.Ordinal("Color", TypeInfoTColor(), &TFont::Color, &TFont::SetColor, clWindowText);
  b.Int("Height", &TFont::Height, &TFont::SetHeight);
  b.Str("Name", &TFont::Name, &TFont::SetName);
  b.Int("Orientation", &TFont::Orientation, &TFont::SetOrientation, 0);
  b.Enum("Pitch", TypeInfoTFontPitch(), &TFont::Pitch, &TFont::SetPitch, fpDefault);
  b.Int("Size", &TFont::Size, &TFont::SetSize).Stored([](const TFont*) { return false; });
  b.Set("Style", TypeInfoTFontStyles(), &TFont::Style, &TFont::SetStyle, 0);
}

TFont::TFont() : FName(QStringLiteral("Tahoma")) {}

void TFont::Modified() {
  FHandleValid = false;
  Changed();
}

void TFont::Assign(TPersistent* Source) {
  if (auto* f = dynamic_cast<TFont*>(Source)) {
    // Matching fonts change nothing and send no notification.
    if (Equals(*f)) return;
    // Every field but PixelsPerInch is copied and the target keeps its own resolution, so a height
    // of -16 at 96 copied to a 600 font becomes -100.
    FName = f->FName;
    // Keep the size in points when the resolutions differ (screen to printer).
    FHeight = f->FPixelsPerInch == FPixelsPerInch || f->FHeight == 0
                  ? f->FHeight
                  : MulDiv(f->FHeight, FPixelsPerInch, f->FPixelsPerInch);
    FColor = f->FColor;
    FStyle = f->FStyle;
    FCharset = f->FCharset;
    FPitch = f->FPitch;
    FOrientation = f->FOrientation;
    Modified();
    return;
  }
  TPersistent::Assign(Source);
}

// Resolution counts, so fonts differing only in PixelsPerInch are unequal and Assign rescales
// between them.
bool TFont::Equals(const TFont& o) const {
  return FName == o.FName && FHeight == o.FHeight && FColor == o.FColor && FStyle == o.FStyle &&
         FCharset == o.FCharset && FPitch == o.FPitch && FOrientation == o.FOrientation &&
         FPixelsPerInch == o.FPixelsPerInch;
}

void TFont::SetName(const TFontName& Value) {
  // An empty name is ignored and the old face kept.
  if (Value.isEmpty() || Value == FName) return;
  FName = Value;
  Modified();
}

// The pixel height scaled to points and negated: -16 at 96 gives 12; a positive (cell) height
// gives a negative Size.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// 12 points at 96 sets Height to -16, an em size.
void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

void TFont::SetHeight(int Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Modified();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();  // the colour is not part of the Qt font
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Modified();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Modified();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Modified();
}

void TFont::SetOrientation(int Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  Modified();
}

// Height keeps its pixel value, so Size reads differently afterwards.
void TFont::SetPixelsPerInch(int Value) {
  if (Value <= 0 || Value == FPixelsPerInch) return;
  FPixelsPerInch = Value;
  Modified();
}

namespace {
// Cell height (ascent + descent) per pixel of em size for a face.
double CellPerEm(const QFont& Face) {
  static QMutex lock;
  static QHash<QString, double> cache;
  // Cached per family, bold and italic, the only settings in the key.
  const QString key = Face.family() + QString::number(Face.bold()) + QString::number(Face.italic());
  QMutexLocker guard(&lock);
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  QFont probe(Face);
  // Measured at 1000 pixels for precision; a face reporting no height gets a ratio of 1.
  probe.setPixelSize(1000);
  QFontMetricsF m(probe);
  const double ratio = m.height() > 0 ? m.height() / 1000.0 : 1.0;
  cache.insert(key, ratio);
  return ratio;
}
}  // namespace

// Built on first use after a change and reused while FHandleValid holds; the reference is to the
// cached member, which the next rebuild overwrites.
const QFont& TFont::Handle() const {
  if (FHandleValid) return FHandle;
  QFont f(ResolveFontFace(FName));
  f.setBold(FStyle.Contains(fsBold));
  f.setItalic(FStyle.Contains(fsItalic));
  f.setUnderline(FStyle.Contains(fsUnderline));
  f.setStrikeOut(FStyle.Contains(fsStrikeOut));
  if (FPitch == fpFixed) f.setFixedPitch(true);
  f.setKerning(false);  // widths add up character by character, as the old API measured
  int px;
  // Negative is the em size itself; positive is the cell height over the face's cell-per-em ratio,
  // so 20 at 1.25 gives 16 px; zero takes 8 points at PixelsPerInch, 16 px at 144.
  if (FHeight < 0)
    px = -FHeight;
  else if (FHeight > 0)
    px = std::max(1, int(std::lround(FHeight / CellPerEm(f))));
  else
    px = MulDiv(8, FPixelsPerInch, 72);  // the device's default size
  f.setPixelSize(px);
  FHandle = f;
  FHandleValid = true;
  return FHandle;
}
