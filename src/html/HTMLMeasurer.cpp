#include "html/HTMLMeasurer.h"

#include "html/HTMLData.h"
#include "html/HTMLItem.h"

namespace {
constexpr int MaxCachedFonts = 512;
}

THTMLMeasurer::THTMLMeasurer(TCanvas* Canvas) : FCanvas(Canvas) {}

void THTMLMeasurer::SetCanvas(TCanvas* Canvas) {
  if (Canvas == FCanvas) return;
  FCanvas = Canvas;
  Clear();
}

int THTMLMeasurer::PixelsPerInch() const {
  const int Ppi = FCanvas ? FCanvas->PixelsPerInch() : 0;
  return Ppi > 0 ? Ppi : 100;
}

void THTMLMeasurer::Clear() {
  FFonts.clear();
  FIndex.clear();
  FSelected = -1;
  ++FGeneration;
}

void THTMLMeasurer::Trim() {
  if (int(FFonts.size()) > MaxCachedFonts) Clear();
}

int THTMLMeasurer::FontIndex(const String& Face, int Height, TFontStyles Style, Byte Charset) {
  String Key = Face;
  Key += QChar(u'\x1');
  Key += QString::number(Height);
  Key += QChar(u'\x1');
  Key += QString::number(Style.Bits());
  Key += QChar(u'\x1');
  Key += QString::number(Charset);
  auto It = FIndex.constFind(Key);
  if (It != FIndex.constEnd()) return *It;

  auto Info = std::make_unique<THTMLFontInfo>();
  Info->Font = std::make_unique<TFont>();
  Info->Font->SetName(Face);
  Info->Font->SetHeight(Height);
  Info->Font->SetStyle(Style);
  Info->Font->SetCharset(Charset);
  Info->Ascii.fill(-1);
  const int Index = int(FFonts.size());
  FFonts.push_back(std::move(Info));
  FIndex.insert(Key, Index);
  Select(Index);
  const TTextMetric M = FCanvas->TextMetrics();
  THTMLFontInfo& I = *FFonts.back();
  I.Ascent = M.tmAscent;
  I.Descent = M.tmDescent;
  I.Height = M.tmHeight;
  I.AveCharWidth = M.tmAveCharWidth;
  I.MaxCharWidth = M.tmMaxCharWidth;
  return Index;
}

int THTMLMeasurer::ItemFont(const TPyxHTMLItem& Item, const TPyxHTMLData& Data) {
  TFontStyles Style = Item.FontStyle;
  if (Item.IsLink()) Style += Data.LinkStyle();
  int Height = Item.FontHeight;
  if (Item.IsSub() || Item.IsSuper()) {
    // Two pixels smaller, keeping the height's sign convention.
    const int Mag = std::max(1, std::abs(Height) - 2);
    Height = Height > 0 ? Mag : -Mag;
  }
  return FontIndex(Item.FFontRef, Height, Style, Data.Charset());
}

void THTMLMeasurer::Select(int Index) {
  if (Index == FSelected) return;
  FCanvas->SetFont(FFonts[size_t(Index)]->Font.get());
  FSelected = Index;
}

int THTMLMeasurer::TextWidth(int Index, const String& Text) {
  if (Text.isEmpty()) return 0;
  Select(Index);
  return FCanvas->TextWidth(Text);
}

int THTMLMeasurer::CharWidth(int Index, const String& Char) {
  if (Char.size() == 1 && Char[0].unicode() < 128) {
    int& W = FFonts[size_t(Index)]->Ascii[Char[0].unicode()];
    if (W < 0) W = TextWidth(Index, Char);
    return W;
  }
  return TextWidth(Index, Char);
}
