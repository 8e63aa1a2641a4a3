/*
 * Paints a background record over part of a canvas. The entry point clips to the requested
 * rectangle, then chooses one of three paths: a picture layout when the kind wants a picture and a
 * non-empty one is set, a plain colour fill for the colour kind or a picture kind without a
 * picture, and the band painter for every gradient kind. Picture and band positions are always
 * computed from the whole area, so a partial repaint lays them out the same way as a full one. The
 * file also registers the background kind's names with the type system.
 */
#include "controls/VuBackground.h"

#include "platform/core/TypInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

const TTypeInfo* TypeInfoOf_TPyxBackgroundType() {
  // The function-local static makes the registration run once, on the first call, and later calls
  // return the same pointer.
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TPyxBackgroundType"),
      {"bgtTileBitmap", "bgtStretchBitmap", "bgtColorFill", "bgtCenterBitmap", "bgtTopLeftBitmap",
       "bgtHorzGradient", "bgtVertGradient", "bgtSquareGradient", "bgtEllipticGradient",
       "bgtTopLeftGradient", "bgtTopRightGradient", "bgtBottomLeftGradient",
       "bgtBottomRightGradient", "bgtTopLeftDiagonalGradient", "bgtTopRightDiagonalGradient"});
  return t;
}

bool IsPictureBackground(TPyxBackgroundType Kind) {
  return Kind == bgtTileBitmap || Kind == bgtStretchBitmap || Kind == bgtCenterBitmap ||
         Kind == bgtTopLeftBitmap;
}

// Steps of 1 or less returns the start colour, which also avoids dividing by Steps - 1. Each byte
// at shifts 0, 8 and 16 is interpolated on its own; for example, a channel going from 0 to 255
// over 16 steps gives 0 + 5 x 255 / 15 = 85 at k = 5.
TColor GradientBandColor(TColor Start, TColor End, int Steps, int k) {
  const TColorRef a = ColorToRGB(Start), b = ColorToRGB(End);
  if (Steps <= 1) return TColor(a);
  auto channel = [&](int shift) {
    const int s = int((a >> shift) & 0xFF), e = int((b >> shift) & 0xFF);
    return int(std::lround(s + double(k) * (e - s) / (Steps - 1)));
  };
  return TColor(channel(0) | (channel(8) << 8) | (channel(16) << 16));
}

namespace {

// Rounds to the nearest integer, so band edges k x w / n spread the rounding evenly. With w = 100
// and n = 16, band 0 spans 0..6 and band 1 spans 6..13, because 12.5 rounds away from zero. Each
// band starts exactly where the previous one ends.
int RoundDiv(Int64 Num, int Den) { return int(std::llround(double(Num) / Den)); }

void Fill(TCanvas* C, const TRect& R, TColor Color) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

void FillPolygon(TCanvas* C, const std::vector<TPoint>& Points, TColor Color) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  // The pen is cleared so no outline in the pen colour is drawn over the neighbouring bands; it is
  // set back to solid afterwards.
  C->Pen()->SetStyle(psClear);
  C->Polygon(Points);
  C->Pen()->SetStyle(psSolid);
}

// Bands of the gradient kinds, largest first, each painted over the ones before.
void PaintGradient(TCanvas* C, const TRect& A, const TVuBackground& B) {
  // Clamping to at least 1 keeps the divisions by n below defined when GradientSteps is zero or
  // negative.
  const int n = std::max(1, B.GradientSteps);
  const int w = A.Width(), h = A.Height();
  auto color = [&](int k) { return GradientBandColor(B.GradientStartColor, B.GradientEndColor, n, k); };
  switch (B.Kind) {
    case bgtHorzGradient:
      for (int k = 0; k < n; ++k)
        Fill(C, Rect(A.Left + RoundDiv(Int64(k) * w, n), A.Top, A.Left + RoundDiv(Int64(k + 1) * w, n), A.Bottom),
             color(k));
      return;
    case bgtVertGradient:
      for (int k = 0; k < n; ++k)
        Fill(C, Rect(A.Left, A.Top + RoundDiv(Int64(k) * h, n), A.Right, A.Top + RoundDiv(Int64(k + 1) * h, n)),
             color(k));
      return;
    case bgtSquareGradient:
    case bgtEllipticGradient: {
      // The start colour at the edge, the end colour in the middle.
      Fill(C, A, color(0));
      C->Pen()->SetStyle(psClear);
      C->Brush()->SetStyle(bsSolid);
      for (int k = 1; k < n; ++k) {
        // Band k is inset by k x w / (2n) on each side, so successive rings shrink evenly toward
        // the middle. The loop stops at the first empty rectangle, which happens when the area is
        // narrower than the number of steps.
        const int dx = RoundDiv(Int64(k) * w, 2 * n), dy = RoundDiv(Int64(k) * h, 2 * n);
        const TRect r = Rect(A.Left + dx, A.Top + dy, A.Right - dx, A.Bottom - dy);
        if (r.IsEmpty()) break;
        C->Brush()->SetColor(color(k));
        if (B.Kind == bgtSquareGradient) C->FillRect(r);
        else C->Ellipse(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
      }
      C->Pen()->SetStyle(psSolid);
      return;
    }
    case bgtTopLeftGradient:
    case bgtTopRightGradient:
    case bgtBottomLeftGradient:
    case bgtBottomRightGradient: {
      // The start colour at the corner, growing rectangles outwards.
      const bool right = B.Kind == bgtTopRightGradient || B.Kind == bgtBottomRightGradient;
      const bool bottom = B.Kind == bgtBottomLeftGradient || B.Kind == bgtBottomRightGradient;
      // Painted from the largest rectangle down: k = n - 1 covers the whole area, and each smaller
      // one overlays it from the chosen corner. With w = 100 and n = 4, the widths are 100, 75, 50
      // and 25, and the 25-wide rectangle gets the start colour.
      for (int k = n - 1; k >= 0; --k) {
        const int bw = RoundDiv(Int64(k + 1) * w, n), bh = RoundDiv(Int64(k + 1) * h, n);
        const int l = right ? A.Right - bw : A.Left, t = bottom ? A.Bottom - bh : A.Top;
        Fill(C, Rect(l, t, l + bw, t + bh), color(k));
      }
      return;
    }
    case bgtTopLeftDiagonalGradient:
    case bgtTopRightDiagonalGradient: {
      // Bands across the diagonal from the named corner to the opposite one.
      const bool fromRight = B.Kind == bgtTopRightDiagonalGradient;
      // Distance along the diagonal is x + y measured from the corner, ranging over 0..w + h; band
      // k covers span x k / n up to span x (k + 1) / n, using integer division.
      const Int64 span = Int64(w) + h;
      for (int k = 0; k < n; ++k) {
        const int d0 = int(span * k / n), d1 = int(span * (k + 1) / n);
        // Points where x + y (measured from the corner) equals d, clipped to the area.
        auto edge = [&](int d, std::vector<TPoint>& pts, bool forward) {
          // The first point lies on the top edge until d passes w and then on the far side; the
          // second lies on the near side until d passes h and then on the bottom. With w = 100, h
          // = 50 and d = 120, they are (100, 20) and (70, 50).
          TPoint a{std::min(d, w), d - std::min(d, w)};
          TPoint b{d - std::min(d, h), std::min(d, h)};
          if (!forward) std::swap(a, b);
          for (TPoint p : {a, b}) {
            const int x = fromRight ? A.Right - p.X : A.Left + p.X;
            pts.push_back({x, A.Top + p.Y});
          }
        };
        std::vector<TPoint> pts;
        edge(d0, pts, true);
        // The second edge is reversed so the four points go round the band. It reaches one past
        // d1, into the next band, which is painted later and covers that overlap.
        edge(d1 + 1, pts, false);
        FillPolygon(C, pts, color(k));
      }
      return;
    }
    default:
      Fill(C, A, B.Color);
  }
}

// Reached only with a non-empty picture, so pw and ph are taken to be non-zero in the tile
// divisions below.
void PaintPicture(TCanvas* C, const TRect& R, const TRect& A, const TVuBackground& B) {
  TBitmap* P = B.Picture;
  const int pw = P->Width(), ph = P->Height();
  switch (B.Kind) {
    case bgtTileBitmap: {
      // Only the tiles that meet R, on the grid that starts at A's corner.
      const int x0 = A.Left + std::max(0, (R.Left - A.Left) / pw) * pw;
      const int y0 = A.Top + std::max(0, (R.Top - A.Top) / ph) * ph;
      for (int y = y0; y < std::min(A.Bottom, R.Bottom); y += ph)
        for (int x = x0; x < std::min(A.Right, R.Right); x += pw) C->Draw(x, y, P);
      return;
    }
    case bgtStretchBitmap: C->StretchDraw(A, P); return;
    case bgtCenterBitmap:
      Fill(C, A, B.Color);
      // A picture larger than the area gets a negative offset, so it stays centred and its edges
      // are cut off by the clip.
      C->Draw(A.Left + (A.Width() - pw) / 2, A.Top + (A.Height() - ph) / 2, P);
      return;
    // The caller only passes the four picture kinds, so only bgtTopLeftBitmap reaches this
    // default.
    default:  // bgtTopLeftBitmap
      Fill(C, A, B.Color);
      C->Draw(A.Left, A.Top, P);
      return;
  }
}

}  // namespace

void PaintVuBackground(TCanvas* Canvas, const TRect& R, const TRect& Area, const TVuBackground& B) {
  if (!Canvas || R.IsEmpty()) return;
  TCanvasStateSaver saver(Canvas);
  // Clipping to R lets tiles, bands and the stretched picture, all laid out over Area, overrun R
  // without changing pixels outside it.
  Canvas->DCIntersectClip(R);
  const bool picture = IsPictureBackground(B.Kind) && B.Picture && !B.Picture->Empty();
  if (picture) PaintPicture(Canvas, R, Area, B);
  else if (B.Kind == bgtColorFill || IsPictureBackground(B.Kind)) Fill(Canvas, R, B.Color);
  else PaintGradient(Canvas, Area, B);
}
