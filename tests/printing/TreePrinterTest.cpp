/*
 * Tests for the tree printer, driven through a view subclass that logs every row and header cell
 * it paints together with the page index at that moment. `TreePrinting` wires a tree, a page
 * printer and a logging tree printer together. It also builds a six-column, two-row header and
 * fills the tree with persons, some with children. Most tests call `Print`, then check the log,
 * the page count and the events. `TreeOnPaper` goes on to print the pages into the fixture's PDF
 * and inspects its text and pixels with poppler.
 */
#include "PrintTestSupport.h"

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeaderModel.h"
#include "platform/core/ComponentStreaming.h"
#include "platform/core/Streams.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "printing/TreePrintJob.h"
#include "printing/TreePrintView.h"
#include "printing/VuPrinter.h"
#include "printing/VuXTreePrinter.h"
#include "tree/VuXTree.h"

#include <QDir>
#include <QFile>

#include <map>
#include <string>
#include <vector>

namespace {

// What a print job asked the view to paint.
struct TPaintLog {
  // One painted row: the page it went on, its text, its rectangle in logical page pixels, and its
  // position in the tree's flat item list.
  struct Row {
    int Page;
    String Text;
    TRect Rect;
    int Place;  // in the flat list
  };
  // Rows are kept in paint order, so neighbouring entries show where page breaks fell.
  std::vector<Row> Rows;
  // One entry per header cell painted. A joined block appears once, not once per spanned column.
  std::vector<std::pair<int, String>> HeaderCells;  // page, caption
  // Counts rows whose page index equals `Page`. Pages are 0-based as `PageIndex` reports them.
  int RowsOn(int Page) const {
    int n = 0;
    for (const Row& r : Rows) n += r.Page == Page;
    return n;
  }
  // Joins the row texts with single spaces, e.g. "Name1 Name4", for comparing whole printouts in
  // one string.
  String Texts() const {
    QStringList out;
    for (const Row& r : Rows) out << r.Text;
    return out.join(u' ');
  }
};

class TLoggingView : public TVuXTreePrintView {
 public:
  TLoggingView(TCustomVuXTree* Tree, const TVuXTreePrintLook& Look, TVuPrinter* Pages, TPaintLog* Log)
      : TVuXTreePrintView(Tree, Look), FPages(Pages), FLog(Log) {}
  // The page index is read before delegating, so each entry records the page that was current when
  // the row was painted.
  void PaintRow(TCanvas* Canvas, TVuXTreeItem* Item, int RowNumber, const TRect& Rect) override {
    FLog->Rows.push_back({FPages->PageIndex(), Item->Text(), Rect, Item->AbsoluteIndex()});
    TVuXTreePrintView::PaintRow(Canvas, Item, RowNumber, Rect);
  }
  void PaintHeaderCell(TCanvas* Canvas, TVuXHeaderCell* Cell, const TRect& Rect) override {
    FLog->HeaderCells.push_back({FPages->PageIndex(), Cell->Text()});
    TVuXTreePrintView::PaintHeaderCell(Canvas, Cell, Rect);
  }

 private:
  // Only its `PageIndex` is read. The view does not own it, and neither pointer is deleted here.
  TVuPrinter* FPages;
  TPaintLog* FLog;
};

// A tree printer whose view reports what it paints.
class TLoggingTreePrinter : public TVuXTreePrinter {
 public:
  using TVuXTreePrinter::TVuXTreePrinter;
  // Public so that tests can read it and reset it with a fresh `TPaintLog` between `Print` calls.
  TPaintLog Log;

 protected:
  std::unique_ptr<TVuXTreePrintView> CreatePrintView(TCustomVuXTree* Tree,
                                                     const TVuXTreePrintLook& Look) override {
    // `Printer()` is the page printer set on this tree printer, and the log is a member of this
    // object, so the view's pointers stay valid while the printer exists.
    return std::make_unique<TLoggingView>(Tree, Look, Printer(), &Log);
  }
};

// The bottom header row takes all six captions. City and Age also caption their two-row blocks in
// the top row.
const char* const kColumns[] = {"Name", "Surname", "Phone", "E-mail", "City", "Age"};

class TreePrinting : public PrinterFixture {
 protected:
  void SetUp() override {
    PrinterFixture::SetUp();
    // The tree's handle is created before printing is set up on it.
    Tree.HandleNeeded();
    TP.SetTree(&Tree);
    TP.SetPrinter(&Pages);
  }
  // Six columns under a two-row header: "Person" over name and surname,
  // "Contact" over phone and e-mail, the others spanning both rows.
  void BuildHeader(int Width = 100) {
    TVuXTreeHeaderModel* h = Tree.HeaderModel();
    h->GutterSection()->SetWidth(16);
    // With the default width 100 and gutter 16, the six columns end at 616. With 200 they end at
    // 1216, and the fifth column starts at 16 + 4 × 200 = 816.
    for (const char* c : kColumns) Tree.HeaderSections()->AddSection()->SetWidth(Width);
    h->SetRowCount(2);
    for (int c = 0; c < 6; ++c) h->Rows(1)->Cell(c)->SetText(QString::fromLatin1(kColumns[c]));
    h->Rows(0)->Cell(0)->SetText(QStringLiteral("Person"));
    // Judging by the header comment, `Join` takes rows then columns: one row by two columns here.
    h->Rows(0)->Cell(0)->Join(1, 2);
    h->Rows(0)->Cell(2)->SetText(QStringLiteral("Contact"));
    h->Rows(0)->Cell(2)->Join(1, 2);
    for (int c = 4; c < 6; ++c) {
      h->Rows(0)->Cell(c)->SetText(QString::fromLatin1(kColumns[c]));
      // Two rows by one column, so City and Age each form a single block across both header rows.
      h->Rows(0)->Cell(c)->Join(2, 1);
    }
    Tree.SetShowColumns(true);
  }
  // Count persons of six cells, every third with two children.
  void AddPersons(int Count, int Height = 0) {
    TVuXTreeLock lock(&Tree);
    for (int i = 0; i < Count; ++i) {
      // Persons 0, 3, 6 and so on get children. For Count 100 that is 34 persons, giving 68
      // children and 168 rows in all.
      TVuXTreeItem* p = Person(nullptr, i, Height);
      if (i % 3 == 0)
        for (int k = 0; k < 2; ++k) Person(p, 1000 + i * 10 + k, Height);
    }
  }
  TVuXTreeItem* Person(TVuXTreeItem* Parent, int N, int Height) {
    TVuXTreeItem* item = Tree.Items()->AddChild(Parent, QStringLiteral("Name%1").arg(N));
    const QStringList cells = {QStringLiteral("Surname%1").arg(N), QStringLiteral("555-%1").arg(N, 4, 10, QChar(u'0')),
                               QStringLiteral("p%1@example.org").arg(N), QStringLiteral("City%1").arg(N % 7),
                               QString::number(20 + N % 50)};
    // Column 0 holds the item text, so the five other values fill columns 1 to 5. The `Count()`
    // check stops early if the item has fewer cells.
    for (int c = 1; c < 6 && c < item->Cells()->Count(); ++c) item->Cells()->Cell(c)->SetText(cells[c - 1]);
    if (Height > 0) {
      // Owner height is turned off so that the fixed height is used. Height 0 keeps the tree's
      // default row height.
      item->SetOwnerHeight(false);
      item->SetHeight(Height);
    }
    // Expanding the parent makes its children ordinary visible rows, which the default options
    // print.
    if (Parent) Parent->SetExpanded(true);
    return item;
  }
  // The page size in the logical pixels that row rectangles use, after the print scale is applied.
  TSize Page() const { return LogicalPageSize(Pages.PageWidth(), Pages.PageHeight(), TP.TreePrintSettings()->Scale()); }

  TVuXTree Tree{nullptr};
  TVuPrinter Pages{nullptr};
  // Declared after `Tree` and `Pages`, so it is destroyed before both of the objects it points at.
  TLoggingTreePrinter TP{nullptr};
};

TEST(TreePrinterDefaults, PropertiesStartAsDocumented) {
  TVuXTreePrinter p(nullptr);
  EXPECT_EQ(p.Tree(), nullptr);
  EXPECT_FALSE(p.PrintAsIs());
  EXPECT_TRUE(p.ShowPageNumbers());
  EXPECT_EQ(p.PageNumbersLayout(), plTop);
  EXPECT_EQ(p.PageNumbersText(), QStringLiteral("Page "));
  EXPECT_EQ(p.PageNumbersAlignment(), taCenter);
  EXPECT_EQ(p.Caption(), String());
  const TVuXTreePrintSettings* t = p.TreePrintSettings();
  EXPECT_EQ(t->Scale(), 100);
  EXPECT_FALSE(t->StripedItems());
  EXPECT_EQ(t->StripedEvenColor(), clBtnHighlight);
  EXPECT_EQ(t->StripedOddColor(), clBtnShadow);
  EXPECT_EQ(t->HorzDivLinesColor(), clBtnFace);
  EXPECT_EQ(t->VertDivLinesColor(), clBtnFace);
  EXPECT_TRUE(t->TreePrintOptions().Empty());
  const TVuXHeaderPrintSettings* h = p.HeaderPrintSettings();
  EXPECT_EQ(h->Color(), clWhite);
  EXPECT_EQ(h->Height(), 0);
  EXPECT_TRUE(h->HeaderPrintOptions().Empty());
  // The property is also checked through its streamed text form, which gives the enum's name.
  EXPECT_EQ(GetPropText(&p, QStringLiteral("PageNumbersLayout")), QStringLiteral("plTop"));
  EXPECT_EQ(GetPropText(&p, QStringLiteral("TreePrintSettings.TreePrintOptions")), QStringLiteral("[]"));
}

TEST(TreePrinterSettings, FontGoesIntoTheStyleAndAssignCopiesEverything) {
  TVuXTreePrintSettings a, b;
  TFont f;
  f.SetName(QStringLiteral("DejaVu Serif"));
  f.SetSize(14);
  f.SetColor(clRed);
  f.SetStyle(TFontStyles{fsBold});
  a.SetFont(&f);
  EXPECT_EQ(a.Style()->FontName(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(a.Style()->FontSize(), 14);
  EXPECT_TRUE(a.Style()->FontStyles().Contains(fsBold));
  EXPECT_EQ(a.TextColor(), clRed);
  a.SetScale(50);
  a.SetStripedItems(true);
  a.SetTreePrintOptions({tpoShowHeader, tpoShowLines});
  b.Assign(&a);
  EXPECT_EQ(b.Scale(), 50);
  EXPECT_TRUE(b.StripedItems());
  EXPECT_EQ(b.TreePrintOptions(), (TVuXTreePrintOptions{tpoShowHeader, tpoShowLines}));
  EXPECT_EQ(b.Font()->Name(), QStringLiteral("DejaVu Serif"));
  // `Assign` copies the font by value, so the two settings hold different font objects with equal
  // contents.
  EXPECT_NE(b.Font(), a.Font());  // by value
  EXPECT_EQ(b.TextColor(), clRed);
  // A scale of 0 is refused with an `EPrinterError`.
  EXPECT_THROW(a.SetScale(0), EPrinterError);
}

TEST_F(TreePrinting, WithoutATreeItFailsAndWithoutPagesItDoesNothing) {
  TVuXTreePrinter p(nullptr);
  p.SetPrinter(&Pages);
  try {
    p.Print();
    FAIL() << "printed without a tree";
  } catch (const EVuXTreePrinterError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("No tree assigned to VuTreePrinter"));
  }
  // The failed call opened no document, so no pages were made.
  EXPECT_EQ(Pages.PageCount(), 0);
  TVuXTreePrinter q(nullptr);
  q.SetTree(&Tree);
  // With a tree but no page printer, `Print` returns without throwing and leaves nothing printing.
  q.Print();  // no page printer
  EXPECT_FALSE(q.Printing());
}

TEST_F(TreePrinting, SettingsAreFrozenWhileTheDocumentIsOpen) {
  Pages.BeginDoc();
  TVuXTreePrintSettings* t = TP.TreePrintSettings();
  TVuXHeaderPrintSettings* h = TP.HeaderPrintSettings();
  TFont font;
  // Each setter here must throw while the page printer's document is open, including the
  // no-op-looking reassignments of the printer's own settings objects.
  const std::vector<std::pair<const char*, std::function<void()>>> frozen = {
      {"Scale", [&] { t->SetScale(50); }},
      {"Font", [&] { t->SetFont(&font); }},
      {"TextColor", [&] { t->SetTextColor(clRed); }},
      {"StripedItems", [&] { t->SetStripedItems(true); }},
      {"StripedOddColor", [&] { t->SetStripedOddColor(clRed); }},
      {"HorzDivLinesColor", [&] { t->SetHorzDivLinesColor(clRed); }},
      {"VertDivLinesColor", [&] { t->SetVertDivLinesColor(clRed); }},
      {"TreePrintOptions", [&] { t->SetTreePrintOptions({tpoShowHeader}); }},
      {"HeaderFont", [&] { h->SetFont(&font); }},
      {"HeaderPrintOptions", [&] { h->SetHeaderPrintOptions({hpoFlat}); }},
      {"PrintAsIs", [&] { TP.SetPrintAsIs(true); }},
      {"TreePrintSettings", [&] { TP.SetTreePrintSettings(t); }},
      {"HeaderPrintSettings", [&] { TP.SetHeaderPrintSettings(h); }},
  };
  for (const auto& [name, set] : frozen) {
    try {
      set();
      ADD_FAILURE() << name << " changed while printing";
    } catch (const EPrinterError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Can't change properties while printing")) << name;
    }
  }
  // The refused calls left the values as they were.
  EXPECT_EQ(t->Scale(), 100);
  EXPECT_FALSE(TP.PrintAsIs());
  try {
    TP.SetTree(nullptr);
    ADD_FAILURE() << "tree changed while printing";
  } catch (const EPrinterError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Can't change tree object while printing"));
  }
  // These stay free.
  t->SetStripedEvenColor(clRed);
  // The header colour and height are among the settings that may still change while the document
  // is open.
  h->SetColor(clRed);
  h->SetHeight(30);
  Pages.EndDoc();
  // Once the document is closed, the same setter that was refused above now succeeds.
  t->SetScale(50);
  EXPECT_EQ(t->Scale(), 50);
}

TEST_F(TreePrinting, RowsThatDoNotFitStartANewPageWhole) {
  BuildHeader();
  AddPersons(100, 20);
  TP.TreePrintSettings()->SetTreePrintOptions({tpoShowHeader, tpoShowColumns});
  // Texts repeat (children are numbered like persons): count by place in the list.
  std::map<String, int> asked;
  TP.OnItemPrinting = [&](TObject*, TVuXTreeItem* Item, bool&) {
    // Keyed by text plus absolute index, because item texts are not unique across the tree.
    ++asked[Item->Text() + QStringLiteral("@%1").arg(Item->AbsoluteIndex())];
  };
  std::vector<std::string> events;
  TP.OnBeforePage = [&](TObject*, int n) { events.push_back("before " + std::to_string(n)); };
  TP.OnAfterPage = [&](TObject*, int n) { events.push_back("after " + std::to_string(n)); };
  TP.Print();
  EXPECT_FALSE(Pages.Active());  // opened and closed by Print
  EXPECT_FALSE(TP.Printing());
  const int pages = Pages.PageCount();
  ASSERT_GE(pages, 3);
  // 100 persons plus 2 children for each of the 34 persons 0, 3, …, 99, which is 168 rows.
  ASSERT_EQ(TP.Log.Rows.size(), 100u + 34u * 2);
  const TSize page = Page();
  for (size_t i = 0; i + 1 < TP.Log.Rows.size(); ++i) {
    const auto& r = TP.Log.Rows[i];
    const auto& next = TP.Log.Rows[i + 1];
    // No painted row reaches below the foot of the logical page.
    EXPECT_LE(r.Rect.Bottom, page.cy) << i;
    if (next.Page != r.Page) {
      // The next row would have crossed the foot of the page; it starts the
      // next page and was asked about twice.
      EXPECT_GT(r.Rect.Bottom + next.Rect.Height(), page.cy) << i;
      // Asked once while trying to fit it on the full page and once more when placing it on the
      // new page.
      EXPECT_EQ(asked[next.Text + QStringLiteral("@%1").arg(next.Place)], 2) << next.Text.toStdString();
    }
    EXPECT_EQ(r.Rect.Height(), 20);
  }
  // Name1 sits at absolute index 3, after Name0 and its two children, and is not at a page start,
  // so it is asked only once.
  EXPECT_EQ(asked[QStringLiteral("Name1@3")], 1);
  // Page events are numbered from 0, one pair per page.
  ASSERT_EQ(events.size(), size_t(2 * pages));
  EXPECT_EQ(events[0], "before 0");
  EXPECT_EQ(events.back(), "after " + std::to_string(pages - 1));
  // The header only on the first page: every caption of the two rows once,
  // joined blocks once.
  for (const auto& [p, text] : TP.Log.HeaderCells) EXPECT_EQ(p, 0) << text.toStdString();
  // Four cells in the top row (Person, Contact, City, Age) and four in the bottom row (Name,
  // Surname, Phone, E-mail), since the City and Age blocks span both rows.
  EXPECT_EQ(TP.Log.HeaderCells.size(), 8u);
}

TEST_F(TreePrinting, TheHeaderCanComeOnEveryPageAndHalfTheScaleHoldsTwiceTheRows) {
  BuildHeader();
  AddPersons(150, 20);
  TP.TreePrintSettings()->SetTreePrintOptions({tpoShowHeader, tpoShowColumns});
  // The header options are set separately from the tree options, and this one repeats the header
  // on each page.
  TP.HeaderPrintSettings()->SetHeaderPrintOptions({hpoPrintOnEveryPage});
  TP.Print();
  const int full = TP.Log.RowsOn(0);
  ASSERT_GT(Pages.PageCount(), 2);
  std::map<int, int> headerCellsOn;
  for (const auto& [p, text] : TP.Log.HeaderCells) ++headerCellsOn[p];
  // Every page has at least one header cell logged, so the header was painted on all of them.
  EXPECT_EQ(int(headerCellsOn.size()), Pages.PageCount());
  for (const auto& [p, n] : headerCellsOn) EXPECT_EQ(n, 8) << p;

  // The log is reset so that the second print's counts stand alone.
  TP.Log = TPaintLog();
  TP.TreePrintSettings()->SetScale(50);
  TP.Print();
  // Twice the room, less what the header and the caption take once.
  const int half = TP.Log.RowsOn(0);
  // Halving the scale doubles the logical room. Fixed space taken once per page shrinks in page
  // terms, so slightly more than double may fit.
  EXPECT_GE(half, 2 * full);
  // At most 4 extra rows are allowed beyond double.
  EXPECT_LE(half, 2 * full + 4);
}

TEST_F(TreePrinting, RejectedItemsTakeNoRoomAndTheOptionsDecideHiddenAndCollapsedOnes) {
  BuildHeader();
  TVuXTreeItem* a = Person(nullptr, 1, 0);
  TVuXTreeItem* child = Person(a, 2, 0);
  TVuXTreeItem* hidden = Person(nullptr, 3, 0);
  Person(nullptr, 4, 0);
  // Collapsing Name1 makes its child Name2 a collapsed, invisible row.
  a->SetExpanded(false);
  hidden->SetHidden(true);
  // Filtered visibility is enabled so that the hidden flag on Name3 takes effect in the tree.
  Tree.SetFilteredVisibility(true);
  (void)child;
  struct Case {
    bool AsIs;
    TVuXTreePrintOptions Options;
    const char* Printed;
  };
  // Each option adds back one kind of item: invisible brings Name2, hidden brings Name3. With
  // print-as-is set, the options have no effect and the result matches the default printout.
  for (const Case& c : {Case{false, {}, "Name1 Name4"},
                        Case{false, {tpoShowInvisibleItems}, "Name1 Name2 Name4"},
                        Case{false, {tpoShowHiddenItems}, "Name1 Name3 Name4"},
                        Case{false, {tpoShowHiddenItems, tpoShowInvisibleItems}, "Name1 Name2 Name3 Name4"},
                        Case{true, {tpoShowHiddenItems, tpoShowInvisibleItems}, "Name1 Name4"}}) {
    TP.Log = TPaintLog();
    TP.SetPrintAsIs(c.AsIs);
    TP.TreePrintSettings()->SetTreePrintOptions(c.Options);
    TP.Print();
    EXPECT_EQ(TP.Log.Texts(), QString::fromLatin1(c.Printed)) << c.Printed;
  }
  // A rejected item takes no room: the next row starts where it would have.
  TP.Log = TPaintLog();
  TP.SetPrintAsIs(false);
  TP.TreePrintSettings()->SetTreePrintOptions({});
  // Name1 is rejected. Its collapsed child is not printed anyway under empty options, so only
  // Name4 remains.
  TP.OnItemPrinting = [](TObject*, TVuXTreeItem* Item, bool& Print) { Print = Item->Text() != "Name1"; };
  TP.Print();
  ASSERT_EQ(TP.Log.Texts(), QStringLiteral("Name4"));
  // The top of Name4 when it is the first painted row, to compare with the first row of a normal
  // print.
  const int top = TP.Log.Rows[0].Rect.Top;
  TP.Log = TPaintLog();
  TP.OnItemPrinting = nullptr;
  TP.Print();
  // Name1 normally starts at the same top, so rejected items leave no gap.
  EXPECT_EQ(TP.Log.Rows[0].Rect.Top, top);
}

TEST_F(TreePrinting, AnItemTallerThanAPagePrintsClippedOnAPageOfItsOwn) {
  BuildHeader();
  Person(nullptr, 1, 20);
  // 5000 logical pixels is taller than any page here, so this row cannot fit and is given a page
  // of its own.
  Person(nullptr, 2, 5000);
  Person(nullptr, 3, 20);
  TP.Print();
  ASSERT_EQ(Pages.PageCount(), 3);
  ASSERT_EQ(TP.Log.Rows.size(), 3u);
  EXPECT_EQ(TP.Log.Rows[1].Page, 1);
  // The row after the oversized one starts yet another page, giving three pages in all.
  EXPECT_EQ(TP.Log.Rows[2].Page, 2);
}

TEST_F(TreePrinting, PageNumbersAndCaptionsAreAskedForEveryPage) {
  AddPersons(120, 20);
  TP.SetCaption(QStringLiteral("Persons"));
  std::vector<std::pair<String, int>> numbers, captions;
  TP.OnDrawPageNumber = [&](TObject*, String& Text, int Page) { numbers.push_back({Text, Page}); };
  TP.OnDrawCaption = [&](TObject*, String& Text, int Page, TRect&) {
    captions.push_back({Text, Page});
    // The appended text is seen only for the current page. The stored caption is checked
    // afterwards to stay unchanged.
    Text += QStringLiteral(" (continued)");  // this page only
  };
  TP.Print();
  const int pages = Pages.PageCount();
  ASSERT_GE(pages, 2);
  ASSERT_EQ(int(numbers.size()), pages);
  ASSERT_EQ(int(captions.size()), pages);
  for (int p = 0; p < pages; ++p) {
    // The default text "Page " plus the 1-based number arrives with the 0-based page index, e.g.
    // "Page 1" with 0.
    EXPECT_EQ(numbers[size_t(p)], std::make_pair(QStringLiteral("Page %1").arg(p + 1), p));
    EXPECT_EQ(captions[size_t(p)], std::make_pair(QStringLiteral("Persons"), p));
  }
  EXPECT_EQ(TP.Caption(), QStringLiteral("Persons"));
  // Without page numbers nobody is asked.
  numbers.clear();
  // With page numbers off, the page-number event is never raised.
  TP.SetShowPageNumbers(false);
  TP.Print();
  EXPECT_TRUE(numbers.empty());
}

TEST_F(TreePrinting, AFailureInsideLeavesNothingOpen) {
  AddPersons(10, 20);
  TP.OnItemPrinting = [](TObject*, TVuXTreeItem* Item, bool&) {
    // Throwing from the item event at the fourth person aborts `Print` partway through.
    if (Item->Text() == "Name3") throw EVuTreeError(QStringLiteral("stop"));
  };
  EXPECT_THROW(TP.Print(), EVuTreeError);
  EXPECT_FALSE(TP.Printing());
  // `Print` had opened the document itself, so it closes it on the way out.
  EXPECT_FALSE(Pages.Active());
  // A document the caller opened stays open.
  Pages.BeginDoc();
  EXPECT_THROW(TP.Print(), EVuTreeError);
  // A document that was already open before `Print` is left open after the failure.
  EXPECT_TRUE(Pages.Active());
  Pages.EndDoc();
}

TEST_F(TreePrinting, TheOldSpellingOfThePageNumberPlaceIsRead) {
  TP.SetPageNumbersLayout(plTop);
  TMemoryStream s;
  {
    TVuXTreePrinter source(nullptr);
    source.SetPageNumbersLayout(plBottom);
    WriteComponentToStream(s, &source);
  }
  // The stored name as older forms wrote it.
  QByteArray bytes(reinterpret_cast<const char*>(s.Memory()), int(s.Size()));
  // The property name is misspelled in the stream bytes. Both spellings have the same length, so
  // the byte layout does not shift.
  bytes.replace("PageNumbersLayout", "PageNambersLayout");
  TMemoryStream old;
  old.WriteBuffer(bytes.constData(), int(bytes.size()));
  old.SetPosition(0);
  ReadComponentFromStream(old, &TP);
  // `TP` started at `plTop`, so reading `plBottom` shows that the misspelled name was mapped to
  // this property.
  EXPECT_EQ(TP.PageNumbersLayout(), plBottom);
}

// --- What comes out on paper ----------------------------------------------------------------

class TreeOnPaper : public TreePrinting {
 protected:
  void PrintDemoShaped(int Persons) {
    BuildHeader(100);
    AddPersons(Persons);
    TP.SetCaption(QStringLiteral("Persons of the demo"));
    TVuXTreePrintSettings* t = TP.TreePrintSettings();
    t->SetTreePrintOptions({tpoShowHeader, tpoShowColumns, tpoShowLines, tpoShowButtons,
                            tpoShowVerticalLines, tpoShowHorizontalLines});
    t->SetStripedItems(true);
    t->SetStripedEvenColor(clWhite);
    t->SetStripedOddColor(TColor(0xF0E0D0));  // a light blue
    t->SetHorzDivLinesColor(clSilver);
    t->SetVertDivLinesColor(clSilver);
    TP.HeaderPrintSettings()->SetColor(clBtnFace);
    TP.HeaderPrintSettings()->SetHeaderPrintOptions({hpoPrintOnEveryPage});
    TP.Print();
    // The first argument of `PrintPages` is 1, matching the 1-based page numbers used elsewhere;
    // this writes every page of the document into the PDF.
    Pages.PrintPages(1, Pages.PageCount());
  }
};

TEST_F(TreeOnPaper, ASixColumnTreeComesOutWithItsHeaderStripesAndPageNumbers) {
  REQUIRE_PDF_TOOLS();
  PrintDemoShaped(60);
  const int pages = Pages.PageCount();
  ASSERT_GE(pages, 2);
  ASSERT_EQ(PdfPageCount(PdfFile()), pages);
  const QString first = PdfText(PdfFile(), 1);
  for (const char* t : {"Persons of the demo", "Person", "Contact", "Surname", "E-mail", "City",
                        "Name0", "Surname0", "555-0000", "p0@example.org", "Page 1"})
    EXPECT_TRUE(first.contains(QString::fromLatin1(t))) << t;
  EXPECT_TRUE(PdfText(PdfFile(), 2).contains(QStringLiteral("Page 2")));
  EXPECT_TRUE(PdfText(PdfFile(), 2).contains(QStringLiteral("Contact")));  // the header again
  // Pixels at 100 dots per inch: the printable area starts 20 mm (78.7
  // pixels) from the sheet's edges; logical pixels of the page map onto it.
  const QImage img = PdfPage(PdfFile(), 1, 100);
  ASSERT_FALSE(img.isNull());
  // The documentation's picture of a printed page is made here: with
  // VU_GALLERY_DIR set, the page goes there.
  if (qEnvironmentVariableIsSet("VU_GALLERY_DIR"))
    img.save(QDir(qEnvironmentVariable("VU_GALLERY_DIR")).filePath(QStringLiteral("printed-tree-page1.png")));
  // Pixels per logical unit at 100 dpi. For example, with `PageWidth` 17000 hundredths of a
  // millimetre the page is 669.3 pixels wide, divided by the logical width `Page().cx`.
  const double k = Pages.PageWidth() / 2540.0 * 100 / Page().cx;
  // Maps logical page coordinates to image pixels past the 78.7-pixel margin and drops the alpha
  // byte so that values compare as plain RGB.
  auto at = [&](int X, int Y) { return img.pixel(int(78.7 + X * k), int(78.7 + Y * k)) & 0xFFFFFF; };
  ASSERT_GE(TP.Log.Rows.size(), 2u);
  const TRect row0 = TP.Log.Rows[0].Rect, row1 = TP.Log.Rows[1].Rect;
  const QRgb face = QColor(TCanvas::QtColor(clBtnFace)).rgb() & 0xFFFFFF;
  // The two header rows of 19 pixels above the first row, in the header's
  // colour (between the captions, inside the raised edges).
  EXPECT_EQ(at(200, row0.Top - 29), face);
  EXPECT_EQ(at(200, row0.Top - 10), face);
  // Stripes: the first row white, the second light blue.
  EXPECT_TRUE(IsWhite(at(110, (row0.Top + row0.Bottom) / 2)));
  const QRgb odd = at(110, (row1.Top + row1.Bottom) / 2);
  // Blue must exceed red by more than 15, which separates the light blue stripe from white or
  // grey.
  EXPECT_GT(qBlue(odd), qRed(odd) + 15) << std::hex << odd;
  // A vertical grid line at the right edge of the first column.
  EXPECT_FALSE(IsWhite(at(Tree.HeaderSections()->Item(0)->Right() - 1, (row0.Top + row0.Bottom) / 2)));
  // The page number sits in the top margin, the caption just below it.
  EXPECT_FALSE(FindPixels(img, TRect(250, 20, 600, 78), IsDark).IsEmpty());
  // The caption occupies about 12 logical pixels just below the top of the printable area.
  EXPECT_FALSE(FindPixels(img, TRect(79, 79, 400, 79 + int(12 * k)), IsDark).IsEmpty());
}

TEST_F(TreeOnPaper, ColumnsBeyondThePageWidthAreCutAtItsEdge) {
  REQUIRE_PDF_TOOLS();
  // The fifth column starts at 16 + 4 × 200 = 816, which is beyond the page width of 642, so City
  // is cut off.
  BuildHeader(200);  // six columns of 200 after a gutter of 16: far wider than a page of 642
  AddPersons(3);
  TP.TreePrintSettings()->SetTreePrintOptions({tpoShowHeader, tpoShowColumns});
  TP.Print();
  Pages.PrintPages(1, 1);
  const QString text = PdfText(PdfFile(), 1);
  EXPECT_TRUE(text.contains(QStringLiteral("Surname0")));
  EXPECT_TRUE(text.contains(QStringLiteral("555-0000")));
  EXPECT_FALSE(text.contains(QStringLiteral("City0")));  // the fifth column starts at 816
  EXPECT_EQ(PdfPageCount(PdfFile()), 1);
  // Nothing right of the printable area (20 mm from the sheet's right edge).
  const QImage img = PdfPage(PdfFile(), 1, 100);
  // The last 76 pixels of the sheet lie inside its 78.7-pixel right margin and must hold no dark
  // pixels.
  EXPECT_TRUE(FindPixels(img, TRect(img.width() - 76, 79, img.width(), 400), IsDark).IsEmpty());
  // Just inside the printable area, the clipped columns still leave dark pixels.
  EXPECT_FALSE(FindPixels(img, TRect(img.width() - 200, 79, img.width() - 82, 400), IsDark).IsEmpty());
}

}  // namespace
