#pragma once
// The page "Cell Styles" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVuXTree_Styles : public TDemoPage {
  VU_CLASS(TfrmPyxVuXTree_Styles)
 public:
  explicit TfrmPyxVuXTree_Styles(TComponent* AOwner);
};
