// The collection's side of the section stream and its files.

#include "header/SectionRecord.h"
#include "header/VuHeaderModel.h"

#include <algorithm>

// Writes every raw section, gutter included, in raw position order.
void TVuHeaderSections::WriteSectionsData(TStream& Stream) const {
  std::vector<TVuSectionRecord> records;
  records.reserve(size_t(RawCount()));
  for (int i = 0; i < RawCount(); ++i) records.push_back(TVuSectionRecord::From(*RawItemByPos(i)));
  WriteSectionRecords(Stream, records);
}

void TVuHeaderSections::ClearForReading() {
  ClearCells();
  ClearList();
}

// Reverses only the sections after the gutter, swapping from both ends. With one gutter section,
// G,A,B,C becomes G,C,B,A; the cells are reversed from the same start.
void TVuHeaderSections::ReverseOrder() {
  for (int a = GutterCount(), b = RawCount() - 1; a < b; ++a, --b) FList.Exchange(a, b);
  StructureChanged();
  ReverseCells(GutterCount());
}

void TVuHeaderSections::FitGutter(TVuSectionStreamContent& Content) const {
  // The tree's header needs its gutter: the stream must hold it, first, with
  // raw Index 0. Otherwise the stream is from another kind of header.
  const int gutter = GutterCount();
  if (gutter == 0) return;
  // Raises before anything in the collection has changed.
  if (int(Content.Records.size()) < gutter) throw EReadError("The section stream has no gutter section");
  for (int i = 0; i < gutter; ++i)
    if (Content.Records[size_t(i)].Index != i) {
      for (size_t k = 0; k < Content.Records.size(); ++k) {
        Content.Records[k].Index = int(k);
        Content.Records[k].ParentIdx = -1;
      }
      return;
    }
}

void TVuHeaderSections::ApplySectionContent(const TVuSectionStreamContent& content) {
  THeaderUpdate lock(FOwner);
  ClearForReading();
  // Every section exists before any parent is resolved, so a parent stored after its child is
  // still found.
  for (const TVuSectionRecord& r : content.Records) r.ApplyTo(*AddSection());
  StructureChanged();
  for (int i = 0; i < RawCount(); ++i) {
    TVuHeaderSection* s = RawItemByPos(i);
    TVuHeaderSection* parent = s->FParentIdx >= 0 ? RawItem(s->FParentIdx) : nullptr;
    // A parent number is kept only when the section accepts it through CanHaveParent; otherwise
    // the section is left without a parent.
    s->FParentSection = parent && s->CanHaveParent(parent) ? parent : nullptr;
  }
  FVer13 = content.Ver13();
  // Versions -13 and above (the current one is -15) are reversed when the owner uses right-aligned
  // order.
  if (FVer13 && FOwner->RightAlignedOrder()) ReverseOrder();
  FOwner->AdjustHeight();
  FOwner->Invalidate();
}

void TVuHeaderSections::ReadSectionsData(TStream& Stream) {
  // Parsed in full first: a damaged stream raises before anything changes.
  TVuSectionStreamContent content = ReadSectionRecords(Stream, FForceAnsiStrs);
  FitGutter(content);
  ApplySectionContent(content);
}

void TVuHeaderSections::SaveToStream(TStream& Stream) { WriteSectionsData(Stream); }

void TVuHeaderSections::LoadFromStream(TStream& Stream) {
  // The update lock spans the whole read; ApplySectionContent takes a nested one of its own.
  THeaderUpdate lock(FOwner);
  ReadSectionsData(Stream);
  FOwner->Invalidate();
}

void TVuHeaderSections::SaveToFile(const String& FileName) {
  SaveFileSafely(FileName, [this](TStream& s) { SaveToStream(s); });
}

void TVuHeaderSections::LoadFromFile(const String& FileName) {
  TFileStream file(FileName, fmOpenRead);
  LoadFromStream(file);
}
