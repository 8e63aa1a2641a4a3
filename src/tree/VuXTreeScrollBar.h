#pragma once
// The tree's two custom scroll bars: the pack's scroll bar with a link back
// to the tree, which forgets the bar when it goes.

#include "controls/VuScrollBar.h"

class TCustomVuXTree;

class TVuXTreeScrollBar : public TVuScrollBar {
 public:
  TVuXTreeScrollBar(TCustomVuXTree* ATree, TScrollBarKind AKind);
  ~TVuXTreeScrollBar() override;
  TCustomVuXTree* Tree() const { return FTree; }
  void ForgetTree() { FTree = nullptr; }

 private:
  TCustomVuXTree* FTree;
};
