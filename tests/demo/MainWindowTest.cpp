// The main window: the introduction at start, navigation by links, the
// status bar, the print actions' state, the visual styles and a style file
// that cannot be read.

#include "demo/d_PyxVuXTree.h"
#include "demo/d_PyxVuXTree_Dm.h"

#include "controls/VuHTMLView.h"
#include "html/HTMLRender.h"
#include "pages/VuFormContainer.h"
#include "pages/VuFormDisplay.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlTestSupport.h"
#include "platform/controls/Panels.h"
#include "platform/controls/StatusBar.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItems.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MainWindow : public ::testing::Test {
 protected:
  // The style folder is set before the window is built. Every message box is recorded in Messages
  // and answered with 1, so no dialog waits for input.
  MainWindow() {
    TfrmPyxVuXTree::SetStyleFolder(QStringLiteral(VU_DEMO_STYLES));
    Application->OnMessageBox = [this](const String& Text, const String&, int) {
      Messages.push_back(Text);
      return 1;
    };
    XTreeDm = new TXTreeDm(nullptr);
    Window = new TfrmPyxVuXTree(nullptr);
    Window->AfterConstruction();
    Window->Show();
  }
  ~MainWindow() override {
    // Pages belong to the application; the ones made here go with the test.
    TVuFormList* List = Window->FormContainer()->FormList();
    for (int i = 0; i < List->Count(); ++i)
      if (TCustomForm* F = List->Items(i)->Form(); F && F->Owner() == Application) delete F;
    delete Window;
    delete XTreeDm;
    Application->OnMessageBox = nullptr;
    TfrmPyxVuXTree::SetStyleFolder(String());
  }
  // Update runs the action's update logic first, so Enabled reflects the current page.
  bool Enabled(const char* Name) {
    TAction* A = Window->Action(QString::fromLatin1(Name));
    A->Update();
    return A->Enabled();
  }
  // Clicks the link of a view whose reference is HRef, where it is drawn.
  void ClickLink(TVuHTMLView* View, const String& HRef) {
    View->Update();
    TPyxHTMLData* D = View->Render()->Data();
    for (const THTMLLine& L : D->Lines()) {
      const auto& Break = *D->Items()[size_t(L.First)];
      int X = View->TextRect().Left + Break.FIndent;
      // The loop starts after the break item and stops before Last.
      for (int i = L.First + 1; i < L.Last; ++i) {
        const TPyxHTMLItem& Item = *D->Items()[size_t(i)];
        if (Item.IsLink() && Item.FLinkRef == HRef) {
          Click(View, {X + Item.FWidth / 2, L.Top - View->ViewPos().Y + L.Height / 2});
          return;
        }
        X += Item.FWidth;
      }
    }
    ADD_FAILURE() << "no link " << HRef.toStdString();
  }
  std::vector<String> Messages;
  TfrmPyxVuXTree* Window;
};

TEST_F(MainWindow, StartsOnTheIntroductionWithPrintingDisabled) {
  EXPECT_EQ(Window->Caption(), QStringLiteral("Pyx Vuset VuXTree demo"));
  EXPECT_EQ(Window->ClientWidth(), 942);
  // Index 12 is the introduction page, and indexes 0..11 are the technique pages.
  EXPECT_EQ(Window->FormDisplay()->ActiveFormIndex(), 12);
  EXPECT_EQ(Window->CurrentXTree(), nullptr);
  EXPECT_FALSE(Enabled("actPrint"));
  EXPECT_FALSE(Enabled("actPrintPreview"));
  // Google Test builds the streamed message only on failure, so front() is read only when Messages
  // is not empty.
  EXPECT_TRUE(Messages.empty()) << Messages.front().toStdString();
  EXPECT_FALSE(Window->Action(QStringLiteral("actExportToXML"))->Visible());
  EXPECT_FALSE(Window->Action(QStringLiteral("actPageSetup"))->Visible());
}

TEST_F(MainWindow, ALinkShowsItsPageAndTheStatusBarItsCaption) {
  ClickLink(Window->TechniqueLinks(), QStringLiteral("frmPyxVUXTree_Sorting"));
  EXPECT_EQ(Window->FormDisplay()->ActiveFormIndex(), 6);
  EXPECT_EQ(Window->StatusBar()->SimpleText(), QStringLiteral("Pyx Vuset 7 VuXTree Demo: Sorting"));
  ASSERT_NE(Window->CurrentXTree(), nullptr);
  // The page's tree holds the same 29 items that PopulateTree makes.
  EXPECT_EQ(Window->CurrentXTree()->Items()->Count(), 29);
  EXPECT_TRUE(Enabled("actPrint"));
  ClickLink(Window->GeneralLinks(), QStringLiteral("IntroText"));
  EXPECT_EQ(Window->FormDisplay()->ActiveFormIndex(), 12);
  EXPECT_FALSE(Enabled("actPrint"));
}

TEST_F(MainWindow, EveryPageShowsWithItsCaptionAndTree) {
  const char* Captions[] = {
      "Pyx Vuset 7 VuXTree Demo: Virtuality level", "Pyx Vuset 7 VuXTree Demo: Merging Cells",
      "Pyx Vuset 7 VuXTree Demo: Using fixed rows",  "Pyx Vuset 7 VuXTree Demo: Multiline Header",
      "Pyx Vuset5 VuXTree Demo: Quick Find",         "Pyx Vuset 7 VuXTree Demo: Calculations",
      "Pyx Vuset 7 VuXTree Demo: Sorting",           "Pyx Vuset 7 VuXTree Demo: Using images",
      "Pyx Vuset 7 VuXTree Demo: Cell controls",     "Pyx Vuset 7 VuXTree Demo: Inplace editors",
      "Pyx Vuset 7 VuXTree Demo: Filtering",         "Pyx Vuset 7 VuXTree Demo: Cell Styles"};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(Captions[i]);
    // Each of the 12 technique pages is shown directly by its index. Its caption must appear in
    // the status bar as well.
    Window->FormDisplay()->SetActiveFormIndex(i);
    EXPECT_EQ(Window->CurrentFormCaption(), QString::fromLatin1(Captions[i]));
    EXPECT_EQ(Window->StatusBar()->SimpleText(), QString::fromLatin1(Captions[i]));
    EXPECT_NE(Window->CurrentXTree(), nullptr);
  }
}

TEST_F(MainWindow, VisualStylesGiveTheDisplayAndTheExplorerTheirLook) {
  TVuFormDisplay* D = Window->FormDisplay();
  // Each style action reads its style file from the style folder and restyles the display.
  Window->Action(QStringLiteral("actStyleBG"))->Execute();
  EXPECT_EQ(D->GradientStartColor(), TColor(0xD8C8B1));
  Window->Action(QStringLiteral("actStyleFG"))->Execute();
  EXPECT_EQ(D->GradientStartColor(), TColor(0x96B672));
  Window->Action(QStringLiteral("actStyleSG"))->Execute();
  EXPECT_EQ(D->GradientStartColor(), TColor(0xC0C0C0));
  Window->Action(QStringLiteral("actStyleXP"))->Execute();
  EXPECT_EQ(D->GradientStartColor(), TColor(0xF0E4D8));
  EXPECT_TRUE(Messages.empty());
}

TEST_F(MainWindow, AStyleFileThatCannotBeReadSaysSoAndChangesNothing) {
  Window->Action(QStringLiteral("actStyleBG"))->Execute();
  const TColor Before = Window->FormDisplay()->GradientStartColor();
  QTemporaryDir Dir;
  // The empty folder has no style file, so the action reports one message naming the missing file
  // and leaves the color unchanged.
  TfrmPyxVuXTree::SetStyleFolder(Dir.path());
  Window->Action(QStringLiteral("actStyleFG"))->Execute();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("FlatGreen.vus")));
  EXPECT_EQ(Window->FormDisplay()->GradientStartColor(), Before);
  // A damaged file: the same.
  QFile F(Dir.filePath(QStringLiteral("SilverGradient.vus")));
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  // The 38 bytes written here are not a readable style file, and reading them gives a second
  // message with the color again unchanged.
  F.write("\x00\x01[TVuFormDisplay\nGradientStartColor=", 38);
  F.close();
  Window->Action(QStringLiteral("actStyleSG"))->Execute();
  EXPECT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Window->FormDisplay()->GradientStartColor(), Before);
}

TEST_F(MainWindow, ExitClosesTheWindow) {
  Window->Action(QStringLiteral("actExit"))->Execute();
  EXPECT_FALSE(Window->Visible());
}

}  // namespace
