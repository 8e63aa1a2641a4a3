/*
 * Paints either one simple text over the whole client area or a row of panels laid out left to
 * right by their widths. Panels and the panel list keep a pointer back to the bar and invalidate
 * it on every change, so any edit repaints. PanelRect sums the widths of the earlier panels and
 * stretches the last panel to the right edge. PanelAt and Paint both go through PanelRect.
 */
#include "platform/controls/StatusBar.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/TextDraw.h"

#include <algorithm>

VU_IMPLEMENT_CLASS(TStatusBar, TCustomControl, b) {
  b.Bool("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, 0);
  b.Str("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
}

void TStatusPanel::SetText(const String& Value) {
  FText = Value;
  FBar->Invalidate();
}
void TStatusPanel::SetWidth(int Value) {
  // Negative widths become 0, so panel rectangles never run backwards.
  FWidth = std::max(0, Value);
  FBar->Invalidate();
}
void TStatusPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  FBar->Invalidate();
}

TStatusPanel* TStatusPanels::Add() {
  FItems.push_back(std::make_unique<TStatusPanel>(FBar));
  FBar->Invalidate();
  return FItems.back().get();
}
void TStatusPanels::Delete(int Index) {
  FItems.erase(FItems.begin() + Index);
  FBar->Invalidate();
}
void TStatusPanels::Clear() {
  FItems.clear();
  FBar->Invalidate();
}

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this)) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 200, 19);
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool Value) {
  FSimplePanel = Value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const String& Value) {
  FSimpleText = Value;
  // The text is often the application's hint of the moment: show it now.
  if (FSimplePanel) Invalidate();
}

TRect TStatusBar::PanelRect(int Index) const {
  TRect c = ClientRect();
  if (FSimplePanel) return c;
  int x = 0;
  for (int i = 0; i < Index; ++i) x += FPanels->Items(i)->Width();
  // Example: with widths 50 and 80 and a client 200 wide, panel 0 is 0..50 and panel 1, the last,
  // is 50..200. When earlier panels already pass the edge, max leaves the last one empty instead
  // of reversed.
  int right = Index == FPanels->Count() - 1 ? c.Right : x + FPanels->Items(Index)->Width();
  return TRect(x, c.Top, std::max(x, right), c.Bottom);
}

int TStatusBar::PanelAt(int X) const {
  if (FSimplePanel) return -1;
  for (int i = 0; i < FPanels->Count(); ++i) {
    TRect r = PanelRect(i);
    // The test is half-open, so x 50 falls in panel 1, not panel 0.
    if (X >= r.Left && X < r.Right) return i;
  }
  return -1;
}

void TStatusBar::Paint() {
  TCanvas* c = Canvas();
  FillSolid(c, ClientRect(), Color());
  c->Font()->Assign(Font());
  auto paintPanel = [c](TRect r, const String& Text, TAlignment A) {
    Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
    // Text is inset 2 pixels from the frame's sides, and an ellipsis shortens text that does not
    // fit.
    InflateRect(r, -2, 0);
    c->Brush()->SetStyle(bsClear);
    unsigned f = A == taCenter ? DT_CENTER : A == taRightJustify ? DT_RIGHT : DT_LEFT;
    DrawText(c, Text, -1, r, f | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  };
  if (FSimplePanel) {
    paintPanel(ClientRect(), FSimpleText, taLeftJustify);
    return;
  }
  for (int i = 0; i < FPanels->Count(); ++i)
    paintPanel(PanelRect(i), FPanels->Items(i)->Text(), FPanels->Items(i)->Alignment());
}
