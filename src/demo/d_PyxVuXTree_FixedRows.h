#pragma once
// The page "Using fixed rows" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVUXTree_FixedRows : public TDemoPage {
  VU_CLASS(TfrmPyxVUXTree_FixedRows)
 public:
  explicit TfrmPyxVUXTree_FixedRows(TComponent* AOwner);
};
