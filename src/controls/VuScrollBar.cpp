// The scroll bar's properties, geometry and life cycle.

#include "controls/VuScrollBar.h"

#include "controls/VuImageForm.h"
#include "controls/VuScrollBarColors.h"
#include "platform/controls/Capture.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/controls/Timer.h"
#include "platform/core/SysUtils.h"

#include <algorithm>

TCustomVuScrollBar::TCustomVuScrollBar(TComponent* AOwner, TVuCreating C)
    : TVuXPThemedControl(AOwner, C) {
  // The bar takes and gives back the mouse capture itself (it restores the
  // capture it found), and a quick second click is one more press.
  FControlStyle -= csCaptureMouse;
  FControlStyle -= csDoubleClicks;
  SetColor(clBtnFace);
  SetParentColor(false);
  SetTabStop(true);
  // Starts from the system's horizontal arrow width; ApplySystemMetrics or Loaded replace it once
  // the kind and metrics are final.
  FButtonSize = GetSystemMetrics(SM_CXHSCROLL);
  // Created disabled; the input code switches it on while a button or the track is held, and each
  // tick runs ScrollTimerTick for the auto-repeat.
  FScrollTimer = std::make_unique<TTimer>(nullptr);
  FScrollTimer->SetEnabled(false);
  FScrollTimer->OnTimer = [this](TObject*) { ScrollTimerTick(); };
  FImgFormLink = std::make_unique<TVuImageFormLink>();
  FImgFormLink->OnChange = [this](TObject*) { Invalidate(); };
  // The default kind is horizontal, so the height is the system's horizontal bar thickness; the
  // thumb is placed at once so FThumbPos is valid before the first paint.
  SetBounds(Left(), Top(), 121, GetSystemMetrics(SM_CYHSCROLL));
  UpdateThumbPos();
}

TCustomVuScrollBar::~TCustomVuScrollBar() {
  // Called first so that the component state holds csDestroying when SetImageForm(nullptr) below
  // runs, which then skips its repaint.
  Destroying();
  // A bar freed while held lets go of the mouse without reporting anything.
  FPressed = false;
  // Only releases the capture if this bar still holds it, so another control's capture is left
  // alone.
  if (GetCaptureControl() == this) ReleaseCapture();
  FScrollTimer.reset();
  FHintWnd.reset();
  SetImageForm(nullptr);
  FImgFormLink.reset();
}

// --- State helpers -----------------------------------------------------------------

bool TCustomVuScrollBar::Loading() const { return ComponentState().Contains(csLoading); }

// Bars inside a form that is still streaming must not take system metrics yet; Loaded applies them
// once the values are final.
bool TCustomVuScrollBar::OwnerLoading() const {
  return Owner() && Owner()->ComponentState().Contains(csLoading);
}

// While loading, the fields are stored raw and Loaded recomputes the layout once at the end.
void TCustomVuScrollBar::LayoutChanged() {
  if (Loading()) return;
  UpdateThumbPos();
  RepaintAll();
}

void TCustomVuScrollBar::RepaintAll() { Invalidate(); }

// Invalidates only the span between the end buttons without erasing, and Update paints it at once.
// Example: one button per end, B = 17 and L = 121 give the span 17..104.
void TCustomVuScrollBar::RepaintTrack() {
  if (!HandleAllocated()) return;
  const int nL = ButtonCount(true), nR = ButtonCount(false), B = ButtonSize();
  const int from = nL * B, to = BarLength() - nR * B;
  TRect r = Horizontal() ? Rect(from, 0, to, BarThickness()) : Rect(0, from, BarThickness(), to);
  InvalidateRect(&r, false);
  Update();
}

// Flat bars that are not always drawn active, and themed bars, look different under the pointer or
// with focus, so those events must repaint.
bool TCustomVuScrollBar::RepaintsOnHover() const { return (FFlat && !FActiveFlat) || IsThemed(); }

// --- Geometry ----------------------------------------------------------------------

int TCustomVuScrollBar::BarLength() const { return Horizontal() ? ClientWidth() : ClientHeight(); }

int TCustomVuScrollBar::BarThickness() const {
  return Horizontal() ? ClientHeight() : ClientWidth();
}

// 0 when that end's arrows are hidden, otherwise 1, or 2 with secondary buttons.
int TCustomVuScrollBar::ButtonCount(bool LeftEnd) const {
  if (!(LeftEnd ? FShowLeftArrows : FShowRightArrows)) return 0;
  return FSecondaryButtons ? 2 : 1;
}

// Example: a system arrow of 17 with two buttons per end (n = 4) on a bar 60 long needs 68, so
// each button shrinks to 60 / 4 = 15. With no buttons shown nothing is shrunk.
int TCustomVuScrollBar::ButtonSize() const {
  int b = FUseSystemMetrics ? GetSystemMetrics(Horizontal() ? SM_CXHSCROLL : SM_CYVSCROLL)
                            : FButtonSize;
  const int n = ButtonCount(true) + ButtonCount(false);
  const int length = BarLength();
  if (n > 0 && b * n > length) b = length / n;
  return b;
}

int TCustomVuScrollBar::ThumbSize() const {
  if (FUseSystemMetrics && FThumbMode == etmFixed)
    return GetSystemMetrics(Horizontal() ? SM_CXHTHUMB : SM_CYVTHUMB);
  return FThumbSize;
}

// The thumb takes page / (range + 1) of the space between the buttons. Example: Min 0, Max 100,
// Page 14, L 121, B 17, one button per end: available 87, t = 14 * 87 / 101, about 12, raised to
// MinThumbSize 15. A page of 0 takes the system thumb length; a range of 0 or a page larger than
// the range fills the whole track. If even the minimum does not fit, the result is 0 and no thumb
// is shown.
int TCustomVuScrollBar::AutoThumbLength() const {
  const int available = BarLength() - ButtonSize() * (ButtonCount(true) + ButtonCount(false));
  if (available < 0) return 0;
  const int range = FMax - FMin;
  int t;
  if (range >= 1 && FPage > 0 && range >= FPage)
    t = MulDiv(std::min(FPage, range + 1), available, range + 1);
  else if (range >= 1 && FPage == 0)
    t = GetSystemMetrics(Horizontal() ? SM_CXHTHUMB : SM_CYVTHUMB);
  else
    t = available;
  t = std::max(t, FMinThumbSize);
  return available >= t ? t : 0;
}

int TCustomVuScrollBar::ThumbLength() const {
  if (FThumbMode == etmAuto) return AutoThumbLength();
  // A fixed thumb that does not fit between the buttons is not shown, as an
  // automatic one would not be: it would cover the buttons.
  const int available = BarLength() - ButtonSize() * (ButtonCount(true) + ButtonCount(false));
  const int t = ThumbSize();
  return t <= available ? t : 0;
}

// The pixels the thumb can travel; in the example above 87 - 15 = 72.
int TCustomVuScrollBar::FreeTrack() const {
  return BarLength() - ButtonSize() * (ButtonCount(true) + ButtonCount(false)) - ThumbLength();
}

void TCustomVuScrollBar::UpdateThumbPos() {
  // While the thumb is dragged it follows the pointer, whatever the owner
  // does with the position meanwhile; the release puts it in place.
  if (FPressed && FPressedIn == sbpThumb && FTracking) return;
  const int B = ButtonSize(), nL = ButtonCount(true), nR = ButtonCount(false);
  const int T = ThumbLength(), L = BarLength();
  // The thumb is only placed along the track when it and the buttons leave room; otherwise it sits
  // at the track's start.
  if (T + B * (nL + nR) < L && FMax >= FMin) {
    // The position is capped at the start of the last full page, Max - Page + 1, so the thumb ends
    // flush with the far buttons. Example: Min 0, Max 100, Page 14, free track 72: position 50
    // gives 72 * 50 / 87, about 41, plus 17, so 58; position 87 gives 72 + 17 = 89 = 121 - 17 -
    // 15.
    const int e = std::min(FMax - FPage + 1, FPosition);
    const int f = PageInRange();
    FThumbPos = std::max(0, MulDiv(L - B * (nL + nR) - T, e - FMin, FMax - FMin - f + 1)) + nL * B;
  } else {
    FThumbPos = nL * B;
  }
}

// The inverse of UpdateThumbPos. In the same example the thumb's far end, 89, gives (89 - 17) * 87
// / 72 = 87, the start of the last page. With no free track the current position is kept.
int TCustomVuScrollBar::TrackPosFromThumb(int ThumbPos) const {
  const int free = FreeTrack();
  if (free <= 0) return FPosition;
  const int B = ButtonSize(), nL = ButtonCount(true);
  const int pos = MulDiv(ThumbPos - nL * B, FMax - FMin - PageInRange() + 1, free) + FMin;
  // With a page of 0 the far end of the track stands for Max + 1.
  return std::clamp(pos, FMin, std::max(FMin, FMax));
}

// Each part is a span [from, to) along the bar; a part not shown, such as a second arrow when only
// one button is at that end, leaves to <= from and gives an empty rectangle.
TRect TCustomVuScrollBar::PartRect(TVuScrollBarPart Part) const {
  const int L = BarLength(), B = ButtonSize(), nL = ButtonCount(true), nR = ButtonCount(false);
  const int T = ThumbLength();
  int from = 0, to = 0;
  switch (Part) {
    case sbpLeftArrow:
      if (nL) to = B;
      break;
    case sbpLeftSndArrow:
      if (nL == 2) from = B, to = 2 * B;
      break;
    case sbpRightArrow:
      if (nR) from = L - B, to = L;
      break;
    case sbpRightSndArrow:
      if (nR == 2) from = L - 2 * B, to = L - B;
      break;
    // With no thumb the whole track counts as the area before it, so the track is still painted.
    case sbpLeftTop: from = nL * B, to = T > 0 ? FThumbPos : L - nR * B; break;
    case sbpThumb:
      if (T > 0) from = FThumbPos, to = FThumbPos + T;
      break;
    case sbpRightBottom:
      if (T > 0) from = FThumbPos + T, to = L - nR * B;
      break;
    case sbpNowhere: break;
  }
  if (to <= from) return TRect();
  return Horizontal() ? Rect(from, 0, to, BarThickness()) : Rect(0, from, BarThickness(), to);
}

// OnHitTest is asked first; if it clears DefaultTest its part is taken as is. Example with B 17
// and the thumb at 58 with length 15: X 10 is the left arrow, 40 the track before, 60 the thumb,
// 80 the track after.
TVuScrollBarPart TCustomVuScrollBar::GetHitTest(int X, int Y) {
  TVuScrollBarPart part = sbpNowhere;
  bool defaultTest = true;
  DoHitTest(X, Y, part, defaultTest);
  if (!defaultTest) return part;
  const int c = Horizontal() ? X : Y, d = Horizontal() ? Y : X;
  const int L = BarLength(), B = ButtonSize();
  // A point outside the bar's thickness hits nothing, even when it lies along the bar.
  if (d < 0 || d > BarThickness()) return sbpNowhere;
  // The first arrows are tested before the second ones, so the shared edge at B belongs to the
  // first arrow.
  if (FShowLeftArrows && c >= 0 && c <= B) return sbpLeftArrow;
  if (FShowRightArrows && L - c < B) return sbpRightArrow;
  if (FSecondaryButtons) {
    if (FShowLeftArrows && c >= B && c <= 2 * B) return sbpLeftSndArrow;
    if (FShowRightArrows && c >= L - 2 * B && c <= L - B) return sbpRightSndArrow;
  }
  // Past the buttons only the thumb's place decides; with a thumb length of 0 the whole track is
  // the area after it.
  if (c < FThumbPos) return sbpLeftTop;
  if (c < FThumbPos + ThumbLength()) return sbpThumb;
  return sbpRightBottom;
}

// A range smaller than the page cannot scroll at all. Example: Min 0, Max 10, Page 14 gives 10 <
// 14, so neither direction can.
bool TCustomVuScrollBar::CanScrollBack() const { return FPosition > FMin && FMax - FMin >= FPage; }

bool TCustomVuScrollBar::CanScrollOn() const {
  // With AltDisablingArrows the forward arrow stops at the start of the last page (Max 100, Page
  // 14: 87) instead of Max.
  const int last = FAltDisablingArrows ? FMax - FPage + 1 : FMax;
  return FPosition < last && FMax - FMin >= FPage;
}

// --- Range and position ----------------------------------------------------------

void TCustomVuScrollBar::SetPosition(int Value) {
  if (Value == FPosition) return;
  // During loading the raw value is kept without clamping or event; Loaded clamps it.
  if (Loading()) {
    FPosition = Value;
    return;
  }
  // The event reports the position the bar took, not the one asked for.
  const int pos = std::clamp(Value, FMin, std::max(FMin, FMax));
  // A value that clamps to the current position changes nothing and reports nothing.
  if (pos == FPosition) return;
  const int old = FPosition;
  FPosition = pos;
  UpdateThumbPos();
  if (HandleAllocated()) {
    // Away from the ends the buttons keep their look: the track is enough.
    const bool atEnd = old == FMin || old == FMax || pos == FMin || pos == FMax;
    if (FNoDisableButtons && !atEnd)
      RepaintTrack();
    else
      RepaintAll();
  }
  // The position is stored and the thumb placed before OnScroll runs, so a handler reading
  // Position() sees the new value.
  int scrollPos = pos;
  bool doChange = true;
  DoScroll(escPosition, scrollPos, doChange);
}

void TCustomVuScrollBar::SetMin(int Value) {
  // Setting Min above Max also raises Max (RangeChanged). Example: Min 0, Max 100, SetMin(150)
  // leaves Min 150 and Max 150.
  if (Value == FMin) return;
  FMin = Value;
  if (!Loading()) RangeChanged();
}

void TCustomVuScrollBar::SetMax(int Value) {
  if (Value == FMax) return;
  FMax = Value;
  if (!Loading()) RangeChanged();
}

// Max never stays below Min, the page never exceeds the range, and a
// position outside the range moves to its nearest end (reported).
void TCustomVuScrollBar::RangeChanged() {
  if (FMin >= FMax) FMax = FMin;
  // The page is capped at the range plus one. Example: Min 0, Max 10, Page 14 becomes Page 11.
  FPage = std::min(FPage, FMax - FMin + 1);
  UpdateThumbPos();
  RepaintAll();
  if (FPosition < FMin || FPosition > FMax) SetPosition(std::clamp(FPosition, FMin, FMax));
}

void TCustomVuScrollBar::SetPage(int Value) {
  // A negative page is ignored. A page above the range is kept as given; the thumb's place reads
  // it through PageInRange.
  if (Value < 0 || Value == FPage) return;
  FPage = Value;
  // The thumb's length and place both depend on the page.
  LayoutChanged();
}

void TCustomVuScrollBar::SetKind(TScrollBarKind Value) {
  if (Value == FKind) return;
  FKind = Value;
  if (!Loading()) {
    // The bar turns: its length and thickness swap.
    SetBounds(Left(), Top(), Height(), Width());
  }
  // With system metrics the new orientation takes its thickness and button length from the system;
  // otherwise only the layout is redone.
  if (HandleAllocated() && FUseSystemMetrics && !Loading() && !OwnerLoading()) {
    ApplySystemMetrics();
  } else {
    LayoutChanged();
  }
}

// --- Thumb and buttons -------------------------------------------------------------

void TCustomVuScrollBar::SetButtonSize(int Value) {
  if (Value == FButtonSize || Value <= 0) return;
  // With a window, a size that would not leave room for two buttons is refused: a bar 121 long
  // refuses 61. The value is stored even while UseSystemMetrics makes ButtonSize() ignore it.
  if (HandleAllocated() && 2 * Value > BarLength()) return;
  FButtonSize = Value;
  LayoutChanged();
}

void TCustomVuScrollBar::SetThumbMode(TVuScrollThumbMode Value) {
  if (Value == FThumbMode) return;
  FThumbMode = Value;
  // The system thumb length is copied into ThumbSize so that it is kept if UseSystemMetrics is
  // later switched off.
  if (Value == etmFixed && FUseSystemMetrics)
    FThumbSize = GetSystemMetrics(Horizontal() ? SM_CXHTHUMB : SM_CYVTHUMB);
  LayoutChanged();
}

void TCustomVuScrollBar::SetThumbSize(int Value) {
  if (Value <= 0 || Value == FThumbSize) return;
  FThumbSize = Value;
  LayoutChanged();
}

void TCustomVuScrollBar::SetMinThumbSize(int Value) {
  if (Value <= 0 || Value == FMinThumbSize) return;
  FMinThumbSize = Value;
  // The minimum only bounds the automatic thumb, so a fixed thumb needs no new layout.
  if (FThumbMode == etmAuto) LayoutChanged();
}

void TCustomVuScrollBar::SetUseSystemMetrics(bool Value) {
  if (Value == FUseSystemMetrics) return;
  FUseSystemMetrics = Value;
  // Switching on applies the metrics now unless this bar or its owner is loading; Loaded applies
  // them then.
  if (Value && !Loading() && !OwnerLoading())
    ApplySystemMetrics();
  else
    LayoutChanged();
}

// The button length is written to the field directly, past SetButtonSize's fit check. Since the
// button length may change even when the thickness stays the same, the thumb is placed and the bar
// repainted here.
void TCustomVuScrollBar::ApplySystemMetrics() {
  if (Horizontal()) {
    FButtonSize = GetSystemMetrics(SM_CXHSCROLL);
    SetHeight(GetSystemMetrics(SM_CYHSCROLL));
  } else {
    FButtonSize = GetSystemMetrics(SM_CYVSCROLL);
    SetWidth(GetSystemMetrics(SM_CXVSCROLL));
  }
  UpdateThumbPos();
  RepaintAll();
}

void TCustomVuScrollBar::SetShowLeftArrows(bool Value) {
  if (Value == FShowLeftArrows) return;
  // Showing or hiding arrows changes the button count and with it the thumb's length and place.
  FShowLeftArrows = Value;
  LayoutChanged();
}

void TCustomVuScrollBar::SetShowRightArrows(bool Value) {
  if (Value == FShowRightArrows) return;
  FShowRightArrows = Value;
  LayoutChanged();
}

void TCustomVuScrollBar::SetSecondaryButtons(bool Value) {
  if (Value == FSecondaryButtons) return;
  FSecondaryButtons = Value;
  LayoutChanged();
}

void TCustomVuScrollBar::SetSecondBtnKind(TVuSecButtonsKind Value) {
  if (Value == FSecondBtnKind) return;
  // The kind of the second buttons changes only their drawing, not the geometry.
  FSecondBtnKind = Value;
  RepaintAll();
}

void TCustomVuScrollBar::SetNoDisableButtons(bool Value) {
  if (Value == FNoDisableButtons) return;
  FNoDisableButtons = Value;
  RepaintAll();
}

void TCustomVuScrollBar::SetAltDisablingArrows(bool Value) {
  if (Value == FAltDisablingArrows) return;
  FAltDisablingArrows = Value;
  RepaintAll();
}

// --- Looks -----------------------------------------------------------------------------

void TCustomVuScrollBar::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  // Switching the flat look makes the window anew outside loading.
  if (!Loading()) RecreateWnd();
  RepaintAll();
}

void TCustomVuScrollBar::SetActiveFlat(bool Value) {
  if (Value == FActiveFlat) return;
  FActiveFlat = Value;
  // The look only differs while the pointer is in the bar or it has focus, so otherwise no repaint
  // is needed.
  if (FMouseInControl || Focused()) RepaintAll();
}

void TCustomVuScrollBar::SetShowBorder(bool Value) {
  if (Value == FShowBorder) return;
  FShowBorder = Value;
  // Arrow frames are turned off with the border, but turning the border back on does not restore
  // them.
  if (!Value) FDrawArrowFrames = false;
  RepaintAll();
}

// Looks that only need a repaint.
void TCustomVuScrollBar::SetDrawArrowFrames(bool Value) {
  // Store returns false when the value was already set, so an unchanged look does not repaint.
  if (Store(FDrawArrowFrames, Value)) RepaintAll();
}
void TCustomVuScrollBar::SetThinFrame(bool Value) {
  if (Store(FThinFrame, Value)) RepaintAll();
}
void TCustomVuScrollBar::SetDrawBars(bool Value) {
  if (Store(FDrawBars, Value)) RepaintAll();
}
void TCustomVuScrollBar::SetBarOffset(Cardinal Value) {
  if (Store(FBarOffset, Value)) RepaintAll();
}
void TCustomVuScrollBar::SetBarColor(TColor Value) {
  if (Store(FBarColor, Value)) RepaintAll();
}
void TCustomVuScrollBar::SetArrowColor(TColor Value) {
  if (Store(FArrowColor, Value)) RepaintAll();
}
void TCustomVuScrollBar::SetArrowHotTrackColor(TColor Value) {
  if (Store(FArrowHotTrackColor, Value)) RepaintAll();
}
void TCustomVuScrollBar::SetBlendBackground(bool Value) {
  if (Store(FBlendBackground, Value)) RepaintAll();
}
void TCustomVuScrollBar::SetSystemBkColor(bool Value) {
  if (Store(FSystemBkColor, Value)) RepaintAll();
}
void TCustomVuScrollBar::SetChangeColorsOnScroll(bool Value) {
  if (Store(FChangeColorsOnScroll, Value)) RepaintAll();
}
void TCustomVuScrollBar::SetNoSunkenThumb(bool Value) {
  if (Store(FNoSunkenThumb, Value)) RepaintAll();
}
void TCustomVuScrollBar::SetOwnerDraw(bool Value) {
  if (Store(FOwnerDraw, Value)) RepaintAll();
}

void TCustomVuScrollBar::SetImageForm(TVuImageForm* Value) {
  if (Value == FImageForm) return;
  // The old form is unhooked first so its changes and its destruction no longer reach this bar.
  if (FImageForm) {
    FImageForm->UnRegisterChanges(FImgFormLink.get());
    FImageForm->RemoveFreeNotification(this);
  }
  FImageForm = Value;
  if (Value) {
    Value->RegisterChanges(FImgFormLink.get());
    // The free notification lets Notification clear the pointer when the form is destroyed.
    Value->FreeNotification(this);
  }
  // The destructor calls this with nullptr; no repaint is done while the bar is being destroyed.
  if (!ComponentState().Contains(csDestroying)) RepaintAll();
}

void TCustomVuScrollBar::Notification(TComponent* AComponent, TOperation Operation) {
  TVuXPThemedControl::Notification(AComponent, Operation);
  // The form is going away, so the pointer is cleared without unregistering from it.
  if (Operation == opRemove && AComponent == FImageForm) {
    FImageForm = nullptr;
    RepaintAll();
  }
}

// --- Life cycle and state changes ------------------------------------------------------

void TCustomVuScrollBar::CreateWnd() {
  TVuXPThemedControl::CreateWnd();
  // The thumb is placed again now that the window and its client size exist.
  UpdateThumbPos();
}

void TCustomVuScrollBar::Loaded() {
  TVuXPThemedControl::Loaded();
  // Applies the rules the setters skip while loading: Max not below Min, the page capped, the
  // position clamped. Unlike RangeChanged, the clamp here fires no OnScroll. Example: stored Min
  // 10, Max 5, Position 0 give Max 10, Page 1, Position 10.
  if (FMin >= FMax) FMax = FMin;
  FPage = std::min(FPage, FMax - FMin + 1);
  FPosition = std::clamp(FPosition, FMin, FMax);
  if (FUseSystemMetrics) ApplySystemMetrics();
  UpdateThumbPos();
  RepaintAll();
}

void TCustomVuScrollBar::ThemeChanged() {
  TVuXPThemedControl::ThemeChanged();
  // A theme change may change the system metrics, so bars that follow them take them again.
  if (FUseSystemMetrics && !Loading() && !OwnerLoading()) ApplySystemMetrics();
}

void TCustomVuScrollBar::WMSize(TMessage& Message) {
  TVuXPThemedControl::WMSize(Message);
  if (Loading()) return;
  // A new length changes the button shrink, the thumb's length and its place.
  UpdateThumbPos();
  RepaintAll();
}

void TCustomVuScrollBar::WMWindowPosChanged(TMessage& Message) {
  TVuXPThemedControl::WMWindowPosChanged(Message);
  // Handled in Dispatch: a bar with an image form repaints after moving, since its background
  // depends on where it stands.
  Perform(VU_IMAGEFORMREFRESH);
}

void TCustomVuScrollBar::CMMouseEnter(TMessage& Message) {
  TVuXPThemedControl::CMMouseEnter(Message);
  FMouseInControl = true;
  if (RepaintsOnHover()) RepaintAll();
}

void TCustomVuScrollBar::CMMouseLeave(TMessage& Message) {
  TVuXPThemedControl::CMMouseLeave(Message);
  FMouseInControl = false;
  const bool overButton = FMouseOver == sbpLeftArrow || FMouseOver == sbpRightArrow ||
                          FMouseOver == sbpLeftSndArrow || FMouseOver == sbpRightSndArrow;
  FMouseOver = sbpNowhere;
  // Arrows are hot-tracked, so a pointer that leaves from a button needs a repaint to clear the
  // highlight even when the bar's look does not depend on hover.
  if (RepaintsOnHover() || overButton) RepaintAll();
}

void TCustomVuScrollBar::WMSetFocus(TMessage& Message) {
  TVuXPThemedControl::WMSetFocus(Message);
  if (RepaintsOnHover()) RepaintAll();
}

void TCustomVuScrollBar::WMKillFocus(TMessage& Message) {
  TVuXPThemedControl::WMKillFocus(Message);
  if (RepaintsOnHover()) RepaintAll();
}

void TCustomVuScrollBar::CMColorChanged(TMessage& Message) {
  // The track pattern comes per colour (VuScrollBarColors), so the new
  // colour brings its own; a repaint is all it takes.
  TVuXPThemedControl::CMColorChanged(Message);
  RepaintAll();
}

void TCustomVuScrollBar::CMEnabledChanged(TMessage& Message) {
  TVuXPThemedControl::CMEnabledChanged(Message);
  // A bar disabled while held lets go.
  if (!Enabled() && FPressed) FinishPress(true);
  RepaintAll();
}

void TCustomVuScrollBar::Dispatch(TMessage& Message) {
  // The messages handled here return without reaching the base class.
  switch (Message.Msg) {
    case SBM_SETSCROLLINFO: HandleSetScrollInfo(Message); return;
    case SBM_GETSCROLLINFO: HandleGetScrollInfo(Message); return;
    case WM_SYSCOLORCHANGE:
      // The track pattern is rebuilt for the new system colours before the repaint uses it.
      ScrollBarPatternsChanged();
      RepaintAll();
      return;
    case WM_CAPTURECHANGED:
      // Someone else took the mouse while the bar was held: end the press.
      if (FPressed && TWMCaptureChanged(Message).NewCapture() != this) FinishPress(true);
      return;
    case VU_NCMETRICSCHANGED:
      // Ignored while loading, for the same reason as ThemeChanged.
      if (FUseSystemMetrics && !Loading() && !OwnerLoading()) ApplySystemMetrics();
      return;
    case VU_IMAGEFORMREFRESH:
      // Skipped at design time; without an image form there is nothing to refresh.
      if (FImageForm && !ComponentState().Contains(csDesigning)) RepaintAll();
      return;
    default: break;
  }
  TVuXPThemedControl::Dispatch(Message);
}

// The triggers are virtual so a descendant can act before or instead of the event; each one does
// nothing when no handler is set.
void TCustomVuScrollBar::DoScroll(TVuScrollCode ScrollCode, int& ScrollPos, bool& DoChange) {
  if (OnScroll) OnScroll(this, ScrollCode, ScrollPos, DoChange);
}

void TCustomVuScrollBar::DoHitTest(int X, int Y, TVuScrollBarPart& Part, bool& DefaultTest) {
  if (OnHitTest) OnHitTest(this, X, Y, Part, DefaultTest);
}

void TCustomVuScrollBar::DoScrollHintNeeded(int TrackPosition, String& Hint) {
  if (OnScrollHintNeeded) OnScrollHintNeeded(this, TrackPosition, Hint);
}

void TCustomVuScrollBar::DoDrawPart(TCanvas* ACanvas, const TRect& R, TVuScrollBarPart Part,
                                    bool PartEnabled, bool PartFocused, bool PartPressed,
                                    bool& DefaultDraw) {
  if (OnDrawPart)
    OnDrawPart(this, ACanvas, R, Part, PartEnabled, PartFocused, PartPressed, DefaultDraw);
}

void TCustomVuScrollBar::Change() {
  if (OnChange) OnChange(this);
}
