/*
 * Paints laid-out data onto a canvas. DrawHTMLData walks the lines from the first one that can
 * show and gives each a TLineCtx with its canvas top and baseline. It draws list marks and hands
 * every item, with its x position, to a helper for its type. TextColors layers the item's colours,
 * the caller's overrides, selection and lightness adjustment. Embedded controls are not painted;
 * they are only reported to the placement callback. LayoutHTMLData must have run first, since
 * widths, heights and lines are only read here.
 */
#include "html/HTMLDraw.h"

#include "html/HTMLLayout.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/Picture.h"

namespace {

struct TLineCtx {
  TPyxHTMLData& Data;
  THTMLMeasurer& M;
  const THTMLDrawRequest& Req;
  TCanvas* C;
  int Top;
  int Height;
  int Baseline;  // y of the text baseline
  int Left;      // left edge of the line's content area
  int LineStart; // where the line's first item starts (after the indent)
};

// Later steps win. Links fall back to the link colour, and other runs take the caller's colours
// only when the text set none. The selected item then takes the selection colours, and the
// adjustment comes last, so it moves those too.
void TextColors(const TLineCtx& L, const TPyxHTMLItem& Item, TColor& Fg, TColor& Bg) {
  const TPyxHTMLData& D = L.Data;
  Fg = Item.FontColor;
  Bg = Item.FontBgColor;
  if (Item.IsLink()) {
    if (Fg == clNone) Fg = D.LinkColor();
  } else if (L.Req.UseOverColors && Item.FFntCnt == 0) {
    // Runs the text coloured itself keep their colours.
    Fg = L.Req.Color;
    Bg = L.Req.BkColor;
  }
  if (&Item == D.SelectedItem()) {
    Fg = L.Req.UseOverColors ? L.Req.SelColor : D.HighlightColor();
    Bg = L.Req.UseOverColors ? L.Req.SelBkColor : D.HighlightBgColor();
  }
  if (L.Req.AdjustFromColor != clNone) Fg = AdjustHTMLColor(Fg, L.Req.AdjustFromColor);
}

void DrawRun(const TLineCtx& L, TPyxHTMLItem& Item, int X) {
  if (Item.FText.isEmpty() || Item.FText == u"\t") return;
  const int Font = L.M.ItemFont(Item, L.Data);
  const THTMLFontInfo& Info = L.M.Info(Font);
  TColor Fg, Bg;
  TextColors(L, Item, Fg, Bg);
  String Text = Item.FText;
  if (X == L.LineStart) {
    // Spaces that open a line are not drawn; the rest keeps its measured place.
    int Spaces = 0;
    while (Spaces < Text.size() && Text[Spaces] == u' ') ++Spaces;
    if (Spaces > 0) {
      X += L.M.TextWidth(Font, Text.left(Spaces));
      Text.remove(0, Spaces);
      if (Text.isEmpty()) return;
    }
  }
  TCanvas* C = L.C;
  L.M.Select(C, Font, Fg == clNone ? clWindowText : Fg);
  if (Bg == clNone) {
    C->Brush()->SetStyle(bsClear);
  } else {
    C->Brush()->SetColor(Bg);
    C->Brush()->SetStyle(bsSolid);
  }
  // Example: baseline 100, ascent 13 and height 16 give Y 87. A subscript moves down 4 to 91, and
  // a superscript moves up 8 to 79.
  int Y = L.Baseline - Info.Ascent;
  if (Item.IsSub()) Y += Info.Height / 4;
  else if (Item.IsSuper()) Y -= Info.Height / 2;
  C->TextOut(X, Y, Text);
}

void DrawListMark(const TLineCtx& L, const TPyxHTMLBreakItem& Break) {
  const int Font = L.M.ItemFont(Break, L.Data);
  const THTMLFontInfo& Info = L.M.Info(Font);
  TCanvas* C = L.C;
  const int Right = L.Left + Break.FIndent;
  const TColor Fg = L.Req.AdjustFromColor != clNone
                        ? AdjustHTMLColor(L.Req.UseOverColors ? L.Req.Color : Break.FontColor,
                                          L.Req.AdjustFromColor)
                        : (L.Req.UseOverColors ? L.Req.Color : Break.FontColor);
  // A numbered item draws its number and a dot, such as "3.", ending half an average character
  // before the indent edge. A narrow indent pushes it left of Left, which is why layout sets
  // HasOverhang for numbered items.
  if (Break.FListItemN > 0) {
    L.M.Select(C, Font, Fg);
    C->Brush()->SetStyle(bsClear);
    const String Mark = QString::number(Break.FListItemN) + u'.';
    C->TextOut(Right - L.M.TextWidth(Font, Mark) - Info.AveCharWidth / 2, L.Baseline - Info.Ascent, Mark);
    return;
  }
  // Otherwise a filled bullet is drawn. Its diameter is a third of the ascent but at least 3
  // (ascent 12 gives 4, ascent 6 gives 3). It is centred half a widest character left of the
  // indent edge and a third of the ascent above the baseline.
  const int D = std::max(3, Info.Ascent / 3);
  const int Cx = Right - Info.MaxCharWidth / 2;
  const int Cy = L.Baseline - Info.Ascent / 3;
  C->Pen()->SetColor(Fg);
  C->Brush()->SetColor(Fg);
  C->Brush()->SetStyle(bsSolid);
  C->Ellipse(Cx - D / 2, Cy - D / 2, Cx - D / 2 + D, Cy - D / 2 + D);
}

void DrawImage(const TLineCtx& L, const TPyxHTMLItem& Item, int X) {
  TGraphic* G = Item.FPicture ? Item.FPicture->Graphic() : nullptr;
  if (!G || G->Empty() || Item.FWidth <= 0 || Item.FHeight <= 0) return;
  const int Bottom = L.Top + L.Height;
  const TRect Box(X, Bottom - Item.FHeight, X + Item.FWidth, Bottom);
  auto* Bmp = dynamic_cast<TBitmap*>(G);
  if (Item.FTransparent && Bmp) {
    const QImage& Img = Bmp->Image();
    const TColorRef Key = RefFromQColor(QColor::fromRgb(Img.pixel(0, Img.height() - 1)));
    DrawImageOnCanvas(L.C, Box, Img, Img.rect(), TImageDrawMode::KeyColor, Key);
  } else {
    L.C->StretchDraw(Box, G);
  }
}

void DrawRule(const TLineCtx& L, const TPyxHTMLItem& Item, int X) {
  // A rule without its own width runs to the right edge of the drawing area. std::max keeps the
  // box from turning inside out when X already lies past that edge.
  const int Right = Item.FWidth > 0 ? X + Item.FWidth : L.Req.R.Right;
  const int Y = L.Top + L.Height / 2 - 1;
  TRect Box(X, Y, std::max(X, Right), Y + 2);
  Frame3D(L.C, Box, clBtnFace, clBtnShadow, 1);
}

}  // namespace

// Lightness is the mean of the largest and smallest channel of the background. Example: white has
// lightness 255, above 160, so pure blue (0,0,255) becomes (0,0,205). Channels are clamped, so 0
// stays 0.
TColor AdjustHTMLColor(TColor Color, TColor Background) {
  const TColorRef Bg = ColorToRGB(Background);
  const int Lightness = (std::max({GetRValue(Bg), GetGValue(Bg), GetBValue(Bg)}) +
                         std::min({GetRValue(Bg), GetGValue(Bg), GetBValue(Bg)})) / 2;
  const int Step = Lightness > 160 ? -50 : 50;
  const TColorRef C = ColorToRGB(Color);
  auto Move = [Step](int V) { return std::clamp(V + Step, 0, 255); };
  return TColor(RGB(Move(GetRValue(C)), Move(GetGValue(C)), Move(GetBValue(C))));
}

void DrawHTMLData(TPyxHTMLData& Data, THTMLMeasurer& M, const THTMLDrawRequest& Req,
                  const THTMLPlaceControl& PlaceControl) {
  const auto& Lines = Data.Lines();
  const auto& Items = Data.Items();
  // Lines above the area are skipped by a search, unless controls on them
  // must be placed (and hidden) too.
  size_t First = Data.HasControls() ? 0 : size_t(HTMLLineAt(Data, Req.Src.Y));
  const int OriginY = Req.R.Top - Req.Src.Y;
  for (size_t li = First; li < Lines.size(); ++li) {
    const THTMLLine& Line = Lines[li];
    const int Top = OriginY + Line.Top;
    // Lines are in top order, so the first one starting below the area ends the loop. Controls on
    // later lines are not placed in this pass.
    if (Top >= Req.R.Bottom) break;
    const auto& Break = static_cast<const TPyxHTMLBreakItem&>(*Items[size_t(Line.First)]);
    const int Left = HTMLLineLeft(Data, Line, Req.R, Req.Src);
    TLineCtx L{Data, M, Req, Req.Canvas, Top, Line.Height, Top + Line.Height - Line.Baseline,
               Left, Left + Break.FIndent};
    // Lines above the area still go through the item walk so that their controls get placed, but
    // nothing of them is painted.
    const bool Visible = Top + Line.Height > Req.R.Top;
    if (Visible && Break.FItemType == hitLI) DrawListMark(L, Break);
    ForEachHTMLLineItem(Data, Line, L.Left, [&](TPyxHTMLItem& Item, int X) {
      if (Item.FItemType == hitControl) {
        // A control sits on its line's bottom, moved by ControlShift into its window's
        // coordinates. It is placed even when its line is not visible.
        if (PlaceControl)
          PlaceControl(static_cast<TPyxHTMLControlItem&>(Item), X + Req.ControlShift.X,
                       Top + Line.Height - Item.FHeight + Req.ControlShift.Y);
        return true;
      }
      // Returning true keeps the walk going past the right edge, so controls further along the
      // line are still placed.
      if (!Visible || X >= Req.R.Right) return true;
      switch (Item.FItemType) {
        case hitChar: case hitVar: DrawRun(L, Item, X); break;
        case hitBitmap: DrawImage(L, Item, X); break;
        case hitHR: DrawRule(L, Item, X); break;
        case hitInput: {
          auto& Input = static_cast<TPyxHTMLInputItem&>(Item);
          const int Bottom = Top + Line.Height;
          if (Input.FControlPainter)
            Input.FControlPainter(Req.Canvas, TRect(X, Bottom - Item.FHeight, X + Item.FWidth, Bottom), Input,
                                  &Input == Data.ActiveItem(), &Input == Data.SelectedItem());
          break;
        }
        default: break;
      }
      return true;
    });
  }
}
