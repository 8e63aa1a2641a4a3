#pragma once
// The page "Cell controls" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVuXTree_Controls : public TDemoPage {
  VU_CLASS(TfrmPyxVuXTree_Controls)
 public:
  explicit TfrmPyxVuXTree_Controls(TComponent* AOwner);
};
