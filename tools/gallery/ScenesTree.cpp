// Scenes of the tree: lines and buttons, a grid of person rows with joined
// cells, fixed rows, styles, HTML cells with check boxes and images,
// selection and focus, and a right-aligned view.

#include "GalleryScene.h"

#include "cells/VuXCellStyle.h"
#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "platform/controls/Form.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItemData.h"

namespace {

// The four tables have 8, 7, 6 and 6 entries, and FillPersons takes each index modulo exactly
// those sizes, so a table's length and its modulus must change together.
const char* const kFirst[] = {"Anna", "Bernd", "Clara", "David", "Emil", "Frieda", "Gustav", "Hanna"};
const char* const kLast[] = {"Meyer", "Schulz", "Wagner", "Becker", "Hoffmann", "Koch", "Richter"};
const char* const kCity[] = {"Berlin", "Hamburg", "Munich", "Cologne", "Leipzig", "Dresden"};
const char* const kJob[] = {"Engineer", "Teacher", "Nurse", "Designer", "Clerk", "Chef"};

// A form of the given client size holding one tree that fills it.
struct TTreeScene {
  std::unique_ptr<TForm> Form;
  TVuXTree* Tree;
  // Borderless form sized by its client area, with the tree filling it and owned by it.
  TTreeScene(int Width, int Height) : Form(std::make_unique<TForm>(nullptr)) {
    Form->SetBorderStyle(bsNone);
    Form->SetClientSize(Width, Height);
    Tree = new TVuXTree(Form.get());
    Tree->SetParent(Form.get());
    Tree->SetBounds(0, 0, Width, Height);
  }
  // Hands the form over to the shot, leaving this scene's Form empty. The window pointer is read
  // before the move for that reason.
  TGalleryShot Shot() {
    TWinControl* window = Form.get();
    return TGalleryShot{std::move(Form), window};
  }
};

// A small image list of coloured squares drawn here.
TImageList* Squares(TComponent* Owner) {
  auto* list = new TImageList(Owner);
  list->SetSize(16, 16);
  const TColor colours[] = {clRed, clGreen, clBlue, clOlive, clPurple};
  for (TColor c : colours) {
    TBitmap b(16, 16);
    b.Canvas()->Brush()->SetColor(clWhite);
    b.Canvas()->FillRect(TRect(0, 0, 16, 16));
    b.Canvas()->Brush()->SetColor(c);
    b.Canvas()->FillRect(TRect(2, 2, 14, 14));
    list->Add(&b, nullptr);
  }
  return list;
}

// Columns and rows shaped like the demonstration's persons.
void FillPersons(TVuXTree& Tree, int Rows, int Children) {
  TVuXTreeLock lock(&Tree);
  const char* captions[] = {"Name", "Id", "First name", "Last name", "City", "Job"};
  const int widths[] = {150, 60, 90, 90, 90, 90};
  for (int c = 0; c < 6; ++c) {
    TVuHeaderSection* s = Tree.HeaderSections()->AddSection();
    s->SetText(QString::fromLatin1(captions[c]));
    s->SetWidth(widths[c]);
  }
  Tree.SetShowColumns(true);
  Tree.SetAutoResizeColumns(false);
  int id = 100;
  auto fill = [&](TVuXTreeItem* Item, int Seed) {
    Item->Cells()->Cell(1)->SetText(QString::number(id++));
    Item->Cells()->Cell(2)->SetText(QString::fromLatin1(kFirst[Seed % 8]));
    Item->Cells()->Cell(3)->SetText(QString::fromLatin1(kLast[(Seed * 3) % 7]));
    Item->Cells()->Cell(4)->SetText(QString::fromLatin1(kCity[Seed % 6]));
    Item->Cells()->Cell(5)->SetText(QString::fromLatin1(kJob[(Seed * 5) % 6]));
  };
  for (int r = 0; r < Rows; ++r) {
    const String first = QString::fromLatin1(kFirst[r % 8]);
    const String last = QString::fromLatin1(kLast[(r * 3) % 7]);
    TVuXTreeItem* item = Tree.Items()->Add(nullptr, first + u' ' + last);
    fill(item, r);
    for (int c = 0; c < Children; ++c) {
      TVuXTreeItem* child =
          Tree.Items()->AddChild(item, QStringLiteral("Child %1.%2").arg(r + 1).arg(c + 1));
      fill(child, r + c + 1);
    }
  }
}

}  // namespace

// Three folders of three items, where each middle item gets two leaves. The first two roots are
// expanded, with arguments true and false, and the third stays as added.
VU_GALLERY_SCENE(tree_lines_buttons, "a tree with root lines, dotted tree lines and expand buttons") {
  TTreeScene s(360, 260);
  s.Tree->SetShowRoot(true);
  TVuXTreeItems* items = s.Tree->Items();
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
  return s.Shot();
}

VU_GALLERY_SCENE(tree_grid_joined_cells, "six person columns with cells joined across rows and columns") {
  TTreeScene s(640, 300);
  s.Tree->SetVerticalLines(true);
  s.Tree->SetHorizontalLines(true);
  FillPersons(*s.Tree, 12, 0);
  s.Tree->SetFixedColNum(0);
  TVuXTreeItems* items = s.Tree->Items();
  // With no children, flat item index equals row. The captions name the spans the Join calls
  // should cover.
  items->Item(2)->Cells()->Cell(2)->SetText(QStringLiteral("Joined 2 x 2"));
  items->Item(2)->Cells()->Cell(2)->Join(2, 2);
  items->Item(5)->Cells()->Cell(4)->SetText(QStringLiteral("Three rows"));
  items->Item(5)->Cells()->Cell(4)->Join(3, 1);
  return s.Shot();
}

VU_GALLERY_SCENE(tree_fixed_rows, "two fixed top rows and one fixed bottom row, scrolled to row 20") {
  TTreeScene s(640, 300);
  s.Tree->SetHorizontalLines(true);
  s.Tree->SetVerticalLines(true);
  // Sixty rows give enough height to scroll to row 20 under two fixed top rows and one fixed
  // bottom row.
  FillPersons(*s.Tree, 60, 0);
  s.Tree->SetFixedTopRowNum(2);
  s.Tree->SetFixedBottomRowNum(1);
  s.Tree->SetTopIndex(20);
  return s.Shot();
}

VU_GALLERY_SCENE(tree_styles, "striped rows, an item's own bold style, a cell with its own colour and border") {
  TTreeScene s(640, 300);
  FillPersons(*s.Tree, 12, 0);
  s.Tree->SetStripedItems(true);
  s.Tree->SetStripedOddColor(TColor(0xF4E8DC));
  s.Tree->SetStripedEvenColor(clWindow);
  TVuXTreeItem* item = s.Tree->Items()->Item(3);
  item->SetUseOwnStyle(true);
  item->Style()->SetTextColor(clMaroon);
  item->Style()->SetFontStyles(TFontStyles{fsBold});
  TVuXTreeCell* cell = s.Tree->Items()->Item(5)->Cells()->Cell(4);
  cell->SetUseOwnStyle(true);
  cell->Style()->SetParentColors(false);
  cell->Style()->SetCellBackGroundColor(clYellow);
  cell->Style()->SetBorderStyle(ibsRaised);
  return s.Shot();
}

VU_GALLERY_SCENE(tree_html_checks_images, "HTML texts with links, check boxes, radio buttons and images") {
  TTreeScene s(520, 200);
  s.Tree->SetShowCheckBoxes(true);
  s.Tree->SetImages(Squares(s.Form.get()));
  TVuXTreeItems* items = s.Tree->Items();
  // Even rows are HTML with a link and odd rows plain text. Rows 0–5 get check boxes and rows 6–7
  // radio buttons. Rows 0, 3 and 6 are checked, and the image index cycles through the five
  // squares.
  for (int i = 0; i < 8; ++i) {
    TVuXTreeItem* item = items->Add(nullptr, String());
    item->SetIsHTML(i % 2 == 0);
    item->SetText(i % 2 == 0 ? QStringLiteral("<html><b>Bold</b> and <a href=\"x\">a link</a> %1").arg(i)
                             : QStringLiteral("Plain text %1").arg(i));
    item->SetShowCheckBox(true);
    item->SetCheckBoxEnabled(true);
    item->SetCheckBoxType(i < 6 ? ectCheckBox : ectRadioButton);
    item->SetChecked(i % 3 == 0);
    item->SetImageIndex(TVuXTreeItemStaticDataEx::isImageIndex, i % 5);
  }
  return s.Shot();
}

VU_GALLERY_SCENE(tree_selection_focus, "a focused row, a second selected row and the gutter's mark") {
  TTreeScene s(640, 260);
  FillPersons(*s.Tree, 10, 1);
  s.Tree->FullExpand();
  // After FullExpand each root is followed by its one child, so flat Item(3) is the second root's
  // child and Item(5) the third's. Focus is given after the form is shown.
  s.Tree->SetItemFocused(s.Tree->Items()->Item(3));
  s.Tree->Items()->Item(5)->SetSelected(true);
  s.Form->Show();
  s.Tree->SetFocus();
  return s.Shot();
}

VU_GALLERY_SCENE(tree_right_aligned, "a right-aligned view: gutter, columns and tree structure mirrored") {
  TTreeScene s(640, 260);
  FillPersons(*s.Tree, 8, 2);
  s.Tree->SetRightAlignedView(true);
  // Eight roots with two children each, with only roots 0 and 2 expanded.
  s.Tree->Items()->RootItem(0)->Expand(false);
  s.Tree->Items()->RootItem(2)->Expand(false);
  return s.Shot();
}
