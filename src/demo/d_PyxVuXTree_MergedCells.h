#pragma once
// The page "Merging Cells" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVuXTree_MergedCells : public TDemoPage {
  VU_CLASS(TfrmPyxVuXTree_MergedCells)
 public:
  explicit TfrmPyxVuXTree_MergedCells(TComponent* AOwner);
};
