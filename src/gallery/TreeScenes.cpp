// Scenes of the tree: lines and buttons, a grid of person rows with joined
// cells, fixed rows, styles, HTML cells with check boxes and images,
// selection and focus, and a right-aligned view.

#include "Gallery.h"
#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "tree/VuXTree.h"

namespace {

// FillPersons indexes these tables modulo their lengths of 8, 7, 6 and 6, so any seed lands inside
// them.
const char* const kFirst[] = {"Anna", "Bernd", "Clara", "David", "Emil", "Frieda", "Gustav", "Hanna"};
const char* const kLast[] = {"Meyer", "Schulz", "Wagner", "Becker", "Hoffmann", "Koch", "Richter"};
const char* const kCity[] = {"Berlin", "Hamburg", "Munich", "Cologne", "Leipzig", "Dresden"};
const char* const kJob[] = {"Engineer", "Teacher", "Nurse", "Designer", "Clerk", "Chef"};

// The form both owns and parents the tree, and the tree covers the whole client area. In
// selection_focus it is the first component created for the form, which is what its AfterShow
// relies on.
TVuXTree* PlaceTree(TForm& Form) {
  auto* tree = new TVuXTree(&Form);
  tree->SetParent(&Form);
  tree->SetBounds(0, 0, Form.ClientWidth(), Form.ClientHeight());
  return tree;
}

// A small image list of coloured squares drawn here.
TImageList* Squares(TComponent* Owner) {
  auto* list = new TImageList(Owner);
  list->SetSize(16, 16);
  const TColor colours[] = {clRed, clGreen, clBlue, clOlive, clPurple};
  for (TColor c : colours) {
    // Each picture is a white 16 x 16 square with a 12 x 12 coloured square inset by 2 pixels. The
    // five colours give image indexes 0 to 4, which is why html_checks_images uses i % 5.
    TBitmap b(16, 16);
    b.Canvas()->Brush()->SetColor(clWhite);
    b.Canvas()->FillRect(TRect(0, 0, 16, 16));
    b.Canvas()->Brush()->SetColor(c);
    b.Canvas()->FillRect(TRect(2, 2, 14, 14));
    list->Add(&b, nullptr);
  }
  return list;
}

}  // namespace

void FillPersons(TVuXTree& Tree, int Rows, int Children) {
  // The lock lasts until the function returns, so every section and row is added inside one locked
  // span.
  TVuXTreeLock lock(&Tree);
  const char* captions[] = {"Name", "Id", "First name", "Last name", "City", "Job"};
  const int widths[] = {150, 60, 90, 90, 90, 90};
  // There are six sections. Column 0 shows the item's own text, and the lambda fills cells 1 to 5.
  for (int c = 0; c < 6; ++c) {
    TVuHeaderSection* s = Tree.HeaderSections()->AddSection();
    s->SetText(QString::fromLatin1(captions[c]));
    s->SetWidth(widths[c]);
  }
  Tree.SetShowColumns(true);
  Tree.SetAutoResizeColumns(false);
  // Ids run across parents and children in creation order. With two children per row, row 0 gets
  // 100, its children 101 and 102, and row 1 gets 103.
  int id = 100;
  for (int r = 0; r < Rows; ++r) {
    const String first = QString::fromLatin1(kFirst[r % 8]);
    // For example, r = 4 gives kFirst[4] = "Emil" and kLast[12 % 7 = 5] = "Koch", so the item is
    // named "Emil Koch".
    const String last = QString::fromLatin1(kLast[(r * 3) % 7]);
    TVuXTreeItem* item = Tree.Items()->Add(nullptr, first + u' ' + last);
    auto fill = [&](TVuXTreeItem* Item, int Seed) {
      Item->Cells()->Cell(1)->SetText(QString::number(id++));
      Item->Cells()->Cell(2)->SetText(QString::fromLatin1(kFirst[Seed % 8]));
      Item->Cells()->Cell(3)->SetText(QString::fromLatin1(kLast[(Seed * 3) % 7]));
      Item->Cells()->Cell(4)->SetText(QString::fromLatin1(kCity[Seed % 6]));
      Item->Cells()->Cell(5)->SetText(QString::fromLatin1(kJob[(Seed * 5) % 6]));
    };
    fill(item, r);
    for (int c = 0; c < Children; ++c) {
      TVuXTreeItem* child = Tree.Items()->AddChild(item, QStringLiteral("Child %1.%2").arg(r + 1).arg(c + 1));
      // Children use seed r + c + 1, so their cells differ from their parent's. Row 0's first
      // child uses seed 1, the same seed as row 1.
      fill(child, r + c + 1);
    }
  }
}

std::vector<TGalleryScene> TreeScenes() {
  return {
      {"tree_lines_buttons", 360, 260,
       [](TForm& Form) {
         TVuXTree* tree = PlaceTree(Form);
         tree->SetShowRoot(true);
         TVuXTreeItems* items = tree->Items();
         // This builds three folders of three items each, and only the middle item (j == 1) gets
         // two leaves.
         for (int i = 0; i < 3; ++i) {
           TVuXTreeItem* top = items->Add(nullptr, QStringLiteral("Folder %1").arg(i + 1));
           for (int j = 0; j < 3; ++j) {
             TVuXTreeItem* child = items->AddChild(top, QStringLiteral("Item %1.%2").arg(i + 1).arg(j + 1));
             if (j == 1)
               for (int k = 0; k < 2; ++k)
                 items->AddChild(child, QStringLiteral("Leaf %1.%2.%3").arg(i + 1).arg(j + 1).arg(k + 1));
           }
         }
         items->RootItem(0)->Expand(true);
         items->RootItem(1)->Expand(false);
       }},
      {"grid_joined_cells", 640, 300,
       [](TForm& Form) {
         TVuXTree* tree = PlaceTree(Form);
         tree->SetVerticalLines(true);
         tree->SetHorizontalLines(true);
         // The rows have no children, so Item(n) is the n-th person: Join(2, 2) covers rows 2 to 3
         // in columns 2 to 3, and Join(3, 1) covers rows 5 to 7 in column 4.
         FillPersons(*tree, 12, 0);
         tree->SetFixedColNum(0);
         TVuXTreeItems* items = tree->Items();
         // A block over two rows and two columns, and one over three rows.
         items->Item(2)->Cells()->Cell(2)->SetText(QStringLiteral("Joined 2 x 2"));
         items->Item(2)->Cells()->Cell(2)->Join(2, 2);
         items->Item(5)->Cells()->Cell(4)->SetText(QStringLiteral("Three rows"));
         items->Item(5)->Cells()->Cell(4)->Join(3, 1);
       }},
      {"fixed_rows", 640, 300,
       [](TForm& Form) {
         TVuXTree* tree = PlaceTree(Form);
         tree->SetHorizontalLines(true);
         tree->SetVerticalLines(true);
         // There are 60 rows, with two fixed at the top and one at the bottom. TopIndex 20 scrolls
         // the middle, so the picture shows scrolled rows between the fixed ones.
         FillPersons(*tree, 60, 0);
         tree->SetFixedTopRowNum(2);
         tree->SetFixedBottomRowNum(1);
         tree->SetTopIndex(20);
       }},
      {"styles_stripes_borders", 640, 300,
       [](TForm& Form) {
         TVuXTree* tree = PlaceTree(Form);
         FillPersons(*tree, 12, 0);
         tree->SetStripedItems(true);
         // Odd rows take this colour and even rows take the window colour.
         tree->SetStripedOddColor(TColor(0xF4E8DC));
         tree->SetStripedEvenColor(clWindow);
         TVuXTreeItem* item = tree->Items()->Item(3);
         // Row 3 switches to its own style and gets bold maroon text. Cell 4 of row 5 switches to
         // its own style with parent colours turned off before its yellow background and raised
         // border are set.
         item->SetUseOwnStyle(true);
         item->Style()->SetTextColor(clMaroon);
         item->Style()->SetFontStyles(TFontStyles{fsBold});
         TVuXTreeCell* cell = tree->Items()->Item(5)->Cells()->Cell(4);
         cell->SetUseOwnStyle(true);
         cell->Style()->SetParentColors(false);
         cell->Style()->SetCellBackGroundColor(clYellow);
         cell->Style()->SetBorderStyle(ibsRaised);
       }},
      {"html_checks_images", 520, 260,
       [](TForm& Form) {
         TVuXTree* tree = PlaceTree(Form);
         tree->SetShowCheckBoxes(true);
         tree->SetImages(Squares(&Form));
         TVuXTreeItems* items = tree->Items();
         for (int i = 0; i < 8; ++i) {
           TVuXTreeItem* item = items->Add(nullptr, String());
           // Even rows are HTML with bold text and a link, and odd rows are plain. Rows 0 to 5 get
           // check boxes and rows 6 and 7 radio buttons. Rows 0, 3 and 6 are checked (i % 3 == 0),
           // and the image index cycles 0 to 4.
           item->SetIsHTML(i % 2 == 0);
           item->SetText(i % 2 == 0 ? QStringLiteral("<html><b>Bold</b> and <a href=\"x\">a link</a> %1").arg(i)
                                    : QStringLiteral("Plain text %1").arg(i));
           item->SetShowCheckBox(true);
           item->SetCheckBoxType(i < 6 ? ectCheckBox : ectRadioButton);
           item->SetChecked(i % 3 == 0);
           item->SetImageIndex(TVuXTreeItemStaticDataEx::isImageIndex, i % 5);
         }
       }},
      {"selection_focus", 640, 260,
       [](TForm& Form) {
         TVuXTree* tree = PlaceTree(Form);
         FillPersons(*tree, 10, 1);
         tree->FullExpand();
         tree->SetItemFocused(tree->Items()->Item(3));
         tree->Items()->Item(5)->SetSelected(true);
       },
       [](TForm& Form) { static_cast<TVuXTree*>(Form.Components(0))->SetFocus(); }},
      {"right_aligned", 640, 260,
       [](TForm& Form) {
         TVuXTree* tree = PlaceTree(Form);
         // Eight persons with two children each are added, and only root items 0 and 2 are
         // expanded.
         FillPersons(*tree, 8, 2);
         tree->SetRightAlignedView(true);
         tree->Items()->RootItem(0)->Expand(false);
         tree->Items()->RootItem(2)->Expand(false);
       }},
  };
}
