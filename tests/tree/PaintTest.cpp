// What the view paints, read as colours at named points of the layout: the
// selection fill, grid lines, stripes, the sorted column, check boxes from
// custom glyphs, button pictures, and joined areas kept by partial repaints.

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Themes.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeLayout.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLine = 20;

class PaintTest : public ::testing::Test {
 protected:
  TVuXTree Tree{nullptr};

  void SetUp() override {
    // Pictures drawn by the pack itself, not by the style's theme.
    ThemeServices()->SetThemesEnabled(false);
    Tree.SetBorderStyle(bsNone);
    Tree.SetAutoLineHeight(false);
    Tree.SetLineHeight(kLine);
    Tree.SetHideHorzScrollBar(true);
    Tree.SetHideVertScrollBar(true);
    Tree.HandleNeeded();
    Tree.SetBounds(0, 0, 400, 200);
    TVuXTreeLock lock(&Tree);
    for (int i = 0; i < 8; ++i) Tree.Items()->Add(nullptr, QStringLiteral("row %1").arg(i));
  }
  void TearDown() override { ThemeServices()->SetThemesEnabled(true); }

  TVuXTreeLayout& Layout() { return Tree.View()->Layout(); }
  // Paints the view now and reads a colour of it.
  TColor At(int X, int Y) {
    Tree.View()->Update();
    return Tree.View()->Canvas()->Pixels(X, Y);
  }
  TColor At(TPoint P) { return At(P.X, P.Y); }
  static TColor Rgb(TColor C) { return ColorToRGB(C); }
  // A point of row I well right of its text.
  TPoint Blank(int I) {
    const TRect r = Layout().RowRect(I);
    return TPoint(r.Right - 20, (r.Top + r.Bottom) / 2);
  }
  void AddColumns(std::initializer_list<int> Widths) {
    for (int w : Widths) Tree.HeaderSections()->AddSection()->SetWidth(w);
    Tree.SetShowColumns(true);
    Tree.SetAutoResizeColumns(false);
  }
};

TEST_F(PaintTest, SelectedRowsAreFilledInTheSelectionColours) {
  Tree.Items()->Item(2)->SetSelected(true);
  EXPECT_EQ(At(Blank(2)), Rgb(Tree.HideSelectColor())) << "the view has no focus";
  EXPECT_EQ(At(Blank(3)), Rgb(Tree.BackGroundColor()));
  Tree.SetHideSelection(true);
  EXPECT_EQ(At(Blank(2)), Rgb(Tree.BackGroundColor())) << "hidden while unfocused";
  Tree.SetHideSelection(false);
  Tree.View()->SetHasFocusFlag(true);
  Tree.View()->Invalidate();
  EXPECT_EQ(At(Blank(2)), Rgb(Tree.FocusedSelectColor()));
}

TEST_F(PaintTest, GridLinesAndStripes) {
  AddColumns({120, 100});
  Tree.SetHorizontalLines(true);
  Tree.SetVerticalLines(true);
  Tree.SetHorzDivLinesColor(clRed);
  Tree.SetVertDivLinesColor(clBlue);
  Tree.SetStripedItems(true);
  Tree.SetStripedOddColor(clYellow);
  Tree.SetStripedEvenColor(clAqua);
  const TRect cell = Layout().CellRect(1, 1);
  // A horizontal line along the cell's bottom, a vertical one at its right.
  EXPECT_EQ(At(cell.Left + 30, cell.Bottom - 1), Rgb(clRed));
  EXPECT_EQ(At(cell.Right - 1, cell.Top + 5), Rgb(clBlue));
  // Row 1 (odd) and row 2 (even), inside the second column away from text.
  EXPECT_EQ(At(cell.Right - 10, cell.Top + 3), Rgb(clYellow));
  const TRect next = Layout().CellRect(2, 1);
  EXPECT_EQ(At(next.Right - 10, next.Top + 3), Rgb(clAqua));
}

TEST_F(PaintTest, TheSortedColumnKeepsItsColourOnUnselectedCells) {
  AddColumns({120, 100});
  Tree.SetSortMode(smClick);
  Tree.SetSortColumnColor(clLime);
  Tree.SectionOfColumn(1)->SetSortMode(hsmAscend);
  const TRect cell = Layout().CellRect(3, 1);
  EXPECT_EQ(At(cell.Right - 10, cell.Top + 3), Rgb(clLime));
  const TRect other = Layout().CellRect(3, 0);
  EXPECT_EQ(At(other.Right - 10, other.Top + 3), Rgb(Tree.BackGroundColor()));
}

TEST_F(PaintTest, CheckBoxesShowTheirGlyphFrames) {
  // Six frames: unchecked, unchecked disabled, checked, checked disabled,
  // grayed, grayed disabled; each a solid colour.
  const TColor frames[] = {clRed, clMaroon, clGreen, clOlive, clBlue, clNavy};
  TBitmap glyph(6 * 12, 12);
  for (int f = 0; f < 6; ++f) {
    glyph.Canvas()->Brush()->SetColor(frames[f]);
    glyph.Canvas()->FillRect(TRect(f * 12, 0, f * 12 + 12, 12));
  }
  glyph.Canvas()->SetPixels(0, 11, clWhite);  // the transparent colour
  Tree.SetShowCheckBoxes(true);
  Tree.SetCustomCheckboxes(true);
  Tree.SetCheckBoxGlyph(&glyph);
  TVuXTreeItem* a = Tree.Items()->Item(0);
  TVuXTreeItem* b = Tree.Items()->Item(1);
  TVuXTreeItem* c = Tree.Items()->Item(2);
  for (TVuXTreeItem* item : {a, b, c}) {
    item->SetShowCheckBox(true);
    item->SetCheckBoxEnabled(true);
  }
  b->SetChecked(true);
  c->SetCheckBoxType(ect3SCheckBox);
  c->SetCheckBoxState(cbGrayed);
  c->SetCheckBoxEnabled(false);
  auto centre = [&](TVuXTreeItem* Item) {
    const TLayoutCell* none = nullptr;
    (void)none;
    const TMainCellParts p = Layout().MainCellParts(Item, Layout().WholeRowCellRect(Layout().IndexOf(Item)));
    EXPECT_TRUE(p.HasCheckBox);
    return TPoint(p.CheckBox.Left + 6, (p.CheckBox.Top + p.CheckBox.Bottom) / 2);
  };
  EXPECT_EQ(At(centre(a)), Rgb(clRed));
  EXPECT_EQ(At(centre(b)), Rgb(clGreen));
  EXPECT_EQ(At(centre(c)), Rgb(clNavy));
}

TEST_F(PaintTest, ButtonsAndLeavesShowTheirPictures) {
  TVuXTreeItem* parent = Tree.Items()->Item(0);
  Tree.Items()->AddChild(parent, QStringLiteral("child"));
  auto picture = [](TColor C) {
    auto* b = new TBitmap(9, 9);
    b->Canvas()->Brush()->SetColor(C);
    b->Canvas()->FillRect(TRect(0, 0, 9, 9));
    return std::unique_ptr<TBitmap>(b);
  };
  auto plus = picture(clRed), minus = picture(clGreen), leaf = picture(clBlue);
  Tree.SetPlusPicture(plus.get());
  Tree.SetMinusPicture(minus.get());
  Tree.SetLeafPicture(leaf.get());
  Tree.SetCustomPlusMinus(true);
  Tree.SetShowLeafButton(true);
  auto buttonCentre = [&](TVuXTreeItem* Item) {
    const TMainCellParts p = Layout().MainCellParts(Item, Layout().WholeRowCellRect(Layout().IndexOf(Item)));
    EXPECT_TRUE(p.HasButton) << Item->Text().toStdString();
    return TPoint((p.Button.Left + p.Button.Right) / 2, (p.Button.Top + p.Button.Bottom) / 2);
  };
  EXPECT_EQ(At(buttonCentre(parent)), Rgb(clRed)) << "a collapsed node";
  EXPECT_EQ(At(buttonCentre(Tree.Items()->Item(2))), Rgb(clBlue)) << "a leaf shows the leaf picture";
  parent->Expand(false);
  EXPECT_EQ(At(buttonCentre(parent)), Rgb(clGreen));

  // The built-in pictures: a dark sign through the centre of a light box.
  Tree.SetCustomPlusMinus(false);
  Tree.SetShowLeafButton(false);
  // The 9 x 9 picture sits in a 10 x 10 box centred in the button's column:
  // its sign's centre is 4 pixels into it.
  const TMainCellParts p = Layout().MainCellParts(parent, Layout().WholeRowCellRect(0));
  const int rowHeight = p.Button.Height() + 1;
  const TPoint sign(p.Button.Left + Tree.ItemIndent() / 2 - 5 + 4, p.Button.Top + rowHeight / 2 - 5 + 4);
  EXPECT_EQ(At(sign), Rgb(clWindowText));
  EXPECT_EQ(At(sign.X, sign.Y - 2), Rgb(clWindow)) << "above the minus sign";
}

TEST_F(PaintTest, ARepaintOfALaterRowKeepsAJoinedArea) {
  AddColumns({120, 100});
  Tree.SetFixedColNum(0);
  TVuXTreeCell* master = Tree.Items()->Item(1)->Cells()->Cell(1);
  master->SetUseOwnStyle(true);
  master->Style()->SetParentColors(false);
  master->Style()->SetCellBackGroundColor(clYellow);
  master->Join(3, 1);
  ASSERT_EQ(master->JointCellRole(), jcrMaster);
  const TRect area = Layout().CellRect(1, 1);
  ASSERT_EQ(area.Height(), 3 * kLine);
  EXPECT_EQ(At(area.Right - 10, area.Top + 5), Rgb(clYellow));
  const TPoint lower(area.Right - 10, Layout().RowRect(3).Top + 5);
  EXPECT_EQ(At(lower), Rgb(clYellow));
  // Only the third row of the area is painted again.
  TRect row = Layout().RowRect(3);
  Tree.View()->InvalidateRect(&row, false);
  EXPECT_EQ(At(lower), Rgb(clYellow));
  // With the master scrolled away above, the rest of the area still shows.
  for (int i = 0; i < 20; ++i) Tree.Items()->Add(nullptr, QStringLiteral("more"));
  Tree.SetTopIndex(2);
  ASSERT_EQ(Tree.TopIndex(), 2);
  EXPECT_EQ(At(area.Right - 10, Layout().RowRect(0).Top + 5), Rgb(clYellow));
}

}  // namespace
