/*
 * Builds and fills the trees of the demonstration pages from one shared module. The constructor
 * loads the sample persons and draws the pictures into the image lists. BuildHeader adds one
 * section per Columns entry, sets the second header row and joins the top cells, which
 * SplitHeaderCells undoes. PopulateTree resets the identifier counter, then adds one top-level
 * item per person and a few children. FillCells gives every item added through AddItem or
 * InsertItem the next identifier and fresh random columns.
 */
#include "d_PyxVuXTree_Dm.h"

#include "DemoGlyphs.h"
#include "cells/VuXTreeCell.h"
#include "controls/VuStyleMan.h"
#include "header/VuXHeaderCell.h"
#include "header/VuXHeaderSection.h"
#include "header/VuXHeaderSections.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItem.h"
#include "tree/VuXTreeItems.h"

#include <algorithm>

VU_IMPLEMENT_CLASS(TXTreeDm, TComponent, b) {}

// The program's single module pointer; the destructor clears it only while it still refers to the
// module being destroyed.
TXTreeDm* XTreeDm = nullptr;

namespace {

const char* const SamplePersons[] = {
    "Oliver,Hartmann",  "Mia,Svensson",     "Lucas,Moreau",    "Emma,Kowalski",  "Noah,Bergstrom",
    "Sofia,Lindqvist",  "Liam,Okafor",      "Ava,Castellano",  "Ethan,Nakamura", "Isabella,Brandt",
    "Mason,Fischer",    "Chloe,Dubois",     "Logan,Petrov",    "Grace,Whitfield", "Henry,Albrecht",
    "Zoe,Marchetti",    "Samuel,Eriksen",   "Lily,Haddad",     "Daniel,Novak",   "Ella,Thornton",
    "Jacob,Vasquez",    "Nora,Kristensen",  "Owen,Delacroix",  "Ruby,Sandoval",  "Leo,Halvorsen"};

// Columns the module fills: header text of row 0, of row 1 (empty: none), width.
struct TColumn {
  const char* Row0;
  const char* Row1;
  int Width;
};
const TColumn Columns[] = {{"ID", "", 60},
                           {"Name", "First name", 60},
                           {"Name", "Last name", 60},
                           {"Account status", "Account status", 90},
                           {"Last payment date", "Last payment date", 100},
                           {"Last payment sum", "Last payment sum", 100}};

void SetCell(TVuXTreeItem* Item, int Index, const String& Text) {
  // The tree keeps one cell per section: a tree with fewer sections gets fewer cells.
  TVuXTreeCellRow* Cells = Item->Cells();
  if (Index < Cells->Count()) Cells->Cell(Index)->SetText(Text);
}

// Header cell of a section in a header row; nullptr when there is none.
TVuXHeaderCell* HeaderCell(TVuXTree* ATree, int Section, int Row) {
  auto* S = ATree->HeaderSections()->GetXSection(Section);
  return S ? S->Cell(Row) : nullptr;
}

}  // namespace

TXTreeDm::TXTreeDm(TComponent* AOwner)
    : TComponent(AOwner), FPersons(std::make_unique<TStringList>()), FStyleManager(new TVuStyleManager(this)),
      FImageList14x14(new TImageList(this)), FImageList16x16(new TImageList(this)),
      FImageList108x18(new TImageList(this)), FImageList100x68(new TImageList(this)),
      FImageList24x24(new TImageList(this)) {
  SetName(QStringLiteral("XTreeDm"));
  FStyleManager->SetName(QStringLiteral("StyleManager"));
  for (const char* P : SamplePersons) FPersons->Add(QString::fromLatin1(P));
  DrawButtonPictures(FImageList14x14);
  DrawItemImages(FImageList16x16);
  DrawBanners(FImageList108x18, FImageList100x68);
  DrawToolBarGlyphs(FImageList24x24);
  DataModuleCreate();
}

TXTreeDm::~TXTreeDm() {
  if (XTreeDm == this) XTreeDm = nullptr;
}

void TXTreeDm::DataModuleCreate() {
  // The page printer and the tree printer come with the printing library.
}

// --- Random columns -------------------------------------------------------------------------

String TXTreeDm::RandDate() {
  // Trace: if Random returns 2, 4 and 85 in that order, the result is 03.05.1985, month first,
  // each part zero-padded.
  const int Month = Random(12) + 1;
  const int Day = Random(28) + 1;
  const int Year = Random(106) + 1900;
  return Format(QStringLiteral("%2.2d.%2.2d.%4.4d"), {Month, Day, Year});
}

// If Random(100) returns 0 the result is $100; if it returns 99 the result is $1.
String TXTreeDm::RandPayment() { return Format(QStringLiteral("$%d"), {100 - Random(100)}); }

// The separator comes from the current format settings: Whole 412 and Cents 7 give $412.07 under a
// dot separator and $412,07 under a comma.
String TXTreeDm::RandAccSt() {
  const int Whole = 999 - Random(999);
  const String Separator(FormatSettings().DecimalSeparator);
  const int Cents = Random(100);
  return Format(QStringLiteral("$%d%s%2.2d"), {Whole, Separator, Cents});
}

// --- Items ------------------------------------------------------------------------------------

void TXTreeDm::FillCells(TVuXTreeItem* Item, const String& AFirstName, const String& ALastName) {
  // Incremented before use, so after PopulateTree's reset the first item gets 1; AddItem and
  // InsertItem continue the same count until the next reset.
  ++FLastInsertID;
  SetCell(Item, 0, IntToStr(FLastInsertID));
  SetCell(Item, 1, AFirstName);
  SetCell(Item, 2, ALastName);
  // Drawn in this order: status, date, payment.
  const String Status = RandAccSt();
  SetCell(Item, 3, Status);
  const String Date = RandDate();
  SetCell(Item, 4, Date);
  SetCell(Item, 5, RandPayment());
}

TVuXTreeItem* TXTreeDm::AddItem(TVuXTree* ATree, TVuXTreeItem* AParent, const String& AFirstName,
                                const String& ALastName) {
  // A non-null parent goes to the items' AddItem with that parent, a null one to AddLastItem;
  // either way the new item then gets its identifier and sample cells.
  TVuXTreeItem* Item = AParent ? ATree->Items()->AddItem(AParent) : ATree->Items()->AddLastItem(nullptr);
  FillCells(Item, AFirstName, ALastName);
  return Item;
}

TVuXTreeItem* TXTreeDm::InsertItem(TVuXTree* ATree, TVuXTreeItem* AParent, const String& AFirstName,
                                   const String& ALastName) {
  // A sibling of AParent at its place (the first top-level place without one).
  TVuXTreeItem* Item = ATree->Items()->Insert(AParent, String());
  FillCells(Item, AFirstName, ALastName);
  return Item;
}

// --- Header -----------------------------------------------------------------------------------

TVuXHeaderSection* TXTreeDm::AddSection(TVuXTree* ATree, const String& ATitle, int AWidth) {
  auto* S = static_cast<TVuXHeaderSection*>(ATree->HeaderSections()->AddSection());
  // Only a section titled exactly "Picture" keeps a fixed width; no Columns entry has that title,
  // so every section BuildHeader adds is auto-sized.
  if (ATitle != QStringLiteral("Picture")) S->SetAutoSize(true);
  if (TVuXHeaderCell* C = S->Cell(0)) C->SetText(ATitle);
  S->SetWidth(AWidth);
  return S;
}

void TXTreeDm::BuildHeader(TVuXTree* ATree) {
  ATree->SetHeaderRowCount(2);
  for (const TColumn& C : Columns) AddSection(ATree, QString::fromLatin1(C.Row0), C.Width);
  // Starts at 1: the ID section gets no second-row text, because its top cell is joined over both
  // rows afterwards.
  for (int i = 1; i < int(std::size(Columns)); ++i)
    if (TVuXHeaderCell* C = HeaderCell(ATree, i, 1)) C->SetText(QString::fromLatin1(Columns[i].Row1));
  ATree->SetShowColumns(true);
  MergeHeaderCells(ATree);
}

void TXTreeDm::MergeHeaderCells(TVuXTree* ATree) {
  // ID, status, date and sum span both rows; one "Name" spans the two name columns.
  const struct {
    int Section, Rows, Cols;
  } Joins[] = {{0, 2, 1}, {1, 1, 2}, {3, 2, 1}, {4, 2, 1}, {5, 2, 1}};
  for (const auto& J : Joins)
    if (TVuXHeaderCell* C = HeaderCell(ATree, J.Section, 0)) C->Join(J.Rows, J.Cols);
}

void TXTreeDm::SplitHeaderCells(TVuXTree* ATree) {
  // These are the same five sections that MergeHeaderCells joins; section 2 is left out because
  // its top cell was only covered by section 1's join.
  for (int Section : {0, 1, 3, 4, 5})
    if (TVuXHeaderCell* C = HeaderCell(ATree, Section, 0)) C->Split();
}

void TXTreeDm::PopulateTree(TVuXTree* ATree) {
  FLastInsertID = 0;
  for (int i = 0; i < FPersons->Count(); ++i) {
    const String Entry = FPersons->Strings(i);
    AddItem(ATree, nullptr, GetName(Entry), GetLastName(Entry));
  }
  // Items addressed by their place in the tree's flat list, as they stand
  // after each step.
  TVuXTreeItems* Items = ATree->Items();
  TVuXTreeItem* First = Items->Item(0);
  // Children copy their parent's last name from cell 2, read here without the bounds check that
  // SetCell does, so the tree needs at least three sections before this call.
  const String FirstLast = First->Cells()->Cell(2)->Text();
  AddItem(ATree, First, QStringLiteral("Lee"), FirstLast);
  AddItem(ATree, First, QStringLiteral("Kim"), FirstLast);
  TVuXTreeItem* Second = Items->Item(3);
  const String SecondLast = Second->Cells()->Cell(2)->Text();
  TVuXTreeItem* Anna = AddItem(ATree, Second, QStringLiteral("Anna"), SecondLast);
  AddItem(ATree, Anna, QStringLiteral("Helen"), Anna->Cells()->Cell(2)->Text());
  Items->Item(2)->Expand(true);
}

// --- Pictures ---------------------------------------------------------------------------------

void TXTreeDm::SetPlusMinusBtnPicture(TVuXTree* ATree, int APic) {
  // APic 2 takes list pictures 3 and 4, and APic 3 takes 0 and 1; any other value leaves custom
  // buttons off, because the flag is cleared before the choice.
  TBitmap Buffer(14, 14);
  ATree->SetCustomPlusMinus(false);
  auto Pair = [&](int Plus, int Minus) {
    ATree->SetCustomPlusMinus(true);
    FImageList14x14->GetBitmap(Plus, &Buffer);
    ATree->SetPlusPicture(&Buffer);
    FImageList14x14->GetBitmap(Minus, &Buffer);
    ATree->SetMinusPicture(&Buffer);
  };
  if (APic == 2) Pair(3, 4);
  else if (APic == 3) Pair(0, 1);
}

void TXTreeDm::SetLeafBtnPicture(TVuXTree* ATree, int APic) {
  // Only 1 and 2 are handled, taking list pictures 2 and 6; other values return early and leave
  // the leaf picture as it was.
  if (APic != 1 && APic != 2) return;
  TBitmap Buffer(14, 14);
  FImageList14x14->GetBitmap(APic == 1 ? 2 : 6, &Buffer);
  ATree->SetLeafPicture(&Buffer);
}

void TXTreeDm::SetImageList(TVuXTree* ATree, TCustomImageList* AImageList, bool APrimary) {
  // Set to nothing first, so that the tree takes the list anew even when it is the same.
  if (APrimary) {
    ATree->SetImages(nullptr);
    ATree->SetImages(AImageList);
  } else {
    ATree->SetImages2(nullptr);
    ATree->SetImages2(AImageList);
  }
}

// --- Helpers ----------------------------------------------------------------------------------

int TXTreeDm::GetDepth(const TVuXTreeItem* ATreeItem) {
  // Without recursion: a branch can be as deep as the tree allows.
  int Depth = ATreeItem->Level();
  // Returns the deepest Level in the subtree, measured like Level itself rather than from
  // ATreeItem; a leaf returns its own Level. Each descendant is pushed and visited once.
  std::vector<const TVuXTreeItem*> Stack{ATreeItem};
  while (!Stack.empty()) {
    const TVuXTreeItem* I = Stack.back();
    Stack.pop_back();
    Depth = std::max(Depth, I->Level());
    for (int c = 0; c < I->Count(); ++c) Stack.push_back(I->Children(c));
  }
  return Depth;
}

String TXTreeDm::GetName(const String& s) {
  // Text before the first comma, or all of it when there is no comma: "A,B,C" gives "A", and "A"
  // gives "A".
  const qsizetype Comma = s.indexOf(u',');
  return Comma < 0 ? s : s.left(Comma);
}

String TXTreeDm::GetLastName(const String& s) {
  // Text after the first comma, or empty when there is no comma: "A,B,C" gives "B,C".
  const qsizetype Comma = s.indexOf(u',');
  return Comma < 0 ? String() : s.mid(Comma + 1);
}
