/*
 * Converts between a live header section and the plain record the section stream holds, and
 * repairs records read back from a stream. From copies each stored property out through the
 * section's getters, with the parent given as the parent's raw Index. ApplyTo writes the record
 * straight into the section's members without setters, so no notices fire. It stores the parent
 * only as the number FParentIdx and leaves the parent pointer untouched. Repair and
 * RepairSectionNumbers are meant to run on freshly read records before ApplyTo, so that the enum
 * casts and parent numbers it stores are in range.
 */
#include "header/SectionRecord.h"

#include "header/VuHeaderSection.h"

#include <algorithm>

TVuSectionRecord TVuSectionRecord::From(const TVuHeaderSection& s) {
  TVuSectionRecord r;
  r.Index = s.FIndex;
  // A section without a parent is stored as -1; otherwise the parent's own FIndex is stored, not
  // its position.
  r.ParentIdx = s.ParentSection() ? s.ParentSection()->FIndex : -1;
  r.IntTag = s.FIntTag;
  r.LookupEnabled = s.LookupEnabled();
  r.Expandable = s.Expandable();
  r.Expanded = s.Expanded();
  r.Visible = s.Visible();
  r.ClickSelect = s.ClickSelect();
  r.Resizable = s.Resizable();
  r.AllowClick = s.AllowClick();
  r.Editable = s.Editable();
  r.Password = s.Password();
  r.ParentColor = s.ParentColor();
  r.FilterEnabled = s.FilterEnabled();
  r.UseMainStyle = s.UseMainStyle();
  r.AutoSize = s.AutoSize();
  r.Style = s.Style();
  r.SortMode = s.SortMode();
  r.Alignment = s.Alignment();
  r.FieldType = s.FieldType();
  r.PictureAlign = s.PictureAlign();
  r.TextLayout = s.TextLayout();
  r.Width = s.Width();
  r.MinWidth = s.MinWidth();
  r.MaxWidth = s.MaxWidth();
  r.ImageIndex = s.ImageIndex();
  r.Tag = s.Tag();
  r.Color = s.Color();
  r.FontColor = s.FontColor();
  r.Text = s.Text();
  r.FieldName = s.FieldName();
  r.PopupName = s.PopupName();
  r.Hint = s.Hint();
  return r;
}

// The int fields are cast back to their enums as they stand, so records from a stream should have
// been through Repair first.
void TVuSectionRecord::ApplyTo(TVuHeaderSection& s) const {
  s.FIndex = Index;
  s.FParentIdx = ParentIdx;
  s.FIntTag = IntTag;
  s.FLookupEnabled = LookupEnabled;
  s.FExpandable = Expandable;
  s.FExpanded = Expanded;
  s.FVisible = Visible;
  s.FClickSelect = ClickSelect;
  s.FResizable = Resizable;
  s.FAllowClick = AllowClick;
  s.FEditable = Editable;
  s.FPassword = Password;
  s.FParentColor = ParentColor;
  s.FFilterEnabled = FilterEnabled;
  s.FUseMainStyle = UseMainStyle;
  s.FAutoSize = AutoSize;
  s.FStyle = TVuSectionStyle(Style);
  s.FSortMode = TVuSSortMode(SortMode);
  s.FAlignment = TVuSAlignment(Alignment);
  s.FFieldType = TVuFieldType(FieldType);
  s.FPictureAlign = TVuSAlignment(PictureAlign);
  s.FTextLayout = TTextLayout(TextLayout);
  s.FWidth = Width;
  s.FMinWidth = MinWidth;
  s.FMaxWidth = MaxWidth;
  s.FImageIndex = ImageIndex;
  s.FTag = Tag;
  s.FColor = Color;
  s.FFontColor = FontColor;
  s.StoreText(Text);
  s.FFieldName = FieldName;
  s.FPopupName = PopupName;
  s.FHint = Hint;
}

namespace {
// Sets V to Default whenever it lies outside 0..Last. For example, a SortMode byte of 7 becomes
// hsmNone.
void Ordinal(int& V, int Last, int Default) {
  if (V < 0 || V > Last) V = Default;
}
}  // namespace

void TVuSectionRecord::Repair() {
  // The defaults are not always the first value: an out-of-range TextLayout falls back to
  // tlCenter.
  Ordinal(Style, vuhsImageIndex, vuhsText);
  Ordinal(SortMode, hsmDescend, hsmNone);
  Ordinal(Alignment, hsaRight, hsaLeft);
  Ordinal(PictureAlign, hsaRight, hsaLeft);
  Ordinal(FieldType, sftMemo, sftText);
  Ordinal(TextLayout, tlBottom, tlCenter);
  // The order matters: MinWidth is fixed first, MaxWidth is then kept at or above it, and Width
  // between the two. With MinWidth 50, MaxWidth 30 and Width 200 (and the limit above 50),
  // MaxWidth becomes 50 and so does Width.
  MinWidth = std::clamp(MinWidth, 0, VuMaxSectionWidth);
  MaxWidth = std::clamp(MaxWidth, MinWidth, VuMaxSectionWidth);
  Width = std::clamp(Width, MinWidth, MaxWidth);
}

// The first pass checks that the Index values are a permutation of 0..n-1. Only when they are do
// parent links get checked against them.
bool RepairSectionNumbers(std::vector<TVuSectionRecord>& Records) {
  const int n = int(Records.size());
  std::vector<bool> seen(static_cast<size_t>(n), false);
  bool valid = true;
  for (const auto& r : Records) {
    // Stops at the first Index that is negative, too large or repeated.
    if (r.Index < 0 || r.Index >= n || seen[size_t(r.Index)]) {
      valid = false;
      break;
    }
    seen[size_t(r.Index)] = true;
  }
  if (!valid) {
    // Parent links name Index values; with no trustworthy numbering they
    // cannot be resolved and are dropped together with it.
    for (int i = 0; i < n; ++i) {
      // Each record takes its position as Index, and every parent is cleared. True reports the
      // renumbering.
      Records[size_t(i)].Index = i;
      Records[size_t(i)].ParentIdx = -1;
    }
    return true;
  }
  // Parents: follow each chain; a chain that comes back to its start or is
  // longer than the number of records is a cycle.
  std::vector<int> byIndex(static_cast<size_t>(n));
  // byIndex maps an Index to the record's position. It is well-defined here because each Index
  // occurs once.
  for (int i = 0; i < n; ++i) byIndex[size_t(Records[size_t(i)].Index)] = i;
  for (auto& r : Records) {
    if (r.ParentIdx < -1 || r.ParentIdx >= n) r.ParentIdx = -1;
  }
  for (int i = 0; i < n; ++i) {
    int steps = 0;
    // Walks up the parent chain of record i. For A(Index 0, parent 1) and B(Index 1, parent 0),
    // A's walk reaches 0 again and A's parent is cleared. B's walk then meets A's cleared link and
    // ends, so B keeps parent 0. The step limit ends walks that enter a loop not passing through
    // i.
    for (int p = Records[size_t(i)].ParentIdx; p != -1; p = Records[size_t(byIndex[size_t(p)])].ParentIdx) {
      if (p == Records[size_t(i)].Index || ++steps > n) {
        Records[size_t(i)].ParentIdx = -1;
        break;
      }
    }
  }
  // False means the numbering was kept; only parent links may have changed.
  return false;
}
