/*
 * Tests for the print-preview dialog, run through TVuPrinter::Preview. Each test sets a static
 * ExecuteHook that acts as the user while the modal dialog is shown. The grid, print,
 * printer-setup and open dialogs are answered through their own hooks, and message boxes are
 * recorded in Messages instead of shown. The fixture builds a 3-page document. Expected geometry
 * comes from its page size and margins through MMToScreen, with sheets 40 pixels apart and 40
 * pixels from the panel's edge.
 */
#include "PrintTestSupport.h"

#include "platform/controls/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Focus.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/SpinEdit.h"
#include "platform/controls/StatusBar.h"
#include "platform/controls/ToolBar.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/core/Streams.h"
#include "platform/graphics/Metafile.h"
#include "printing/PreviewGridDlg.h"
#include "printing/VuPrinter.h"
#include "printing/VuPrinterPreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>

#include <optional>

namespace {

// A press and then a release go straight to the control's widget through sendEvent, so the key's
// effect has happened when this returns.
void SendKey(TWinControl* C, int Key) {
  for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(t, Key, Qt::NoModifier);
    QCoreApplication::sendEvent(C->Handle(), &e);
  }
}

// Types a text into the scale box and presses Enter, as a user would.
void TypeScale(TVuPrinterPreviewDlg* D, const String& Text) {
  // The box gets the focus first, so Enter reaches it the way a user's key would.
  D->ScaleCombo->SetFocus();
  D->ScaleCombo->SetText(Text);
  SendKey(D->ScaleCombo, Qt::Key_Return);
}

// Chooses an item of the scale box from its open list.
void ChooseScaleItem(TVuPrinterPreviewDlg* D, int Index) {
  // Drop down, highlight, and close with acceptance, as a mouse choice from the list would.
  D->ScaleCombo->SetDroppedDown(true);
  D->ScaleCombo->SetItemHighlighted(Index);
  D->ScaleCombo->CloseUp(true);
}

// The sheet shown at Index, in the pages panel's coordinates.
TRect SheetRect(TVuPrinterPreviewDlg* D, int Index) { return D->PagePanel(Index)->BoundsRect(); }

class Preview : public PrinterFixture {
 protected:
  void SetUp() override {
    PrinterFixture::SetUp();
    MakeDocument(P, 3);
    // The box is never shown: its text is recorded and it answers IDOK, so nothing modal blocks
    // the test.
    Application->OnMessageBox = [this](const String& Text, const String&, int) {
      Messages << Text;
      return IDOK;
    };
  }
  void TearDown() override {
    // The hooks are static. Clearing each one keeps one test's answers from reaching the next.
    TVuPrinterPreviewDlg::ExecuteHook = nullptr;
    TVuPreviewGridDlg::ExecuteHook = nullptr;
    TPrintDialog::ExecuteHook = nullptr;
    TPrinterSetupDialog::ExecuteHook = nullptr;
    TOpenDialog::ExecuteHook = nullptr;
    Application->OnMessageBox = nullptr;
    PrinterFixture::TearDown();
  }
  // Runs the preview; Hook acts as the user while it is shown.
  int Run(std::function<void(TVuPrinterPreviewDlg*)> Hook) {
    // Preview runs the dialog modally, which calls the hook. The hook is cleared afterwards so a
    // later Preview call does not reuse it.
    TVuPrinterPreviewDlg::ExecuteHook = std::move(Hook);
    const int result = P.Preview();
    TVuPrinterPreviewDlg::ExecuteHook = nullptr;
    return result;
  }
  // The grid dialog answers with Columns x Rows, or is cancelled.
  void AnswerGrid(std::optional<std::pair<int, int>> Grid) {
    // Grid is captured by value because the hook runs after AnswerGrid has returned.
    TVuPreviewGridDlg::ExecuteHook = [Grid](TVuPreviewGridDlg* G) {
      if (!Grid) {
        G->CancelBtn->Click();
        return;
      }
      // The pair's first value is the column count and its second the row count.
      G->ColsSpin->SetValue(Grid->first);
      G->RowsSpin->SetValue(Grid->second);
      G->OkBtn->Click();
    };
  }
  // A page's sheet at a scale, from the document's page and margins.
  TSize Sheet(int Scale) const {
    // The sheet is the page plus both margins on each axis, converted to pixels at Scale.
    return {MMToScreen(P.PageWidth() + P.LeftMargin() + P.RightMargin(), Scale),
            MMToScreen(P.PageHeight() + P.TopMargin() + P.BottomMargin(), Scale)};
  }
  static TSize Client(TVuPrinterPreviewDlg* D) {
    return {D->ScrollBox->ClientWidth(), D->ScrollBox->ClientHeight()};
  }
  // The window as the screen shows it.
  static QImage Shot(TVuPrinterPreviewDlg* D) {
    // grab renders the window as displayed. RGB32 keeps the colour checks below to plain 24-bit
    // values.
    return D->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  TVuPrinter P{nullptr};
  QStringList Messages;
};

TEST_F(Preview, TheWindowHoldsItsControlsInOrder) {
  Run([](TVuPrinterPreviewDlg* D) {
    EXPECT_EQ(D->Caption(), QStringLiteral("Print Preview"));
    // Left to right in the order of the form, hints as written.
    const std::vector<TControl*> order = {D->PrintSetupBtn, D->PrintBtn,    D->SaveBtn,
                                          D->OnePageBtn,    D->MultipageBtn, D->ScaleCombo,
                                          D->PrevPageBtn,   D->PageSpin,     D->NextPageBtn,
                                          D->CloseBtn};
    // Each control must lie strictly right of the one before it in the list.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_GT(order[i]->Left(), order[i - 1]->Left()) << i;
    // The printer-setup button has an empty hint.
    EXPECT_EQ(D->PrintSetupBtn->Hint(), String());
    EXPECT_EQ(D->PrintBtn->Hint(), QStringLiteral("Print ..."));
    EXPECT_EQ(D->SaveBtn->Hint(), QStringLiteral("Save current page"));
    EXPECT_EQ(D->OnePageBtn->Hint(), QStringLiteral("One page"));
    EXPECT_EQ(D->MultipageBtn->Hint(), QStringLiteral("Multiple pages"));
    EXPECT_EQ(D->PrevPageBtn->Hint(), QStringLiteral("Previous page"));
    EXPECT_EQ(D->NextPageBtn->Hint(), QStringLiteral("Next page"));
    EXPECT_EQ(D->CloseBtn->Caption(), QStringLiteral("Close"));
    EXPECT_EQ(D->ScaleCombo->Width(), 85);
    EXPECT_EQ(D->PageSpin->Width(), 49);
    EXPECT_EQ(D->PageSpin->MinValue(), 1);
    EXPECT_EQ(D->PageSpin->MaxValue(), 3);
    // The page spin is left out of the tab order.
    EXPECT_FALSE(D->PageSpin->TabStop());
    const QStringList items = {"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%",
                               "Page width", "Text width", "Whole Page", "Multiple Pages"};
    ASSERT_EQ(D->ScaleCombo->Items()->Count(), items.size());
    for (int i = 0; i < items.size(); ++i) EXPECT_EQ(D->ScaleCombo->Items()->Get(i), items[i]);
    // Item 3 is "100%", the starting selection.
    EXPECT_EQ(D->ScaleCombo->ItemIndex(), 3);
    EXPECT_EQ(D->ScaleCombo->Text(), QStringLiteral("100%"));
    EXPECT_EQ(D->StatusBar->Panels()->Count(), 0);
    EXPECT_EQ(D->SaveDialog->Filter(),
              QStringLiteral("Enhanced Windows Metafiles (*.emf)|*.emf|All files (*.*)|*.*"));
    EXPECT_EQ(D->ScrollBox->Color(), clBtnShadow);
  });
}

TEST_F(Preview, OnePageIsAWhiteSheetOnGreyWithThePageBetweenItsMargins) {
  Run([this](TVuPrinterPreviewDlg* D) {
    // At 100% the sheet is larger than the window: the panel starts at the corner.
    EXPECT_EQ(D->Scale(), 100);
    // The sheet sits 40 pixels into PagesPanel, which is the sheet plus 40 on each side, 80 in
    // all.
    EXPECT_EQ(D->MainPagePanel->BoundsRect(), TRect(40, 40, 40 + Sheet(100).cx, 40 + Sheet(100).cy));
    EXPECT_EQ(D->PagesPanel->BoundsRect(), TRect(0, 0, Sheet(100).cx + 80, Sheet(100).cy + 80));
    // At 25% it is centred.
    D->SetScale(25);
    const TSize s = Sheet(25), c = Client(D);
    // Centring puts half the spare room on each side. For example, a client 600 wide and a sheet
    // 200 wide give (600 - 200 - 80) / 2 = 160.
    const TPoint at((c.cx - s.cx - 80) / 2, (c.cy - s.cy - 80) / 2);
    EXPECT_EQ(D->PagesPanel->BoundsRect(), TRect(at.X, at.Y, at.X + s.cx + 80, at.Y + s.cy + 80));
    const QImage shot = Shot(D);
    // The sheet's screen position is the scroll box's offset, plus the panel's offset, plus the
    // 40-pixel border.
    const TPoint sheet(D->ScrollBox->Left() + at.X + 40, D->ScrollBox->Top() + at.Y + 40);
    // 20 pixels up and left of the sheet is the grey background.
    EXPECT_EQ(shot.pixel(sheet.X - 20, sheet.Y - 20) & 0xFFFFFF, 0x808080u);  // grey around
    EXPECT_TRUE(IsWhite(shot.pixel(sheet.X + 3, sheet.Y + 3)));                 // the margin
    // The page's square starts at the margin: 20 mm is 19 pixels at 25%.
    const int m = MMToScreen(2000, 25);
    // Dark pixels are searched in the sheet's corner, covering the margin plus 15 pixels, to find
    // the start of the page's square.
    const TRect square = FindPixels(shot, TRect(sheet.X, sheet.Y, sheet.X + m + 15, sheet.Y + m + 15), IsDark);
    EXPECT_NEAR(square.Left, sheet.X + m, 1);
    EXPECT_NEAR(square.Top, sheet.Y + m, 1);
    EXPECT_NEAR(square.Width(), MMToScreen(1000, 25), 1);
  });
}

TEST_F(Preview, PagesFollowTheButtonsTheSpinAndTheKeys) {
  Run([](TVuPrinterPreviewDlg* D) {
    // at checks that the dialog's current page, the main panel and the spin all agree, and checks
    // each button's enabled state.
    auto at = [D](int Page, bool Prev, bool Next) {
      EXPECT_EQ(D->CurrentPage(), Page);
      EXPECT_EQ(D->MainPagePanel->PageNumber(), Page);
      EXPECT_EQ(D->PageSpin->Value(), Page);
      EXPECT_EQ(D->PrevPageBtn->Enabled(), Prev) << Page;
      EXPECT_EQ(D->NextPageBtn->Enabled(), Next) << Page;
    };
    at(1, false, true);
    D->NextPageBtn->Click();
    at(2, true, true);
    D->NextPageBtn->Click();
    at(3, true, false);
    D->NextPageBtn->Click();  // disabled: nothing
    at(3, true, false);
    D->PrevPageBtn->Click();
    at(2, true, true);
    D->PageSpin->SetValue(1);
    at(1, false, true);
    // Changing the page through the spin leaves the focus on the pages panel, which the keys below
    // rely on.
    EXPECT_EQ(GetFocusedWindow(), D->PagesPanel);
    // End jumps to the last page. PageUp goes back one. Two PageDowns stop at page 3 because there
    // is no page 4.
    SendKey(D->PagesPanel, Qt::Key_End);
    at(3, true, false);
    SendKey(D->PagesPanel, Qt::Key_PageUp);
    at(2, true, true);
    SendKey(D->PagesPanel, Qt::Key_PageDown);
    SendKey(D->PagesPanel, Qt::Key_PageDown);
    at(3, true, false);
  });
}

TEST_F(Preview, ADocumentOfOnePageDisablesBothPageButtons) {
  // MakeDocument is called again to rebuild P with a single page before the preview runs.
  MakeDocument(P, 1);
  Run([](TVuPrinterPreviewDlg* D) {
    EXPECT_EQ(D->TotalPages(), 1);
    EXPECT_FALSE(D->PrevPageBtn->Enabled());
    EXPECT_FALSE(D->NextPageBtn->Enabled());
  });
}

TEST_F(Preview, TypedScalesApplyOnEnterAndOthersPutTheScaleBack) {
  Run([this](TVuPrinterPreviewDlg* D) {
    struct Case {
      const char* Typed;
      int Scale;  // the scale afterwards (starting from 100)
    };
    // Numbers apply with or without a percent sign and spaces. Text, an empty box, negatives and
    // zero restore 100. 5000 is limited to 500.
    for (const Case& c : {Case{"250", 250}, Case{"75%", 75}, Case{" 60 % ", 60}, Case{"abc", 100},
                          Case{"", 100}, Case{"x%", 100}, Case{"-1", 100}, Case{"0", 100},
                          Case{"5000", 500}, Case{"150%", 150}}) {
      // Every case starts from 100, so a rejected entry must leave exactly 100.
      D->SetScale(100);
      TypeScale(D, QString::fromLatin1(c.Typed));
      EXPECT_EQ(D->Scale(), c.Scale) << c.Typed;
      // The box is rewritten as the applied scale followed by "%", even after rejected input.
      EXPECT_EQ(D->ScaleCombo->Text(), QStringLiteral("%1%").arg(c.Scale)) << c.Typed;
      EXPECT_EQ(D->MainPagePanel->Width(), Sheet(c.Scale).cx) << c.Typed;
      EXPECT_EQ(GetFocusedWindow(), D->PagesPanel) << c.Typed;
    }
    // A fitting mode typed as its number.
    TypeScale(D, QStringLiteral("-5"));
    // RealIdx then reports the page-width mode instead of a percentage.
    EXPECT_EQ(D->RealIdx(), psPageWidth);
    // Choosing an item from the list applies it at once.
    ChooseScaleItem(D, 6);
    // Item 6 is "25%".
    EXPECT_EQ(D->Scale(), 25);
  });
}

TEST_F(Preview, FittingModesFitTheSheetAndFollowTheWindow) {
  Run([this](TVuPrinterPreviewDlg* D) {
    ChooseScaleItem(D, 8);  // "Page width"
    EXPECT_EQ(D->RealIdx(), psPageWidth);
    // fitsWidth checks that Width fits the room and that one more percent would not. A 100% sheet
    // 800 wide and a room of 500 give 62%, or 496 pixels, and 496 + 8 + 1 > 500.
    auto fitsWidth = [&](int Room, int Width) {
      // The largest whole percentage that fits.
      EXPECT_LE(Width, Room);
      EXPECT_GT(Width + Sheet(100).cx / 100 + 1, Room);
    };
    fitsWidth(Client(D).cx - 80, D->MainPagePanel->Width());
    // Growing the window keeps page-width mode and refits the sheet to the new room.
    D->SetBounds(D->Left(), D->Top(), D->Width() + 300, D->Height() + 100);
    EXPECT_EQ(D->RealIdx(), psPageWidth);
    fitsWidth(Client(D).cx - 80, D->MainPagePanel->Width());
    // "Whole Page" fits the height of an upright sheet.
    ChooseScaleItem(D, 10);
    EXPECT_LE(D->MainPagePanel->Height(), Client(D).cy - 80);
    EXPECT_GT(D->MainPagePanel->Height() + Sheet(100).cy / 100 + 1, Client(D).cy - 80);
    // With the whole sheet's height in view, there is nothing left to scroll vertically.
    EXPECT_TRUE(D->ScrollBox->VertScrollBar()->MaxPosition() == 0);
    // "Text width" fits the printable width: the sheet is wider than the room.
    ChooseScaleItem(D, 9);
    // Text width fits only the printable page width, so the sheet, margins included, is wider than
    // the room.
    const int text = MMToScreen(P.PageWidth(), D->Scale());
    EXPECT_LE(text, Client(D).cx - 80);
    EXPECT_GT(D->MainPagePanel->Width(), Client(D).cx - 80);
  });
}

TEST_F(Preview, MultiplePagesShowAGridAndOnePageGoesBackToOneSheet) {
  // The grid dialog will answer 2 columns by 2 rows.
  AnswerGrid(std::make_pair(2, 2));
  Run([this](TVuPrinterPreviewDlg* D) {
    D->MultipageBtn->Click();
    ASSERT_EQ(D->PagePanels(), 4);
    EXPECT_EQ(D->RealIdx(), psMultiplePages);
    const TSize s = Sheet(D->Scale());
    // Three pages on four sheets: the fourth is hidden.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(D->PagePanel(i)->PageNumber(), i + 1);
      EXPECT_EQ(D->PagePanel(i)->Visible(), i < 3) << i;
      // Sheet i sits in column i % 2 and row i / 2, each step adding the sheet size and 40. For
      // example, i = 3 gives x = 40 + s.cx + 40.
      const int x = 40 + (i % 2) * (s.cx + 40), y = 40 + (i / 2) * (s.cy + 40);
      EXPECT_EQ(SheetRect(D, i), TRect(x, y, x + s.cx, y + s.cy)) << i;
    }
    // Two rows of sheets fit the height.
    EXPECT_LE(2 * s.cy + 3 * 40, Client(D).cy);
    const QImage shot = Shot(D);
    const TRect third = SheetRect(D, 2);
    // o is the pages panel's origin on the screen, so sheet rectangles can be turned into screen
    // pixels.
    const TPoint o(D->ScrollBox->Left() + D->PagesPanel->Left(), D->ScrollBox->Top() + D->PagesPanel->Top());
    // Page 3's sheet is white, while the hidden fourth sheet shows the grey behind it.
    EXPECT_TRUE(IsWhite(shot.pixel(o.X + third.Left + 2, o.Y + third.Top + 2)));
    const TRect fourth = SheetRect(D, 3);
    EXPECT_EQ(shot.pixel(o.X + fourth.Left + 2, o.Y + fourth.Top + 2) & 0xFFFFFF, 0x808080u);
    // The next page moves every sheet on.
    D->NextPageBtn->Click();
    // After moving on one page, the first sheet shows page 2 and the third sheet, which would be
    // page 4, is hidden.
    EXPECT_EQ(D->PagePanel(0)->PageNumber(), 2);
    EXPECT_FALSE(D->PagePanel(2)->Visible());
    // One page: a single sheet at 100%.
    D->OnePageBtn->Click();
    EXPECT_EQ(D->PagePanels(), 1);
    EXPECT_EQ(D->Scale(), 100);
    EXPECT_TRUE(D->MainPagePanel->Visible());
    EXPECT_EQ(D->MainPagePanel->Width(), Sheet(100).cx);
    EXPECT_EQ(D->ScaleCombo->Text(), QStringLiteral("100%"));
  });
}

TEST_F(Preview, ACancelledGridChangesNothing) {
  AnswerGrid(std::nullopt);
  Run([](TVuPrinterPreviewDlg* D) {
    ChooseScaleItem(D, 5);  // 50%
    D->MultipageBtn->Click();
    EXPECT_EQ(D->PagePanels(), 1);
    EXPECT_EQ(D->Scale(), 50);
    // Outside the fitting modes, RealIdx holds the percentage itself.
    EXPECT_EQ(D->RealIdx(), 50);
    EXPECT_EQ(D->ScaleCombo->ItemIndex(), 5);
    // A cancelled grid returns the focus to the pages panel.
    EXPECT_EQ(GetFocusedWindow(), D->PagesPanel);
  });
}

TEST_F(Preview, TheArrowKeysScrollTheSheets) {
  Run([](TVuPrinterPreviewDlg* D) {
    // At 200% the sheet is larger than the window, so both scroll bars have room to move.
    D->SetScale(200);
    TControlScrollBar* v = D->ScrollBox->VertScrollBar();
    TControlScrollBar* h = D->ScrollBox->HorzScrollBar();
    D->PagesPanel->SetFocus();
    SendKey(D->PagesPanel, Qt::Key_Down);
    SendKey(D->PagesPanel, Qt::Key_Down);
    SendKey(D->PagesPanel, Qt::Key_Right);
    // Two Down keys scroll two increments and one Right key scrolls one.
    EXPECT_EQ(v->Position(), 2 * v->Increment());
    EXPECT_EQ(h->Position(), h->Increment());
    // The panel moves up by exactly the scroll position.
    EXPECT_EQ(D->PagesPanel->Top(), -2 * v->Increment());
    SendKey(D->PagesPanel, Qt::Key_Up);
    EXPECT_EQ(v->Position(), v->Increment());
    EXPECT_EQ(GetFocusedWindow(), D->PagesPanel);  // the arrows did not move the focus
    // In the scroll box, Page Down scrolls by a page.
    SendKey(D->ScrollBox, Qt::Key_PageDown);
    // Page Down adds one page size to the single increment left after the Up key.
    EXPECT_EQ(v->Position(), v->Increment() + v->PageSize());
    // A new scale keeps the place: the same fraction of the new range.
    const double before = double(v->Position()) / v->MaxPosition();
    D->SetScale(150);
    EXPECT_NEAR(double(v->Position()) / v->MaxPosition(), before, 0.01);
  });
}

TEST_F(Preview, ConfirmingThePrinterSetUpClosesWithAbort) {
  int asked = 0;
  // The hook cancels on the first call and confirms on the second.
  TPrinterSetupDialog::ExecuteHook = [&](TPrinterSetupDialog*) { return ++asked > 1; };
  EXPECT_EQ(Run([](TVuPrinterPreviewDlg* D) {
              D->PrintSetupBtn->Click();  // cancelled: the preview stays
              EXPECT_EQ(D->ModalResult(), mrNone);
              D->PrintSetupBtn->Click();
            }),
            mrAbort);
  // The setup dialog was asked twice, and the Close button on its own ends with mrCancel.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Run([](TVuPrinterPreviewDlg* D) { D->CloseBtn->Click(); }), mrCancel);
}

TEST_F(Preview, PrintsTheRangeChosenInThePrintDialog) {
  REQUIRE_PDF_TOOLS();
  struct Case {
    TPrintRange Range;
    int From, To;
    QStringList Pages;  // none: nothing printed
    bool Message;
  };
  // From 2 to 0 prints pages 2 and 3, and from 0 to 1 prints page 1. The ranges 5 to 7 and 3 to 2
  // print nothing and give a "Nothing to print" message.
  for (const Case& c : {Case{prPageNums, 2, 0, {"Page 2", "Page 3"}, false},
                        Case{prPageNums, 0, 1, {"Page 1"}, false},
                        Case{prAllPages, 0, 0, {"Page 1", "Page 2", "Page 3"}, false},
                        Case{prPageNums, 5, 7, {}, true}, Case{prPageNums, 3, 2, {}, true}}) {
    // Removing the last case's PDF makes the existence checks speak only for this case.
    QFile::remove(PdfFile());
    Messages.clear();
    // The hook captures c by reference and is set again for each case.
    TPrintDialog::ExecuteHook = [&](TPrintDialog* Dialog) {
      EXPECT_EQ(Dialog->MinPage(), 1);
      EXPECT_EQ(Dialog->MaxPage(), 3);
      Dialog->SetPrintRange(c.Range);
      Dialog->SetFromPage(c.From);
      Dialog->SetToPage(c.To);
      return true;
    };
    Run([](TVuPrinterPreviewDlg* D) { D->PrintBtn->Click(); });
    EXPECT_EQ(Messages.size(), c.Message ? 1 : 0) << c.From << ".." << c.To;
    if (c.Message) {
      EXPECT_TRUE(Messages.value(0).contains(QStringLiteral("Nothing to print"))) << Messages.value(0).toStdString();
      EXPECT_FALSE(QFile::exists(PdfFile()));
      continue;
    }
    // The printed PDF is read back to check its page count and each page's text.
    ASSERT_EQ(PdfPageCount(PdfFile()), c.Pages.size()) << c.From << ".." << c.To;
    for (int i = 0; i < c.Pages.size(); ++i) EXPECT_TRUE(PdfText(PdfFile(), i + 1).contains(c.Pages[i]));
  }
  // Cancelled: nothing.
  QFile::remove(PdfFile());
  Messages.clear();
  // A cancelled print dialog must print nothing and show no message.
  TPrintDialog::ExecuteHook = [](TPrintDialog*) { return false; };
  Run([](TVuPrinterPreviewDlg* D) { D->PrintBtn->Click(); });
  EXPECT_FALSE(QFile::exists(PdfFile()));
  EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(Preview, APrinterThatCannotStartIsReportedAndLeavesNoFile) {
  // The folder "missing" is never created, so the output file cannot be opened.
  const QString bad = Dir.filePath(QStringLiteral("missing/out.pdf"));
  Printer()->SetOutputFileName(bad);
  TPrintDialog::ExecuteHook = [](TPrintDialog*) { return true; };
  // The failed start ends the preview with mrCancel and one message naming the path, and leaves
  // the printer not printing.
  EXPECT_EQ(Run([](TVuPrinterPreviewDlg* D) { D->PrintBtn->Click(); }), mrCancel);
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages[0].contains(bad)) << Messages[0].toStdString();
  EXPECT_FALSE(QFile::exists(bad));
  EXPECT_FALSE(Printer()->Printing());
}

TEST_F(Preview, SavesTheCurrentPageAsAnEnhancedMetafile) {
  const QString base = Dir.filePath(QStringLiteral("saved"));
  TOpenDialog::ExecuteHook = [&](TOpenDialog* Dialog) {
    Dialog->SetFileName(base);  // the dialog adds the extension
    return true;
  };
  Run([](TVuPrinterPreviewDlg* D) {
    D->NextPageBtn->Click();
    D->SaveBtn->Click();
  });
  const QString file = base + QStringLiteral(".emf");
  // ReadEmfFile parses the saved file. The record count declared in its header must equal the
  // records read.
  const TEmfFile emf = ReadEmfFile(file);
  ASSERT_TRUE(emf.HeaderOk);
  EXPECT_EQ(emf.Records.size(), size_t(emf.DeclaredRecords));
  TMetafile back;
  TFileStream in(file, fmOpenRead);
  back.LoadFromStream(in);
  bool page2 = false;
  // The page 2 text shows the save wrote the current page, reached by the Next click before
  // saving.
  for (const TMetaRecord& r : back.Records()) page2 |= r.Str == QStringLiteral("Page 2");
  EXPECT_TRUE(page2);
  EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(Preview, ARefusedOrFailedSaveLeavesNoFile) {
  // The before-save hook says no.
  const QString refused = Dir.filePath(QStringLiteral("refused.emf"));
  TOpenDialog::ExecuteHook = [&](TOpenDialog* Dialog) {
    Dialog->SetFileName(refused);
    return true;
  };
  Run([&](TVuPrinterPreviewDlg* D) {
    // OnBeforeSave receives the chosen name, and setting Allowed to false stops the save.
    D->OnBeforeSave = [&](const String& Name, bool& Allowed) {
      EXPECT_EQ(Name, refused);
      Allowed = false;
    };
    D->SaveBtn->Click();
  });
  EXPECT_FALSE(QFile::exists(refused));
  // A folder that is not there: a clear message.
  const QString bad = Dir.filePath(QStringLiteral("missing/page.emf"));
  TOpenDialog::ExecuteHook = [&](TOpenDialog* Dialog) {
    Dialog->SetFileName(bad);
    return true;
  };
  Run([](TVuPrinterPreviewDlg* D) { D->SaveBtn->Click(); });
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("Cannot create file"))) << Messages[0].toStdString();
  EXPECT_FALSE(QFile::exists(bad));
  // Neither the refused save nor the failed save leaves any file in Dir.
  EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Preview, AnEmptyDocumentShowsABlankSheet) {
  // This printer gets no pages at all.
  TVuPrinter empty(nullptr);
  TVuPrinterPreviewDlg::ExecuteHook = [](TVuPrinterPreviewDlg* D) {
    EXPECT_EQ(D->TotalPages(), 0);
    // With zero pages the current page still reads 1, and Next stays disabled.
    EXPECT_EQ(D->CurrentPage(), 1);
    EXPECT_FALSE(D->NextPageBtn->Enabled());
    D->SaveBtn->Click();  // nothing to save: no dialog
  };
  bool asked = false;
  // asked becomes true only if the open dialog is shown, which must not happen here.
  TOpenDialog::ExecuteHook = [&](TOpenDialog*) { return asked = true; };
  EXPECT_EQ(empty.Preview(), mrCancel);
  EXPECT_FALSE(asked);
}

}  // namespace
