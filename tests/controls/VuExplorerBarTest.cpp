// The explorer bar: groups stacked in order, folding to their caption band.

#include "PackTestSupport.h"

#include "controls/VuExplorerBar.h"

namespace {

TEST(ExplorerBar, GroupsStackInOrderAndFoldToTheirCaption) {
  TVuExplorerBar Bar(nullptr);
  Bar.SetBounds(0, 0, 221, 400);
  Bar.HandleNeeded();
  TVuExplorerBarGroup A(nullptr), B(nullptr), Hidden(nullptr);
  for (TVuExplorerBarGroup* G : {&A, &B, &Hidden}) G->SetParent(&Bar);
  // Groups stack with 8-pixel gaps. A spans 8..98, B starts at 98 + 8 = 106 and ends at 226, and
  // the hidden group takes no space. Each group runs from 8 to 221 − 8 = 213.
  A.SetExpandedHeight(90);
  B.SetExpandedHeight(120);
  Hidden.SetVisible(false);
  EXPECT_EQ(A.BoundsRect(), Rect(8, 8, 213, 98));
  EXPECT_EQ(B.BoundsRect(), Rect(8, 106, 213, 226));
  TProbe* Content = new TProbe(&A);
  Content->SetParent(&A);
  Content->SetAlign(alClient);
  EXPECT_EQ(Content->Top(), TVuExplorerBarGroup::CaptionHeight) << "content sits under the caption band";
  A.HandleNeeded();
  // y 10 falls in the caption band, so the click folds A. A second click there unfolds it.
  Click(&A, {20, 10});
  EXPECT_TRUE(A.Minimized());
  EXPECT_FALSE(Content->Visible());
  EXPECT_EQ(A.Height(), TVuExplorerBarGroup::CaptionHeight);
  EXPECT_EQ(B.Top(), 8 + TVuExplorerBarGroup::CaptionHeight + 8) << "the next group moves up";
  Click(&A, {20, 10});
  EXPECT_FALSE(A.Minimized());
  EXPECT_TRUE(Content->Visible());
  // y 50 is below the caption band, inside the content, so the group stays open.
  Click(&A, {20, 50});
  EXPECT_FALSE(A.Minimized()) << "a click on the content does not fold";
}

}  // namespace
