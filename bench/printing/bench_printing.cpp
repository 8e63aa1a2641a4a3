// Printing a tree of six-cell items to PDF, beside Qt's QTreeView rendered
// page by page into a QPdfWriter with the same page size and the same rows
// per page. Ours: the tree printer fills the page printer's metafile pages
// (as printed, with the tree as it is), then the pages go to the PDF.
// Also reported: how much memory the finished document holds per page, for
// two tree sizes: it follows the pages, not the items.

#include "support/SideBySide.h"

#include "header/VuXHeaderModel.h"
#include "cells/VuXTreeCell.h"
#include "platform/controls/Printers.h"
#include "printing/VuPrinter.h"
#include "printing/VuXTreePrinter.h"
#include "tree/VuXTree.h"

#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <malloc.h>

namespace {

const QStringList kColumns = {"Name", "Surname", "Phone", "E-mail", "City", "Age"};

QStringList PersonCells(int N) {
  return {QStringLiteral("Name%1").arg(N), QStringLiteral("Surname%1").arg(N),
          QStringLiteral("555-%1").arg(N, 4, 10, QChar(u'0')), QStringLiteral("p%1@example.org").arg(N),
          QStringLiteral("City%1").arg(N % 7), QString::number(20 + N % 50)};
}

void FillTree(TVuXTree& Tree, int Count) {
  Tree.HandleNeeded();
  Tree.HeaderModel()->GutterSection()->SetWidth(16);
  for (int c = 0; c < 6; ++c) Tree.HeaderSections()->AddSection()->SetWidth(100);
  Tree.SetShowColumns(true);
  TVuXTreeLock lock(&Tree);
  for (int i = 0; i < Count; ++i) {
    const QStringList cells = PersonCells(i);
    TVuXTreeItem* item = Tree.Items()->Add(nullptr, cells[0]);
    for (int c = 1; c < 6; ++c) item->Cells()->Cell(c)->SetText(cells[c]);
  }
}

void FillModel(QStandardItemModel& Model, int Count) {
  Model.setColumnCount(6);
  Model.setHorizontalHeaderLabels(kColumns);
  for (int i = 0; i < Count; ++i) {
    QList<QStandardItem*> row;
    for (const QString& s : PersonCells(i)) row << new QStandardItem(s);
    Model.appendRow(row);
  }
}

size_t HeapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

// Ours: the document, then the PDF. Returns the page count.
int PrintOurs(TVuXTree& Tree, const QString& Pdf, size_t* DocumentBytes = nullptr) {
  TVuPrinter pages(nullptr);
  TVuXTreePrinter printer(nullptr);
  printer.SetTree(&Tree);
  printer.SetPrinter(&pages);
  printer.SetPrintAsIs(true);
  printer.TreePrintSettings()->SetTreePrintOptions({tpoShowHeader});
  printer.HeaderPrintSettings()->SetHeaderPrintOptions({hpoPrintOnEveryPage});
  const size_t before = HeapInUse();
  printer.Print();
  if (DocumentBytes) *DocumentBytes = HeapInUse() - before;
  Printer()->SetOutputFileName(Pdf);
  pages.PrintPages(1, pages.PageCount());
  return pages.PageCount();
}

// Qt: the view shows RowsPerPage rows; each page scrolls it on and renders
// it into the printable area between 20 mm margins.
void PrintQt(QTreeView& View, int Rows, int RowsPerPage, const QString& Pdf) {
  QPdfWriter writer(Pdf);
  writer.setResolution(300);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                   QPageLayout::Millimeter));
  View.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  View.resize(642, View.header()->height() + RowsPerPage * View.sizeHintForRow(0) + 4);
  QPainter p(&writer);
  const double scale = writer.width() / 642.0;
  for (int first = 0; first < Rows; first += RowsPerPage) {
    if (first > 0) writer.newPage();
    View.verticalScrollBar()->setValue(first);
    p.save();
    p.scale(scale, scale);
    View.render(&p);
    p.restore();
  }
}

void BM_PrintSixCellItemsToPdf(benchmark::State& State) {
  const int count = int(State.range(0));
  QTemporaryDir dir;
  TVuXTree tree(nullptr);
  FillTree(tree, count);
  QStandardItemModel model;
  FillModel(model, count);
  QTreeView view;
  view.setModel(&model);
  view.setRootIsDecorated(false);
  view.setUniformRowHeights(true);
  for (int c = 0; c < 6; ++c) view.setColumnWidth(c, 100);
  const String saved = Printer()->OutputFileName();
  bench::TSideBySide side("ours", "qtreeview");
  int pages = 0;
  size_t document = 0;
  for (auto _ : State) {
    const double ours = bench::Seconds([&] { pages = PrintOurs(tree, dir.filePath("ours.pdf"), &document); });
    const int perPage = (count + pages - 1) / pages;
    const double qt = bench::Seconds([&] { PrintQt(view, count, perPage, dir.filePath("qt.pdf")); });
    side.Add(ours, qt);
  }
  Printer()->SetOutputFileName(saved);
  side.Report(State);
  State.counters["pages"] = pages;
  State.counters["doc_KB"] = double(document) / 1024;
  State.counters["doc_KB_per_page"] = double(document) / 1024 / std::max(1, pages);
  State.counters["items_per_page"] = double(count) / std::max(1, pages);
}

}  // namespace

BENCHMARK(BM_PrintSixCellItemsToPdf)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);
