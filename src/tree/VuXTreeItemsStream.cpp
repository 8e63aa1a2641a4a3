// The item collection's stream, files and stored-form property, and the
// tree's events of the item stream.
//
// Loading runs under the tree's lock with RightAlignedView off: clear, read
// the root's block (which reads every item), join the cell areas again,
// render the HTML items, restore RightAlignedView, relayout. The lock and the
// setting come back on every path; after a read error the items read so far
// are joined and laid out like a complete load before the error passes on.

#include "platform/core/Filer.h"
#include "platform/core/ScopeEnd.h"
#include "platform/core/Streams.h"
#include "tree/VuXTree.h"
#include "tree/VuXTreeItems.h"

#include <exception>

VU_IMPLEMENT_CLASS(TVuXTreeItems, TPersistent, b) { (void)b; }

namespace {
// Switches a tree's RightAlignedView off for a scope and back afterwards.
class TRightAlignedViewOff {
 public:
  explicit TRightAlignedViewOff(TCustomVuXTree* Tree)
      : FTree(Tree), FSaved(Tree && Tree->RightAlignedView()) {
    if (FSaved) FTree->SetRightAlignedView(false);
  }
  ~TRightAlignedViewOff() noexcept(false) {
    EndOfScope([this] { Restore(); });
  }
  void Restore() {
    if (FSaved) FTree->SetRightAlignedView(true);
    FSaved = false;
  }
  TRightAlignedViewOff(const TRightAlignedViewOff&) = delete;
  TRightAlignedViewOff& operator=(const TRightAlignedViewOff&) = delete;

 private:
  TCustomVuXTree* FTree;
  bool FSaved;
};

}  // namespace

void TVuXTreeItems::SaveItems(TStream& Stream) {
  // The focus is left alone (the records leave its flag out): moving it
  // away and back would fire focus events and could change the selection or
  // expand the focused item just for saving.
  TVuXTreeLock lock(FOwner);
  FRoot->WriteData(Stream);
}

void TVuXTreeItems::LoadItems(TStream& Stream) {
  TVuXTreeLock lock(FOwner);
  TRightAlignedViewOff rightAligned(FOwner);
  Clear();
  std::exception_ptr readError;
  try {
    FRoot->ReadData(Stream);
  } catch (...) {
    readError = std::current_exception();
  }
  try {
    RestoreJoins();
    if (FOwner) FOwner->ReRenderAllHTMLItems();
    rightAligned.Restore();
  } catch (...) {
    // After a read error that error is the one worth reporting.
    if (!readError) readError = std::current_exception();
  }
  if (FOwner) {
    FOwner->View()->Request(vrHRange);
    FOwner->SetRelayoutFlags();
  }
  if (readError) std::rethrow_exception(readError);
}

void TVuXTreeItems::SaveToFile(const String& FileName) {
  SaveFileSafely(FileName, [this](TStream& Stream) { SaveToStream(Stream); });
}

void TVuXTreeItems::LoadFromFile(const String& FileName) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TVuXTreeItems::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"), [this](TStream& Stream) { LoadItems(Stream); },
      [this](TStream& Stream) { SaveItems(Stream); }, Count() > 0);
}

// --- The tree's events of the item stream -----------------------------------------------------------

void TCustomVuXTree::TriggerItemSaveEvent(TStream& Stream, TVuXTreeItem* Item) {
  if (OnItemSave) OnItemSave(this, Stream, Item);
}

void TCustomVuXTree::TriggerItemLoadEvent(TStream& Stream, TVuXTreeItem* Item) {
  if (OnItemLoad) OnItemLoad(this, Stream, Item);
}

void TCustomVuXTree::TriggerCellStyleSaveEvent(TVuXTreeItem* Item, TStream& Stream,
                                               TVuXCellStyle* Style) {
  if (OnCellStyleSave) OnCellStyleSave(Item, Stream, Style);
}

void TCustomVuXTree::TriggerCellStyleLoadEvent(TVuXTreeItem* Item, TStream& Stream,
                                               TVuXCellStyle* Style) {
  if (OnCellStyleLoad) OnCellStyleLoad(Item, Stream, Style);
}
