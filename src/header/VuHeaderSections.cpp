/*
 * Keeps the header's sections in a list in position order and serves lookups by raw Index, raw
 * position and left edge from three caches. StructureChanged, IndexesChanged and GeometryChanged
 * mark those caches stale, and the const Rebuild methods refill them on the next query. Insertion,
 * deletion, moving and reindexing change the list first and then report to the owner model
 * (NoteAddition, NoteDeletion, DoSectionMove, DoSectionReindex). Virtual cell hooks let a
 * multi-row collection keep its rows in step. On a form, the sections are stored as the binary
 * property "Data".
 */
#include "header/VuHeaderSections.h"

#include "header/VuHeaderModel.h"
#include "platform/core/Filer.h"
#include "platform/core/Reader.h"

#include <algorithm>
#include <limits>

TVuHeaderSections::TVuHeaderSections(TVuHeaderModel* AOwner) : FOwner(AOwner) {}

TVuHeaderSections::~TVuHeaderSections() { ClearList(); }

TVuHeaderSection* TVuHeaderSections::CreateSection() { return new TVuHeaderSection(this); }

// --- Caches ---------------------------------------------------------------------------------------

void TVuHeaderSections::RebuildIndexMap() const {
  // Indexes outside 0..RawCount()-1 get no slot, so RawItem returns nil for such a section.
  FByIndex.assign(size_t(RawCount()), nullptr);
  for (int i = 0; i < RawCount(); ++i) {
    auto* s = static_cast<TVuHeaderSection*>(FList.Get(i));
    // A duplicate keeps the first holder; the readers repair duplicates
    // before they get here.
    if (s->FIndex >= 0 && s->FIndex < RawCount() && !FByIndex[size_t(s->FIndex)])
      FByIndex[size_t(s->FIndex)] = s;
  }
  FIndexMapStale = false;
}

void TVuHeaderSections::RebuildPositions() const {
  // Each section caches its own list position; one linear pass makes every later RawPositionOf a
  // constant-time read.
  for (int i = 0; i < RawCount(); ++i) static_cast<TVuHeaderSection*>(FList.Get(i))->FRawPos = i;
  FPositionsStale = false;
}

void TVuHeaderSections::RebuildLefts() const {
  const int n = RawCount();
  FLefts.assign(size_t(n), 0);
  std::vector<int> widths(static_cast<size_t>(n));
  // Bounded widths keep these sums in range for any realistic count; the
  // saturation covers the rest.
  Int64 sum = 0;
  for (int i = 0; i < n; ++i) {
    auto* s = static_cast<TVuHeaderSection*>(FList.Get(i));
    // A hidden section, or one under a collapsed or hidden parent, takes no width but still gets a
    // left edge.
    widths[size_t(i)] = s->EffectiveVisible() ? s->Width() : 0;
    sum += widths[size_t(i)];
  }
  // The total is capped at half the int range, which leaves headroom for later sums such as
  // RawRight's left plus width.
  const int total = int(std::min<Int64>(sum, std::numeric_limits<int>::max() / 2));
  FTotalWidth = total;
  if (!FOwner || !FOwner->RightAlignedOrder()) {
    Int64 x = 0;
    for (int i = 0; i < n; ++i) {
      // Example: widths 50, 0 (hidden) and 80 give lefts 0, 50 and 50 and a total of 130.
      FLefts[size_t(i)] = int(std::min<Int64>(x, total));
      x += widths[size_t(i)];
    }
  } else {
    // Right to left: the locked sections end at the header width, the others
    // at the wider of header and section width, less the locked width.
    const Int64 edge = std::max(FOwner->Width(), total);
    // FixedColNum is public; it is turned into a raw position here so it can be compared with list
    // positions below.
    const int fixedRaw = Numbering().PublicToRaw(FOwner->FixedColNum());
    // Every locked section (a hidden leading one too) stands at the right
    // edge; the others start left of all of them.
    Int64 locked = 0;
    for (int i = 0; i < fixedRaw && i < n; ++i) locked += widths[size_t(i)];
    Int64 right = std::min<Int64>(FOwner->Width(), edge);
    // Lower bound for lefts, for the case where the sections are far wider than the header.
    const int floor = -std::numeric_limits<int>::max() / 2;
    for (int i = 0; i < n; ++i) {
      // Example: header width 300, raw widths 40 (locked), 100 and 80, and fixedRaw 1. Then edge
      // is 300 and locked is 40. Position 0 ends at 300 (left 260), position 1 restarts at 300-40
      // and gets left 160, and position 2 gets left 80.
      if (i == fixedRaw) right = edge - locked;
      else if (i == 0) right = fixedRaw > 0 ? FOwner->Width() : edge;
      right -= widths[size_t(i)];
      FLefts[size_t(i)] = int(std::max<Int64>(right, floor));
    }
  }
  FLeftsStale = false;
}

TVuHeaderSection* TVuHeaderSections::RawItemByPos(int RawPos) const {
  if (RawPos < 0 || RawPos >= RawCount()) return nullptr;
  return static_cast<TVuHeaderSection*>(FList.Get(RawPos));
}

TVuHeaderSection* TVuHeaderSections::RawItem(int RawIndex) const {
  if (RawIndex < 0 || RawIndex >= RawCount()) return nullptr;
  // The index map is rebuilt here only when stale, so a loop of RawItem calls costs one rebuild.
  if (FIndexMapStale) RebuildIndexMap();
  return FByIndex[size_t(RawIndex)];
}

int TVuHeaderSections::RawPositionOf(const TVuHeaderSection* Section) const {
  // Returns -1 for nil or for a section that belongs to another collection.
  if (!Section || Section->FCollection != this) return -1;
  if (FPositionsStale) RebuildPositions();
  return Section->FRawPos;
}

int TVuHeaderSections::RawLeft(int RawPos) const {
  if (RawPos < 0 || RawPos >= RawCount()) return 0;
  if (FLeftsStale) RebuildLefts();
  return FLefts[size_t(RawPos)];
}

int TVuHeaderSections::RawRight(int RawPos) const {
  TVuHeaderSection* s = RawItemByPos(RawPos);
  if (!s) return 0;
  // For a section without effective visibility, right equals left.
  return RawLeft(RawPos) + (s->EffectiveVisible() ? s->Width() : 0);
}

int TVuHeaderSections::TotalWidth() const {
  if (FLeftsStale) RebuildLefts();
  return FTotalWidth;
}

// --- Operations --------------------------------------------------------------------------------------

int TVuHeaderSections::SmallestFreeIndex() const {
  // There is one more slot than there are sections, so a free slot always exists. Indexes 0, 2 and
  // 1 give 3; indexes 0, 3 and 1 give 2.
  std::vector<bool> used(size_t(RawCount()) + 1, false);
  for (int i = 0; i < RawCount(); ++i) {
    int idx = RawItemByPos(i)->FIndex;
    if (idx >= 0 && idx <= RawCount()) used[size_t(idx)] = true;
  }
  return int(std::find(used.begin(), used.end(), false) - used.begin());
}

int TVuHeaderSections::NextIntTag() const {
  int tag = 0;
  // One more than the largest tag, 0 for an empty list; tags 0 and 4 give 5.
  for (int i = 0; i < RawCount(); ++i) tag = std::max(tag, RawItemByPos(i)->FIntTag + 1);
  return tag;
}

TVuHeaderSection* TVuHeaderSections::InsertSection(int RawIndex) {
  THeaderUpdate lock(FOwner);
  // An out-of-range position is clamped: -5 inserts at the front, and a value past the end
  // appends.
  RawIndex = std::clamp(RawIndex, 0, RawCount());
  TVuHeaderSection* s = CreateSection();
  // The new section takes the smallest unused Index rather than its position, so the Indexes of
  // the existing sections stay unchanged.
  s->FIndex = SmallestFreeIndex();
  s->FIntTag = NextIntTag();
  FList.Insert(RawIndex, s);
  // The caches are marked stale before the cell hook runs, so any lookup the hook makes rebuilds
  // them first.
  StructureChanged();
  CellsInserted(RawIndex, s);
  FOwner->InvalidateFrom(s->FIndex);
  FOwner->NoteAddition();
  return s;
}

void TVuHeaderSections::RemoveAndFree(TVuHeaderSection* Section) {
  FOwner->ForgetSection(Section);
  for (int i = 0; i < RawCount(); ++i)
    if (RawItemByPos(i)->FParentSection == Section) RawItemByPos(i)->FParentSection = nullptr;
  FList.Remove(Section);
  StructureChanged();
  delete Section;
}

void TVuHeaderSections::DeleteSection(TVuHeaderSection* Section) {
  // A nil section or one from another collection raises EVuHeaderError before anything changes.
  if (!Section || RawPositionOf(Section) < 0) throw EVuHeaderError("Invalid section");
  THeaderUpdate lock(FOwner);
  // The first deletion of an update remembers every Index, so that the tree
  // can move its item cells from the old numbering to the new one.
  if (!FOwner->DeletionPending())
    for (int i = 0; i < RawCount(); ++i) RawItemByPos(i)->FIndexBeforeDeletion = RawItemByPos(i)->Index();
  RemoveAndFree(Section);
  // Indexes become dense list positions again. Example: A (Index 2), B (0) and C (1); deleting B
  // leaves A with 0 and C with 1.
  for (int i = 0; i < RawCount(); ++i) RawItemByPos(i)->FIndex = i;
  IndexesChanged();
  FOwner->NoteDeletion();
  FOwner->Invalidate();
}

void TVuHeaderSections::RawMove(int RawFrom, int RawTo) {
  FList.Move(RawFrom, RawTo);
  StructureChanged();
  CellsMoved(RawFrom, RawTo);
}

void TVuHeaderSections::MoveSection(TVuHeaderSection* Section, int NewPos) {
  const int from = RawPositionOf(Section);
  if (from < 0) return;
  THeaderUpdate lock(FOwner);
  const THeaderNumbering num = Numbering();
  const int fixed = FOwner->FixedColNum();
  if (Section->Locked()) {
    // A locked section may only move within the locked range; any other target leaves it where it
    // is. An unlocked section is pushed to at least the first unlocked position, so with fixed 2 a
    // move to 0 lands on 2.
    if (NewPos >= fixed) return;
  } else if (NewPos < fixed) {
    NewPos = fixed;
  }
  const int to = num.PublicToRaw(NewPos);
  // An invalid or unchanged target returns without notifying the owner.
  if (to < 0 || to >= RawCount() || to == from) return;
  RawMove(from, to);
  FOwner->DoSectionMove(Section, from, to);
  FOwner->Invalidate();
}

void TVuHeaderSections::ClearList() {
  // The tracked section is released before the sections are freed, so the owner keeps no pointer
  // to a deleted one.
  if (FOwner) FOwner->SetTrackSection(nullptr);
  for (int i = RawCount() - 1; i >= 0; --i) delete RawItemByPos(i);
  FList.Clear();
  StructureChanged();
}

void TVuHeaderSections::Clear() {
  // The cell hook clears the cells before the sections they refer to are deleted.
  ClearCells();
  ClearList();
}

void TVuHeaderSections::Reindex() {
  const THeaderNumbering num = Numbering();
  for (int i = 0; i < RawCount(); ++i) {
    TVuHeaderSection* s = RawItemByPos(i);
    if (s->FIndex == i) continue;
    const int old = s->FIndex;
    s->FIndex = i;
    IndexesChanged();
    // The owner gets the old and new numbers in the public numbering, once for each section whose
    // Index changed.
    if (FOwner) FOwner->DoSectionReindex(s, num.RawToPublic(old), num.RawToPublic(i));
  }
}

namespace {
bool Qualifies(const TVuHeaderSection* s, bool AVisibleOnly, bool AClickableOnly) {
  // A false flag turns that test off, so with both flags false any section qualifies.
  return (!AVisibleOnly || s->EffectiveVisible()) && (!AClickableOnly || s->ClickSelect());
}
}  // namespace

TVuHeaderSection* TVuHeaderSections::FindNextSection(TVuHeaderSection* ACurrent, bool AVisibleOnly,
                                                     bool AClickableOnly) const {
  // A nil current starts the search at the front. So does a current from another collection,
  // because its position is -1.
  for (int i = ACurrent ? RawPositionOf(ACurrent) + 1 : 0; i < RawCount(); ++i)
    if (Qualifies(RawItemByPos(i), AVisibleOnly, AClickableOnly)) return RawItemByPos(i);
  return nullptr;
}

TVuHeaderSection* TVuHeaderSections::FindPrevSection(TVuHeaderSection* ACurrent, bool AVisibleOnly,
                                                     bool AClickableOnly) const {
  // A current from another collection gives -2, so the loop does not run and the result is nil.
  for (int i = ACurrent ? RawPositionOf(ACurrent) - 1 : RawCount() - 1; i >= 0; --i)
    if (Qualifies(RawItemByPos(i), AVisibleOnly, AClickableOnly)) return RawItemByPos(i);
  return nullptr;
}

void TVuHeaderSections::CopySections(const TVuHeaderSections& Source) {
  for (int i = 0; i < Source.RawCount(); ++i) AddSection();
  // Numbers first, so that parents can be found by Index while copying.
  for (int i = 0; i < Source.RawCount(); ++i) {
    // These copied numbers overwrite those InsertSection assigned while the sections were being
    // added.
    RawItemByPos(i)->FIndex = Source.RawItemByPos(i)->FIndex;
    RawItemByPos(i)->FIntTag = Source.RawItemByPos(i)->FIntTag;
  }
  IndexesChanged();
  for (int i = 0; i < Source.RawCount(); ++i) RawItemByPos(i)->Assign(Source.RawItemByPos(i));
  // Section Assign bypasses the setters, so the left-edge cache is marked stale here.
  GeometryChanged();
}

void TVuHeaderSections::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TVuHeaderSections*>(Source);
  if (!src) {
    TPersistent::Assign(Source);
    return;
  }
  // Copying from itself would clear the source, so the call stops early.
  if (src == this) return;
  THeaderUpdate lock(FOwner);
  Clear();
  CopySections(*src);
  if (FOwner->StickySections()) FOwner->MarkStickySections();
  FOwner->Invalidate();
}

// The collection has no update state of its own; both calls go to the owner.
void TVuHeaderSections::BeginUpdate() { FOwner->BeginUpdate(); }
void TVuHeaderSections::EndUpdate() { FOwner->EndUpdate(); }

VU_IMPLEMENT_CLASS(TVuHeaderSections, TPersistent, b) {
  using T = TVuHeaderSections;
  b.Str("SectionsOrder", &T::SectionsOrder, &T::SetSectionsOrder).Stored([](const T*) {
    // SectionsOrder is never written with the form; the "Data" binary property carries the
    // sections.
    return false;
  });
}

void TVuHeaderSections::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  // ForceAnsiStrs has a reader and no writer, so it is only read.
  Filer->DefineProperty(
      QStringLiteral("ForceAnsiStrs"),
      [this](TReader& Reader) { FForceAnsiStrs = Reader.ReadBoolean(); }, nullptr, false);
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"), [this](TStream& Stream) { LoadFromStream(Stream); },
      [this](TStream& Stream) { SaveToStream(Stream); }, true);
}
