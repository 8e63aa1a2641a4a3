#pragma once
// The page "Quick Find" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVuXTree_QuickFind : public TDemoPage {
  VU_CLASS(TfrmPyxVuXTree_QuickFind)
 public:
  explicit TfrmPyxVuXTree_QuickFind(TComponent* AOwner);
};
