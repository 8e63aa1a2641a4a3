#pragma once
// Window messages: the record every control handles, the typed views the
// handlers read it through, and the message numbers. The numbers follow the
// classic desktop ones so that values the system's code hard-codes (such as
// the first application-private message, 1024) keep their meaning.

#include "platform/controls/ControlTypes.h"

#include <cstdint>

using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct TMessage {
  Cardinal Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// Packing helpers with the classic layout: low word first, signed 16-bit
// coordinates.
constexpr LPARAM MakeLParam(int Lo, int Hi) {
  return LPARAM(std::uint32_t(std::uint16_t(Lo)) | (std::uint32_t(std::uint16_t(Hi)) << 16));
}
constexpr int LoWord(std::intptr_t V) { return int(std::uint16_t(V & 0xFFFF)); }
constexpr int HiWord(std::intptr_t V) { return int(std::uint16_t((V >> 16) & 0xFFFF)); }
constexpr int SignedLoWord(std::intptr_t V) { return int(std::int16_t(V & 0xFFFF)); }
constexpr int SignedHiWord(std::intptr_t V) { return int(std::int16_t((V >> 16) & 0xFFFF)); }
constexpr LPARAM PointToLParam(TPoint P) { return MakeLParam(P.X, P.Y); }
constexpr TPoint LParamToPoint(LPARAM L) { return {SignedLoWord(L), SignedHiWord(L)}; }

// --- Typed views ----------------------------------------------------------------
// Each view reads and writes the record it wraps, so a handler that changes a
// field (a key code, the result) changes the message that travels on.

struct TWMMouse {
  TMessage& M;
  explicit TWMMouse(TMessage& Msg) : M(Msg) {}
  int Keys() const { return int(M.WParam); }
  int XPos() const { return SignedLoWord(M.LParam); }
  int YPos() const { return SignedHiWord(M.LParam); }
  TPoint Pos() const { return LParamToPoint(M.LParam); }
  void SetPos(TPoint P) { M.LParam = PointToLParam(P); }
};

// Wheel: key state in the low word of WParam, delta (multiples of 120) in the
// high word, the pointer in screen coordinates.
struct TWMMouseWheel {
  TMessage& M;
  explicit TWMMouseWheel(TMessage& Msg) : M(Msg) {}
  int Keys() const { return LoWord(M.WParam); }
  int WheelDelta() const { return SignedHiWord(M.WParam); }
  TPoint Pos() const { return LParamToPoint(M.LParam); }
};

// Key messages: the virtual key in WParam; LParam carries the repeat count and
// bit 29 for Alt, bit 31 for a release.
struct TWMKey {
  TMessage& M;
  explicit TWMKey(TMessage& Msg) : M(Msg) {}
  Word CharCode() const { return Word(M.WParam); }
  void SetCharCode(Word V) { M.WParam = V; }
  LPARAM KeyData() const { return M.LParam; }
};

struct TWMChar {
  TMessage& M;
  explicit TWMChar(TMessage& Msg) : M(Msg) {}
  Char CharCode() const { return Char(char16_t(M.WParam)); }
  void SetCharCode(Char C) { M.WParam = C.unicode(); }
};

// Focus: WParam is the window that loses or gains the focus (a TWinControl*).
struct TWMFocus {
  TMessage& M;
  explicit TWMFocus(TMessage& Msg) : M(Msg) {}
  TWinControl* FocusedWnd() const { return reinterpret_cast<TWinControl*>(M.WParam); }
};

struct TWMSize {
  TMessage& M;
  explicit TWMSize(TMessage& Msg) : M(Msg) {}
  int SizeType() const { return int(M.WParam); }
  int Width() const { return LoWord(M.LParam); }
  int Height() const { return HiWord(M.LParam); }
};

// Scroll messages from a bar: code in the low word, position in the high word,
// the bar (a TControl*) in LParam.
struct TWMScroll {
  TMessage& M;
  explicit TWMScroll(TMessage& Msg) : M(Msg) {}
  int ScrollCode() const { return SignedLoWord(M.WParam); }
  int Pos() const { return SignedHiWord(M.WParam); }
  TControl* ScrollBar() const { return reinterpret_cast<TControl*>(M.LParam); }
};

struct TWMContextMenu {
  TMessage& M;
  explicit TWMContextMenu(TMessage& Msg) : M(Msg) {}
  TPoint Pos() const { return LParamToPoint(M.LParam); }  // screen; (-1,-1) from the keyboard
};

// Non-client size calculation: LParam points at the window rectangle in the
// parent's coordinates, which the handler shrinks to the client rectangle.
struct TWMNCCalcSize {
  TMessage& M;
  explicit TWMNCCalcSize(TMessage& Msg) : M(Msg) {}
  TRect& Rect() const { return *reinterpret_cast<TRect*>(M.LParam); }
};

// Input-method composition result: WParam points at the committed String.
struct TWMImeComposition {
  TMessage& M;
  explicit TWMImeComposition(TMessage& Msg) : M(Msg) {}
  const String& ResultStr() const { return *reinterpret_cast<const String*>(M.WParam); }
  bool HasResult() const;
};

// Capture changed: LParam is the control that takes the capture (may be null).
struct TWMCaptureChanged {
  TMessage& M;
  explicit TWMCaptureChanged(TMessage& Msg) : M(Msg) {}
  TControl* NewCapture() const { return reinterpret_cast<TControl*>(M.LParam); }
};

// --- Window messages --------------------------------------------------------------
constexpr Cardinal WM_NULL = 0x0000;
constexpr Cardinal WM_CREATE = 0x0001;
constexpr Cardinal WM_DESTROY = 0x0002;
constexpr Cardinal WM_MOVE = 0x0003;
constexpr Cardinal WM_SIZE = 0x0005;
constexpr Cardinal WM_ACTIVATE = 0x0006;
constexpr Cardinal WM_SETFOCUS = 0x0007;
constexpr Cardinal WM_KILLFOCUS = 0x0008;
constexpr Cardinal WM_ENABLE = 0x000A;
constexpr Cardinal WM_SETREDRAW = 0x000B;
constexpr Cardinal WM_SETTEXT = 0x000C;
constexpr Cardinal WM_PAINT = 0x000F;
constexpr Cardinal WM_CLOSE = 0x0010;
constexpr Cardinal WM_QUIT = 0x0012;
constexpr Cardinal WM_ERASEBKGND = 0x0014;
constexpr Cardinal WM_SYSCOLORCHANGE = 0x0015;
constexpr Cardinal WM_SHOWWINDOW = 0x0018;
constexpr Cardinal WM_SETTINGCHANGE = 0x001A;
constexpr Cardinal WM_CANCELMODE = 0x001F;
constexpr Cardinal WM_SETCURSOR = 0x0020;
constexpr Cardinal WM_MOUSEACTIVATE = 0x0021;
constexpr Cardinal WM_WINDOWPOSCHANGING = 0x0046;
constexpr Cardinal WM_WINDOWPOSCHANGED = 0x0047;
constexpr Cardinal WM_CONTEXTMENU = 0x007B;
constexpr Cardinal WM_STYLECHANGING = 0x007C;
constexpr Cardinal WM_STYLECHANGED = 0x007D;
constexpr Cardinal WM_NCCALCSIZE = 0x0083;
constexpr Cardinal WM_NCHITTEST = 0x0084;
constexpr Cardinal WM_NCPAINT = 0x0085;
constexpr Cardinal WM_NCACTIVATE = 0x0086;
constexpr Cardinal WM_GETDLGCODE = 0x0087;
constexpr Cardinal WM_NCMOUSEMOVE = 0x00A0;
constexpr Cardinal WM_NCLBUTTONDOWN = 0x00A1;
constexpr Cardinal WM_NCLBUTTONUP = 0x00A2;
constexpr Cardinal WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr Cardinal WM_NCRBUTTONDOWN = 0x00A4;
constexpr Cardinal WM_NCRBUTTONUP = 0x00A5;
constexpr Cardinal WM_NCMBUTTONDOWN = 0x00A7;
constexpr Cardinal WM_NCMBUTTONUP = 0x00A8;
constexpr Cardinal WM_KEYFIRST = 0x0100;
constexpr Cardinal WM_KEYDOWN = 0x0100;
constexpr Cardinal WM_KEYUP = 0x0101;
constexpr Cardinal WM_CHAR = 0x0102;
constexpr Cardinal WM_SYSKEYDOWN = 0x0104;
constexpr Cardinal WM_SYSKEYUP = 0x0105;
constexpr Cardinal WM_SYSCHAR = 0x0106;
constexpr Cardinal WM_KEYLAST = 0x0108;
constexpr Cardinal WM_IME_STARTCOMPOSITION = 0x010D;
constexpr Cardinal WM_IME_ENDCOMPOSITION = 0x010E;
constexpr Cardinal WM_IME_COMPOSITION = 0x010F;
constexpr Cardinal WM_COMMAND = 0x0111;
constexpr Cardinal WM_SYSCOMMAND = 0x0112;
constexpr Cardinal WM_TIMER = 0x0113;
constexpr Cardinal WM_HSCROLL = 0x0114;
constexpr Cardinal WM_VSCROLL = 0x0115;
constexpr Cardinal WM_MOUSEFIRST = 0x0200;
constexpr Cardinal WM_MOUSEMOVE = 0x0200;
constexpr Cardinal WM_LBUTTONDOWN = 0x0201;
constexpr Cardinal WM_LBUTTONUP = 0x0202;
constexpr Cardinal WM_LBUTTONDBLCLK = 0x0203;
constexpr Cardinal WM_RBUTTONDOWN = 0x0204;
constexpr Cardinal WM_RBUTTONUP = 0x0205;
constexpr Cardinal WM_RBUTTONDBLCLK = 0x0206;
constexpr Cardinal WM_MBUTTONDOWN = 0x0207;
constexpr Cardinal WM_MBUTTONUP = 0x0208;
constexpr Cardinal WM_MBUTTONDBLCLK = 0x0209;
constexpr Cardinal WM_MOUSEWHEEL = 0x020A;
constexpr Cardinal WM_MOUSEHWHEEL = 0x020E;
constexpr Cardinal WM_MOUSELAST = 0x020E;
constexpr Cardinal WM_CAPTURECHANGED = 0x0215;
constexpr Cardinal WM_ENTERSIZEMOVE = 0x0231;
constexpr Cardinal WM_EXITSIZEMOVE = 0x0232;
constexpr Cardinal WM_IME_CHAR = 0x0286;
constexpr Cardinal WM_MOUSEHOVER = 0x02A1;
constexpr Cardinal WM_NCMOUSELEAVE = 0x02A2;
constexpr Cardinal WM_MOUSELEAVE = 0x02A3;
constexpr Cardinal WM_THEMECHANGED = 0x031A;
constexpr Cardinal WM_USER = 0x0400;
constexpr Cardinal WM_APP = 0x8000;

// WM_SIZE kinds, WM_ACTIVATE states, WM_NCHITTEST answers.
constexpr int SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2;
constexpr int WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;
constexpr int HTNOWHERE = 0, HTCLIENT = 1, HTHSCROLL = 6, HTVSCROLL = 7, HTBORDER = 18;
// WM_IME_COMPOSITION flags.
constexpr LPARAM GCS_RESULTSTR = 0x0800;
inline bool TWMImeComposition::HasResult() const { return (M.LParam & GCS_RESULTSTR) != 0; }

// --- Control messages (the class library's own range) ----------------------------
constexpr Cardinal CM_BASE = 0xB000;
constexpr Cardinal CM_ACTIVATE = CM_BASE + 0;
constexpr Cardinal CM_DEACTIVATE = CM_BASE + 1;
constexpr Cardinal CM_GOTFOCUS = CM_BASE + 2;
constexpr Cardinal CM_LOSTFOCUS = CM_BASE + 3;
constexpr Cardinal CM_CANCELMODE = CM_BASE + 4;
constexpr Cardinal CM_DIALOGKEY = CM_BASE + 5;
constexpr Cardinal CM_DIALOGCHAR = CM_BASE + 6;
constexpr Cardinal CM_FOCUSCHANGED = CM_BASE + 7;
constexpr Cardinal CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr Cardinal CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr Cardinal CM_HITTEST = CM_BASE + 10;
constexpr Cardinal CM_VISIBLECHANGED = CM_BASE + 11;
constexpr Cardinal CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr Cardinal CM_COLORCHANGED = CM_BASE + 13;
constexpr Cardinal CM_FONTCHANGED = CM_BASE + 14;
constexpr Cardinal CM_CURSORCHANGED = CM_BASE + 15;
constexpr Cardinal CM_TEXTCHANGED = CM_BASE + 18;
constexpr Cardinal CM_MOUSEENTER = CM_BASE + 19;
constexpr Cardinal CM_MOUSELEAVE = CM_BASE + 20;
constexpr Cardinal CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr Cardinal CM_ENTER = CM_BASE + 26;
constexpr Cardinal CM_EXIT = CM_BASE + 27;
constexpr Cardinal CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr Cardinal CM_RELEASE = CM_BASE + 33;
constexpr Cardinal CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr Cardinal CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr Cardinal CM_SYSCOLORCHANGE = CM_BASE + 36;
constexpr Cardinal CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr Cardinal CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr Cardinal CM_CHILDKEY = CM_BASE + 46;
constexpr Cardinal CM_DRAG = CM_BASE + 47;
constexpr Cardinal CM_HINTSHOW = CM_BASE + 48;
constexpr Cardinal CM_RECREATEWND = CM_BASE + 51;
constexpr Cardinal CM_INVALIDATE = CM_BASE + 52;
constexpr Cardinal CM_CONTROLCHANGE = CM_BASE + 54;
constexpr Cardinal CM_BIDIMODECHANGED = CM_BASE + 60;
constexpr Cardinal CM_PARENTBIDIMODECHANGED = CM_BASE + 61;
constexpr Cardinal CM_MOUSEWHEEL = CM_BASE + 67;
constexpr Cardinal CM_HINTSHOWPAUSE = CM_BASE + 65;

// Notifications a control sends to itself before the plain message (key
// routing: the dialog keys are decided on CN_KEYDOWN before WM_KEYDOWN).
constexpr Cardinal CN_BASE = 0xBC00;
constexpr Cardinal CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr Cardinal CN_KEYUP = CN_BASE + WM_KEYUP;
constexpr Cardinal CN_CHAR = CN_BASE + WM_CHAR;

// --- Scroll codes, scroll-bar messages ------------------------------------------
constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;
constexpr int SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1,
              SB_PAGEUP = 2, SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3,
              SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6,
              SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8;
constexpr Cardinal SBM_SETPOS = 0x00E0;
constexpr Cardinal SBM_GETPOS = 0x00E1;
constexpr Cardinal SBM_SETRANGE = 0x00E2;
constexpr Cardinal SBM_GETRANGE = 0x00E3;
constexpr Cardinal SBM_ENABLE_ARROWS = 0x00E4;
constexpr Cardinal SBM_SETRANGEREDRAW = 0x00E6;
constexpr Cardinal SBM_SETSCROLLINFO = 0x00E9;
constexpr Cardinal SBM_GETSCROLLINFO = 0x00EA;

// --- Mouse key state -------------------------------------------------------------
constexpr int MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004,
              MK_CONTROL = 0x0008, MK_MBUTTON = 0x0010;

// --- Dialog codes (answers to WM_GETDLGCODE) --------------------------------------
constexpr int DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
              DLGC_WANTMESSAGE = 0x0004, DLGC_HASSETSEL = 0x0008, DLGC_DEFPUSHBUTTON = 0x0010,
              DLGC_UNDEFPUSHBUTTON = 0x0020, DLGC_RADIOBUTTON = 0x0040, DLGC_WANTCHARS = 0x0080,
              DLGC_STATIC = 0x0100, DLGC_BUTTON = 0x2000;

// --- Conversions between key states and shift states -----------------------------
// Alt is not part of a mouse key state; it comes from the keyboard state.
TShiftState KeysToShiftState(int Keys);
TShiftState KeyDataToShiftState(LPARAM KeyData);
int ShiftStateToKeys(TShiftState Shift);
