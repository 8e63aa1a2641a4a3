// Settings of the tree that belong to its header. Each lives once, in the
// header control or its model; the tree reads and writes it there.

#include "header/VuXHeader.h"
#include "platform/graphics/Font.h"
#include "tree/VuXTree.h"

#include <cmath>

// Returns null when the tree has no header control.
TVuXTreeHeaderModel* TCustomVuXTree::HeaderModel() const {
  return FHeader ? FHeader->Model() : nullptr;
}

TVuXHeaderSections* TCustomVuXTree::HeaderSections() const {
  return FHeader ? FHeader->Sections() : nullptr;
}

// A null source or the sections object itself is ignored. The gutter width is read before Assign
// and written back after it, so copying in another collection changes the columns but keeps the
// tree's gutter width. The lock covers the whole replacement. A range update is requested because
// the set of columns may have changed.
void TCustomVuXTree::SetHeaderSections(TVuXHeaderSections* Value) {
  if (!Value || Value == HeaderSections()) return;
  TVuXTreeLock lock(this);
  const int gutter = GutterWidth();
  HeaderSections()->Assign(Value);
  if (TVuXHeaderSection* g = FHeader->GutterSection()) g->SetWidth(gutter);
  FView->Request(vrRangeUpdate);
  FUpdated = true;
}

// Negative values are ignored. A value past the last section falls back to the first column, e.g.
// 5 with three sections becomes 0. An unchanged value returns before the lock and range effects
// are applied.
void TCustomVuXTree::SetMainTreeColumn(int Value) {
  if (Value < 0) return;
  if (Value >= SectionCount()) Value = 0;
  if (Value == FMainTreeColumn) return;
  ApplySettingEffects(seLock | seRange, [&] { FMainTreeColumn = Value; });
}

int TCustomVuXTree::DefaultSectionWidth() const { return FHeader->DefaultWidth(); }
void TCustomVuXTree::SetDefaultSectionWidth(int Value) { FHeader->SetDefaultWidth(Value); }

// While the component is loading, the header has not been set up yet, so the value kept on the
// tree is returned instead of the header's own.
int TCustomVuXTree::HeaderRowCount() const {
  return ComponentState().Contains(csLoading) ? FHeaderRowCount : FHeader->RowCount();
}

// Values below 1 are ignored. The value is stored first so a loading tree keeps it. Once loaded,
// it is read back from the header after setting, so the tree holds whatever count the header ended
// with.
void TCustomVuXTree::SetHeaderRowCount(int Value) {
  if (Value < 1) return;
  FHeaderRowCount = Value;
  if (ComponentState().Contains(csLoading)) return;
  FHeader->SetRowCount(Value);
  FHeaderRowCount = FHeader->RowCount();
}

// During loading this answers the stored value; afterwards it answers the height held by the
// header model.
int TCustomVuXTree::HeaderHeight() const {
  return ComponentState().Contains(csLoading) ? FHeaderHeight : FHeader->Model()->Height();
}

namespace {
// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double Value) { return int(std::nearbyint(Value)); }
}  // namespace

// The value is stored even while loading. Afterwards the total is split evenly over the rows,
// rounding halves to even: 50 over 4 rows gives 12.5, which becomes 12, and 54 over 4 gives 13.5,
// which becomes 14. A row count of 0 is treated as 1. The background is rebuilt for every
// background type except plain colour fill, and the whole view is then cleared.
void TCustomVuXTree::SetHeaderHeight(int Value) {
  FHeaderHeight = Value;
  if (ComponentState().Contains(csLoading)) return;
  if (Value == HeaderHeight()) return;
  TVuXTreeLock lock(this);
  FHeader->SetRowHeight(RoundHalfEven(double(Value) / std::max(1, FHeader->RowCount())));
  if (FBackgroundType != bgtColorFill) FView->RebuildBackground();
  FView->Request(vrClearAll | vrClearVis);
  FUpdated = true;
}

bool TCustomVuXTree::LockHeaderHeight() const { return FHeader->LockHeight(); }
void TCustomVuXTree::SetLockHeaderHeight(bool Value) { FHeader->SetLockHeight(Value); }
TColor TCustomVuXTree::HeaderColor() const { return FHeader->Color(); }
void TCustomVuXTree::SetHeaderColor(TColor Value) { FHeader->SetColor(Value); }

// A null font is ignored. Only the tree's copy changes here; the header itself takes it through
// ApplyHeaderFont.
void TCustomVuXTree::SetHeaderFont(TFont* Value) {
  if (Value) FHeaderFont->Assign(Value);
}

// Reapplies the font only when the choice actually changes.
void TCustomVuXTree::SetHeaderUseTreeFont(bool Value) {
  if (FHeaderUseTreeFont == Value) return;
  FHeaderUseTreeFont = Value;
  ApplyHeaderFont();
}

void TCustomVuXTree::ApplyHeaderFont() {
  // While the header shows the tree's font, the header font waits: it is
  // what the header shows once it stops using the tree's.
  FHeader->Font()->Assign(FHeaderUseTreeFont ? Font() : FHeaderFont.get());
}

bool TCustomVuXTree::HeaderHotTrack() const { return FHeader->Tracking(); }
void TCustomVuXTree::SetHeaderHotTrack(bool Value) { FHeader->SetTracking(Value); }
TCustomImageList* TCustomVuXTree::HeaderImages() const { return FHeader->Images(); }
void TCustomVuXTree::SetHeaderImages(TCustomImageList* Value) { FHeader->SetImages(Value); }
TCustomImageList* TCustomVuXTree::AlphaForHeaderImages() const {
  return FHeader->AlphaForImages();
}
void TCustomVuXTree::SetAlphaForHeaderImages(TCustomImageList* Value) {
  FHeader->SetAlphaForImages(Value);
}
bool TCustomVuXTree::HeaderFlat() const { return FHeader->Flat(); }
void TCustomVuXTree::SetHeaderFlat(bool Value) { FHeader->SetFlat(Value); }
bool TCustomVuXTree::HeaderWrapCaptions() const { return FHeader->WrapCaptions(); }
void TCustomVuXTree::SetHeaderWrapCaptions(bool Value) { FHeader->SetWrapCaptions(Value); }
bool TCustomVuXTree::HeaderInvertSortArrows() const { return FHeader->InvertSortArrows(); }
void TCustomVuXTree::SetHeaderInvertSortArrows(bool Value) {
  FHeader->SetInvertSortArrows(Value);
}
TColor TCustomVuXTree::HeaderFilterColor() const { return FHeader->FilterColor(); }
void TCustomVuXTree::SetHeaderFilterColor(TColor Value) { FHeader->SetFilterColor(Value); }
TColor TCustomVuXTree::HeaderActiveFilterColor() const { return FHeader->ActiveFilterColor(); }
void TCustomVuXTree::SetHeaderActiveFilterColor(TColor Value) {
  FHeader->SetActiveFilterColor(Value);
}
TComponent* TCustomVuXTree::HeaderPopupMenu() const { return FHeader->PopupMenu(); }
void TCustomVuXTree::SetHeaderPopupMenu(TComponent* Value) { FHeader->SetPopupMenu(Value); }
bool TCustomVuXTree::DraggableSections() const { return FHeader->AllowDrag(); }
void TCustomVuXTree::SetDraggableSections(bool Value) { FHeader->SetAllowDrag(Value); }
bool TCustomVuXTree::MoveColumnOnDrag() const { return FHeader->MoveOnDrag(); }
void TCustomVuXTree::SetMoveColumnOnDrag(bool Value) { FHeader->SetMoveOnDrag(Value); }
bool TCustomVuXTree::StickyHeaderSections() const { return FHeader->StickySections(); }
void TCustomVuXTree::SetStickyHeaderSections(bool Value) { FHeader->SetStickySections(Value); }

int TCustomVuXTree::FixedColNum() const { return HeaderModel()->RawFixedColNum(); }

// Compares the value the model ends up with, not the argument, so a value the model stores
// differently still counts as a change. Repainting is deferred while the tree is updating.
void TCustomVuXTree::SetFixedColNum(int Value) {
  const int before = FixedColNum();
  HeaderModel()->SetRawFixedColNum(Value);
  if (FixedColNum() == before) return;
  if (!IsUpdating()) FView->Invalidate();
}

// A tree without a gutter section reports width 0.
int TCustomVuXTree::GutterWidth() const {
  TVuXHeaderSection* g = FHeader->GutterSection();
  return g ? g->Width() : 0;
}

// Nothing happens without a gutter section. Negative widths become 0. The minimum width is lowered
// when it exceeds the new width, e.g. a minimum of 20 with a new width of 10 becomes 10, so the
// width can actually shrink. The header height is then adjusted and the header repainted.
void TCustomVuXTree::SetGutterWidth(int Value) {
  TVuXHeaderSection* g = FHeader->GutterSection();
  if (!g) return;
  Value = std::max(0, Value);
  if (g->Width() == Value) return;
  g->SetMinWidth(std::min(g->MinWidth(), Value));
  g->SetWidth(Value);
  FHeader->AdjustHeight();
  FHeader->Invalidate();
}

// Empty text when there is no gutter section.
String TCustomVuXTree::GutterText() const {
  TVuXHeaderSection* g = FHeader->GutterSection();
  return g ? g->Text() : String();
}

// Ignored without a gutter section.
void TCustomVuXTree::SetGutterText(const String& Value) {
  if (TVuXHeaderSection* g = FHeader->GutterSection()) g->SetText(Value);
}
