#pragma once
// The page "Calculations" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVuXTree_Calc : public TDemoPage {
  VU_CLASS(TfrmPyxVuXTree_Calc)
 public:
  explicit TfrmPyxVuXTree_Calc(TComponent* AOwner);
};
