#pragma once
// TVuXHeaderSection: a section of the multi-row header, whose caption lives
// in its cell of row 0.

#include "header/VuHeaderSection.h"

class TVuXHeaderCell;
class TVuXHeaderModel;
class TVuXHeaderSections;

class TVuXHeaderSection : public TVuHeaderSection {
 public:
  explicit TVuXHeaderSection(TVuXHeaderSections* ACollection);

  TVuXHeaderModel* XOwner() const;
  // The section's cell in a header row; nil when the row does not exist.
  TVuXHeaderCell* Cell(int ARowIndex) const;
  void SetAlignment(TVuSAlignment Value) override;
  void SetSortMode(TVuSSortMode Value) override;
  void UpdateSection() override;

  int FTrackedCellIndx = -1;
  int FClickedCellIndx = -1;
  int FSortedCellIndx = 0;

 protected:
  String GetText() const override;
  void SetTextValue(const String& Value) override;
  void StoreText(const String& Value) override;
};
