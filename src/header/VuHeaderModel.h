#pragma once
// TVuHeaderModel: the non-visual part of a header control. It owns the
// sections, holds the header's update lock and the settings the sections
// depend on, and turns section changes into the header's events. The header
// control derives from it and supplies painting through the virtual repaint
// operations, which only count here.
//
// Insertions and deletions always happen under the update lock; their events
// are deferred to the outermost EndUpdate: OnSectionDelete (no section) and a
// Reindex for pending deletions, then OnSectionCreate (no section) for
// pending additions.
//
// It is a component so that a settings store and popup menus can tell it
// when they go, and so that it shares its owner's loading state.

#include "header/VuHeaderSections.h"

class TVuIniFile;

// The window that shows a model: told when the model needs a repaint or a new
// height. A model without one only counts its repaints.
class THeaderModelView {
 public:
  virtual ~THeaderModelView() = default;
  virtual void ModelRepaint() = 0;
  virtual bool ModelHasWindow() const = 0;
  // The model's height changed (rows, row heights, captions).
  virtual void ModelHeightChanged() = 0;
  // The parent (the tree) should repaint: a section's look reaches its cells.
  virtual void ModelRepaintParent() = 0;
};

class TVuHeaderModel : public TComponent {
 public:
  explicit TVuHeaderModel(TComponent* AOwner);
  ~TVuHeaderModel() override;

  TVuHeaderSections* Sections() const { return FSections.get(); }

  // --- Update lock -----------------------------------------------------------------------
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  // Drops the lock whatever its depth, running the deferred work once.
  void ResetUpdateCount();

  // --- Settings -------------------------------------------------------------------------------
  int DefaultWidth() const { return FDefaultWidth; }
  void SetDefaultWidth(int Value) { FDefaultWidth = Value; }
  // Positions below this (public numbering) are locked.
  int FixedColNum() const { return FFixedColNum; }
  void SetFixedColNum(int Value);
  // Width of the locked sections.
  int FixedColWidth() const;
  bool MultiSort() const { return FMultiSort; }
  void SetMultiSort(bool Value) { FMultiSort = Value; }
  bool StickySections() const { return FStickySections; }
  void SetStickySections(bool Value);
  bool RightAlignedOrder() const { return FRightAlignedOrder; }
  void SetRightAlignedOrder(bool Value);
  // The header's client width and height.
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value) {
    if (FHeight == Value) return;
    FHeight = Value;
    if (FView) FView->ModelHeightChanged();
  }
  int LeftPos() const { return FLeftPos; }
  void SetLeftPos(int Value) { FLeftPos = Value; }
  bool LockHeight() const { return FLockHeight; }
  void SetLockHeight(bool Value) { FLockHeight = Value; }
  // Streaming as a form resource (own or owner's reading/writing state).
  bool IsStreaming() const;
  // Loading from a form resource or restoring from storage.
  bool IsLoading() const;
  bool InStick() const { return FInStick; }
  TVuHeaderSection* TrackSection() const { return FTrackSection; }
  void SetTrackSection(TVuHeaderSection* Value) { FTrackSection = Value; }

  // --- Repaint and layout hooks of the control --------------------------------------
  virtual void Invalidate() {
    ++FRepaintCount;
    if (FView) FView->ModelRepaint();
  }
  // Repaints from the section with this raw Index to the right end.
  virtual void InvalidateFrom(int RawIndex);
  virtual void InvalidateSection(TVuHeaderSection* Section);
  virtual bool HasWindow() const { return FView && FView->ModelHasWindow(); }
  virtual void AdjustHeight() {
    if (FView) FView->ModelHeightChanged();
  }
  // Repaints of the parent (the tree) asked for by UseMainStyle.
  virtual void InvalidateParent() {
    ++FRepaintCount;
    if (FView) FView->ModelRepaintParent();
  }
  THeaderModelView* View() const { return FView; }
  // The owner was read from a form: the model finishes its own loading
  // (cells joined again, heights fitted).
  void OwnerLoaded() { Loaded(); }
  void SetView(THeaderModelView* Value) { FView = Value; }
  int RepaintCount() const { return FRepaintCount; }

  // --- Notifications from the sections ----------------------------------------------------
  virtual void DoSectionChange(TVuHeaderSection* Section, TSectionChangeMode Change);
  virtual void DoSectionResize(TVuHeaderSection* Section);
  virtual void DoSectionShowHide(TVuHeaderSection* Section);
  virtual void DoSectionAutoSize(TVuHeaderSection* Section);
  virtual void DoSectionMove(TVuHeaderSection* Section, int OldPos, int NewPos);
  virtual void DoSectionReindex(TVuHeaderSection* Section, int OldPos, int NewPos);
  virtual void DoSectionCreate(TVuHeaderSection* Section);
  virtual void DoSectionDelete(TVuHeaderSection* Section);
  void NoteAddition() { FAdditionHappened = true; }
  void NoteDeletion() { FDeletionHappened = true; }
  bool DeletionPending() const { return FDeletionHappened; }
  bool AdditionPending() const { return FAdditionHappened; }
  // Forgets a section that is about to go.
  void ForgetSection(TVuHeaderSection* Section);

  // --- Widths and sticky mode (HeaderSticky.cpp) ---------------------------------------------
  void ApplyWidth(TVuHeaderSection* Section, int AWidth);
  void MarkStickySections();
  void FitSectionsToWidth(TVuHeaderSection* Exempt);
  // Visibility change of a section: sticky spreading or a plain relayout.
  void VisibilityChanged(TVuHeaderSection* Section);
  // Width left to the elastic sections in sticky mode.
  virtual int ElasticWidth() const;

  // --- Storage (HeaderStorage.cpp) --------------------------------------------------------------
  TVuIniFile* Storage() const { return FStorage; }
  void SetStorage(TVuIniFile* Value);
  const String& StoragePath() const { return FStoragePath; }
  void SetStoragePath(const String& Value) { FStoragePath = Value; }
  void Save();
  void Restore();

  // --- Events -------------------------------------------------------------------------------------
  TVuSectionEvent OnSectionCreate;
  TVuSectionEvent OnSectionDelete;
  TVuSectionEvent OnSectionResize;
  TVuSectionEvent OnSectionShowHide;
  TVuSectionEvent OnSectionAutoSize;
  TVuSectionMoveEvent OnSectionMove;
  TVuSectionMoveEvent OnSectionReindex;
  TVuSectionChangeEvent OnSectionChange;

 protected:
  // For descendants that create their own collection.
  TVuHeaderModel(TComponent* AOwner, bool);
  void SetSections(TVuHeaderSections* Value) { FSections.reset(Value); }
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Runs when the outermost lock is released.
  virtual void RunDeferredWork();

  std::unique_ptr<TVuHeaderSections> FSections;
  int FUpdateCount = 0;
  bool FAdditionHappened = false;
  bool FDeletionHappened = false;
  bool FInStick = false;
  bool FRestoring = false;

 private:
  void ShrinkPass(TVuHeaderSection* Exempt, bool Elastic, int& Total, int Client);

  int FDefaultWidth = 120;
  int FFixedColNum = 0;
  bool FMultiSort = false;
  bool FStickySections = false;
  bool FRightAlignedOrder = false;
  int FWidth = 0;
  int FHeight = 19;
  int FLeftPos = 0;
  bool FLockHeight = false;
  int FRepaintCount = 0;
  TVuHeaderSection* FTrackSection = nullptr;
  THeaderModelView* FView = nullptr;
  TVuIniFile* FStorage = nullptr;
  String FStoragePath;
};

// Holds the header's update lock for a scope.
class THeaderUpdate {
 public:
  explicit THeaderUpdate(TVuHeaderModel* Header) : FHeader(Header) { FHeader->BeginUpdate(); }
  ~THeaderUpdate() noexcept(false);
  THeaderUpdate(const THeaderUpdate&) = delete;
  THeaderUpdate& operator=(const THeaderUpdate&) = delete;

 private:
  TVuHeaderModel* FHeader;
};
