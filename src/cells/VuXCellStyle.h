#pragma once
// Cascading cell styles: every style object is complete; the cascade (cell ->
// item -> parent items -> tree, or the styles a virtual-mode handler fills)
// decides which object applies, and ParentColors with the colour "none" let a
// few colours defer to the next level.

#include "cells/CellTypes.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "tree/TreeTypes.h"

class TStream;

#include <memory>

class TVuXCustomTreeCell;
class TVuXCellControl;
class TVuXCellStyleAncestor;

// The style's font: a platform font that knows its style.
class TVuXCellFont : public TFont {
 public:
  explicit TVuXCellFont(TVuXCellStyleAncestor* AOwner) : FOwner(AOwner) {}
  TVuXCellStyleAncestor* Owner() const { return FOwner; }

 private:
  TVuXCellStyleAncestor* FOwner;
};

class TVuXCellStyleAncestor : public TPersistent {
 public:
  static constexpr Cardinal DefaultTextFlags = 34852;  // end ellipsis, no prefix, single line, vcenter

  TVuXCellStyleAncestor(TPersistent* AItem, TVuXCustomTreeCell* ACell);
  ~TVuXCellStyleAncestor() override;
  // Copies every look property and a clone of the control; not the owners,
  // IsUpdating or OnChange, and fires nothing.
  void Assign(TPersistent* Source) override;

  TPersistent* Item() const { return FItem; }
  TPersistent* Owner() const { return FItem; }
  TVuXCustomTreeCell* Cell() const { return FCell; }
  bool IsUpdating() const { return FIsUpdating; }
  void SetIsUpdating(bool Value) { FIsUpdating = Value; }
  // Clears IsUpdating and repaints the item.
  void Update();

  TPyxBorderSides BorderSides() const { return FBorderSides; }
  bool ParentColors() const { return FParentColors; }
  Integer Tag() const { return FTag; }
  TVuXCellControl* Control() const { return FControl.get(); }
  TColor CellBackGroundColor() const { return FCellBackGroundColor; }
  TColor TextBackGroundColor() const { return FTextBackGroundColor; }
  TColor TextColor() const { return FFont->Color(); }
  Cardinal TextFlags() const { return FTextFlags; }
  TVuFieldType CellType() const { return FCellType; }
  TVuSectionStyle DrawStyle() const { return FDrawStyle; }
  int FontSize() const { return FFont->Size(); }
  TFontStyles FontStyles() const { return FFont->Style(); }
  String FontName() const { return FFont->Name(); }
  bool UseBackGroundColor() const { return FUseBackGroundColor; }
  TVuItemBorderStyle BorderStyle() const { return FBorderStyle; }
  TAlignment TextAlignment() const { return FTextAlignment; }
  TColor BorderSpaceColor() const { return FBorderSpaceColor; }
  TColor StrikedLineColor() const { return FStrikedLineColor; }
  bool StrikedOutLine() const { return FStrikedOutLine; }
  bool Bold() const { return FState.Contains(stsBold); }
  bool Underlined() const { return FState.Contains(stsUnderlined); }
  bool Italic() const { return FState.Contains(stsItalic); }
  bool StrikeOut() const { return FState.Contains(stsStrikeOut); }
  TVuXCellFont* Font() const { return FFont.get(); }

  TNotifyEvent OnChange;

 protected:
  // Repaint of the style's item, when it has one outside virtual mode.
  void UpdateOwnerItem();
  void Changed();
  // Column auto-size and repaint after a font change.
  void FontFollowUp();

  bool FParentColors = true;
  TVuSTIStates FState;
  bool FIsUpdating = false;
  Integer FTag = 0;
  TPersistent* FItem;
  TVuXCustomTreeCell* FCell;
  TColor FCellBackGroundColor = clNone;
  TColor FTextBackGroundColor = clNone;
  Cardinal FTextFlags = DefaultTextFlags;
  TVuFieldType FCellType = sftText;
  TVuSectionStyle FDrawStyle = vuhsText;
  std::unique_ptr<TVuXCellControl> FControl;
  bool FUseBackGroundColor = true;
  TVuItemBorderStyle FBorderStyle = ibsNone;
  std::unique_ptr<TVuXCellFont> FFont;
  TAlignment FTextAlignment = taLeftJustify;
  TColor FBorderSpaceColor = clWindow;
  TColor FStrikedLineColor = clNone;
  bool FStrikedOutLine = false;
  TPyxBorderSides FBorderSides{ebsLeft, ebsRight, ebsTop, ebsBottom};
};

// The read-only view of a style (the type of CurrentStyle).
class TVuXCellStyleRead : public TVuXCellStyleAncestor {
 public:
  using TVuXCellStyleAncestor::TVuXCellStyleAncestor;
};

class TVuXCellStyle : public TVuXCellStyleRead {
  VU_CLASS(TVuXCellStyle)
 public:
  // Outside virtual mode a style made for an item starts as a copy of the
  // item's current style; in virtual mode it takes only the tree's font.
  explicit TVuXCellStyle(TPersistent* AItem = nullptr, TVuXCustomTreeCell* ACell = nullptr);

  void SetBorderSides(TPyxBorderSides Value) { FBorderSides = Value; }
  void SetParentColors(bool Value);
  void SetTag(Integer Value) { FTag = Value; }
  // The style owns the control; a previous control is always destroyed.
  void SetControl(TVuXCellControl* Value);
  void SetCellBackGroundColor(TColor Value);
  void SetTextBackGroundColor(TColor Value);
  void SetTextColor(TColor Value);
  void SetTextFlags(Cardinal Value);
  void SetCellType(TVuFieldType Value) { FCellType = Value; }
  void SetDrawStyle(TVuSectionStyle Value);
  void SetFontSize(int Value);
  void SetFontStyles(TFontStyles Value);
  void SetFontName(const String& Value);
  void SetUseBackGroundColor(bool Value);
  void SetBorderStyle(TVuItemBorderStyle Value);
  void SetTextAlignment(TAlignment Value);
  void SetBorderSpaceColor(TColor Value);
  void SetStrikedLineColor(TColor Value);
  void SetStrikedOutLine(bool Value);
  void SetBold(bool Value) { SetStateBit(stsBold, fsBold, Value); }
  void SetUnderlined(bool Value) { SetStateBit(stsUnderlined, fsUnderline, Value); }
  void SetItalic(bool Value) { SetStateBit(stsItalic, fsItalic, Value); }
  void SetStrikeOut(bool Value) { SetStateBit(stsStrikeOut, fsStrikeOut, Value); }

  // The style's block in the item stream. With an OnCellStyleSave handler on
  // the item's tree the handler writes the block's content instead. Reading
  // fires no OnChange and no repaint.
  void WriteToStream(TStream& Stream);
  void LoadFromStream(TStream& Stream);

 private:
  // Takes Value as the style's control and connects its clicks to the tree;
  // fires nothing.
  void AdoptControl(TVuXCellControl* Value);
  void WriteRecord(TStream& Stream) const;
  void ReadRecord(TStream& Stream);
  void WriteControl(TStream& Stream);
  void ReadControl(TStream& Stream);
  void SetStateBit(TVuSTIState Bit, TFontStyle FontStyle, bool Value);
  // Writers of the colours and flags that only matter for text cells.
  void TextLookChanged();
};
