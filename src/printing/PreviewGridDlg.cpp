#include "printing/PreviewGridDlg.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/Label.h"
#include "platform/controls/Screen.h"
#include "platform/controls/SpinEdit.h"
#include "platform/core/SysUtils.h"
#include "printing/ModalHook.h"

std::function<void(TVuPreviewGridDlg*)> TVuPreviewGridDlg::ExecuteHook;

namespace {
// The window's design size at 96 pixels per inch.
constexpr int kDesignDpi = 96, kWidth = 184, kHeight = 128;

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
  SetBounds(0, 0, MulDiv(kWidth, dpi, kDesignDpi), MulDiv(kHeight, dpi, kDesignDpi));

  PromptLabel = new TLabel(this);
  PromptLabel->SetParent(this);
  PromptLabel->SetBounds(8, 6, 168, 26);
  PromptLabel->SetCaption(QStringLiteral("Select the number of pages to be \r\ndisplayed at the same time"));
  ColsSpin = MakeSpin(this, 8, 38);
  TimesLabel = new TLabel(this);
  TimesLabel->SetParent(this);
  TimesLabel->SetBounds(56, 41, 8, 13);
  TimesLabel->SetCaption(QStringLiteral("x"));
  RowsSpin = MakeSpin(this, 68, 38);
  OkBtn = MakeButton(this, "OK", 8, 68, mrOk);
  OkBtn->SetDefault(true);
  CancelBtn = MakeButton(this, "Cancel", 92, 68, mrCancel);
  CancelBtn->SetCancel(true);
  SetActiveControl(ColsSpin);
}

bool TVuPreviewGridDlg::Execute() {
  std::function<void()> hook;
  if (ExecuteHook) hook = [this] { ExecuteHook(this); };
  return ShowModalWithHook(this, hook) == mrOk;
}

int TVuPreviewGridDlg::Columns() const { return ColsSpin->Value(); }
int TVuPreviewGridDlg::Rows() const { return RowsSpin->Value(); }
