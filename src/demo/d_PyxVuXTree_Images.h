#pragma once
// The page "Using images" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVuXTree_Images : public TDemoPage {
  VU_CLASS(TfrmPyxVuXTree_Images)
 public:
  explicit TfrmPyxVuXTree_Images(TComponent* AOwner);
};
