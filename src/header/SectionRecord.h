#pragma once
// The section stream: the plain record of one section as the stream holds
// it, the writer of the current version and the readers of every older one.
//
// Reading is split in two so that a damaged stream changes nothing: the
// readers parse the whole stream into records first (checking every count
// and length against the bytes left), and only then does the collection
// replace its sections with them.

#include "header/HeaderTypes.h"

#include <vector>

class TVuHeaderSection;

// Current version of the section stream.
constexpr int VuSectionStreamVersion = -15;
// Size of the current version's fixed record.
constexpr int VuSectionRecordSize = 140;

class TVuSectionRecord {
 public:
  // Raw numbers, as stored.
  int Index = 0;
  int ParentIdx = -1;
  int IntTag = 0;
  bool LookupEnabled = false, Expandable = false, Expanded = false, Visible = true;
  bool ClickSelect = true, Resizable = true, AllowClick = true, Editable = false;
  bool Password = false, ParentColor = true, FilterEnabled = false, UseMainStyle = false;
  bool AutoSize = false;
  int Style = vuhsText, SortMode = hsmNone, Alignment = hsaLeft, FieldType = sftText;
  int PictureAlign = hsaLeft, TextLayout = tlCenter;
  int Width = 120, MinWidth = 0, MaxWidth = 10000, ImageIndex = -1, Tag = 0;
  int Color = 0, FontColor = 0;
  String Text, FieldName, PopupName, Hint;

  static TVuSectionRecord From(const TVuHeaderSection& Section);
  // Sets the section's fields directly (no notifications, no parent).
  void ApplyTo(TVuHeaderSection& Section) const;
  // Brings ordinals and width bounds into their ranges.
  void Repair();
};

struct TVuSectionStreamContent {
  int Version = VuSectionStreamVersion;
  std::vector<TVuSectionRecord> Records;
  bool Ver13() const { return Version >= -13; }
  bool HasParents() const { return Version != -4; }
};

void WriteSectionRecords(TStream& Stream, const std::vector<TVuSectionRecord>& Records);
// Raises EReadError on damage or an unknown version; reads nothing it cannot
// check first.
TVuSectionStreamContent ReadSectionRecords(TStream& Stream, bool ForceAnsiStrs);
// Renumbers records whose Index values are not each of 0..n-1 exactly once
// to their positions, and drops parent links that name no record or would
// make a cycle. Returns whether it had to renumber.
bool RepairSectionNumbers(std::vector<TVuSectionRecord>& Records);
