#pragma once
// Item cells: one per header section, owned by the item's cell row. A cell's
// text resolves through virtual mode, user text or the item's main text; its
// geometry follows its section and, for a master, its joined area.

#include "cells/VuXBaseCell.h"

#include <memory>

class TVuXTreeItem;
class TVuXCellStyle;
class TCanvas;
class TCustomVuXTree;
class TBitmap;
class TVuXCellControl;
class TStream;

VU_DECLARE_EXCEPTION(EStyleNotAssigned, Exception)

class TVuXCustomTreeCell : public TVuXBaseCell {
 public:
  explicit TVuXCustomTreeCell(TVuXTreeItem* AOwner);
  ~TVuXCustomTreeCell() override;

  TVuXTreeItem* Item() const;
  TCustomVuXTree* Tree() const;
  String GetText() const override;
  void SetText(const String& Value) override;
  int GetIndex() const override;
  int GetRowIndex() const override;
  virtual int AbsoluteRowIndex() const;
  void Join(int ARowCount, int AColumnCount) override;
  void Split() override;
  virtual void Assign(TVuXCustomTreeCell* Source);

  TVuXCustomTreeCell* JointCellMaster() const {
    return static_cast<TVuXCustomTreeCell*>(TVuXBaseCell::JointCellMaster());
  }
  bool Visible() const { return true; }
  void SetVisible(bool) {}
  virtual int Left() const;
  virtual int Top() const { return FCellRect.Top; }
  virtual int Width() const;
  virtual int Height() const;
  void SetLeft(int) {}
  void SetTop(int) {}
  void SetHeight(int) {}
  void SetWidth(int Value) { FWidth = Value; }

  TBitmap* Picture() const { return FPicture; }
  void SetPicture(TBitmap* Value);
  TRect CellRect() const { return FCellRect; }
  void SetCellRect(const TRect& Value) { FCellRect = Value; }
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }
  bool UserText() const { return FUserText; }
  void SetUserText(bool Value) { FUserText = Value; }
  bool Selected() const { return FSelected; }
  virtual void SetSelected(bool Value);
  TObject* CellObject() const { return FObject; }
  void SetCellObject(TObject* Value) { FObject = Value; }
  Pointer Data() const { return FData; }
  void SetData(Pointer Value) { FData = Value; }
  bool ShowCheckBox() const { return FShowCheckBox; }
  void SetShowCheckBox(bool Value) { FShowCheckBox = Value; }
  // Read: the flag, or true in virtual mode outside design time.
  bool UseOwnStyle() const;
  void SetUseOwnStyle(bool Value);
  // Outside virtual mode the own style (nil while it has none); in virtual
  // mode the current style when UseOwnStyle, else nil.
  TVuXCellStyle* Style();
  TVuXCellStyle* CurrentStyle();
  // Makes a control for the cell's own style; raises EStyleNotAssigned without one.
  TVuXCellControl* CreateControl(const std::function<TVuXCellControl*()>& AControlClass);
  // Paints the cell into ARect (a master: its whole joined area). AVisIndex
  // is the row's visible index, which decides the stripes (-1: the item's).
  virtual void Paint(TCanvas* ACanvas, const TRect& ARect, bool AUsePartialCheck, int AAbsIndex,
                     int AVisIndex);
  bool TextTooLarge() const { return FTextTooLarge; }
  void SetTextTooLarge(bool Value) { FTextTooLarge = Value; }
  bool HTMLControlsVisible() const { return FHTMLControlsVisible; }
  void SetHTMLControlsVisible(bool Value) { FHTMLControlsVisible = Value; }
  // The cell's block in the item stream; Version is the item block's.
  void WriteCell(TStream& Stream);
  void ReadCell(TStream& Stream, int Version);
  // The block an untouched cell with this stored text writes.
  static void WriteDefaultCell(TStream& Stream, const String& Text);
  // Drops the style a virtual-mode handler supplied.
  void FreeVirtStyle();
  // Sets the selected state alone: no list, no event, no repaint.
  void SetSelectedLow(bool Value) {
    FSelected = Value;
    if (FVirtStyle) FreeVirtStyle();
  }

 protected:
  TBitmap* FPicture = nullptr;
  // A picture the cell read from a stream when it had none: the cell owns
  // it for as long as it is the cell's Picture.
  std::unique_ptr<TBitmap> FOwnPicture;
  TRect FCellRect;
  Integer FTag = 0;
  bool FUserText = false;
  bool FSelected = false;
  TObject* FObject = nullptr;
  Integer FWidth = 0;
  TVuXCellStyle* FOwnStyle = nullptr;
  TVuXCellStyle* FVirtStyle = nullptr;
  bool FShowCheckBox = false;
  Pointer FData = nullptr;
  bool FUseOwnStyle = false;
  bool FTextTooLarge = false;
  bool FHTMLControlsVisible = true;
};

class TVuXTreeCell : public TVuXCustomTreeCell {
 public:
  using TVuXCustomTreeCell::TVuXCustomTreeCell;
  TVuXTreeItem* Owner() const { return Item(); }
  TVuXTreeCell* JointCellMaster() const {
    return static_cast<TVuXTreeCell*>(TVuXBaseCell::JointCellMaster());
  }
};

class TVuXTreeCustomCellRow : public TVuXBaseCellRow {
 public:
  int IndexOf(const TVuXCustomTreeCell* ACell) const { return TVuXBaseCellRow::IndexOf(ACell); }
};

class TVuXTreeCellRow : public TVuXTreeCustomCellRow {
 public:
  explicit TVuXTreeCellRow(TVuXTreeItem* AOwner);
  TVuXTreeItem* Owner() const { return FOwner; }
  // The column of the row's selected cell, -1 when none.
  int Col() const { return FCol; }
  void SetCol(int Value) { FCol = Value; }
  // nil when AIndex is outside 0..Count-1.
  TVuXTreeCell* Cell(int AIndex) const;
  int Count() const { return GetCellCount(); }
  // How many cells a fresh row of the item gets.
  static int WantedCells(const TVuXTreeItem* Item);
  // Appends cells until the row has one per section (at least one).
  virtual void FillCells(TVuXTreeItem* Item);
  virtual TVuXTreeCell* Add();
  virtual TVuXTreeCell* Insert(int AIndex);
  TVuXTreeCell* Insert(int AIndex, TVuXTreeCell* ACell);
  bool AnySelected() const;
  void SelectAll(bool Value);
  // Dissolves every area a cell of this row belongs to.
  void SplitAll();

 private:
  TVuXTreeItem* FOwner;
  int FCol = -1;
};
