#pragma once
// The page "Inplace editors" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVuXTree_InplaceEdit : public TDemoPage {
  VU_CLASS(TfrmPyxVuXTree_InplaceEdit)
 public:
  explicit TfrmPyxVuXTree_InplaceEdit(TComponent* AOwner);
};
