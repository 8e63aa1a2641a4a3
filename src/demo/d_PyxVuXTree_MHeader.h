#pragma once
// The page "Multiline Header" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVuXTree_MHeader : public TDemoPage {
  VU_CLASS(TfrmPyxVuXTree_MHeader)
 public:
  explicit TfrmPyxVuXTree_MHeader(TComponent* AOwner);
};
