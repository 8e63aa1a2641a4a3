#pragma once
// TFont: face, size and style of text. Size is in points, Height in pixels:
// a negative Height is the character height (em size), a positive one the cell
// height (ascent + descent), converted at PixelsPerInch (96 on screen).

#include "platform/core/Set.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObject.h"

#include <QFont>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = Byte;
using TFontName = String;

enum : Byte {
  ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, SHIFTJIS_CHARSET = 128,
  HANGEUL_CHARSET = 129, GB2312_CHARSET = 134, CHINESEBIG5_CHARSET = 136, OEM_CHARSET = 255,
  GREEK_CHARSET = 161, TURKISH_CHARSET = 162, HEBREW_CHARSET = 177, ARABIC_CHARSET = 178,
  BALTIC_CHARSET = 186, RUSSIAN_CHARSET = 204, THAI_CHARSET = 222, EASTEUROPE_CHARSET = 238
};

const TTypeInfo* TypeInfoTFontStyle();
const TTypeInfo* TypeInfoTFontStyles();
const TTypeInfo* TypeInfoTFontPitch();

// The face used when the requested one is not installed: it keeps text
// metrics the same on every machine.
extern const char* const DefaultFontFace;

class TFont : public TGraphicsObject {
  VU_CLASS(TFont)
 public:
  TFont();

  void Assign(TPersistent* Source) override;

  const TFontName& Name() const { return FName; }
  void SetName(const TFontName& Value);
  int Size() const;
  void SetSize(int Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  // Tenths of a degree, counter-clockwise.
  int Orientation() const { return FOrientation; }
  void SetOrientation(int Value);
  // The resolution Size is converted at; a printer canvas sets its own.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);

  // The Qt font this font stands for, with its pixel size resolved.
  const QFont& Handle() const;
  // Whether every value equals Other's (the change notification is not compared).
  bool Equals(const TFont& Other) const;

 private:
  void Modified();
  TFontName FName;
  int FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
  int FOrientation = 0;
  int FPixelsPerInch = ScreenPixelsPerInch;
  mutable QFont FHandle;
  mutable bool FHandleValid = false;
};

// The installed face that Name resolves to (DefaultFontFace when missing).
String ResolveFontFace(const String& Name);
