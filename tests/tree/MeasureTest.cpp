// Measuring cells and sizing columns: the padding the main column adds for
// the tree structure, what other columns measure, and how sizing waits for
// the update lock.

#include "cells/VuXCellControl.h"
#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/TextMeasurer.h"
#include "tree/VuXTree.h"

#include <gtest/gtest.h>

namespace {

class MeasureTest : public ::testing::Test {
 protected:
  TVuXTree Tree{nullptr};
  TVuXTreeItem* Top = nullptr;
  TVuXTreeItem* Child = nullptr;
  TVuXTreeItem* Grandchild = nullptr;

  void SetUp() override {
    Top = Tree.Items()->Add(nullptr, QStringLiteral("top"));
    Child = Tree.Items()->AddChild(Top, QStringLiteral("child"));
    Grandchild = Tree.Items()->AddChild(Child, QStringLiteral("forty-ish"));
  }
  // The size DrawText gives a single line in the tree style's font.
  TSize TextSize(const String& Text, unsigned Lines = DT_SINGLELINE) {
    TTextMeasurer m;
    m.SetFont(Tree.Style()->FontName(), Tree.Style()->FontSize(), Tree.Style()->FontStyles());
    return m.Measure(Text, DT_NOPREFIX | DT_VCENTER | Lines, 0);
  }
  TPoint Measure(TVuXTreeItem* Item, int Column, int MaxWidth = 0) {
    TPoint size;
    Tree.MeasureCell(Item, Column, MaxWidth, size);
    return size;
  }
  void AddColumns(int Count) {
    for (int i = 0; i < Count; ++i) Tree.HeaderSections()->AddSection();
    Tree.SetShowColumns(true);
  }
};

TEST_F(MeasureTest, TheMainColumnAddsIndentationAndAGapBeforeTheText) {
  Tree.SetShowRoot(true);
  const TSize text = TextSize(QStringLiteral("forty-ish"));
  // Level 2: three indent columns, then 18 * 3 div 5 before the text.
  EXPECT_EQ(Measure(Grandchild, -1).X, 3 * 18 + 10 + text.cx);
  EXPECT_EQ(Measure(Grandchild, -1).Y, std::max(Tree.LineHeight(), text.cy + 1));
  // Without root lines or root buttons each level takes a fifth of an indent.
  Tree.SetShowLines(false);
  Tree.SetShowButtons(false);
  EXPECT_EQ(Measure(Grandchild, -1).X, 3 * (18 / 5) + 10 + text.cx);
  // A positive indent adjustment widens the main column.
  Grandchild->SetIndentAdjust(7);
  EXPECT_EQ(Measure(Grandchild, -1).X, 3 * (18 / 5) + 10 + text.cx + 7);
}

TEST_F(MeasureTest, CheckBoxesAndImagesTakeTheirRoom) {
  Tree.SetShowCheckBoxes(true);
  Top->SetShowCheckBox(true);
  TImageList images(nullptr);
  images.SetSize(16, 16);
  TBitmap picture(16, 16);
  for (int i = 0; i < 3; ++i) images.Add(&picture, nullptr);
  Tree.SetImages(&images);
  const int base = Measure(Top, -1).X;  // box only: the image index is -1
  int asked = -2;
  Tree.OnItemPicDraw = [&](TObject*, TVuXTreeItem*, int& ImageIndex) {
    asked = ImageIndex;
    ImageIndex = 2;
  };
  // The answer lies within the list: the image and the gap after the box count.
  EXPECT_EQ(Measure(Top, -1).X, base + 16 + 18 / 3);
  EXPECT_EQ(asked, -1);
  Tree.OnItemPicDraw = [](TObject*, TVuXTreeItem*, int& ImageIndex) { ImageIndex = 7; };
  EXPECT_EQ(Measure(Top, -1).X, base) << "an index outside the list takes no room";
  Tree.SetShowEmptyImages(true);
  EXPECT_EQ(Measure(Top, -1).X, base + 16 + 18 / 3) << "unless empty images are shown";
  Tree.SetImages(nullptr);
}

TEST_F(MeasureTest, OtherColumnsMeasureTheirContent) {
  AddColumns(3);
  Top->Cells()->Cell(1)->SetText(QStringLiteral("plain text"));
  const TSize text = TextSize(QStringLiteral("plain text"));
  TPoint content;
  EXPECT_TRUE(Tree.MeasureCellText(Top, 1, 0, content));
  EXPECT_EQ(content, TPoint(text.cx + 2, std::max(Tree.LineHeight(), text.cy + 2)));
  EXPECT_EQ(Measure(Top, 1).X, text.cx + 2 + 18 * 3 / 5) << "the gap before a text";

  // A password column measures its mask, whatever the text.
  Tree.SectionOfColumn(1)->SetPassword(true);
  EXPECT_EQ(Measure(Top, 1).X, TextSize(QStringLiteral("******")).cx + 2 + 10);

  // A cell whose style holds a control is as wide as its section.
  TVuXTreeCell* cell = Top->Cells()->Cell(2);
  cell->SetUseOwnStyle(true);
  cell->Style()->SetControl(new TVuXCellControl);
  Tree.SectionOfColumn(2)->SetWidth(77);
  EXPECT_EQ(Measure(Top, 2), TPoint(77, Tree.LineHeight()));
}

TEST_F(MeasureTest, ColumnsAreFoundByIndexAfterAMove) {
  AddColumns(3);
  Top->Cells()->Cell(1)->SetText(QStringLiteral("x"));
  Tree.SectionOfColumn(1)->SetPassword(true);
  // The password section moves to position 2; cell 1 still belongs to it.
  Tree.HeaderSections()->MoveSection(Tree.SectionOfColumn(1), 2);
  ASSERT_EQ(Tree.SectionOfColumn(1)->Position(), 2);
  TPoint content;
  Tree.MeasureCellText(Top, 1, 0, content);
  EXPECT_EQ(content.X, TextSize(QStringLiteral("******")).cx + 2);
}

TEST_F(MeasureTest, AWrappedTextWithoutLimitKeepsItsLineWhole) {
  Top->SetText(QStringLiteral("several short words"));
  Top->SetMultiline(true);
  Top->SetWordWrap(true);
  TPoint unlimited;
  Tree.MeasureCellText(Top, -1, 0, unlimited);
  const TSize oneLine = TextSize(Top->Text(), 0);
  EXPECT_EQ(unlimited.X, oneLine.cx);
  EXPECT_EQ(unlimited.Y, std::max(Tree.LineHeight(), oneLine.cy + 1)) << "one line";
  EXPECT_EQ(oneLine.cy, TextSize(QStringLiteral("x"), 0).cy);
  TPoint narrow;
  Tree.MeasureCellText(Top, -1, 40, narrow);
  EXPECT_GT(narrow.Y, unlimited.Y) << "a width limit breaks it";
}

TEST_F(MeasureTest, ColumnWidthIsTheWidestCellAndNothingForAMissingColumn) {
  Tree.SetShowRoot(true);
  // Collapsed: only displayable rows count, unless all are asked for.
  const int shown = std::max(Measure(Top, -1).X, Measure(Child, -1).X);
  Top->Expand(false);
  const int all = std::max(shown, Measure(Grandchild, -1).X);
  EXPECT_EQ(Tree.MeasureColumnWidth(-1, true), shown);
  EXPECT_EQ(Tree.MeasureColumnWidth(-1, false), all);
  EXPECT_EQ(Tree.MeasureColumnWidth(0, false), 0) << "no sections";
  EXPECT_EQ(Tree.MeasureColumnWidth(-2, false), 0);
}

TEST_F(MeasureTest, AutoSizeWaitsForTheOutermostUnlock) {
  AddColumns(2);
  Top->Cells()->Cell(1)->SetText(QStringLiteral("a rather long cell text"));
  TVuHeaderSection* section = Tree.SectionOfColumn(1);
  section->SetWidth(10);
  Tree.SetAutoResizeColumns(false);
  {
    TVuXTreeLock lock(&Tree);
    Tree.AutoSizeColumnEx(1, false);
    EXPECT_EQ(section->Width(), 10) << "nothing happens under the lock";
    EXPECT_TRUE(Tree.ColumnSizeUpdate());
  }
  // The forced request runs once at the unlock, even without automatic sizing.
  const int fitted = section->Width();
  EXPECT_EQ(fitted, std::max(Tree.MeasureColumnWidth(1, false),
                             Tree.Header()->MeasureSectionWidth(section)));
  EXPECT_GT(fitted, 10);
  EXPECT_FALSE(Tree.ColumnSizeUpdate());

  // Unforced sizing skips a section without its auto-size flag.
  section->SetWidth(10);
  Tree.AutoSizeColumn(1);
  EXPECT_EQ(section->Width(), 10);
  section->SetAutoSize(true);
  Tree.AutoSizeColumn(1);
  EXPECT_EQ(section->Width(), fitted);
}

TEST_F(MeasureTest, TheHeaderAsksForSizingAsItsSettingsSay) {
  AddColumns(1);
  TVuHeaderSection* section = Tree.SectionOfColumn(0);
  section->SetWidth(5);
  std::vector<int> asked;
  Tree.OnHeaderSectionAutoSize = [&](TObject*, int Index) { asked.push_back(Index); };
  Tree.SetAutoResizeColumns(false);
  Tree.Header()->Model()->DoSectionAutoSize(section);
  EXPECT_EQ(asked, std::vector<int>{0}) << "without automatic sizing the application decides";
  EXPECT_EQ(section->Width(), 5);
  Tree.SetAutoResizeColumns(true);
  Tree.Header()->Model()->DoSectionAutoSize(section);
  EXPECT_GT(section->Width(), 5) << "with it, the section is fitted";
}

}  // namespace
