/*
 * Converts colours between values, their text forms and hue-luminance-saturation. A system colour
 * resolves through a fixed palette by its low byte. Named colours come from one table of value and
 * identifier pairs, which serves lookup in both directions, enumeration and the TColor run-time
 * type. Values without a name are written as '$' and eight hex digits, and numbers are read back
 * in either signed or unsigned 32-bit form. The HLS functions use integer arithmetic on a chosen
 * scale and round most divisions to the nearest value by adding half the divisor first.
 */
#include "platform/graphics/Colors.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TypInfo.h"

#include <algorithm>
#include <array>

namespace {

// The classic grey desktop scheme, so that output never depends on the machine.
constexpr std::array<TColorRef, COLOR_ENDCOLORS + 1> kSysPalette = {
    RGB(212, 208, 200),  // scroll bar
    RGB(58, 110, 165),   // background
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application work space
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3-D dark shadow
    RGB(212, 208, 200),  // 3-D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(181, 181, 181),  // (unused index 25)
    RGB(0, 0, 128),      // hot light
    RGB(166, 202, 240),  // gradient active caption
    RGB(192, 192, 192),  // gradient inactive caption
    RGB(10, 36, 106),    // menu highlight
    RGB(212, 208, 200),  // menu bar
};

// Table order decides which name a value prints as. clLtGray and clDkGray share values with
// clSilver and clGray but are not listed, so those values print as clSilver and clGray, and the
// two identifiers do not parse.
struct TColorName {
  TColor Value;
  const char* Name;
};

constexpr TColorName kColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"}, {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"}, {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"}, {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"}, {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"}, {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"}, {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"}, {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"}, {clInfoText, "clInfoText"}, {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"}, {clMenuHighlight, "clMenuHighlight"}, {clMenuText, "clMenuText"},
    {clNone, "clNone"}, {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"}, {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

}  // namespace

// An index outside 0..COLOR_ENDCOLORS yields 0, black. Index 25 has a palette entry although no
// system colour constant uses it.
TColorRef GetSysColor(int Index) {
  if (Index < 0 || Index > COLOR_ENDCOLORS) return 0;
  return kSysPalette[std::size_t(Index)];
}

bool IsSystemColor(TColor Color) { return (TColorRef(Color) & 0xFF000000u) == 0xFF000000u; }

TColorRef ColorToRGB(TColor Color) {
  // Only the low byte picks the entry: clBtnFace, 0xFF00000F, gives index 15, and 0xFF0000FF gives
  // 0 through GetSysColor's range check.
  if (IsSystemColor(Color)) return GetSysColor(Color & 0xFF);
  if (Color == clNone || Color == clDefault) return 0;
  return TColorRef(Color) & 0x00FFFFFFu;
}

bool ColorToIdent(TColor Color, String& Ident) {
  for (const auto& c : kColorNames) {
    if (c.Value == Color) {
      Ident = QString::fromLatin1(c.Name);
      return true;
    }
  }
  return false;
}

bool IdentToColor(const String& Ident, TColor& Color) {
  for (const auto& c : kColorNames) {
    if (Ident.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0) {
      Color = c.Value;
      return true;
    }
  }
  return false;
}

String ColorToString(TColor Color) {
  String ident;
  if (ColorToIdent(Color, ident)) return ident;
  // An unnamed value prints as its unsigned 32-bit pattern, so system index 25, 0xFF000019, gives
  // "$FF000019".
  return u'$' + IntToHex(Int64(TColorRef(Color)), 8);
}

TColor StringToColor(const String& S) {
  TColor c;
  if (IdentToColor(S.trimmed(), c)) return c;
  Int64 v;
  // The range admits both signed and unsigned 32-bit forms, so -16777201 and 4278190095 both give
  // clBtnFace.
  if (!TryStrToInt64(S, v) || v < INT32_MIN || v > Int64(UINT32_MAX))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(S));
  return TColor(TColorRef(v));
}

void GetColorValues(const std::function<void(const String&)>& Proc) {
  for (const auto& c : kColorNames) Proc(QString::fromLatin1(c.Name));
}

const TTypeInfo* TypeInfoTColor() {
  // The function-local static registers the type on the first call only; later calls return the
  // same pointer.
  static const TTypeInfo* info = RegisterIntegerType(
      QStringLiteral("TColor"),
      [](const String& Ident, Int64& Value) {
        TColor c;
        if (!IdentToColor(Ident, c)) {
          Int64 v;
          // The reader applies the same range rule as StringToColor but reports failure by
          // returning false instead of throwing.
          if (!TryStrToInt64(Ident, v) || v < INT32_MIN || v > Int64(UINT32_MAX)) return false;
          c = TColor(TColorRef(v));
        }
        Value = c;
        return true;
      },
      [](Int64 Value, String& Ident) {
        // Colours without a name read as "$00BBGGRR", never as decimals.
        Ident = ColorToString(TColor(Value));
        return true;
      });
  return info;
}

// --- Hue, luminance, saturation -----------------------------------------------

namespace {
constexpr int kRGBMax = 255;

// Gives a channel from a hue. It rises from n1 to n2 over the first sixth of the scale, stays at
// n2 up to half, falls back to n1 by two thirds and then stays at n1. With M=240, n1=0, n2=240 and
// hue 20, it gives (240*20+20)/40 = 120.
int HueToRGB(int n1, int n2, int hue, int M) {
  if (hue < 0) hue += M;
  if (hue > M) hue -= M;
  if (hue < M / 6) return n1 + (((n2 - n1) * hue + M / 12) / (M / 6));
  if (hue < M / 2) return n2;
  if (hue < M * 2 / 3) return n1 + (((n2 - n1) * (M * 2 / 3 - hue) + M / 12) / (M / 6));
  return n1;
}
}  // namespace

void ColorRGBToHLS(TColorRef RGBColor, Word& Hue, Word& Luminance, Word& Saturation, int Scale) {
  const int M = Scale;
  const int r = GetRValue(RGBColor), g = GetGValue(RGBColor), b = GetBValue(RGBColor);
  const int cMax = std::max({r, g, b}), cMin = std::min({r, g, b});
  // Luminance is the midpoint of the largest and smallest channel, scaled to M; pure red gives
  // (255*240+255)/510 = 120.
  int l = ((cMax + cMin) * M + kRGBMax) / (2 * kRGBMax);
  int h, s;
  if (cMax == cMin) {
    s = 0;
    h = M * 2 / 3;  // no hue: the classic "undefined" value
  } else {
    const int sum = cMax + cMin, diff = cMax - cMin;
    if (l <= M / 2)
      s = (diff * M + sum / 2) / sum;
    else
      s = (diff * M + (2 * kRGBMax - sum) / 2) / (2 * kRGBMax - sum);
    // Each channel's distance from the maximum is scaled to one sixth of the hue circle. For pure
    // red, rd is 0 and gd and bd are both 40, so h = bd - gd = 0.
    const int rd = ((cMax - r) * (M / 6) + diff / 2) / diff;
    const int gd = ((cMax - g) * (M / 6) + diff / 2) / diff;
    const int bd = ((cMax - b) * (M / 6) + diff / 2) / diff;
    if (r == cMax)
      h = bd - gd;
    else if (g == cMax)
      h = M / 3 + rd - bd;
    else
      h = 2 * M / 3 + gd - rd;
    if (h < 0) h += M;
    if (h > M) h -= M;
  }
  Hue = Word(h);
  Luminance = Word(l);
  Saturation = Word(s);
}

TColorRef ColorHLSToRGB(Word Hue, Word Luminance, Word Saturation, int Scale) {
  const int M = Scale;
  const int h = std::min<int>(Hue, M), l = std::min<int>(Luminance, M), s = std::min<int>(Saturation, M);
  if (s == 0) {
    // A grey with luminance 120 of 240 gives (120*255+120)/240 = 128 on each channel.
    const int v = (l * kRGBMax + M / 2) / M;
    return RGB(v, v, v);
  }
  const int m2 = l <= M / 2 ? (l * (M + s) + M / 2) / M : l + s - ((l * s) + M / 2) / M;
  const int m1 = 2 * l - m2;
  auto channel = [&](int hue) {
    return std::clamp((HueToRGB(m1, m2, hue, M) * kRGBMax + M / 2) / M, 0, 255);
  };
  // Red is read a third ahead of the hue and blue a third behind; HueToRGB wraps values that leave
  // 0..M.
  return RGB(channel(h + M / 3), channel(h), channel(h - M / 3));
}

TColorRef ColorAdjustLuma(TColorRef RGBColor, int Percent, bool Scale) {
  Word h, l, s;
  ColorRGBToHLS(RGBColor, h, l, s);
  // With Scale, Percent counts thousandths of the scale, so Percent 100 adds MulDiv(240, 100,
  // 1000), which is 24 units. Without Scale, Percent is added as raw units. The result is clamped
  // to 0..HLSMAX.
  int nl = Scale ? l + MulDiv(HLSMAX, Percent, 1000) : l + Percent;
  return ColorHLSToRGB(h, Word(std::clamp(nl, 0, HLSMAX)), s);
}

TColorRef BlendColors(TColorRef A, TColorRef B, int Weight) {
  Weight = std::clamp(Weight, 0, 255);
  // Weight 0 returns A and 255 returns B; mixing 0 and 255 with Weight 128 gives (255*128+127)/255
  // = 128.
  auto mix = [Weight](int a, int b) { return (a * (255 - Weight) + b * Weight + 127) / 255; };
  return RGB(mix(GetRValue(A), GetRValue(B)), mix(GetGValue(A), GetGValue(B)),
             mix(GetBValue(A), GetBValue(B)));
}
