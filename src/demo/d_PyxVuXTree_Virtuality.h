#pragma once
// The page "Virtuality level" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVuXTree_Virtuality : public TDemoPage {
  VU_CLASS(TfrmPyxVuXTree_Virtuality)
 public:
  explicit TfrmPyxVuXTree_Virtuality(TComponent* AOwner);
};
