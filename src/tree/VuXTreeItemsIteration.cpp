// Walks over the items in document order, lookups, path building and the
// tab-separated text exchange of the item collection.

#include "cells/VuXTreeCell.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItems.h"

namespace {

// Rows count as hidden only when the walk is VisibleOnly, a tree is present and that tree filters
// visibility; without a tree nothing is skipped here.
bool SkippedAsHidden(const TCustomVuXTree* Tree, const TVuXTreeItem* Item, bool VisibleOnly) {
  return VisibleOnly && Tree && Tree->FilteredVisibility() && Item->Hidden();
}

// Whether the walk can reach Item at all: no ancestor skipped as hidden or
// closed to the walk.
bool Reachable(TCustomVuXTree* Tree, TVuXTreeItem* Item, bool VisibleOnly, bool CheckCollapsed) {
  // Only the ancestors are checked, not Item itself, so a hidden start item passes here and is
  // then left out by WalkRange.
  for (TVuXTreeItem* p = Item->Parent(); p; p = p->Parent())
    if (SkippedAsHidden(Tree, p, VisibleOnly) || !(CheckCollapsed || p->Expanded())) return false;
  return true;
}

}  // namespace

// Walks every reachable item from the head of the flat list, with indexes counted from 0.
void TVuXTreeItems::Iterate(bool VisibleOnly, bool CheckCollapsed,
                            const TVuXIterateProc& IterateProc, Pointer IterateData) {
  IterateFrom(VisibleOnly, CheckCollapsed, IterateProc, IterateData, nullptr);
}

void TVuXTreeItems::IterateFrom(bool VisibleOnly, bool CheckCollapsed,
                                const TVuXIterateProc& IterateProc, Pointer IterateData,
                                TVuXTreeItem* StartFrom) {
  // With no owning tree nothing is walked, even when items exist; with an empty list the callback
  // is never called.
  if (!FOwner || Count() == 0) return;
  int first = 0, index = 0;
  if (StartFrom) {
    if (!Reachable(FOwner, StartFrom, VisibleOnly, CheckCollapsed)) return;
    first = StartFrom->AbsoluteIndex();
    // A negative flat index means the item is not in this tree's list, so there is nothing to walk
    // from.
    if (first < 0) return;
    index = StartFrom->Level();  // the ancestors passed on the way down count
  }
  // The range runs to the end of the whole list, not just StartFrom's branch, so the items after
  // the branch follow; e.g. a start item at level 2 gets Index 2 and the next visited item 3.
  WalkRange(first, Count(), index, VisibleOnly, CheckCollapsed, IterateProc, IterateData);
}

void TVuXTreeItems::WalkRange(int First, int End, int Index, bool VisibleOnly, bool CheckCollapsed,
                              const TVuXIterateProc& IterateProc, Pointer IterateData) {
  // Walked step by step, so that a callback stopping early costs little.
  bool go = true;
  for (int i = First; i < End && go;) {
    TVuXTreeItem* item = Item(i);
    const bool hidden = SkippedAsHidden(FOwner, item, VisibleOnly);
    // The next position is fixed before the callback runs. A hidden item drops with its branch; a
    // collapsed one is visited but its descendants are jumped. E.g. a collapsed item at 5 whose
    // last descendant is at 8 is visited, then i becomes 9. A jump may pass End, which simply ends
    // the loop.
    const int next = (hidden || !(CheckCollapsed || item->Expanded()))
                         ? item->GetLastSubItem()->AbsoluteIndex() + 1
                         : i + 1;
    // Index grows only for visited items, so skipped branches leave no gaps in the numbering.
    if (!hidden) IterateProc(item, Index++, go, IterateData, FOwner);
    i = next;
  }
}

void TVuXTreeItems::IterateBack(bool VisibleOnly, bool CheckCollapsed,
                                const TVuXIterateProc& IterateProc, Pointer IterateData) {
  IterateBackFrom(VisibleOnly, CheckCollapsed, IterateProc, IterateData, nullptr);
}

void TVuXTreeItems::IterateBackFrom(bool VisibleOnly, bool CheckCollapsed,
                                    const TVuXIterateProc& IterateProc, Pointer IterateData,
                                    TVuXTreeItem* StartFrom) {
  // The inner walk always starts at the head of the list and ignores StartFrom, so the whole
  // forward walk is paid for even when the callback stops at once.
  if (!FOwner || Count() == 0) return;
  // The backward order is the forward walk reversed.
  std::vector<TVuXTreeItem*> order;
  IterateFrom(VisibleOnly, CheckCollapsed,
              [&](TVuXTreeItem* item, int, bool&, Pointer, TCustomVuXTree*) { order.push_back(item); },
              nullptr, nullptr);
  int last = int(order.size()) - 1;
  if (StartFrom) {
    auto it = std::find(order.begin(), order.end(), StartFrom);
    // A StartFrom that the forward walk never reaches (hidden, under a closed ancestor, or not in
    // the list) yields no callbacks.
    if (it == order.end()) return;
    last = int(it - order.begin());
  }
  // Indexes count down from the end of the whole walk, as a walk from the end would.
  int index = (VisibleOnly ? VisCount() : Count()) - 1 - (int(order.size()) - 1 - last);
  bool go = true;
  for (int i = last; i >= 0 && go; --i, --index) {
    // The collected walk can hold more items than VisCount or Count reports, so the countdown may
    // reach below zero; the walk stops there.
    if (index < 0) break;
    IterateProc(order[size_t(i)], index, go, IterateData, FOwner);
  }
}

void TVuXTreeItems::IterateBranch(bool VisibleOnly, const TVuXIterateProc& IterateProc,
                                  Pointer IterateData, TVuXTreeItem* BranchParent) {
  if (!BranchParent) {
    // Without a branch parent the whole tree is walked; a VisibleOnly walk respects expansion, a
    // full walk enters collapsed branches.
    Iterate(VisibleOnly, !VisibleOnly, IterateProc, IterateData);
    return;
  }
  // BranchParent is visited first, with its Level as index, and the range ends after its last
  // descendant.
  if (!FOwner || BranchParent->AbsoluteIndex() < 0) return;
  // Children of collapsed items are walked only when hidden ones are too.
  WalkRange(BranchParent->AbsoluteIndex(), BranchParent->GetLastSubItem()->AbsoluteIndex() + 1,
            BranchParent->Level(), VisibleOnly, !VisibleOnly, IterateProc, IterateData);
}

// --- Lookups ------------------------------------------------------------------------------------------

String TVuXTreeItems::ColumnText(TVuXTreeItem* Item, int ColumnNum) const {
  // Column -1 and the tree's main column both read the item's Text; other columns read its cell
  // text.
  if (ColumnNum == -1 || (FOwner && ColumnNum == FOwner->MainTreeColumn())) return Item->Text();
  return Item->CellText(ColumnNum);
}

TVuXTreeItem* TVuXTreeItems::Look(bool Back, TVuXTreeItem* StartItem, bool CheckStartItem,
                                  bool SubItemsOnly, bool VisibleOnly, bool CheckCollapsed,
                                  const std::function<bool(TVuXTreeItem*)>& Accept) {
  TVuXTreeItem* found = nullptr;
  auto visit = [&](TVuXTreeItem* item, int, bool& go, Pointer, TCustomVuXTree*) {
    // The start item is still where the walk begins; it is only excluded from matching. With no
    // StartItem the walk starts at the head and SubItemsOnly has no effect.
    if (item == StartItem && !CheckStartItem) return;
    // Descendants follow their ancestor contiguously in the flat order, so the first item outside
    // StartItem's branch ends a forward search.
    if (SubItemsOnly && StartItem && item != StartItem && !item->IsUnder(StartItem)) {
      go = false;
      return;
    }
    if (Accept(item)) {
      found = item;
      go = false;
    }
  };
  if (Back) IterateBackFrom(VisibleOnly, CheckCollapsed, visit, nullptr, StartItem);
  else IterateFrom(VisibleOnly, CheckCollapsed, visit, nullptr, StartItem);
  return found;
}

TVuXTreeItem* TVuXTreeItems::LookForItem(TVuXTreeItem* StartItem, const String& TextToFind,
                                         Pointer DataToFind, int ColumnNum, bool LookForData,
                                         bool CheckStartItem, bool SubItemsOnly, bool VisibleOnly,
                                         bool NoCase) {
  // Whole-text match, and collapsed branches are searched exactly when hidden items are too.
  return LookForItem2(StartItem, TextToFind, true, DataToFind, ColumnNum, LookForData,
                      CheckStartItem, SubItemsOnly, VisibleOnly, !VisibleOnly, NoCase);
}

TVuXTreeItem* TVuXTreeItems::LookForItem2(TVuXTreeItem* StartItem, const String& TextToFind,
                                          bool WholeTextOnly, Pointer DataToFind, int ColumnNum,
                                          bool LookForData, bool CheckStartItem,
                                          bool SubItemsOnly, bool VisibleOnly,
                                          bool CheckCollapsed, bool NoCase) {
  // NoCase compares the upper-case forms of both the wanted text and each candidate.
  const String wanted = NoCase ? TextToFind.toUpper() : TextToFind;
  return Look(false, StartItem, CheckStartItem, SubItemsOnly, VisibleOnly, CheckCollapsed,
              [&](TVuXTreeItem* item) {
                // A data search never looks at text; it matches the first item whose Data pointer
                // equals DataToFind.
                if (LookForData) return item->Data() == DataToFind;
                String text = ColumnText(item, ColumnNum);
                if (NoCase) text = text.toUpper();
                return WholeTextOnly ? text == wanted : text.contains(wanted);
              });
}

TVuXTreeItem* TVuXTreeItems::LookForItemEx(TVuXTreeItem* StartItem, int ColumnNum,
                                           bool CheckStartItem, bool SubItemsOnly,
                                           bool VisibleOnly, Pointer SearchDetails,
                                           const TVuXLookupCompareProc& CompareProc) {
  return LookForItemEx2(StartItem, ColumnNum, CheckStartItem, SubItemsOnly, VisibleOnly,
                        !VisibleOnly, SearchDetails, CompareProc);
}

TVuXTreeItem* TVuXTreeItems::LookForItemEx2(TVuXTreeItem* StartItem, int, bool CheckStartItem,
                                            bool SubItemsOnly, bool VisibleOnly,
                                            bool CheckCollapsed, Pointer SearchDetails,
                                            const TVuXLookupCompareProc& CompareProc) {
  return Look(false, StartItem, CheckStartItem, SubItemsOnly, VisibleOnly, CheckCollapsed,
              [&](TVuXTreeItem* item) { return CompareProc(item, SearchDetails); });
}

TVuXTreeItem* TVuXTreeItems::LookBackForItemEx2(TVuXTreeItem* StartItem, int,
                                                bool CheckStartItem, bool SubItemsOnly,
                                                bool VisibleOnly, bool CheckCollapsed,
                                                Pointer SearchDetails,
                                                const TVuXLookupCompareProc& CompareProc) {
  return Look(true, StartItem, CheckStartItem, SubItemsOnly, VisibleOnly, CheckCollapsed,
              [&](TVuXTreeItem* item) { return CompareProc(item, SearchDetails); });
}

// --- Paths and text exchange ------------------------------------------------------------------------

void TVuXTreeItems::WriteFields(TVuXTreeItem* Item, const QStringList& Fields) {
  // Without a tree the main column is taken as 0. E.g. main 0, fields "a", "b", "c": Text becomes
  // "a"; cell growth for k = 1 creates cells 0 and 1, and cell 0 is left untouched.
  const int main = FOwner ? FOwner->MainTreeColumn() : 0;
  for (int k = 0; k < Fields.size(); ++k) {
    if (k == main) {
      Item->SetText(Fields[k]);
      continue;
    }
    while (Item->Cells()->Count() <= k) Item->Cells()->Add();
    Item->Cells()->Cell(k)->SetText(Fields[k]);
  }
}

TVuXTreeItem* TVuXTreeItems::SetItemsByString(const String& AItemPath, TVuXTreeItem* AStartItem,
                                              bool AReturnLastInserted, QChar APathSeparator,
                                              QChar ACellSeparator, bool AJustInsert) {
  String path = AItemPath;
  while (path.startsWith(APathSeparator)) path.remove(0, 1);
  TVuXTreeItem* current = AStartItem;
  TVuXTreeItem* firstAdded = nullptr;
  TVuXTreeItem* lastAdded = nullptr;
  for (const String& element : path.split(APathSeparator)) {
    const QStringList fields = element.split(ACellSeparator);
    TVuXTreeItem* found = nullptr;
    if (!AJustInsert) {
      // Only the current item's children are candidates: a path names a
      // branch, so an equal text elsewhere in the tree is not part of it.
      TVuXTreeItem* parent = current ? current : FRoot;
      // Matching uses the first field against each child's Text only, and the first equal child
      // wins.
      for (int i = 0; i < parent->Count() && !found; ++i)
        if (parent->Children(i)->Text() == fields[0]) found = parent->Children(i);
    }
    if (!found) {
      found = AddChild(current, fields[0]);
      if (!firstAdded) firstAdded = found;
      lastAdded = found;
    }
    current = found;
    // Fields are written to matched items too, so an existing item's text and cells take the
    // path's values.
    WriteFields(current, fields);
  }
  // nullptr when every element already existed (or AJustInsert was false and nothing new was
  // needed).
  return AReturnLastInserted ? lastAdded : firstAdded;
}

namespace {
// A field cannot hold the separators of the format; they become blanks so
// the file keeps its shape for every reader.
String ExportField(String Text) {
  // Tabs and line breaks inside a field become spaces.
  for (QChar& c : Text)
    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  return Text;
}
}  // namespace

// One line per flat-list item, collapsed and hidden ones included: Level tabs, then each cell's
// field followed by a tab. E.g. a level-1 item with two cells and main column 0 gives
// "\tText\tcell1\t".
void TVuXTreeItems::SaveToStringList(TStrings& AStrings) {
  AStrings.BeginUpdate();
  AStrings.Clear();
  const int main = FOwner ? FOwner->MainTreeColumn() : 0;
  for (int i = 0; i < Count(); ++i) {
    TVuXTreeItem* item = Item(i);
    String line(item->Level(), u'\t');
    for (int k = 0; k < item->CellCount(); ++k) {
      String field = k == main ? item->Text() : item->CellText(k);
      line += ExportField(field) + u'\t';
    }
    AStrings.Add(line);
  }
  AStrings.EndUpdate();
}

void TVuXTreeItems::LoadFromStringList(const TStrings& Strings) {
  TVuXTreeLock lock(FOwner);
  // The lock spans the clear and every insertion; all existing items are dropped first.
  Clear();
  // Line i becomes flat item i, so InsertItemFromString finds the previous line's item at i - 1.
  for (int i = 0; i < Strings.Count(); ++i) InsertItemFromString(i, Strings.Get(i), u'\t');
}

TVuXTreeItem* TVuXTreeItems::InsertItemFromString(int Index, const String& AString,
                                                  QChar ASeparator) {
  int leading = 0;
  while (leading < AString.size() && AString[leading] == ASeparator) ++leading;
  int level = leading;
  TVuXTreeItem* candidate = Index > 0 ? Item(Index - 1) : nullptr;
  TVuXTreeItem* parent = nullptr;
  if (candidate) {
    // The level is clamped to one below the previous item, so a jump from level 0 to 3 tabs makes
    // a child at level 1; then the climb finds the ancestor at that level. Equal level makes a
    // sibling (its parent), one deeper makes a child. E.g. previous at level 2, one tab: climb to
    // the level-1 ancestor and add under its parent.
    level = std::min(level, candidate->Level() + 1);
    while (candidate && level < candidate->Level()) candidate = candidate->Parent();
    if (candidate) parent = level == candidate->Level() ? candidate->Parent() : candidate;
  }
  TVuXTreeItem* item = AddItem(parent);
  // The trailing separator written by SaveToStringList leaves an empty last field, which is
  // written as an empty cell.
  WriteFields(item, AString.mid(leading).split(ASeparator));
  return item;
}
