/*
 * Tests how cell styles resolve from the tree through items to cells, how style flags and change
 * notices react to setters, how copying a style copies its control, and how virtual styles and
 * cell controls depend on an own style. Each TEST_F works on the fixture's tree, and
 * TTestCheckControl counts its live instances so that ownership can be checked.
 */
#include "TreeFixture.h"

#include "cells/VuXCellControl.h"
#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"

namespace {

class TTestCheckControl : public TVuXCellControl {
 public:
  TVuXCellControl* CreateSame() const override { return new TTestCheckControl; }
  void Assign(TPersistent* Source) override {
    if (auto* s = dynamic_cast<TTestCheckControl*>(Source)) Checked = s->Checked;
    else TVuXCellControl::Assign(Source);
  }
  bool Checked = false;
  // Shared by every instance. The constructor raises it and the destructor lowers it, so it reads
  // the number of controls still alive.
  static inline int Alive = 0;
  TTestCheckControl() { ++Alive; }
  ~TTestCheckControl() override { --Alive; }
};

TEST_F(TreeTest, StylesCascadeFromTheTreeThroughItemsToCells) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeItem* b = Add(a, "B");
  EXPECT_EQ(a->CurrentStyle(), Tree.Style());
  Tree.Style()->SetTextColor(0x123456);
  // Turning on an own style gives a separate object that starts with the tree style's values, as
  // the copied text colour shows.
  a->SetUseOwnStyle(true);
  TVuXCellStyle* own = a->CurrentStyle();
  EXPECT_NE(own, Tree.Style());
  EXPECT_EQ(own->TextColor(), 0x123456);
  EXPECT_EQ(b->CurrentStyle(), own);  // descendants without own styles follow
  TVuXTreeCell* cell = b->Cells()->Cell(0);
  EXPECT_EQ(cell->CurrentStyle(), own);
  cell->SetUseOwnStyle(true);
  TVuXCellStyle* cellStyle = cell->CurrentStyle();
  EXPECT_NE(cellStyle, own);
  cellStyle->SetBold(true);
  cell->SetUseOwnStyle(false);
  EXPECT_EQ(cell->CurrentStyle(), own);
  cell->SetUseOwnStyle(true);
  EXPECT_EQ(cell->CurrentStyle(), cellStyle);  // the same object, values kept
  EXPECT_TRUE(cellStyle->Bold());
}

TEST_F(TreeTest, StyleFlagsFollowAlignmentAndFontStylesTheStateBits) {
  TVuXCellStyle style;
  // The flags start at a fixed value, change only with the alignment here, and return to that
  // value when left justification is set again.
  EXPECT_EQ(style.TextFlags(), 34852u);
  style.SetTextAlignment(taCenter);
  EXPECT_EQ(style.TextFlags(), 34853u);
  style.SetTextAlignment(taRightJustify);
  EXPECT_EQ(style.TextFlags(), 34854u);
  style.SetTextAlignment(taLeftJustify);
  EXPECT_EQ(style.TextFlags(), 34852u);
  style.SetBold(true);
  EXPECT_TRUE(style.FontStyles().Contains(fsBold));
  style.SetFontStyles({});
  EXPECT_TRUE(style.Bold());  // reads the state bit, not the font
  int changes = 0;
  // Counts change notices, so each setter below can be checked for whether it fires one.
  style.OnChange = [&](TObject*) { ++changes; };
  style.SetDrawStyle(vuhsPictureOnly);
  EXPECT_EQ(changes, 1);
  style.SetTextFlags(1);
  EXPECT_EQ(style.TextFlags(), 1u);
  EXPECT_EQ(changes, 1);  // text flags notify only for text cells
  style.SetTag(5);
  EXPECT_EQ(changes, 1);
}

TEST_F(TreeTest, CopiedStylesOwnSeparateControls) {
  {
    TVuXCellStyle a, b;
    auto* check = new TTestCheckControl;
    check->Checked = true;
    a.SetControl(check);
    b.Assign(&a);
    auto* copy = dynamic_cast<TTestCheckControl*>(b.Control());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, check);
    EXPECT_TRUE(copy->Checked);
    EXPECT_EQ(copy->Owner(), &b);
    a.SetControl(new TTestCheckControl);  // the old one is freed
    // Two are alive: b's copy and a's new control. The first control was freed when it was
    // replaced.
    EXPECT_EQ(TTestCheckControl::Alive, 2);
  }
  // Leaving the scope destroys both styles, and the controls they own go with them.
  EXPECT_EQ(TTestCheckControl::Alive, 0);
}

TEST_F(TreeTest, VirtualStylesAreFilledOnFirstUse) {
  TVuXTreeItem* a = Add(nullptr, "A");
  int asked = 0;
  Tree.OnVirtualStyleNeeded = [&](TObject*, TVuXTreeItem*, int Section, TVuXCellStyle* Style) {
    ++asked;
    // Section -1 asks for the item's style and any other section asks for a cell's, so the colour
    // shows which one was filled.
    Style->SetTextColor(Section == -1 ? 1 : 2);
  };
  Tree.SetVirtualityLevel(vlTextAndStyles);
  EXPECT_TRUE(a->UseOwnStyle());
  TVuXCellStyle* style = a->CurrentStyle();
  EXPECT_EQ(style->TextColor(), 1);
  EXPECT_EQ(a->CurrentStyle(), style);
  EXPECT_EQ(a->Cells()->Cell(0)->CurrentStyle(), style);  // the main column shares it
  // There is one request in all, because the style is filled once and then reused.
  EXPECT_EQ(asked, 1);
}

TEST_F(TreeTest, CreatingACellControlNeedsAnOwnStyle) {
  TVuXTreeItem* a = Add(nullptr, "A");
  TVuXTreeCell* cell = a->Cells()->Cell(0);
  // Without an own style the cell has no style to hold the control, so CreateControl throws
  // EStyleNotAssigned.
  try {
    cell->CreateControl([] { return new TTestCheckControl; });
    FAIL() << "no own style";
  } catch (const EStyleNotAssigned& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Style instance not initialized for TVuXTreeCell"));
  }
  cell->SetUseOwnStyle(true);
  TVuXCellControl* control = cell->CreateControl([] { return new TTestCheckControl; });
  EXPECT_EQ(cell->Style()->Control(), control);
}

}  // namespace
