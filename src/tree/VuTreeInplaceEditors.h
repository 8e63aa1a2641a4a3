#pragma once
// What in-place editors know of a tree and its view: the two ancestors. An
// editor reaches the tree only through TVuTreeAncestor and the view only
// through TVuTreeViewAncestor, so the editors do not depend on the tree.

#include "platform/controls/CustomControl.h"
#include "platform/controls/VuXPThemedControl.h"

class TVuTreeViewAncestor;
class TVuTreeInplaceManager;

using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;

class TVuTreeAncestor : public TVuXPThemedControl {
 public:
  virtual TVuTreeViewAncestor* GetView() const = 0;
  // The name of the editor alignment of a column (for the editors' layout).
  virtual void EditorAlignmentName(int ColumnIndex, String& Text) = 0;
  bool HorizontalLines() const { return FHorizontalLines; }
  virtual void SetHorizontalLines(bool Value) = 0;
  bool VerticalLines() const { return FVerticalLines; }
  virtual void SetVerticalLines(bool Value) = 0;
  bool ExplorerEditMode() const { return FExplorerEditMode; }
  void SetExplorerEditMode(bool Value) { FExplorerEditMode = Value; }
  TVuTreeInplaceManager* EditorManager() const { return FEditorManager; }

  TKeyEvent OnEditKeyDown;

 protected:
  TVuTreeAncestor(TComponent* AOwner, TVuCreating C) : TVuXPThemedControl(AOwner, C) {}

  bool FHorizontalLines = false;
  bool FVerticalLines = false;
  bool FExplorerEditMode = false;
  TVuTreeInplaceManager* FEditorManager = nullptr;
};

class TVuTreeViewAncestor : public TCustomControl {
 public:
  explicit TVuTreeViewAncestor(TComponent* AOwner) : TCustomControl(AOwner) {}
  // Ends the running in-place edit, keeping or dropping what was typed.
  virtual void AcceptEdit() = 0;
  virtual void CancelEdit() = 0;
};
