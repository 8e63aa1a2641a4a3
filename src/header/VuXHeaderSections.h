#pragma once
// TVuXHeaderSections: the multi-row header's sections. Everything public is
// in the public numbering (the tree's gutter left out); each structural
// change keeps one cell per section in every header row.

#include "header/VuHeaderSections.h"
#include "header/VuXHeaderSection.h"

class TVuXHeaderSections : public TVuHeaderSections {
  VU_CLASS(TVuXHeaderSections)
 public:
  explicit TVuXHeaderSections(TVuXHeaderModel* AOwner);
  // Adds the header cells as the binary value "Cells" after "Data".
  void DefineProperties(TFiler* Filer) override;

  TVuXHeaderModel* XOwner() const;
  int SectionOffset() const override;
  int GutterCount() const override;

  TVuXHeaderSection* GetXSection(int Index) const;
  TVuXHeaderSection* GetXSectionByPos(int Pos) const;
  TVuXHeaderSection* GetCustomHeaderSection(int Index) const { return GetXSection(Index); }
  void SetXSection(int, TVuXHeaderSection*) {}
  void ClearSorting();

  TVuHeaderSection* InsertSection(int AColumnIndex) override;
  void DeleteSection(TVuHeaderSection* Section) override;
  void MoveSection(TVuHeaderSection* Section, int NewPos) override;
  void Clear() override;
  void Assign(TPersistent* Source) override;
  // The section stream, then the row count and every cell (HeaderCellStream.cpp).
  void SaveToFile(const String& FileName) override;
  void LoadFromFile(const String& FileName) override;
  void SaveWithCells(TStream& Stream);
  // The "Cells" form property: every row's cells in list order. Reading
  // takes the row count from the owner (the tree's HeaderRowCount) and
  // changes nothing when the records are damaged.
  void WriteCells(TStream& Stream) const;
  void ReadCells(TStream& Stream, int ARowCount);
  void LoadWithCells(TStream& Stream);

  bool IgnoreGutterState() const { return FIgnoreGutterState; }
  void SetIgnoreGutterState(bool Value) { FIgnoreGutterState = Value; }

 protected:
  TVuHeaderSection* CreateSection() override;
  void CellsInserted(int RawPos, TVuHeaderSection* Section) override;
  void CellsMoved(int RawFrom, int RawTo) override;
  void ClearCells() override;
  void ReverseCells(int FirstRaw) override;

 private:
  bool FIgnoreGutterState = false;
};
