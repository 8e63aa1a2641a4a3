#pragma once
// The small dialog of the print preview that asks how many pages to show at
// once: columns x rows, each from 1 to 4.

#include "platform/controls/Form.h"

#include <functional>

class TLabel;
class TSpinEdit;
class TButton;

class TVuPreviewGridDlg : public TForm {
 public:
  explicit TVuPreviewGridDlg(TComponent* AOwner);
  // Shows the dialog modally; true when the user confirmed. With ExecuteHook
  // set, the hook acts as the user inside the modal loop.
  bool Execute();
  int Columns() const;
  int Rows() const;

  TLabel* PromptLabel;
  TSpinEdit* ColsSpin;
  TLabel* TimesLabel;
  TSpinEdit* RowsSpin;
  TButton* OkBtn;
  TButton* CancelBtn;

  static std::function<void(TVuPreviewGridDlg* Dialog)> ExecuteHook;
};
