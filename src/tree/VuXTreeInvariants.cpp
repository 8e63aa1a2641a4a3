// Structural invariant checker: the flat list is exactly the depth-first
// pre-order walk of the children lists, parents and roots are consistent, and
// the cached positions agree with the list. Tests run it after changes.

#include "containers/PyxObjectList.h"
#include "tree/VuXTree.h"

namespace {
void Walk(const TVuXTreeItem* Item, std::vector<const TVuXTreeItem*>& Out) {
  for (int i = 0; i < Item->Count(); ++i) {
    const TVuXTreeItem* child = Item->Children(i);
    Out.push_back(child);
    Walk(child, Out);
  }
}
}  // namespace

String TCustomVuXTree::CheckInvariants() const {
  const TVuXTreeItem* root = FItems->Root();
  std::vector<const TVuXTreeItem*> order;
  Walk(root, order);
  EnsureFlatList();
  if (int(order.size()) != FAllList.Count())
    return QStringLiteral("flat list has %1 entries, the children lists %2")
        .arg(FAllList.Count())
        .arg(order.size());
  for (int i = 0; i < FAllList.Count(); ++i) {
    const auto* item = static_cast<const TVuXTreeItem*>(FAllList.Get(i));
    if (item != order[size_t(i)]) return QStringLiteral("flat list out of pre-order at %1").arg(i);
    if (item->List() != FItems.get() || item->Owner() != this)
      return QStringLiteral("item %1 belongs elsewhere").arg(i);
    if (item->AbsoluteIndex() != i) return QStringLiteral("wrong absolute index at %1").arg(i);
    const TVuXTreeItem* parent = item->Parent() ? item->Parent() : root;
    if (item->Index() < 0 || parent->Children(item->Index()) != item)
      return QStringLiteral("item %1 is not among its parent's children").arg(i);
    if (item->HasChildren() != (item->Count() > 0))
      return QStringLiteral("empty children list kept at %1").arg(i);
  }
  int hidden = 0;
  for (const TVuXTreeItem* item : order) hidden += item->Hidden() ? 1 : 0;
  if (hidden != FTotalHiddenCount) return QStringLiteral("hidden count is off");
  return String();
}
