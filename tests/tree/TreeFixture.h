#pragma once
// A tree with a few helpers to build outlines and read them back.

#include "tree/VuXTree.h"

#include <gtest/gtest.h>

class TreeTest : public ::testing::Test {
 protected:
  TreeTest() { Tree.HandleNeeded(); }  // the view serves its flags only with a window
  TVuXTree Tree{nullptr};
  TVuXTreeItems& Items() { return *Tree.Items(); }

  TVuXTreeItem* Add(TVuXTreeItem* Parent, const char* Text) {
    return Items().AddChild(Parent, QString::fromUtf8(Text));
  }
  // The flat list's texts joined with blanks.
  String Flat() const {
    QStringList out;
    for (int i = 0; i < Tree.Items()->Count(); ++i) out << Tree.Items()->Item(i)->Text();
    return out.join(u' ');
  }
  void ExpectConsistent() { EXPECT_EQ(Tree.CheckInvariants(), String()); }
};
