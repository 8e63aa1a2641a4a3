/*
 * Implements the header model's update lock and its deferred work, its loading tests, the width of
 * the locked columns and the forwarding of section notifications to handlers. BeginUpdate and
 * EndUpdate nest a counter, and only the outermost EndUpdate runs RunDeferredWork: it fires the
 * pending delete and create events, reindexes, relayouts and repaints. Layout setters tell the
 * sections collection that its geometry changed and repaint through Invalidate. Notification drops
 * pointers to a settings store or popup menu that is being freed. The Do* methods call the
 * assigned handlers; resize and show/hide first tell the collection its geometry changed.
 */
#include "header/VuHeaderModel.h"
#include "platform/core/ScopeEnd.h"

#include "controls/VuIni.h"

TVuHeaderModel::TVuHeaderModel(TComponent* AOwner) : TComponent(AOwner) {
  FSections = std::make_unique<TVuHeaderSections>(this);
}

TVuHeaderModel::TVuHeaderModel(TComponent* AOwner, bool) : TComponent(AOwner) {}

TVuHeaderModel::~TVuHeaderModel() {
  // Unhooking the store here removes the model from the store's free notifications, so the store
  // does not call back into a model that is going away.
  TComponent::Destroying();
  SetStorage(nullptr);
  FSections.reset();
}

// The destructor is declared noexcept(false), so an exception raised by the deferred work that
// EndUpdate runs can leave it.
THeaderUpdate::~THeaderUpdate() noexcept(false) {
  EndOfScope([this] { FHeader->EndUpdate(); });
}

void TVuHeaderModel::EndUpdate() {
  // An unmatched EndUpdate at zero is ignored, so the count never goes negative. From a depth of 2
  // the first call only drops to 1, and the second reaches 0 and runs the deferred work.
  if (FUpdateCount <= 0) return;
  if (--FUpdateCount > 0) return;
  RunDeferredWork();
}

void TVuHeaderModel::ResetUpdateCount() {
  if (FUpdateCount <= 0) return;
  // Setting the depth to 1 lets the single EndUpdate reach zero, so the deferred work runs exactly
  // once whatever the depth was. At depth 0 nothing runs.
  FUpdateCount = 1;
  EndUpdate();
}

void TVuHeaderModel::RunDeferredWork() {
  // Handlers may change sections again; they take the lock and come back
  // here with fresh flags, so the flags are cleared before each event.
  if (FDeletionHappened) {
    FDeletionHappened = false;
    DoSectionDelete(nullptr);
    FSections->Reindex();
  }
  if (FAdditionHappened) {
    FAdditionHappened = false;
    DoSectionCreate(nullptr);
  }
  // This relayout and repaint happen on every release of the outermost lock, whether or not a flag
  // was set.
  FSections->GeometryChanged();
  Invalidate();
}

bool TVuHeaderModel::IsStreaming() const {
  auto streaming = [](const TComponent* c) {
    return c && (c->ComponentState().Contains(csReading) || c->ComponentState().Contains(csWriting));
  };
  // The owner's state counts too, because the model is read together with its owner. A null owner
  // counts as not streaming.
  return streaming(this) || streaming(Owner());
}

bool TVuHeaderModel::IsLoading() const {
  auto loading = [](const TComponent* c) { return c && c->ComponentState().Contains(csLoading); };
  // FRestoring makes a restore from the settings store count as loading, even though no form is
  // being read.
  return FRestoring || loading(this) || loading(Owner());
}

void TVuHeaderModel::SetFixedColNum(int Value) {
  if (FFixedColNum == Value) return;
  FFixedColNum = Value;
  FSections->GeometryChanged();
  Invalidate();
}

int TVuHeaderModel::FixedColWidth() const {
  int w = 0;
  const THeaderNumbering num = FSections->Numbering();
  // Walks public positions 0 to FFixedColNum-1 and maps each to a raw position. For example, with
  // FFixedColNum 2 and widths 50 and 80 where the second section is hidden, the result is 50.
  for (int p = 0; p < FFixedColNum; ++p)
    if (TVuHeaderSection* s = FSections->RawItemByPos(num.PublicToRaw(p)); s && s->EffectiveVisible())
      w += s->Width();
  return w;
}

void TVuHeaderModel::SetRightAlignedOrder(bool Value) {
  if (FRightAlignedOrder == Value) return;
  FRightAlignedOrder = Value;
  FSections->GeometryChanged();
  Invalidate();
}

void TVuHeaderModel::SetWidth(int Value) {
  if (FWidth == Value) return;
  FWidth = Value;
  FSections->GeometryChanged();
}

void TVuHeaderModel::InvalidateFrom(int RawIndex) {
  // Only the index is checked; the whole header is then repainted, not just the part from this
  // section on.
  if (RawIndex < 0 || RawIndex >= FSections->RawCount()) throw EVuHeaderError("Index out of bounds");
  Invalidate();
}

void TVuHeaderModel::InvalidateSection(TVuHeaderSection*) { Invalidate(); }

void TVuHeaderModel::ForgetSection(TVuHeaderSection* Section) {
  // Clearing the track pointer keeps it from naming a section that no longer exists.
  if (FTrackSection == Section) FTrackSection = nullptr;
}

void TVuHeaderModel::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FStorage) FStorage = nullptr;
  // A model built with the bool constructor, or one whose destructor has already reset FSections,
  // has no collection to scan.
  if (!FSections) return;
  for (int i = 0; i < FSections->RawCount(); ++i)
    if (TVuHeaderSection* s = FSections->RawItemByPos(i); s->FPopupMenu == AComponent)
      s->FPopupMenu = nullptr;
}

void TVuHeaderModel::SetStorage(TVuIniFile* Value) {
  if (FStorage == Value) return;
  // The free notification registration moves with the pointer, so freeing the current store is
  // reported through Notification.
  if (FStorage) FStorage->RemoveFreeNotification(this);
  FStorage = Value;
  if (FStorage) FStorage->FreeNotification(this);
}

// --- Events --------------------------------------------------------------------------------------

void TVuHeaderModel::DoSectionChange(TVuHeaderSection* Section, TSectionChangeMode Change) {
  if (OnSectionChange) OnSectionChange(this, Section, Change);
}

void TVuHeaderModel::DoSectionResize(TVuHeaderSection* Section) {
  // The collection learns of the new geometry before the handler runs.
  FSections->GeometryChanged();
  if (OnSectionResize) OnSectionResize(this, Section);
}

void TVuHeaderModel::DoSectionShowHide(TVuHeaderSection* Section) {
  FSections->GeometryChanged();
  if (OnSectionShowHide) OnSectionShowHide(this, Section);
}

void TVuHeaderModel::DoSectionAutoSize(TVuHeaderSection* Section) {
  if (OnSectionAutoSize) OnSectionAutoSize(this, Section);
}

void TVuHeaderModel::DoSectionMove(TVuHeaderSection* Section, int OldPos, int NewPos) {
  if (OnSectionMove) OnSectionMove(this, Section, OldPos, NewPos);
}

void TVuHeaderModel::DoSectionReindex(TVuHeaderSection* Section, int OldPos, int NewPos) {
  if (OnSectionReindex) OnSectionReindex(this, Section, OldPos, NewPos);
}

void TVuHeaderModel::DoSectionCreate(TVuHeaderSection* Section) {
  if (OnSectionCreate) OnSectionCreate(this, Section);
}

void TVuHeaderModel::DoSectionDelete(TVuHeaderSection* Section) {
  if (OnSectionDelete) OnSectionDelete(this, Section);
}
