/*
 * Caches one font per distinct face, height, style bits and charset, each with a private measuring
 * canvas, and hands out indexes into a vector that stay valid until Clear. ItemFont stamps each
 * item with its index, the measurer's generation, the charset and the link style, so a repeated
 * call returns the stored index without hashing. Clear increments the generation, which makes
 * every stamp stale. CharWidth fills each font's ASCII table lazily, while other characters and
 * whole runs go through TextWidth.
 */
#include "html/HTMLMeasurer.h"

#include "html/HTMLData.h"
#include "html/HTMLItem.h"

namespace {
// Trim compares the vector's size against this count and drops the whole cache rather than
// evicting single fonts.
constexpr int MaxCachedFonts = 512;
}

size_t qHash(const THTMLFontKey& Key, size_t Seed) {
  return qHashMulti(Seed, Key.Face, Key.Height, Key.Style, Key.Charset);
}

THTMLMeasurer::THTMLMeasurer(TCanvas* Canvas) : FCanvas(Canvas) {}

void THTMLMeasurer::SetCanvas(TCanvas* Canvas) {
  if (Canvas == FCanvas) return;
  FCanvas = Canvas;
  // Clearing also advances the generation, so items look their fonts up again after the canvas
  // changes.
  Clear();
}

int THTMLMeasurer::PixelsPerInch() const {
  const int Ppi = FCanvas ? FCanvas->PixelsPerInch() : 0;
  // A missing canvas, or one that reports zero or a negative resolution, falls back to 100.
  return Ppi > 0 ? Ppi : 100;
}

void THTMLMeasurer::Clear() {
  FFonts.clear();
  FIndex.clear();
  // Item stamps carrying the old generation no longer match, so ItemFont never returns an index
  // into the emptied vector.
  ++FGeneration;
}

void THTMLMeasurer::Trim() {
  if (int(FFonts.size()) > MaxCachedFonts) Clear();
}

int THTMLMeasurer::FontIndex(const String& Face, int Height, TFontStyles Style, Byte Charset) {
  THTMLFontKey Key{Face, Height, Style.Bits(), Charset};
  auto It = FIndex.constFind(Key);
  if (It != FIndex.constEnd()) return *It;

  auto Info = std::make_unique<THTMLFontInfo>();
  Info->Font = std::make_unique<TFont>();
  Info->Font->SetName(Face);
  Info->Font->SetHeight(Height);
  Info->Font->SetStyle(Style);
  Info->Font->SetCharset(Charset);
  Info->Canvas = std::make_unique<TCanvas>();
  Info->Canvas->SetFont(Info->Font.get());
  // -1 marks an entry that CharWidth has not measured yet.
  Info->Ascii.fill(-1);
  const TTextMetric M = Info->Canvas->TextMetrics();
  Info->Ascent = M.tmAscent;
  Info->Descent = M.tmDescent;
  Info->Height = M.tmHeight;
  Info->AveCharWidth = M.tmAveCharWidth;
  Info->MaxCharWidth = M.tmMaxCharWidth;
  const int Index = int(FFonts.size());
  FFonts.push_back(std::move(Info));
  FIndex.insert(Key, Index);
  return Index;
}

int THTMLMeasurer::ItemFont(const TPyxHTMLItem& Item, const TPyxHTMLData& Data) {
  // The stamped index is reused only when the generation and charset match and, for links, the
  // link style the item was stamped with is still the data's.
  if (Item.FFontGen == FGeneration && Item.FFontCharset == Data.Charset() &&
      (!Item.IsLink() || Item.FFontLinkStyle == Data.LinkStyle().Bits()))
    return Item.FFontIndex;
  TFontStyles Style = Item.FontStyle;
  if (Item.IsLink()) Style += Data.LinkStyle();
  int Height = Item.FontHeight;
  if (Item.IsSub() || Item.IsSuper()) {
    // Two pixels smaller, keeping the height's sign convention.
    const int Mag = std::max(1, std::abs(Height) - 2);
    Height = Height > 0 ? Mag : -Mag;
  }
  Item.FFontIndex = FontIndex(Item.FFontRef, Height, Style, Data.Charset());
  Item.FFontGen = FGeneration;
  Item.FFontCharset = Data.Charset();
  Item.FFontLinkStyle = Data.LinkStyle().Bits();
  return Item.FFontIndex;
}

void THTMLMeasurer::Select(TCanvas* Target, int Index, TColor Color) {
  TFont* F = FFonts[size_t(Index)]->Font.get();
  F->SetColor(Color);
  Target->SetFont(F);
}

int THTMLMeasurer::TextWidth(int Index, const String& Text) {
  if (Text.isEmpty()) return 0;
  return FFonts[size_t(Index)]->Canvas->TextWidth(Text);
}

int THTMLMeasurer::CharWidth(int Index, const String& Char) {
  if (Char.size() == 1 && Char[0].unicode() < 128) {
    // A reference into the table, so the first measurement is stored for later calls.
    int& W = FFonts[size_t(Index)]->Ascii[Char[0].unicode()];
    if (W < 0) W = TextWidth(Index, Char);
    return W;
  }
  return TextWidth(Index, Char);
}
