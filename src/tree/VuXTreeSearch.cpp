// Typing to find an item: the text an item is searched by, the search from
// the focused item with wrap-around (or within its parent's branch), the
// timeout that forgets the typed text, and the header's lookup.

#include "cells/VuXTreeCell.h"
#include "header/VuHeaderSection.h"
#include "html/HTMLData.h"
#include "html/HTMLRender.h"
#include "tree/IncrementalSearch.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeView.h"

namespace {
TVuXTreeItem* AsItem(Pointer P) { return static_cast<TVuXTreeItem*>(P); }

// The rendered text of an HTML text, for comparing what the user sees.
String PlainOf(TCustomVuXTree& Tree, TVuXTreeItem* Item, int Column, const String& Text) {
  if (!Item->IsHTML() || !Text.startsWith(QStringLiteral("<html>"))) return Text;
  if (Tree.VirtualityLevel() == vlNone)
    if (TPyxHTMLData* data = Tree.HTMLDataOf(Item, Column)) return data->AsText();
  TPyxHTMLData data;
  TPyxHTMLData* parsed = &data;
  Tree.HTMLRender()->PrepareToData(Text, 0, false, parsed);
  return parsed->AsText();
}
}  // namespace

String TCustomVuXTree::GetSearchText(TVuXTreeItem* Item) {
  if (!Item) return String();
  const int select = SelectColumn();
  int column = -1;
  if (FShowColumns && select != -1 && select != FMainTreeColumn) column = select;
  else if (FShowColumns && IncrementalSearchColumn() == iscSortColumn) column = SortSection();
  String text;
  if (column >= 0) {
    if (column < Item->CellCount()) text = Item->CellText(column);
  } else if (FShowColumns && IncrementalSearchColumn() == iscSortColumn) {
    // A sort section that is no cell index gives nothing to find.
  } else {
    text = Item->Text();
    column = FMainTreeColumn;
  }
  return PlainOf(*this, Item, column, text);
}

// --- The view's side ------------------------------------------------------------------------------

String TVuXTreeView::SearchText() const { return FInput->Text(); }

bool TVuXTreeView::SearchTimeoutRunning() const { return FSearchTimeout->Running(); }

void TVuXTreeView::SearchTimedOut() { FInput->Reset(); }

void TVuXTreeView::ProcessSearchText(const String& Text) {
  TCustomVuXTree& t = *FTree;
  if (!Text.isEmpty()) {
    const int n = int(Text.size());
    const String wanted = Text.toUpper();
    const TPyxObjectList& all = t.AllList();
    // The range searched: the whole list, or the focused item's parent's branch.
    int first = 0, last = all.Count() - 1;
    if (t.IncrementalSearchScope() == issWithinParent && FFocused) {
      TVuXTreeItem* parent = FFocused->Parent();
      if (parent && !parent->IsRoot()) {
        first = parent->AbsoluteIndex() + 1;
        last = parent->AbsoluteIndex() + parent->ChildrenCount();
      }
    }
    const int start = FFocused ? FFocused->AbsoluteIndex() : first;
    const int span = last - first + 1;
    TVuXTreeItem* found = nullptr;
    // From the start to the end, then from the range's beginning up to the
    // item before the start: every item once.
    for (int k = 0; k < span && !found;) {
      const int i = first + (start - first + k) % span;
      TVuXTreeItem* item = AsItem(all.FastGet(i));
      // A hidden item hides its whole branch.
      if (t.FilteredVisibility() && item->Hidden()) {
        const int skip = item->ChildrenCount() + 1;
        k += std::min(skip, last - i + 1);
        continue;
      }
      ++k;
      if (!item->Enabled()) continue;
      if (t.GetSearchText(item).left(n).toUpper() == wanted) found = item;
    }
    if (found) {
      t.EnsureVisible(found);
      found->SetFocused(true);
      // A single selection is the focus itself: the found item keeps it.
      if (t.MultiSelect()) found->SetSelected(t.IncrementalSearchSelectItem());
      t.TriggerAfterSelectionChangeEvent();
    }
  }
  FSearchTimeout->Renew(t.IncrementalSearchTimeout());
}

// --- The header's lookup --------------------------------------------------------------------------

TVuXTreeItem* TCustomVuXTree::LookupItem(TVuHeaderSection* Section, const String& Text) {
  if (!Section) return nullptr;
  const int column = Section->Index();
  const String wanted = Text.toUpper();
  const TPyxObjectList& all = AllList();
  for (int i = 0; i < all.Count(); ++i) {
    TVuXTreeItem* item = AsItem(all.FastGet(i));
    String text;
    if (column == FMainTreeColumn) text = item->Text();
    else if (!item->StaticData()) TriggerVirtualTextNeeded(item, column, text);
    else text = item->CellText(column);
    if (text.toUpper().startsWith(wanted)) return item;
  }
  return nullptr;
}

void TCustomVuXTree::HeaderLookup(TVuHeaderSection* Section, String& Text) {
  if (OnHeaderLookup) OnHeaderLookup(this, Section, Text);
  if (!AutoLookup()) return;
  TVuXTreeItem* item = LookupItem(Section, Text);
  if (!item) return;
  if (FView->FFocused && FView->FFocused != item) FView->FFocused->SetSelected(false);
  EnsureVisible(item);
  SetItemFocused(item);
}
