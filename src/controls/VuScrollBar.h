#pragma once
// The pack's own scroll bar: a windowed control that draws its arrow
// buttons, track and thumb itself and reports every scroll action through
// one event (OnScroll) in which its owner may veto the new position or
// change it. It auto-repeats while a button or the track is held, shows a
// hint beside the thumb while it is dragged and can be drawn part by part
// by its owner. TCustomVuScrollBar holds the behaviour; TVuScrollBar
// publishes it; TVuScrollBarStyles is the property set through which a
// control that owns a bar publishes the bar's looks.
//
// Geometry along the bar (L: client length, B: button length, nL/nR:
// buttons at each end, T: thumb length):
//
//   [left arrow][left 2nd] [track before | thumb | track after] [right 2nd][right arrow]
//   0           B          nL*B          FThumbPos   +T          L-nR*B             L
//
// FThumbPos always follows from Position (UpdateThumbPos) except while the
// thumb is dragged, when it follows the pointer and the position it stands
// for is the track position.
//
// Files: VuScrollBar.cpp (properties, geometry, life cycle),
// VuScrollBarInput.cpp (mouse, keys, wheel, auto-repeat, scroll-info
// messages), VuScrollBarPaint.cpp, VuScrollBarHint.cpp (track hint),
// VuScrollBarStyles.cpp, VuScrollBarColors.* (derived colours and the track
// pattern), VuScrollBarPublished.cpp (type information).

#include "controls/VuSBCtrl.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/VuXPThemedControl.h"

#include <functional>
#include <memory>

class TTimer;
class TVuImageForm;
class TVuImageFormLink;
class TCustomVuScrollBar;

using TVuSBScrollEvent =
    std::function<void(TObject* Sender, TVuScrollCode ScrollCode, int& ScrollPos, bool& DoChange)>;
using TVuScrollHitTestEvent =
    std::function<void(TObject* Sender, int X, int Y, TVuScrollBarPart& Part, bool& DefaultTest)>;
using TVuScrollHintNeededEvent =
    std::function<void(TObject* Sender, int TrackPosition, String& Hint)>;
using TVuScrollDrawPartEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, const TRect& R, TVuScrollBarPart Part,
                       bool Enabled, bool Focused, bool Pressed, bool& DefaultDraw)>;

// The pack's message to every window when the system's non-client metrics
// changed (parameter 42): bars that follow the system metrics re-apply them.
constexpr Cardinal VU_NCMETRICSCHANGED = WM_USER + 1299;

// How a bar makes its track hint window. The default is the platform's hint
// window; a richer one (HTML hints) plugs in here. SetHTML, when set, is
// called before every show with whether the text is to be shown as HTML.
struct TVuTrackHintWindowClass {
  std::function<THintWindow*(TComponent* Owner)> Make;
  std::function<void(THintWindow* Window, bool AsHTML)> SetHTML;
};

class TCustomVuScrollBar : public TVuXPThemedControl {
  VU_CLASS(TCustomVuScrollBar)
 public:
  explicit TCustomVuScrollBar(TComponent* AOwner) : TCustomVuScrollBar(AOwner, TVuCreating()) {
    EndCreate();
  }
  ~TCustomVuScrollBar() override;

  // --- Range and position ---------------------------------------------------------
  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind Value);
  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  int Position() const { return FPosition; }
  // Clamped to the range; a change repaints and fires OnScroll with
  // escPosition and the new position (the handler's answer is ignored).
  void SetPosition(int Value);
  int Page() const { return FPage; }
  void SetPage(int Value);
  int Step() const { return FStep; }
  void SetStep(int Value) { FStep = Value; }
  // Range, page and position in one call without any event (the
  // set-scroll-info message): see SetScrollInfo in VuScrollBarInput.cpp.
  int SetScrollInfo(const TScrollInfo& Info, bool Redraw);
  bool GetScrollInfo(TScrollInfo& Info) const;
  using TWinControl::GetScrollInfo;
  using TWinControl::SetScrollInfo;

  // --- Thumb and buttons --------------------------------------------------------------
  TVuScrollThumbMode ThumbMode() const { return FThumbMode; }
  void SetThumbMode(TVuScrollThumbMode Value);
  // ThumbSize (etmFixed), or the system thumb length with UseSystemMetrics.
  int ThumbSize() const;
  void SetThumbSize(int Value);
  int MinThumbSize() const { return FMinThumbSize; }
  void SetMinThumbSize(int Value);
  // The button length in use: the system arrow length or ButtonSize, shrunk
  // so that the buttons of both ends fit.
  int ButtonSize() const;
  void SetButtonSize(int Value);
  bool UseSystemMetrics() const { return FUseSystemMetrics; }
  void SetUseSystemMetrics(bool Value);
  // Takes the button length and the thickness from the system now.
  void ApplySystemMetrics();
  bool ShowLeftArrows() const { return FShowLeftArrows; }
  void SetShowLeftArrows(bool Value);
  bool ShowRightArrows() const { return FShowRightArrows; }
  void SetShowRightArrows(bool Value);
  bool SecondaryButtons() const { return FSecondaryButtons; }
  void SetSecondaryButtons(bool Value);
  TVuSecButtonsKind SecondBtnKind() const { return FSecondBtnKind; }
  void SetSecondBtnKind(TVuSecButtonsKind Value);
  bool NoDisableButtons() const { return FNoDisableButtons; }
  void SetNoDisableButtons(bool Value);
  bool AltDisablingArrows() const { return FAltDisablingArrows; }
  void SetAltDisablingArrows(bool Value);

  // --- Looks ----------------------------------------------------------------------------
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool ActiveFlat() const { return FActiveFlat; }
  void SetActiveFlat(bool Value);
  bool ShowBorder() const { return FShowBorder; }
  void SetShowBorder(bool Value);
  bool DrawArrowFrames() const { return FDrawArrowFrames; }
  void SetDrawArrowFrames(bool Value);
  bool ThinFrame() const { return FThinFrame; }
  void SetThinFrame(bool Value);
  bool DrawBars() const { return FDrawBars; }
  void SetDrawBars(bool Value);
  Cardinal BarOffset() const { return FBarOffset; }
  void SetBarOffset(Cardinal Value);
  TColor BarColor() const { return FBarColor; }
  void SetBarColor(TColor Value);
  TColor ArrowColor() const { return FArrowColor; }
  void SetArrowColor(TColor Value);
  TColor ArrowHotTrackColor() const { return FArrowHotTrackColor; }
  void SetArrowHotTrackColor(TColor Value);
  bool BlendBackground() const { return FBlendBackground; }
  void SetBlendBackground(bool Value);
  bool SystemBkColor() const { return FSystemBkColor; }
  void SetSystemBkColor(bool Value);
  bool ChangeColorsOnScroll() const { return FChangeColorsOnScroll; }
  void SetChangeColorsOnScroll(bool Value);
  bool NoSunkenThumb() const { return FNoSunkenThumb; }
  void SetNoSunkenThumb(bool Value);
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value);
  TVuImageForm* ImageForm() const { return FImageForm; }
  void SetImageForm(TVuImageForm* Value);

  // --- Track hint -------------------------------------------------------------------------
  bool ShowTrackHint() const { return FShowTrackHint; }
  void SetShowTrackHint(bool Value) { FShowTrackHint = Value; }
  bool IsHTML() const { return FIsHTML; }
  void SetIsHTML(bool Value) { FIsHTML = Value; }
  // Kept for the style set; the hint shows in clInfoBk and clInfoText.
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor Value) { FHintColor = Value; }
  TColor HintTextColor() const { return FHintTextColor; }
  void SetHintTextColor(TColor Value) { FHintTextColor = Value; }
  // The hint window while it is shown (made on demand).
  THintWindow* HintWindow() const { return FHintWnd.get(); }
  void HideHint();
  static void SetTrackHintWindowClass(TVuTrackHintWindowClass Value);

  // No scroll messages to the parent while the thumb is dragged.
  bool NoScrollMessages() const { return FNoScrollMessages; }
  void SetNoScrollMessages(bool Value) { FNoScrollMessages = Value; }

  // --- Geometry and state ------------------------------------------------------------------
  // The part under a client point (OnHitTest may answer instead).
  TVuScrollBarPart GetHitTest(int X, int Y);
  // A part's rectangle in client coordinates (empty for a part not shown).
  TRect PartRect(TVuScrollBarPart Part) const;
  // The thumb's length in pixels (0: no thumb) and its leading edge.
  int ThumbLength() const;
  int ThumbPos() const { return FThumbPos; }
  // The position the thumb's place stands for (-1 while not dragging).
  int TrackPos() const { return FTrackPos; }
  bool Tracking() const { return FTracking; }
  bool Pressed() const { return FPressed; }
  TVuScrollBarPart PressedIn() const { return FPressedIn; }
  TVuScrollBarPart MouseOver() const { return FMouseOver; }
  bool MouseInControl() const { return FMouseInControl; }
  // Whether the bar can move towards Min / towards Max.
  bool CanScrollBack() const;
  bool CanScrollOn() const;
  // Ends a press as a button release does.
  void EndScroll();

  TVuSBScrollEvent OnScroll;
  TVuScrollHitTestEvent OnHitTest;
  TVuScrollHintNeededEvent OnScrollHintNeeded;
  TVuScrollDrawPartEvent OnDrawPart;
  TNotifyEvent OnChange;

 protected:
  TCustomVuScrollBar(TComponent* AOwner, TVuCreating);

  // Triggers.
  virtual void DoScroll(TVuScrollCode ScrollCode, int& ScrollPos, bool& DoChange);
  virtual void DoHitTest(int X, int Y, TVuScrollBarPart& Part, bool& DefaultTest);
  virtual void DoScrollHintNeeded(int TrackPosition, String& Hint);
  virtual void DoDrawPart(TCanvas* ACanvas, const TRect& R, TVuScrollBarPart Part, bool PartEnabled,
                          bool PartFocused, bool PartPressed, bool& DefaultDraw);
  virtual void Change();

  void Loaded() override;
  void Paint() override;
  void CreateWnd() override;
  void ThemeChanged() override;
  void Dispatch(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  void WMLButtonDown(TMessage& Message) override;
  void WMLButtonDblClk(TMessage& Message) override;
  void WMLButtonUp(TMessage& Message) override;
  void WMMouseMove(TMessage& Message) override;
  void WMMouseWheel(TMessage& Message) override;
  void WMCancelMode(TMessage& Message) override;
  void WMKeyDown(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  void WMEraseBkgnd(TMessage& Message) override;
  void WMWindowPosChanged(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;

 private:
  friend class TVuScrollBarPainter;

  // Geometry (VuScrollBar.cpp).
  bool Horizontal() const { return FKind == sbHorizontal; }
  int BarLength() const;
  int BarThickness() const;
  int ButtonCount(bool LeftEnd) const;
  int AutoThumbLength() const;
  int FreeTrack() const;  // L - B*(nL+nR) - T
  int PageInRange() const { return std::min(FPage, FMax - FMin + 1); }
  void UpdateThumbPos();
  void RangeChanged();
  int TrackPosFromThumb(int ThumbPos) const;
  bool Loading() const;
  // Sets a field; false when it had the value already.
  template <typename V>
  static bool Store(V& Field, V Value) {
    if (Field == Value) return false;
    Field = Value;
    return true;
  }
  bool OwnerLoading() const;
  void LayoutChanged();
  // Repaints the client area between the buttons at once.
  void RepaintTrack();
  void RepaintAll();
  bool RepaintsOnHover() const;

  // Input (VuScrollBarInput.cpp).
  // What a part does: the scroll code and the position it moves to; false
  // when the part may not act now. ForRepeat counts a page of 0 as 1.
  bool PartStep(TVuScrollBarPart Part, bool ForRepeat, TVuScrollCode& Code, int& NewPos) const;
  bool PartMayAct(TVuScrollBarPart Part) const;
  void ApplyStep(TVuScrollCode Code, int NewPos);
  void FinishPress(bool ResetTracking);
  void RestoreCapture();
  void ScrollTimerTick();
  void DragThumbTo(int Coord);
  void PressAt(TPoint P);
  void HandleSetScrollInfo(TMessage& Message);
  void HandleGetScrollInfo(TMessage& Message);

  // Track hint (VuScrollBarHint.cpp).
  void ShowTrackHintFor(int TrackPosition);

  TScrollBarKind FKind = sbHorizontal;
  int FMin = 0, FMax = 100, FPosition = 0, FPage = 14, FStep = 1;
  TVuScrollThumbMode FThumbMode = etmAuto;
  int FThumbSize = 0, FMinThumbSize = 15, FButtonSize = 0;
  bool FUseSystemMetrics = true;
  bool FShowLeftArrows = true, FShowRightArrows = true, FSecondaryButtons = false;
  TVuSecButtonsKind FSecondBtnKind = sbkOpposite;
  bool FNoDisableButtons = false, FAltDisablingArrows = false;
  bool FFlat = true, FActiveFlat = false, FShowBorder = true, FDrawArrowFrames = true;
  bool FThinFrame = false, FDrawBars = true;
  Cardinal FBarOffset = 2;
  TColor FBarColor = clBtnShadow, FArrowColor = clBtnText, FArrowHotTrackColor = clHighlight;
  bool FBlendBackground = true, FSystemBkColor = true, FChangeColorsOnScroll = true;
  bool FNoSunkenThumb = false, FShowTrackHint = false, FIsHTML = false, FOwnerDraw = false;
  TVuImageForm* FImageForm = nullptr;
  std::unique_ptr<TVuImageFormLink> FImgFormLink;
  TColor FHintColor = clInfoBk, FHintTextColor = clInfoText;

  // Interaction state.
  int FThumbPos = 0;
  int FThumbOffset = 0;
  int FOrigPos = 0, FOrigCoord = 0;
  int FTrackPos = -1;
  bool FTracking = false;
  bool FSnappedBack = false;
  bool FPressed = false;
  TVuScrollBarPart FPressedIn = sbpNowhere, FOrigPressedIn = sbpNowhere, FMouseOver = sbpNowhere;
  TPoint FPressedPos;
  TPoint FPointer;  // the pointer as last seen while pressed
  bool FMouseInControl = false;
  TWeakRef<TControl> FSaveCapture;
  bool FNoScrollMessages = false;
  std::unique_ptr<TTimer> FScrollTimer;
  std::unique_ptr<THintWindow> FHintWnd;
};

class TVuScrollBar : public TCustomVuScrollBar {
  VU_CLASS(TVuScrollBar)
 public:
  explicit TVuScrollBar(TComponent* AOwner) : TVuScrollBar(AOwner, TVuCreating()) { EndCreate(); }

 protected:
  TVuScrollBar(TComponent* AOwner, TVuCreating C) : TCustomVuScrollBar(AOwner, C) {}
};

// The looks of one bar as a property set of the control that owns the bar.
// Every property reads and writes the bar; every setter fires OnChange.
class TVuScrollBarStyles : public TPersistent {
  VU_CLASS(TVuScrollBarStyles)
 public:
  // Both are required (EVuScrollBarStylesError otherwise). Switches the
  // bar's UseSystemMetrics on.
  TVuScrollBarStyles(TCustomVuScrollBar* ScrollBar, TControl* Owner);

  void Assign(TPersistent* Source) override;
  TCustomVuScrollBar* ScrollBar() const { return FScrollBar; }
  TControl* OwnerControl() const { return FOwner; }

  bool ActiveFlat() const { return FScrollBar->ActiveFlat(); }
  void SetActiveFlat(bool Value);
  bool BlendBackground() const { return FScrollBar->BlendBackground(); }
  void SetBlendBackground(bool Value);
  TColor Color() const { return FScrollBar->Color(); }
  void SetColor(TColor Value);
  bool Flat() const { return FScrollBar->Flat(); }
  void SetFlat(bool Value);
  int MinThumbSize() const { return FScrollBar->MinThumbSize(); }
  void SetMinThumbSize(int Value);
  bool NoDisableButtons() const { return FScrollBar->NoDisableButtons(); }
  void SetNoDisableButtons(bool Value);
  bool NoSunkenThumb() const { return FScrollBar->NoSunkenThumb(); }
  void SetNoSunkenThumb(bool Value);
  bool OwnerDraw() const { return FScrollBar->OwnerDraw(); }
  void SetOwnerDraw(bool Value);
  bool SecondaryButtons() const { return FScrollBar->SecondaryButtons(); }
  void SetSecondaryButtons(bool Value);
  TVuSecButtonsKind SecondBtnKind() const { return FScrollBar->SecondBtnKind(); }
  void SetSecondBtnKind(TVuSecButtonsKind Value);
  bool ShowLeftArrows() const { return FScrollBar->ShowLeftArrows(); }
  void SetShowLeftArrows(bool Value);
  bool ShowRightArrows() const { return FScrollBar->ShowRightArrows(); }
  void SetShowRightArrows(bool Value);
  bool ShowTrackHint() const { return FScrollBar->ShowTrackHint(); }
  void SetShowTrackHint(bool Value);
  TVuScrollThumbMode ThumbMode() const { return FScrollBar->ThumbMode(); }
  void SetThumbMode(TVuScrollThumbMode Value);
  int ThumbSize() const { return FScrollBar->ThumbSize(); }
  void SetThumbSize(int Value);
  // The bar's thickness: width of a vertical bar, height of a horizontal one.
  int Width() const;
  void SetWidth(int Value);
  int ButtonSize() const { return FScrollBar->ButtonSize(); }
  void SetButtonSize(int Value);
  bool UseSystemMetrics() const { return FScrollBar->UseSystemMetrics(); }
  void SetUseSystemMetrics(bool Value);
  TColor ArrowColor() const { return FScrollBar->ArrowColor(); }
  void SetArrowColor(TColor Value);
  TColor ArrowHotTrackColor() const { return FScrollBar->ArrowHotTrackColor(); }
  void SetArrowHotTrackColor(TColor Value);
  bool ShowBorder() const { return FScrollBar->ShowBorder(); }
  void SetShowBorder(bool Value);
  bool DrawArrowFrames() const { return FScrollBar->DrawArrowFrames(); }
  void SetDrawArrowFrames(bool Value);
  bool DrawBars() const { return FScrollBar->DrawBars(); }
  void SetDrawBars(bool Value);
  Cardinal BarOffset() const { return FScrollBar->BarOffset(); }
  void SetBarOffset(Cardinal Value);
  TColor BarColor() const { return FScrollBar->BarColor(); }
  void SetBarColor(TColor Value);
  bool ThinFrame() const { return FScrollBar->ThinFrame(); }
  void SetThinFrame(bool Value);
  TColor HintColor() const { return FScrollBar->HintColor(); }
  void SetHintColor(TColor Value);
  TColor HintTextColor() const { return FScrollBar->HintTextColor(); }
  void SetHintTextColor(TColor Value);
  bool SystemBkColor() const { return FScrollBar->SystemBkColor(); }
  void SetSystemBkColor(bool Value);
  TVuImageForm* ImageForm() const { return FScrollBar->ImageForm(); }
  void SetImageForm(TVuImageForm* Value);
  TPyxThemeMode ThemeMode() const { return FScrollBar->ThemeMode(); }
  void SetThemeMode(TPyxThemeMode Value);
  bool ThemeGlobalMode() const { return FScrollBar->ThemeGlobalMode(); }
  void SetThemeGlobalMode(bool Value);

  TNotifyEvent OnChange;

 protected:
  // Older stored forms: names read and converted or dropped, never written.
  void DefineProperties(TFiler* Filer) override;
  virtual void Changed();

 private:
  // Changes the bar and tells OnChange.
  template <typename C, typename A, typename V>
  void Write(void (C::*Setter)(A), V Value) {
    (FScrollBar->*Setter)(Value);
    Changed();
  }
  template <typename F>
  void Apply(F&& Change) {
    Change(FScrollBar);
    Changed();
  }
  TCustomVuScrollBar* FScrollBar;
  TControl* FOwner;
};

VU_DECLARE_EXCEPTION(EVuScrollBarStylesError, Exception)
