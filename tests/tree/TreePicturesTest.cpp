// The tree's pictures are copies it owns; their changes, and the tree's
// font, reach the line height, the style and the view's flags.

#include "cells/VuXCellStyle.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "tree/VuXTree.h"

#include <gtest/gtest.h>

namespace {

TEST(TreePictures, PicturesAreCopiesMadeOnFirstRead) {
  TVuXTree tree(nullptr);
  EXPECT_TRUE(tree.PlusPicture()->Empty());
  TBitmap source;
  source.SetSize(9, 7);
  tree.SetPlusPicture(&source);
  source.SetSize(3, 3);
  EXPECT_NE(tree.PlusPicture(), &source);
  EXPECT_EQ(tree.PlusPicture()->Width(), 9);
  tree.SetPlusPicture(nullptr);
  EXPECT_TRUE(tree.PlusPicture()->Empty());
}

// A changed button picture counts only while the buttons are drawn from the
// pictures; then the rows are recounted and the extent measured again.
TEST(TreePictures, ButtonPictureChangesCountOnlyWithCustomButtons) {
  TVuXTree tree(nullptr);
  TBitmap picture;
  picture.SetSize(11, 11);
  TVuXTreeLock lock(&tree);
  TVuXTreeView* view = tree.View();
  view->Served(vrVisUpdated | vrRangeUpdate);
  tree.SetMinusPicture(&picture);
  EXPECT_FALSE(view->Requested(vrVisUpdated | vrRangeUpdate));
  tree.SetCustomPlusMinus(true);
  view->Served(vrVisUpdated | vrRangeUpdate);
  picture.SetSize(12, 12);
  tree.SetMinusPicture(&picture);
  EXPECT_TRUE(view->Requested(vrVisUpdated));
  EXPECT_TRUE(view->Requested(vrRangeUpdate));
}

// Custom check boxes size the rows by their glyph; taking the glyph away
// switches them off again.
TEST(TreePictures, CheckBoxGlyphSizesTheRowsUntilTakenAway) {
  TVuXTree tree(nullptr);
  tree.SetShowCheckBoxes(true);
  const int plain = tree.DefaultLineHeight();
  TBitmap strip;
  strip.SetSize(6 * 40, 40);
  tree.SetCustomCheckboxes(true);
  tree.SetCheckBoxGlyph(&strip);
  EXPECT_EQ(tree.LineHeight(), std::max(plain, 40));
  tree.SetCheckBoxGlyph(nullptr);
  EXPECT_FALSE(tree.CustomCheckboxes());
  EXPECT_EQ(tree.DefaultLineHeight(), plain);
}

TEST(TreePictures, PictureBackgroundsNeedAPicture) {
  TVuXTree tree(nullptr);
  tree.SetBackgroundType(bgtTileBitmap);
  EXPECT_EQ(tree.BackgroundType(), bgtColorFill);
  tree.SetBackgroundType(bgtVertGradient);
  EXPECT_EQ(tree.BackgroundType(), bgtVertGradient);
  TBitmap picture;
  picture.SetSize(5, 5);
  tree.SetBackground(&picture);
  tree.SetBackgroundType(bgtStretchBitmap);
  EXPECT_EQ(tree.BackgroundType(), bgtStretchBitmap);
  tree.SetBackground(nullptr);  // emptied: back to the colour
  EXPECT_EQ(tree.BackgroundType(), bgtColorFill);
}

TEST(TreePictures, TheFontGoesIntoTheStyleAndTheLineHeight) {
  TVuXTree tree(nullptr);
  const int before = tree.LineHeight();
  tree.Font()->SetName(QStringLiteral("DejaVu Serif"));
  tree.Font()->SetSize(24);
  tree.Font()->SetColor(clMaroon);
  EXPECT_EQ(tree.Style()->FontSize(), 24);
  EXPECT_EQ(tree.Style()->FontName(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(tree.Style()->TextColor(), clMaroon);
  EXPECT_EQ(tree.TextColor(), clMaroon);
  EXPECT_GT(tree.LineHeight(), before);
  EXPECT_FALSE(tree.ParentFont());
}

}  // namespace
