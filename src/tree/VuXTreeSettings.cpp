// The setters of the plain settings and the effects a changed setting asks for.

#include "tree/VuXTreeSettings.h"

#include "tree/VuXTree.h"

// Each table row expands into a setter that passes its field, the new value, the row's effects and
// its condition member to StoreSetting. The local alias T lets rows name members as &T::Name.
#define VU_XTREE_SETTING_SETTER(Type, Name, Initial, Info, Effects, When, StoredWhen) \
  void TCustomVuXTree::Set##Name(Type Value) {                                        \
    using T = TCustomVuXTree;                                                         \
    StoreSetting(FSettings.F##Name, Value, Effects, When);                            \
  }
VU_XTREE_SETTINGS(VU_XTREE_SETTING_SETTER)
#undef VU_XTREE_SETTING_SETTER

void TCustomVuXTree::ApplySettingEffects(unsigned Effects, const std::function<void()>& Store) {
  // Locked effects run Store inside the lock's scope, so the view's requests are made while the
  // lock is held. Without seLock, Store runs alone and no view request is made.
  if (Effects & seLock) {
    TVuXTreeLock lock(this);
    Store();
    FUpdated = true;
    TVuXTreeView* view = FView;
    if (Effects & seRange) view->Request(vrRangeUpdate);
    if (Effects & seRows) view->Request(vrClearVis);
    if (Effects & seRepaintAll) view->Request(vrClearAll);
    if (Effects & seCount) view->Request(vrVisUpdated);
    if ((Effects & seHExtent) && !FShowColumns) view->Request(vrHRange);
    // The height is recomputed only when it is automatic, and the view is cleared only on a real
    // change. For example, 16 recomputed as 16 requests nothing.
    if ((Effects & seLineHeight) && FAutoLineHeight) {
      const int height = DefaultLineHeight();
      if (height != FLineHeight) {
        FLineHeight = height;
        view->Request(vrClearVis | vrClearAll);
      }
    }
  } else {
    Store();
  }
  // Once the tree is being destroyed, the value is still stored, but nothing below touches the
  // view or window.
  if (IsDestroying()) return;
  const bool repaint =
      (Effects & (seRepaint | seDropRedraw)) || ((Effects & seRepaintUnlocked) && !IsUpdating()) ||
      ((Effects & seFocusRepaint) && ViewFocused()) ||
      ((Effects & seBlurRepaint) && !ViewFocused() && !HideSelection());
  if (repaint) FView->Invalidate();
  if ((Effects & seTrackRedraw) && FView->FTrackItem) FView->InvalidateItem(FView->FTrackItem);
  if ((Effects & seFocusedRedraw) && FView->FFocused) FView->InvalidateItem(FView->FFocused);
  // Gradient rebuilds are skipped while updating. This relies on every gradient type ordering at
  // or after bgtHorzGradient.
  if ((Effects & seBackground) && FBackgroundType >= bgtHorzGradient && !IsUpdating()) {
    FView->RebuildBackground();
    FView->Invalidate();
  }
  if ((Effects & seBorder) && HandleAllocated()) RedrawWindow(nullptr, RDW_FRAME | RDW_INVALIDATE);
  if ((Effects & seRecreate) && HandleAllocated()) RecreateWnd();
  if (Effects & seArrange) AlignPieces();
}

// This is the condition under which the DragRectAcceptColor and DragRectDenyColor rows ask for a
// drop-mark redraw.
bool TCustomVuXTree::DropMarkInColor() const {
  switch (DragTrgDrawMode()) {
    case ColorFrame:
    case ColorRect:
    case dtdUpColorLine:
    case dtdDownColorLine:
      return true;
    default:
      return false;
  }
}
