/*
 * Shows a small modal dialog that asks how many pages to show side by side and stacked, each
 * chosen from 1 to 4 with a spin edit that starts at 1. The constructor builds every control at
 * fixed design positions. It scales the window from its 96-dpi design size and widens it when the
 * prompt renders wider than the design font allows. Execute runs the dialog through
 * ShowModalWithHook, and Columns and Rows then read the spin edits.
 */
#include "printing/PreviewGridDlg.h"

#include "platform/controls/Buttons.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextDraw.h"
#include "platform/controls/Label.h"
#include "platform/controls/Screen.h"
#include "platform/controls/SpinEdit.h"
#include "platform/core/SysUtils.h"
#include "printing/ModalHook.h"

// Shared by every instance; a default std::function is empty, so unless a hook is set the user
// answers the dialog.
std::function<void(TVuPreviewGridDlg*)> TVuPreviewGridDlg::ExecuteHook;

namespace {
// The window's design size at 96 pixels per inch.
constexpr int kDesignDpi = 96, kWidth = 184, kHeight = 128;

// The width of a text whose lines are broken only where it breaks them.
int TextBlockWidth(TFont* Font, const String& Text) {
  // The 1x1 bitmap only lends its canvas and font for measuring; with DT_CALCRECT, DrawText grows
  // r to fit the text and draws nothing.
  TBitmap scratch(1, 1);
  scratch.Canvas()->Font()->Assign(Font);
  TRect r(0, 0, 0, 0);
  DrawText(scratch.Canvas(), Text, -1, r, DT_LEFT | DT_CALCRECT | DT_NOPREFIX);
  return r.Width();
}

TSpinEdit* MakeSpin(TVuPreviewGridDlg* Owner, int Left, int Top) {
  auto* s = new TSpinEdit(Owner);
  s->SetParent(Owner);
  s->SetBounds(Left, Top, 41, 22);
  s->SetMinValue(1);
  s->SetMaxValue(4);
  s->SetValue(1);
  return s;
}

TButton* MakeButton(TVuPreviewGridDlg* Owner, const char* Caption, int Left, int Top,
                    TModalResult Result) {
  auto* b = new TButton(Owner);
  b->SetParent(Owner);
  b->SetCaption(QString::fromLatin1(Caption));
  b->SetBounds(Left, Top, 75, 25);
  b->SetModalResult(Result);
  return b;
}
}  // namespace

TVuPreviewGridDlg::TVuPreviewGridDlg(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Multiple pages"));
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  const int dpi = Screen->PixelsPerInch();
  // Example at 144 dpi: 184*144/96 = 276 by 128*144/96 = 192.
  SetBounds(0, 0, MulDiv(kWidth, dpi, kDesignDpi), MulDiv(kHeight, dpi, kDesignDpi));
  Font()->SetName(QStringLiteral("MS Sans Serif"));
  Font()->SetHeight(-11);

  PromptLabel = new TLabel(this);
  PromptLabel->SetParent(this);
  PromptLabel->SetTransparent(true);
  PromptLabel->SetWordWrap(true);
  const String prompt = QStringLiteral("Select the number of pages to be \r\ndisplayed at the same time");
  // A substitute for the design font may be wider: the window grows to keep
  // the two lines as they are written.
  const int textWidth = TextBlockWidth(Font(), prompt);
  // The 16 is the 8-pixel label inset on each side; e.g. text 160 wide in a 170 client area needs
  // 176, so the window grows by 6.
  if (textWidth + 16 > ClientWidth()) SetWidth(Width() + textWidth + 16 - ClientWidth());
  // Two pixels of slack stop the word-wrapping label from breaking a measured line again; 28 rows
  // hold two lines of the 11-pixel font.
  PromptLabel->SetBounds(8, 4, textWidth + 2, 28);
  PromptLabel->SetCaption(prompt);
  ColsSpin = MakeSpin(this, 8, 38);
  TimesLabel = new TLabel(this);
  TimesLabel->SetParent(this);
  TimesLabel->SetTransparent(true);
  TimesLabel->SetBounds(56, 41, 8, 13);
  TimesLabel->SetCaption(QStringLiteral("x"));
  RowsSpin = MakeSpin(this, 68, 38);
  OkBtn = MakeButton(this, "OK", 8, 68, mrOk);
  // Enter presses OK, and Escape presses Cancel below; each button's modal result ends the modal
  // loop.
  OkBtn->SetDefault(true);
  CancelBtn = MakeButton(this, "Cancel", 92, 68, mrCancel);
  CancelBtn->SetCancel(true);
}

bool TVuPreviewGridDlg::Execute() {
  std::function<void()> hook;
  // The wrapper passes this dialog to the hook; with no hook the function stays empty.
  if (ExecuteHook) hook = [this] { ExecuteHook(this); };
  return ShowModalWithHook(this, hook) == mrOk;
}

// Reads the spin's current value, whether the dialog ended with OK or Cancel.
int TVuPreviewGridDlg::Columns() const { return ColsSpin->Value(); }
int TVuPreviewGridDlg::Rows() const { return RowsSpin->Value(); }
