/*
 * Shows a hint as plain or HTML text. CalcHintRect measures the text: through the HTML renderer,
 * after loading its defaults from the font, or through DrawText in calculate mode. It then pads
 * the result. ActivateHint sets the caption, keeps the rectangle inside the monitor's work area
 * and shows the window, with FActivating stopping SetText and SetWordWrap from re-measuring
 * meanwhile. Paint and MouseDown both use TextArea, so a link is hit where it is drawn. The
 * renderer's image, variable and tag events are passed on with this window as the sender.
 */
#include "controls/VuHintWnd.h"

#include "html/HTMLRender.h"
#include "platform/controls/Screen.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/Themes.h"

#include <cmath>

VU_IMPLEMENT_CLASS(TVuHintWindow, THintWindow, b) {
  // The stored defaults match the field initialisers: false, false and 20.
  b.Bool("WordWrap", &TVuHintWindow::WordWrap, &TVuHintWindow::SetWordWrap, 0);
  b.Bool("IsHTML", &TVuHintWindow::IsHTML, &TVuHintWindow::SetIsHTML, 0);
  b.Int("HTMLTabWidth", &TVuHintWindow::HTMLTabWidth, &TVuHintWindow::SetHTMLTabWidth, 20);
}

TVuHintWindow::TVuHintWindow(TComponent* AOwner)
    : THintWindow(AOwner), FRender(std::make_unique<TPyxHTMLRender>()) {
  SetParentFont(false);
  // The starting width limit is used by Remeasure and Paint until CalcHintRect sets the limit it
  // is given.
  FMaxWidth = Screen->Width() - Left();
  FRender->SetDoubleBuffered(false);
  // Each renderer event is passed on with the hint window as sender. With no handler set, Image,
  // Value or Tag are left as the renderer passed them.
  FRender->OnImageNeeded = [this](TObject*, const String& Src, TBitmap*& Image) {
    if (OnImageNeeded) OnImageNeeded(this, Src, Image);
  };
  FRender->OnVariableNeeded = [this](TObject*, const String& Name, String& Value) {
    if (OnVariableNeeded) OnVariableNeeded(this, Name, Value);
  };
  FRender->OnTagFound = [this](TObject*, String& Tag, TPyxHTMLItem*& Item, TStrings* Params, bool Closing,
                               bool Supported) {
    if (OnTagFound) OnTagFound(this, Tag, Item, Params, Closing, Supported);
  };
}

TVuHintWindow::~TVuHintWindow() = default;

// Called before every prepare, draw and hit test, so a changed Font is always taken up. Without
// render data nothing is set.
void TVuHintWindow::SetRenderDefaults(TColor Background) {
  TPyxHTMLData* D = FRender->Data();
  if (!D) return;
  TFont* F = Font();
  D->SetDefaultColor(F->Color());
  D->SetCharset(F->Charset());
  D->SetDefaultStyle(F->Style());
  D->SetDefaultHeight(F->Height());
  D->SetDefaultFont(F->Name());
  D->SetDefaultBgColor(Background);
  D->SetHTMLTabWidth(FHTMLTabWidth);
}

TRect TVuHintWindow::CalcHintRect(int MaxWidth, const String& AHint, void*) {
  FMaxWidth = MaxWidth;
  TRect R;
  if (FIsHTML) {
    // Measuring uses the window colour as background; painting and hit testing use clNone.
    SetRenderDefaults(Color());
    FRender->PrepareText(AHint, MaxWidth, FWordWrap);
    const TSize S = FRender->Data()->TextSize();
    // For example, a text size of 100 by 30 becomes Rect(0, 0, 100, 32) here, and Rect(0, 0, 106,
    // 34) after the padding below.
    R = Rect(0, 0, S.cx, S.cy + 2);
  } else {
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    // In calculate mode DrawText fits the rectangle to the text, starting from MaxWidth; lines
    // only break at that width when WordWrap is on.
    R = Rect(0, 0, MaxWidth, 0);
    unsigned Flags = DT_CALCRECT | DT_LEFT | DT_NOPREFIX;
    if (FWordWrap) Flags |= DT_WORDBREAK;
    if (UseRightToLeftReading()) Flags |= DT_RTLREADING;
    DrawText(C, AHint, -1, R, Flags);
  }
  R.Right += 6;
  R.Bottom += 2;
  return R;
}

void TVuHintWindow::Remeasure() {
  // Uses the last width limit and the current caption, and keeps the window's position.
  const TRect R = CalcHintRect(FMaxWidth, Caption(), nullptr);
  SetBounds(Left(), Top(), R.Width(), R.Height());
}

void TVuHintWindow::SetText(const String& Value) {
  if (Value == Text()) return;
  THintWindow::SetText(Value);
  // While a hint is being activated, the size comes from the rectangle given to ActivateHint.
  if (!FActivating) Remeasure();
}

void TVuHintWindow::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  if (!FActivating) Remeasure();
}

void TVuHintWindow::SetIsHTML(bool Value) {
  if (FIsHTML == Value) return;
  FIsHTML = Value;
  // Only repaints. The size is not recomputed until the next CalcHintRect.
  Invalidate();
}

void TVuHintWindow::ActivateHint(const TRect& ARect, const String& AHint) {
  FActivating = true;
  try {
    SetCaption(AHint);
    TRect R = ARect;
    R.Bottom += 4;
    // Kept inside the work area of the monitor the hint falls on: near the
    // right or bottom edge it moves back in, and never above or left of it.
    const TRect Work = Screen->MonitorFromRect(R).WorkareaRect;
    const int W = R.Width(), H = R.Height();
    // For example, with the work area's bottom at 1000, a top at 980 and a height of 40, the top
    // moves to 960. The left and top clamps come last, so a hint larger than the work area is
    // pinned to its left and top.
    if (R.Top + H > Work.Bottom) R.Top = Work.Bottom - H;
    if (R.Left + W > Work.Right) R.Left = Work.Right - W;
    if (R.Left < Work.Left) R.Left = Work.Left;
    if (R.Top < Work.Top) R.Top = Work.Top;
    THintWindow::ActivateHintData(Bounds(R.Left, R.Top, W, H), AHint, nullptr);
  } catch (...) {
    // Clears the flag on any exception and rethrows, so later text changes re-measure again.
    FActivating = false;
    throw;
  }
  FActivating = false;
  Invalidate();
}

TRect TVuHintWindow::TextArea() const {
  TRect R = ClientRect();
  R.Left += 2;
  R.Top += 2;
  return R;
}

void TVuHintWindow::Paint() {
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  const TRect Area = TextArea();
  if (FIsHTML) {
    SetRenderDefaults(clNone);
    // The HTML is prepared again on each paint, 4 pixels narrower than the limit, and wrapping is
    // always on here whatever WordWrap says.
    FRender->PrepareText(Caption(), FMaxWidth - 4, true);
    FRender->DrawText(C, TPoint(), Area, clNone);
    return;
  }
  TRect R = Area;
  // A clear brush draws the text over the window's already painted background.
  C->Brush()->SetStyle(bsClear);
  unsigned Flags = DT_LEFT | DT_NOPREFIX;
  if (FWordWrap) Flags |= DT_WORDBREAK;
  DrawText(C, Caption(), -1, R, Flags);
}

void TVuHintWindow::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FIsHTML) {
    // The same defaults as Paint, so the layout being tested matches what is drawn.
    SetRenderDefaults(clNone);
    String HRef;
    // The point as it is, against the rectangle the text is drawn in.
    if (FRender->IsCursorOverLink({X, Y}, TPoint(), TextArea(), HRef)) {
      if (OnLinkClick) OnLinkClick(this, HRef);
      // A link click is consumed, and the base handler is not called.
      return;
    }
  }
  THintWindow::MouseDown(Button, Shift, X, Y);
}

TColor TVuHintWindow::GetThemedHintColor() {
  if (!ThemeServices()->ThemesEnabled()) return clInfoBk;
  TBitmap B(16, 16);
  ThemeServices()->DrawElement(B.Canvas(), TThemeServices::GetElementDetails(teToolTip, TTP_STANDARD, TTSS_NORMAL),
                               Rect(0, 0, 16, 16));
  double Sum[3] = {0, 0, 0};
  int N = 0;
  // Averages the inner 12 by 12 pixels (x and y from 2 to 13, 144 samples), leaving out a 2-pixel
  // border.
  for (int y = 2; y <= 13; ++y)
    for (int x = 2; x <= 13; ++x) {
      const TColorRef C = ColorToRGB(B.Canvas()->Pixels(x, y));
      // COLORREF bytes: k = 0 is red, 1 is green and 2 is blue. They are rebuilt in the same order
      // below.
      for (int k = 0; k < 3; ++k) Sum[k] += double((C >> (8 * k)) & 0xFF);
      ++N;
    }
  int Channel[3];
  for (int k = 0; k < 3; ++k) Channel[k] = int(std::lround(Sum[k] / N));
  return TColor(Channel[0] | (Channel[1] << 8) | (Channel[2] << 16));
}
