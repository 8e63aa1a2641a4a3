#pragma once
// The page "Filtering" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVuXTree_Filtering : public TDemoPage {
  VU_CLASS(TfrmPyxVuXTree_Filtering)
 public:
  explicit TfrmPyxVuXTree_Filtering(TComponent* AOwner);
};
