#pragma once
// TVuHTMLView: a scrollable window showing one HTML text. It lays the text
// out within its width (wrapped or not), scrolls it with its scroll bars,
// the keyboard and the wheel, paints it over one of several backgrounds,
// shows the hand over links and follows a clicked link: first to a page
// display (a page of that name), then to an HTML container (an item of that
// name), then to OnLinkClick.
//
// Files: VuHTMLView.cpp (properties, preparing the text, links),
// VuHTMLViewScroll.cpp (scroll bars, scrolling, wheel, keys),
// VuHTMLViewPaint.cpp (background, text, frame).
//
// Geometry: FViewRect is the client rectangle, FTextRect the same narrowed by
// Margin on the left and right; the text is drawn into FTextRect scrolled by
// FViewPos, and every hit test uses the same rectangle and offset.

#include "controls/VuBackground.h"
#include "controls/VuChangeLink.h"
#include "controls/VuFlatBorder.h"
#include "controls/VuScrollBarController.h"
#include "html/HTMLTypes.h"
#include "platform/controls/VuXPThemedControl.h"

#include <memory>

class TPyxHTMLRender;
class TBitmap;
class TVuHTMLContainer;
class TVuFormDisplay;
class TPopupMenu;

// Posted to a view whose long text was prepared in part: prepare the rest.
constexpr Cardinal CM_VUHTMLCOMPLETE = WM_APP + 0x0A31;

// The position right after the first line break or paragraph end at or
// after From (outside comments); -1 when there is none.
int HTMLCutAfterLineEnd(const String& Text, int From);

using TVuLinkClickEvent = std::function<void(TObject* Sender, const String& HRef)>;

class TVuHTMLView : public TVuXPThemedControl {
  VU_CLASS(TVuHTMLView)
 public:
  explicit TVuHTMLView(TComponent* AOwner) : TVuHTMLView(AOwner, TVuCreating()) { EndCreate(); }
  ~TVuHTMLView() override;

  // --- The text -------------------------------------------------------------------------
  // Caption and Text are the same HTML text.
  void SetText(const String& Value) override;
  TVuHTMLContainer* Container() const { return FContainer; }
  void SetContainer(TVuHTMLContainer* Value);
  int ContainerIndex() const { return FContainerIndex; }
  void SetContainerIndex(int Value);
  bool CheckContainerLinks() const { return FCheckContainerLinks; }
  void SetCheckContainerLinks(bool Value) { FCheckContainerLinks = Value; }
  TVuFormDisplay* FormDisplay() const { return FFormDisplay; }
  void SetFormDisplay(TVuFormDisplay* Value);
  bool CheckFormDisplay() const { return FCheckFormDisplay; }
  void SetCheckFormDisplay(bool Value) { FCheckFormDisplay = Value; }
  // Reads the file's lines and shows them as the text.
  void LoadFromFile(const String& AFileName);
  // The text shown: the container item's when one is used, else Caption.
  String ShownText() const;

  // --- Layout ---------------------------------------------------------------------------
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int LineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(int Value);

  // --- Links and highlight ----------------------------------------------------------------
  TColor LinkColor() const { return FLinkColor; }
  void SetLinkColor(TColor Value);
  TFontStyles LinkStyle() const { return FLinkStyle; }
  void SetLinkStyle(TFontStyles Value);
  TColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(TColor Value);
  TColor HighlightBkColor() const { return FHighlightBkColor; }
  void SetHighlightBkColor(TColor Value);
  TPopupMenu* LinkPopupMenu() const { return FLinkPopupMenu; }
  void SetLinkPopupMenu(TPopupMenu* Value);
  // The cursor outside links (the window shows the hand over them).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  // --- Background -------------------------------------------------------------------------
  TPyxBackgroundType BackgroundType() const { return FBackgroundType; }
  void SetBackgroundType(TPyxBackgroundType Value);
  TBitmap* Background() const { return FBackground.get(); }
  void SetBackground(TBitmap* Value);
  TColor GradientStartColor() const { return FGradientStartColor; }
  void SetGradientStartColor(TColor Value);
  TColor GradientEndColor() const { return FGradientEndColor; }
  void SetGradientEndColor(TColor Value);
  int GradientSteps() const { return FGradientSteps; }
  void SetGradientSteps(int Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // --- Frame ----------------------------------------------------------------------------
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TVuFlatBorderType ActiveBorderType() const { return FActiveBorderType; }
  void SetActiveBorderType(TVuFlatBorderType Value);
  TVuFlatBorderType InactiveBorderType() const { return FInactiveBorderType; }
  void SetInactiveBorderType(TVuFlatBorderType Value);
  TPyxBorderSides BorderSides() const { return FBorderSides; }
  void SetBorderSides(TPyxBorderSides Value);
  const TVuBorderColors& BorderColors() const { return FBorderColors; }
  TColor BorderColorFace() const { return FBorderColors.Face; }
  void SetBorderColorFace(TColor Value) { SetBorderColor(FBorderColors.Face, Value); }
  TColor BorderColorShadow() const { return FBorderColors.Shadow; }
  void SetBorderColorShadow(TColor Value) { SetBorderColor(FBorderColors.Shadow, Value); }
  TColor BorderColorDkShadow() const { return FBorderColors.DkShadow; }
  void SetBorderColorDkShadow(TColor Value) { SetBorderColor(FBorderColors.DkShadow, Value); }
  TColor BorderColorHighlight() const { return FBorderColors.Highlight; }
  void SetBorderColorHighlight(TColor Value) { SetBorderColor(FBorderColors.Highlight, Value); }
  TColor BorderColorWindow() const { return FBorderColors.Window; }
  void SetBorderColorWindow(TColor Value) { SetBorderColor(FBorderColors.Window, Value); }
  TColor LineBorderActiveColor() const { return FLineBorderActiveColor; }
  void SetLineBorderActiveColor(TColor Value) { SetBorderColor(FLineBorderActiveColor, Value); }
  TColor LineBorderInactiveColor() const { return FLineBorderInactiveColor; }
  void SetLineBorderInactiveColor(TColor Value) { SetBorderColor(FLineBorderInactiveColor, Value); }
  // The mirrored layout: the vertical bar on the left (the window is made anew).
  bool RightAlignedView() const { return FRightAlignedView; }
  void SetRightAlignedView(bool Value);
  bool FlatFocusedScrollBars() const { return FFlatFocusedScrollBars; }
  void SetFlatFocusedScrollBars(bool Value) { FFlatFocusedScrollBars = Value; }
  // The frame type in force now (focus or mouse decide).
  TVuFlatBorderType CurrentBorderType() const;

  // --- Scroll bars --------------------------------------------------------------------------
  bool UseCustomScrollBars() const { return FUseCustomScrollBars; }
  void SetUseCustomScrollBars(bool Value);
  TPoint ViewPos() const { return FViewPos; }
  // Stores the position when it differs, lays the bars out and repaints.
  virtual void SetViewPos(TPoint Value);
  bool VScrollVisible() const { return FVScrollVisible; }
  bool HScrollVisible() const { return FHScrollVisible; }
  const TRect& ViewRect() const { return FViewRect; }
  const TRect& TextRect() const { return FTextRect; }
  int ScrollStep() const { return FScrollStep; }
  // The prepared text's size.
  TSize TextSize() const;
  TPyxHTMLRender* Render() const { return FRender.get(); }
  bool MouseOver() const { return FMouseOver; }

  // Lays the text out again for the current width and settings.
  void PrepareText();
  // A long text is prepared in two steps; this prepares the rest now.
  void CompleteText();
  // Whether only the first part of a long text is prepared yet.
  bool PartlyPrepared() const { return FPartial; }
  void LayoutScrollBars();

  TVuLinkClickEvent OnLinkClick;
  TVuHTMLImageNeededEvent OnImageNeeded;
  TPyxHTMLImageNeededEvent OnImageNeededEx;
  TPyxHTMLVariableNeededEvent OnVariableNeeded;
  TPyxHTMLTagFoundEvent OnTagFound;

 protected:
  TVuHTMLView(TComponent* AOwner, TVuCreating);
  // Follows a link: the page display, the container, then OnLinkClick.
  virtual void LinkClick(const String& HRef);
  void Paint() override;
  void Loaded() override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Dispatch(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Click() override;
  void WMNCPaint(TMessage& Message) override;
  void WMEraseBkgnd(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;
  void WMContextMenu(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMParentColorChanged(TMessage& Message) override;

 private:
  // --- Scrolling (VuHTMLViewScroll.cpp) ---
  void VScroll(int Code, int Pos);
  void HScroll(int Code, int Pos);
  void WMScroll(TMessage& Message);
  void WheelTurned(int WheelDelta);
  void ApplyScrolled(TPoint NewPos);
  int ThumbPos(int Bar, int MessagePos) const;
  // --- Painting (VuHTMLViewPaint.cpp) ---
  void PaintBackground(TCanvas* Canvas, const TRect& R);
  bool PaintParentUnder(TCanvas* Canvas, const TRect& R);
  void RedrawFrame();
  // --- Text and links (VuHTMLView.cpp) ---
  void SetRenderDefaults();
  void PrepareFor(int TextWidth);
  int PreparedHeight() const;
  bool BarsGuessedForNewText(int InnerW, int InnerH) const;
  void TextChanged();
  bool LinkAt(TPoint P, String& HRef);
  void UpdateLinkCursor(TPoint P);
  void AttachController();
  void SetBorderColor(TColor& Field, TColor Value);
  void ContainerChanged(TObject* Sender);
  void DisplayChanged(TObject* Sender);

  std::unique_ptr<TPyxHTMLRender> FRender;
  TPoint FViewPos;
  TRect FViewRect;
  TRect FTextRect;
  int FScrollStep = 0;
  bool FVScrollVisible = false;
  bool FHScrollVisible = false;
  bool FMouseOver = false;
  bool FInLayout = false;
  // The text must be prepared again (text or settings changed); else it is
  // prepared for FPreparedWidth.
  bool FPrepareDirty = true;
  int FPreparedWidth = -1;
  bool FPartial = false;
  bool FCompleteNow = false;
  int FEstimatedHeight = 0;
  TPoint FLastClick{-1, -1};

  TVuHTMLContainer* FContainer = nullptr;
  int FContainerIndex = 0;
  bool FCheckContainerLinks = true;
  TVuFormDisplay* FFormDisplay = nullptr;
  bool FCheckFormDisplay = true;
  TVuChangeLink FContainerLink;
  TVuChangeLink FDisplayLink;

  bool FWordWrap = false;
  int FMargin = 4;
  int FLineSpacing = 0;
  TColor FLinkColor = TColor(0xFF0000);
  TFontStyles FLinkStyle{fsUnderline};
  TColor FHighlightColor = clHighlightText;
  TColor FHighlightBkColor = clHighlight;
  TPopupMenu* FLinkPopupMenu = nullptr;
  TCursor FCursor = 0;

  TPyxBackgroundType FBackgroundType = bgtColorFill;
  std::unique_ptr<TBitmap> FBackground;
  TColor FGradientStartColor = clWhite;
  TColor FGradientEndColor = clBtnFace;
  int FGradientSteps = 16;
  bool FTransparent = false;

  bool FFlat = false;
  TVuFlatBorderType FActiveBorderType = fbtSunken;
  TVuFlatBorderType FInactiveBorderType = fbtSunkenOuter;
  TPyxBorderSides FBorderSides = AllBorderSides;
  TVuBorderColors FBorderColors;
  TColor FLineBorderActiveColor = 0;
  TColor FLineBorderInactiveColor = 0;
  bool FFlatFocusedScrollBars = false;
  bool FRightAlignedView = false;

  std::unique_ptr<TBitmap> FThemedFrame;
  int FThemedFrameState = -1;
  bool FUseCustomScrollBars = true;
  std::unique_ptr<TVuScrollBarController> FController;
};
