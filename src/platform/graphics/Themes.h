#pragma once
// The theme service: whether themed drawing is on (one switch for the
// process, on by default) and the drawing of themed parts with Qt's Fusion
// style in the fixed classic palette, so that the result is the same on
// every desktop. Parts and states carry the classic theme-class numbers.

#include "platform/graphics/Canvas.h"

enum TThemedElement {
  teButton, teComboBox, teEdit, teHeader, teListView, teScrollBar, teToolTip, teTreeview
};

// Parts and states of the theme classes.
enum : int {
  BP_PUSHBUTTON = 1, BP_RADIOBUTTON = 2, BP_CHECKBOX = 3,
  PBS_NORMAL = 1, PBS_HOT = 2, PBS_PRESSED = 3, PBS_DISABLED = 4, PBS_DEFAULTED = 5,
  RBS_UNCHECKEDNORMAL = 1, RBS_UNCHECKEDHOT = 2, RBS_UNCHECKEDPRESSED = 3, RBS_UNCHECKEDDISABLED = 4,
  RBS_CHECKEDNORMAL = 5, RBS_CHECKEDHOT = 6, RBS_CHECKEDPRESSED = 7, RBS_CHECKEDDISABLED = 8,
  CBS_UNCHECKEDNORMAL = 1, CBS_UNCHECKEDHOT = 2, CBS_UNCHECKEDPRESSED = 3, CBS_UNCHECKEDDISABLED = 4,
  CBS_CHECKEDNORMAL = 5, CBS_CHECKEDHOT = 6, CBS_CHECKEDPRESSED = 7, CBS_CHECKEDDISABLED = 8,
  CBS_MIXEDNORMAL = 9, CBS_MIXEDHOT = 10, CBS_MIXEDPRESSED = 11, CBS_MIXEDDISABLED = 12,
  CP_DROPDOWNBUTTON = 1, CP_BORDER = 4, CBXS_NORMAL = 1, CBXS_HOT = 2, CBXS_PRESSED = 3, CBXS_DISABLED = 4,
  EP_EDITTEXT = 1, ETS_NORMAL = 1, ETS_HOT = 2, ETS_SELECTED = 3, ETS_DISABLED = 4, ETS_FOCUSED = 5,
  ETS_READONLY = 6,
  HP_HEADERBACKGROUND = 0, HP_HEADERITEM = 1, HIS_NORMAL = 1, HIS_HOT = 2, HIS_PRESSED = 3,
  LVP_LISTITEM = 1, LVP_GROUPHEADER = 6, LISS_NORMAL = 1, LISS_HOT = 2, LISS_SELECTED = 3,
  LISS_DISABLED = 4, LISS_SELECTEDNOTFOCUS = 5, LISS_HOTSELECTED = 6,
  SBP_ARROWBTN = 1, SBP_THUMBBTNHORZ = 2, SBP_THUMBBTNVERT = 3, SBP_LOWERTRACKHORZ = 4,
  SBP_UPPERTRACKHORZ = 5, SBP_LOWERTRACKVERT = 6, SBP_UPPERTRACKVERT = 7, SBP_GRIPPERHORZ = 8,
  SBP_GRIPPERVERT = 9, SBP_SIZEBOX = 10,
  ABS_UPNORMAL = 1, ABS_UPHOT = 2, ABS_UPPRESSED = 3, ABS_UPDISABLED = 4, ABS_DOWNNORMAL = 5,
  ABS_DOWNHOT = 6, ABS_DOWNPRESSED = 7, ABS_DOWNDISABLED = 8, ABS_LEFTNORMAL = 9, ABS_LEFTHOT = 10,
  ABS_LEFTPRESSED = 11, ABS_LEFTDISABLED = 12, ABS_RIGHTNORMAL = 13, ABS_RIGHTHOT = 14,
  ABS_RIGHTPRESSED = 15, ABS_RIGHTDISABLED = 16,
  SCRBS_NORMAL = 1, SCRBS_HOT = 2, SCRBS_PRESSED = 3, SCRBS_DISABLED = 4,
  TTP_STANDARD = 1, TTSS_NORMAL = 1,
  TVP_TREEITEM = 1, TVP_GLYPH = 2, GLPS_CLOSED = 1, GLPS_OPENED = 2
};

struct TThemedElementDetails {
  TThemedElement Element = teButton;
  int Part = 0;
  int State = 0;
  friend bool operator==(const TThemedElementDetails&, const TThemedElementDetails&) = default;
};

enum TElementSize { esMinimum, esActual, esStretch };

class TThemeServices {
 public:
  // Themes can always be drawn here; whether they are is the switch.
  bool ThemesAvailable() const { return true; }
  bool ThemesEnabled() const { return FEnabled; }
  // Turning the switch tells OnThemeChange, so that controls repaint.
  void SetThemesEnabled(bool Value);
  TNotifyEvent OnThemeChange;

  static TThemedElementDetails GetElementDetails(TThemedElement Element, int Part, int State) {
    return {Element, Part, State};
  }
  // Draws the part into R of the canvas (clipped to ClipRect when given).
  // Returns false for a part this service does not know.
  bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                   const TRect* ClipRect = nullptr);
  // The part's size; false when the theme has no size for it.
  bool GetElementSize(HDC DC, const TThemedElementDetails& Details, TElementSize Kind, TSize& Size);
  // The area inside the part's frame.
  TRect ContentRect(HDC DC, const TThemedElementDetails& Details, const TRect& BoundingRect);

 private:
  bool FEnabled = true;
};

TThemeServices* ThemeServices();
