#pragma once
// The page "Sorting" of the demonstration program.

#include "DemoPage.h"

class TfrmPyxVuXTRee_Sorting : public TDemoPage {
  VU_CLASS(TfrmPyxVuXTRee_Sorting)
 public:
  explicit TfrmPyxVuXTRee_Sorting(TComponent* AOwner);
};
