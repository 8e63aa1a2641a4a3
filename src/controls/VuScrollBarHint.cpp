// The track hint: a hint window beside the thumb while it is dragged,
// showing what the owner says the track position stands for.

#include "controls/VuScrollBar.h"

#include "platform/controls/Screen.h"

namespace {

TVuTrackHintWindowClass& HintWindowClass() {
  static TVuTrackHintWindowClass cls;
  return cls;
}

}  // namespace

void TCustomVuScrollBar::SetTrackHintWindowClass(TVuTrackHintWindowClass Value) {
  HintWindowClass() = std::move(Value);
}

void TCustomVuScrollBar::HideHint() { FHintWnd.reset(); }

void TCustomVuScrollBar::ShowTrackHintFor(int TrackPosition) {
  String text;
  DoScrollHintNeeded(TrackPosition, text);
  // Nothing to say: no empty box beside the thumb.
  if (text.isEmpty()) {
    HideHint();
    return;
  }
  const TVuTrackHintWindowClass& cls = HintWindowClass();
  if (!FHintWnd) {
    FHintWnd.reset(cls.Make ? cls.Make(nullptr) : new THintWindow(nullptr));
    FHintWnd->Font()->Assign(Font());
    FHintWnd->Font()->SetColor(clInfoText);
    FHintWnd->SetColor(clInfoBk);
  }
  if (cls.SetHTML)
    cls.SetHTML(FHintWnd.get(),
                FIsHTML && text.startsWith(QStringLiteral("<html>"), Qt::CaseInsensitive));

  // The hint's bottom-right corner sits one pixel above and left of the
  // anchor beside the thumb, kept on the desktop.
  const TPoint anchor =
      ClientToScreen(Horizontal() ? TPoint{FThumbPos - 2, -5} : TPoint{-2, FThumbPos - 2});
  const TRect desk = Screen->DesktopRect();
  TRect r = FHintWnd->CalcHintRect(desk.Right, text, nullptr);
  OffsetRect(r, anchor.X - 1 - r.Right, anchor.Y - 1 - r.Bottom);
  if (r.Left < desk.Left) OffsetRect(r, desk.Left - r.Left, 0);
  if (r.Top < desk.Top) OffsetRect(r, 0, desk.Top - r.Top);
  if (r.Right > desk.Right) OffsetRect(r, desk.Right - r.Right, 0);
  if (r.Bottom > desk.Bottom) OffsetRect(r, 0, desk.Bottom - r.Bottom);
  FHintWnd->ActivateHint(r, text);
}
