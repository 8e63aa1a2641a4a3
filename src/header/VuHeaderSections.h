#pragma once
// TVuHeaderSections: the header's sections in position order.
//
// Lookups by Index and the sections' left edges are served from caches that
// structural, Index and geometry changes mark stale; they are rebuilt once on
// the next query, so loops over sections stay linear overall.

#include "containers/PyxObjectList.h"
#include "header/HeaderNumbering.h"
#include "header/VuHeaderSection.h"

#include <vector>

class TVuHeaderSections : public TPersistent {
  VU_CLASS(TVuHeaderSections)
 public:
  explicit TVuHeaderSections(TVuHeaderModel* AOwner);
  ~TVuHeaderSections() override;
  // Stored with a form: "ForceAnsiStrs" (read only) and the section stream
  // as the binary value "Data".
  void DefineProperties(TFiler* Filer) override;

  TVuHeaderModel* Owner() const { return FOwner; }
  // Shift between raw and public numbers (see HeaderNumbering.h).
  virtual int SectionOffset() const { return 0; }
  THeaderNumbering Numbering() const { return {SectionOffset()}; }

  // --- Raw numbering -----------------------------------------------------------------
  int RawCount() const { return FList.Count(); }
  TVuHeaderSection* RawItemByPos(int RawPos) const;
  // Section whose raw Index is RawIndex, nil when none.
  TVuHeaderSection* RawItem(int RawIndex) const;
  int RawPositionOf(const TVuHeaderSection* Section) const;

  // --- Public numbering ------------------------------------------------------------------
  int Count() const { return Numbering().PublicCount(RawCount()); }
  TVuHeaderSection* Item(int Index) const { return RawItem(Numbering().PublicToRaw(Index)); }
  TVuHeaderSection* ItemByPos(int Pos) const {
    return RawItemByPos(Numbering().PublicToRaw(Pos));
  }
  TVuHeaderSection* GetSection(int Index) const { return Item(Index); }
  TVuHeaderSection* GetSectionByPos(int Pos) const { return ItemByPos(Pos); }

  // --- Operations ----------------------------------------------------------------------------
  TVuHeaderSection* AddSection() { return InsertSection(RawCount()); }
  // RawIndex: the list position the new section takes.
  virtual TVuHeaderSection* InsertSection(int RawIndex);
  virtual void DeleteSection(TVuHeaderSection* Section);
  // NewPos in the public numbering.
  virtual void MoveSection(TVuHeaderSection* Section, int NewPos);
  virtual void Clear();
  void Reindex();
  TVuHeaderSection* FindNextSection(TVuHeaderSection* ACurrent, bool AVisibleOnly,
                                    bool AClickableOnly) const;
  TVuHeaderSection* FindPrevSection(TVuHeaderSection* ACurrent, bool AVisibleOnly,
                                    bool AClickableOnly) const;
  void Assign(TPersistent* Source) override;
  void BeginUpdate();
  void EndUpdate();

  // --- Persistence -----------------------------------------------------------------------------
  void SaveToStream(TStream& Stream);
  // All or nothing: on a damaged stream the sections stay as they were and
  // EReadError is raised.
  void LoadFromStream(TStream& Stream);
  virtual void SaveToFile(const String& FileName);
  virtual void LoadFromFile(const String& FileName);
  void WriteSectionsData(TStream& Stream) const;
  // Plain clear before reading and on destruction: no notifications, cells
  // included, the gutter too.
  void ClearForReading();
  void ReadSectionsData(TStream& Stream);
  String SectionsOrder() const;
  void SetSectionsOrder(const String& Value);

  bool ForceReindexInAssign() const { return FForceReindexInAssign; }
  void SetForceReindexInAssign(bool Value) { FForceReindexInAssign = Value; }
  bool ForceAnsiStrs() const { return FForceAnsiStrs; }
  void SetForceAnsiStrs(bool Value) { FForceAnsiStrs = Value; }
  bool Ver13() const { return FVer13; }

  // --- Caches -------------------------------------------------------------------------------------
  // Left edge of the section at a raw position, in header coordinates.
  int RawLeft(int RawPos) const;
  int RawRight(int RawPos) const;
  // Total width of the effectively visible sections.
  int TotalWidth() const;
  void GeometryChanged() { FLeftsStale = true; }
  void IndexesChanged() { FIndexMapStale = true; }
  void StructureChanged() { FLeftsStale = FIndexMapStale = FPositionsStale = true; }

 protected:
  virtual TVuHeaderSection* CreateSection();
  // Hooks of the multi-row collection, which keeps one cell per section in
  // every header row.
  virtual void CellsInserted(int /*RawPos*/, TVuHeaderSection* /*Section*/) {}
  virtual void CellsMoved(int /*RawFrom*/, int /*RawTo*/) {}
  virtual void ClearCells() {}
  virtual void ReverseCells(int /*FirstRaw*/) {}
  // Hidden leading sections whatever the numbering state (the tree's gutter).
  virtual int GutterCount() const { return 0; }
  void ReverseOrder();
  void RawMove(int RawFrom, int RawTo);
  void RemoveAndFree(TVuHeaderSection* Section);
  int SmallestFreeIndex() const;
  int NextIntTag() const;
  void ClearList();
  // Copies the sections of another collection (no notifications).
  void CopySections(const TVuHeaderSections& Source);
  // Makes parsed records fit a header with a gutter, or raises EReadError.
  void FitGutter(struct TVuSectionStreamContent& Content) const;
  // Replaces the sections with parsed records; cannot fail on content.
  void ApplySectionContent(const struct TVuSectionStreamContent& Content);

  TVuHeaderModel* FOwner;
  TPyxObjectList FList;
  bool FForceReindexInAssign = true;
  bool FForceAnsiStrs = false;
  bool FVer13 = false;

 private:
  void RebuildIndexMap() const;
  void RebuildPositions() const;
  void RebuildLefts() const;

  mutable bool FIndexMapStale = true;
  mutable bool FPositionsStale = true;
  mutable bool FLeftsStale = true;
  mutable std::vector<TVuHeaderSection*> FByIndex;
  mutable std::vector<int> FLefts;  // one per raw position
  mutable int FTotalWidth = 0;
};
