// Text output of the canvas: TextOut places the top-left corner of the text
// (or the point the DC's text alignment names), an opaque background fills
// the text cell with the background colour.
#include "platform/graphics/Canvas.h"

#include <QFontMetrics>

// Draws and measures canvas text through a QPainter, GDI style. TextOut and TextRect return early
// without a target, bracket the work with Changing and Changed, and pass the string to DCTextOut.
// DCTextOut measures with the font metrics cached in FMetrics, shifts the point by the DC's
// alignment, can fill the background, and draws in the DC text colour. TextOut records where the
// text started, and ResolvePenPos adds the text's width only when the pen position is next needed.
void TCanvas::ApplyFont(QPainter& P) {
  if (FPainterFontValid && &P == &FPainter) return;
  P.setFont(FFont->Handle());
  FPainterFontValid = &P == &FPainter;
}

const QFontMetrics& TCanvas::FontMetrics() {
  if (!FMetrics) FMetrics.emplace(FFont->Handle());
  return *FMetrics;
}

// A Clip rectangle is intersected with the current clip inside a save and restore pair, so it ends
// with this call.
void TCanvas::DCTextOut(int X, int Y, const String& Text, const TRect* Clip, bool Opaque) {
  if (!FTarget) return;
  const QFontMetrics& fm = FontMetrics();
  const unsigned align = FDC.TextAlign;
  // Measuring shapes the text once more: only alignment and an opaque
  // background need the width.
  const bool opaque = Opaque && FDC.BkMode == OPAQUE;
  const int w = (opaque || (align & (TA_CENTER | TA_RIGHT))) ? fm.horizontalAdvance(Text) : 0;
  // The full-mask test comes first so that centring wins whenever both tests would match; a
  // centred string 40 wide at X=100 starts at 80.
  if ((align & TA_CENTER) == TA_CENTER)
    X -= w / 2;
  else if (align & TA_RIGHT)
    X -= w;
  if ((align & TA_BASELINE) == TA_BASELINE)
    Y -= fm.ascent();
  else if (align & TA_BOTTOM)
    Y -= fm.height();
  QPainter& p = Begin();
  SetComposition(QPainter::CompositionMode_SourceOver);
  ApplyFont(p);
  const bool clipped = Clip != nullptr;
  if (clipped) {
    p.save();
    p.setClipRect(QtRect(*Clip), Qt::IntersectClip);
  }
  if (opaque)
    p.fillRect(QRect(X, Y, w, fm.height()), QColorFromRef(FDC.BkColor));
  p.setPen(QColorFromRef(FDC.TextColor));
  // Orientation is in tenths of a degree. The text turns around its aligned top-left corner.
  if (FFont->Orientation() != 0) {
    p.save();
    p.translate(X, Y);
    p.rotate(-FFont->Orientation() / 10.0);
    p.drawText(QPoint(0, fm.ascent()), Text);
    p.restore();
  } else {
    p.drawText(QPoint(X, Y + fm.ascent()), Text);
  }
  if (clipped) p.restore();
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
  if (!FTarget) return;
  Changing();
  RequiredState();
  // With TA_UPDATECP the given point is ignored and the text starts at the pen, after adding any
  // pending advance.
  if (FDC.TextAlign & TA_UPDATECP) {
    ResolvePenPos();
    X = FPenPos.X;
    Y = FPenPos.Y;
  }
  DCTextOut(X, Y, Text, nullptr, true);
  FPenPos = {X, Y};
  // For example, "abc" 21 pixels wide drawn at (10,5) leaves the pen at (10,5). ResolvePenPos
  // moves it to (31,5) only on its next use.
  FAdvancePending = TPendingAdvance{FontMetrics(), Text};
  Changed();
}

void TCanvas::ResolvePenPos() const {
  if (!FAdvancePending) return;
  FPenPos.X += FAdvancePending->Metrics.horizontalAdvance(FAdvancePending->Text);
  FAdvancePending.reset();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const String& Text) {
  if (!FTarget) return;
  Changing();
  RequiredState();
  // The whole rectangle is filled here, so DCTextOut is called with Opaque false and fills nothing
  // again.
  if (FDC.BkMode == OPAQUE && FBrush->Style() != bsClear)
    FillSolid(Rect, FDC.BkColor);
  DCTextOut(X, Y, Text, &Rect, false);
  Changed();
}

int TCanvas::TextWidth(const String& Text) { return FontMetrics().horizontalAdvance(Text); }

int TCanvas::TextHeight(const String& Text) { return TextExtent(Text).cy; }

TSize TCanvas::TextExtent(const String& Text) {
  const QFontMetrics& fm = FontMetrics();
  return {fm.horizontalAdvance(Text), fm.height()};
}

TTextMetric TCanvas::TextMetrics() {
  const QFontMetrics& fm = FontMetrics();
  const QFont& f = FFont->Handle();
  TTextMetric m;
  m.tmAscent = fm.ascent();
  m.tmDescent = fm.descent();
  m.tmHeight = fm.height();
  m.tmInternalLeading = std::max(0, m.tmHeight - f.pixelSize());
  m.tmExternalLeading = std::max(0, fm.leading());
  m.tmAveCharWidth = fm.averageCharWidth();
  m.tmMaxCharWidth = fm.maxWidth();
  // Weight is reduced to 700 or 400 from the bold flag alone.
  m.tmWeight = f.bold() ? 700 : 400;
  m.tmItalic = f.italic();
  m.tmUnderlined = f.underline();
  m.tmStruckOut = f.strikeOut();
  m.tmCharSet = FFont->Charset();
  return m;
}
