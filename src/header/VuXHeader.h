#pragma once
// TVuXCustomHeader shows a multi-row header model: rows of header cells that
// may be joined across rows and columns. TVuXTreeHeader is the tree's header:
// its model keeps a hidden gutter section at the start.

#include "header/VuHeader.h"
#include "header/VuXHeaderModel.h"

class TVuXHeaderCell;
using TVuXSectionCellEvent =
    std::function<void(TObject* Sender, TVuHeaderSection* Section, TVuXHeaderCell* Cell)>;
using TVuXSectionCellDrawEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, TVuHeaderSection* Section,
                       TVuXHeaderCell* Cell, TRect R, bool Pressed)>;

class TVuXCustomHeader : public TCustomVuHeader {
  VU_CLASS(TVuXCustomHeader)
 public:
  explicit TVuXCustomHeader(TComponent* AOwner)
      : TVuXCustomHeader(AOwner, nullptr, TVuCreating()) {
    EndCreate();
  }

  TVuXHeaderModel* Model() const { return static_cast<TVuXHeaderModel*>(FModel); }
  TVuXHeaderSections* Sections() const { return Model()->Sections(); }
  int RowCount() const { return Model()->RowCount(); }
  void SetRowCount(int Value) { Model()->SetRowCount(Value); }
  int RowHeight() const { return Model()->RowHeight(); }
  void SetRowHeight(int Value) { Model()->SetRowHeight(Value); }
  TVuXHeaderCellRow* Rows(int AIndex) const { return Model()->Rows(AIndex); }
  // Public fixed columns (the hidden leading sections are not counted).
  int FixedColNum() const { return Model()->FixedColNum(); }
  void SetFixedColNum(int Value);

  int CalcHeaderHeight() const override { return Model()->CalcHeaderHeight(); }
  // Measures with the longest caption of the section's rows; the height
  // counts every row.
  int MeasureSectionWidth(TVuHeaderSection* Section, int* TextWidth = nullptr,
                          int* SectionHeight = nullptr) override;
  void AdjustHeight() override;

  TVuXSectionCellEvent OnSectionCellClick;
  TVuXSectionCellDrawEvent OnSectionCellDraw;
  TVuXSectionCellDrawEvent OnSectionCellPostDraw;

 protected:
  TVuXCustomHeader(TComponent* AOwner, TVuXHeaderModel* AModel, TVuCreating C);
};

class TVuXTreeHeader : public TVuXCustomHeader {
  VU_CLASS(TVuXTreeHeader)
 public:
  explicit TVuXTreeHeader(TComponent* AOwner) : TVuXTreeHeader(AOwner, TVuCreating()) {
    EndCreate();
  }
  TVuXTreeHeaderModel* Model() const { return static_cast<TVuXTreeHeaderModel*>(FModel); }
  TVuXHeaderSection* GutterSection() const { return Model()->GutterSection(); }

 protected:
  TVuXTreeHeader(TComponent* AOwner, TVuCreating C);
};
