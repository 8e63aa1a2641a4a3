/*
 * Implements cell styles: the shared base copies looks, repaints the owning tree item and
 * auto-sizes columns, and the full style registers its streamed properties and setters. Each
 * setter returns early when the value is unchanged, stores it, then may repaint through
 * UpdateOwnerItem or FontFollowUp before firing OnChange through Changed. Font setters raise
 * FIsUpdating around the font write, so UpdateOwnerItem, which checks the flag, does nothing
 * during that write. Repaints are skipped for styles without a tree item and in virtual mode.
 */
#include "cells/VuXCellStyle.h"

#include "cells/VuXCellControl.h"
#include "cells/VuXTreeCell.h"
#include "tree/VuXTree.h"

namespace {
TVuXTreeItem* AsItem(TPersistent* P) { return dynamic_cast<TVuXTreeItem*>(P); }
// Any virtuality level other than vlNone counts as virtual here, and a null tree is never virtual.
bool InVirtualMode(TCustomVuXTree* Tree) { return Tree && Tree->VirtualityLevel() != vlNone; }
}  // namespace

TVuXCellStyleAncestor::TVuXCellStyleAncestor(TPersistent* AItem, TVuXCustomTreeCell* ACell)
    : FItem(AItem), FCell(ACell), FFont(std::make_unique<TVuXCellFont>(this)) {
  // A new style's text colour starts as clWindowText, matching the TextColor default registered
  // below.
  FFont->SetColor(clWindowText);
}

TVuXCellStyleAncestor::~TVuXCellStyleAncestor() = default;

void TVuXCellStyleAncestor::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TVuXCellStyleAncestor*>(Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  // Copying onto itself would clone its control over itself; returning early keeps the current
  // control.
  if (s == this) return;
  FTag = s->FTag;
  FBorderStyle = s->FBorderStyle;
  FBorderSides = s->FBorderSides;
  FTextAlignment = s->FTextAlignment;
  FBorderSpaceColor = s->FBorderSpaceColor;
  FStrikedLineColor = s->FStrikedLineColor;
  FStrikedOutLine = s->FStrikedOutLine;
  FParentColors = s->FParentColors;
  FUseBackGroundColor = s->FUseBackGroundColor;
  FCellBackGroundColor = s->FCellBackGroundColor;
  FTextBackGroundColor = s->FTextBackGroundColor;
  FTextFlags = s->FTextFlags;
  FCellType = s->FCellType;
  FDrawStyle = s->FDrawStyle;
  // When the source has no control, this style keeps whatever control it already has; otherwise
  // the clone replaces and frees the old one.
  if (s->FControl) {
    std::unique_ptr<TVuXCellControl> copy(s->FControl->CreateSame());
    copy->Assign(s->FControl.get());
    // The clone names this style as its owner, not the source.
    copy->SetOwner(this);
    FControl = std::move(copy);
  }
  // The font's change notice must not reach anyone while it is copied.
  TNotifyEvent saved = std::exchange(FFont->OnChange, nullptr);
  FFont->SetColor(s->FFont->Color());
  FFont->SetSize(s->FFont->Size());
  FFont->SetStyle(s->FFont->Style());
  FFont->SetName(s->FFont->Name());
  FFont->OnChange = std::move(saved);
  FState = s->FState;
}

void TVuXCellStyleAncestor::UpdateOwnerItem() {
  TVuXTreeItem* item = AsItem(FItem);
  // No repaint while a font setter holds FIsUpdating, for a style with no tree item, for an item
  // outside a tree, or in virtual mode.
  if (FIsUpdating || !item || !item->Owner() || InVirtualMode(item->Owner())) return;
  item->UpdateItem();
}

void TVuXCellStyleAncestor::Changed() {
  if (OnChange) OnChange(this);
}

void TVuXCellStyleAncestor::Update() {
  // Clears the flag before repainting; unlike UpdateOwnerItem, it repaints even in virtual mode,
  // as long as the owner is a tree item.
  FIsUpdating = false;
  if (TVuXTreeItem* item = AsItem(FItem)) item->UpdateItem();
}

void TVuXCellStyleAncestor::FontFollowUp() {
  TVuXTreeItem* item = AsItem(FItem);
  TCustomVuXTree* tree = item ? item->Owner() : nullptr;
  // Stops when the item has no tree, the tree is inside an update, or the item does not use its
  // own style.
  if (!tree || tree->IsUpdating() || !item->UseOwnStyle()) return;
  if (tree->ShowColumns() && !InVirtualMode(tree)) {
    // A style bound to a cell resizes only that cell's column, and an item-wide style resizes all
    // columns; both happen only when columns show and the tree is not virtual.
    if (FCell) tree->AutoSizeColumn(FCell->Index());
    else tree->AutoSizeAllColumns();
  }
  if (!InVirtualMode(tree)) item->UpdateItem();
}

// --- TVuXCellStyle -----------------------------------------------------------------------------------

VU_IMPLEMENT_CLASS(TVuXCellStyle, TPersistent, b) {
  // Registers the streamed properties with their defaults; FontSize and FontName are registered
  // without one.
  b.Bool("ParentColors", &TVuXCellStyle::ParentColors, &TVuXCellStyle::SetParentColors, 1);
  b.Int("Tag", &TVuXCellStyle::Tag, &TVuXCellStyle::SetTag, 0);
  b.Ordinal("CellBackGroundColor", TypeInfoTColor(), &TVuXCellStyle::CellBackGroundColor,
            &TVuXCellStyle::SetCellBackGroundColor, clNone);
  b.Ordinal("TextBackGroundColor", TypeInfoTColor(), &TVuXCellStyle::TextBackGroundColor,
            &TVuXCellStyle::SetTextBackGroundColor, clNone);
  b.Ordinal("TextColor", TypeInfoTColor(), &TVuXCellStyle::TextColor,
            &TVuXCellStyle::SetTextColor, clWindowText);
  b.Int("TextFlags", &TVuXCellStyle::TextFlags, &TVuXCellStyle::SetTextFlags,
        TVuXCellStyleAncestor::DefaultTextFlags);
  b.Int("FontSize", &TVuXCellStyle::FontSize, &TVuXCellStyle::SetFontSize);
  b.Set("FontStyles", TypeInfoTFontStyles(), &TVuXCellStyle::FontStyles,
        &TVuXCellStyle::SetFontStyles, 0);
  b.Str("FontName", &TVuXCellStyle::FontName, &TVuXCellStyle::SetFontName);
  b.Bool("UseBackGroundColor", &TVuXCellStyle::UseBackGroundColor,
         &TVuXCellStyle::SetUseBackGroundColor, 1);
  b.Ordinal("BorderSpaceColor", TypeInfoTColor(), &TVuXCellStyle::BorderSpaceColor,
            &TVuXCellStyle::SetBorderSpaceColor, clWindow);
  b.Ordinal("StrikedLineColor", TypeInfoTColor(), &TVuXCellStyle::StrikedLineColor,
            &TVuXCellStyle::SetStrikedLineColor, clNone);
  b.Bool("StrikedOutLine", &TVuXCellStyle::StrikedOutLine, &TVuXCellStyle::SetStrikedOutLine, 0);
  b.Bool("Bold", &TVuXCellStyle::Bold, &TVuXCellStyle::SetBold, 0);
  b.Bool("Underlined", &TVuXCellStyle::Underlined, &TVuXCellStyle::SetUnderlined, 0);
  b.Bool("Italic", &TVuXCellStyle::Italic, &TVuXCellStyle::SetItalic, 0);
  b.Bool("StrikeOut", &TVuXCellStyle::StrikeOut, &TVuXCellStyle::SetStrikeOut, 0);
}

TVuXCellStyle::TVuXCellStyle(TPersistent* AItem, TVuXCustomTreeCell* ACell)
    : TVuXCellStyleRead(AItem, ACell) {
  TVuXTreeItem* item = AsItem(AItem);
  TCustomVuXTree* tree = item ? item->Owner() : nullptr;
  if (!item || !tree) return;
  if (!InVirtualMode(tree)) {
    // The new style starts as a copy of the item's current style when it has one; otherwise the
    // field defaults stand.
    if (TVuXCellStyle* current = item->CurrentStyle()) Assign(current);
  } else {
    // In virtual mode only the tree style's font is taken; the other looks keep their defaults
    // until a handler fills them.
    FFont->Assign(tree->Style()->Font());
  }
}

void TVuXCellStyle::SetParentColors(bool Value) {
  if (FParentColors == Value) return;
  FParentColors = Value;
  Changed();
}

void TVuXCellStyle::SetControl(TVuXCellControl* Value) {
  // Setting the same control again does nothing; passing nullptr frees the current control.
  if (FControl.get() == Value) return;
  AdoptControl(Value);
  if (!FIsUpdating) Update();
  Changed();
}

void TVuXCellStyle::AdoptControl(TVuXCellControl* Value) {
  // The style always owns its control, in virtual mode too: dropping the old
  // one without freeing it would leak it.
  FControl.reset(Value);
  if (!Value) return;
  Value->SetOwner(this);
  TVuXTreeItem* item = AsItem(FItem);
  TCustomVuXTree* tree = item ? item->Owner() : nullptr;
  if (tree && !InVirtualMode(tree)) {
    // The handlers capture this tree, so clicks go to it alone; in virtual mode or without a tree,
    // the control's handlers are left unchanged.
    Value->OnClick = [tree](TObject* Sender) { tree->TriggerCtlClick(Sender); };
    Value->OnDblClick = [tree](TObject* Sender) { tree->TriggerCtlDblClick(Sender); };
  }
}

void TVuXCellStyle::SetCellBackGroundColor(TColor Value) {
  if (FCellBackGroundColor == Value) return;
  FCellBackGroundColor = Value;
  UpdateOwnerItem();
  Changed();
}

void TVuXCellStyle::TextLookChanged() {
  // Text background, text flags and text colour show only in text-drawn cells, so other draw
  // styles neither repaint nor fire OnChange.
  if (FDrawStyle != vuhsText) return;
  UpdateOwnerItem();
  Changed();
}

void TVuXCellStyle::SetTextBackGroundColor(TColor Value) {
  if (FTextBackGroundColor == Value) return;
  FTextBackGroundColor = Value;
  TextLookChanged();
}

void TVuXCellStyle::SetTextFlags(Cardinal Value) {
  if (FTextFlags == Value) return;
  FTextFlags = Value;
  TextLookChanged();
}

void TVuXCellStyle::SetTextColor(TColor Value) {
  if (FFont->Color() == Value) return;
  // UpdateOwnerItem stays quiet while the font colour is written; TextLookChanged then repaints
  // once.
  FIsUpdating = true;
  FFont->SetColor(Value);
  FIsUpdating = false;
  TextLookChanged();
}

void TVuXCellStyle::SetDrawStyle(TVuSectionStyle Value) {
  if (FDrawStyle == Value) return;
  FDrawStyle = Value;
  UpdateOwnerItem();
  Changed();
}

void TVuXCellStyle::SetFontSize(int Value) {
  if (FFont->Size() == Value) return;
  FIsUpdating = true;
  FFont->SetSize(Value);
  FIsUpdating = false;
  // Size changes auto-size and repaint only for text cells, but OnChange fires whatever the draw
  // style.
  if (FDrawStyle == vuhsText) FontFollowUp();
  Changed();
}

void TVuXCellStyle::SetFontStyles(TFontStyles Value) {
  if (FFont->Style() == Value) return;
  // The previous flag value is restored, so a caller that already set IsUpdating keeps it set.
  bool was = std::exchange(FIsUpdating, true);
  FFont->SetStyle(Value);
  FIsUpdating = was;
  if (FDrawStyle == vuhsText) FontFollowUp();
  Changed();
}

void TVuXCellStyle::SetFontName(const String& Value) {
  if (FFont->Name() == Value) return;
  bool was = std::exchange(FIsUpdating, true);
  FFont->SetName(Value);
  FIsUpdating = was;
  if (FDrawStyle == vuhsText) FontFollowUp();
  Changed();
}

void TVuXCellStyle::SetUseBackGroundColor(bool Value) {
  if (FUseBackGroundColor == Value) return;
  FUseBackGroundColor = Value;
  UpdateOwnerItem();
  Changed();
}

void TVuXCellStyle::SetBorderStyle(TVuItemBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  UpdateOwnerItem();
  Changed();
}

void TVuXCellStyle::SetTextAlignment(TAlignment Value) {
  if (FTextAlignment == Value) return;
  FTextAlignment = Value;
  constexpr Cardinal center = 1, right = 2;  // DT_CENTER, DT_RIGHT
  // Example: with FTextFlags holding 2 and Value taCenter, both bits are cleared and 1 is set;
  // taLeftJustify leaves neither bit. Only OnChange fires here, with no item repaint.
  Cardinal flags = FTextFlags & ~(center | right);
  if (Value == taRightJustify) flags |= right;
  if (Value == taCenter) flags |= center;
  FTextFlags = flags;
  Changed();
}

void TVuXCellStyle::SetBorderSpaceColor(TColor Value) {
  if (FBorderSpaceColor == Value) return;
  FBorderSpaceColor = Value;
  Changed();
}

void TVuXCellStyle::SetStrikedLineColor(TColor Value) {
  if (FStrikedLineColor == Value) return;
  FStrikedLineColor = Value;
  Changed();
}

void TVuXCellStyle::SetStrikedOutLine(bool Value) {
  if (FStrikedOutLine == Value) return;
  FStrikedOutLine = Value;
  Changed();
}

void TVuXCellStyle::SetStateBit(TVuSTIState Bit, TFontStyle FontStyle, bool Value) {
  // Setting a bit to its current state does nothing, even if the font style disagrees.
  if (FState.Contains(Bit) == Value) return;
  if (Value) FState.Include(Bit);
  else FState.Exclude(Bit);
  TFontStyles styles = FFont->Style();
  // The font style is written only when it disagrees, so SetBold(true) on an already bold font
  // just records the state bit; no auto-size follows.
  if (styles.Contains(FontStyle) != Value) {
    if (Value) styles.Include(FontStyle);
    else styles.Exclude(FontStyle);
    bool was = std::exchange(FIsUpdating, true);
    FFont->SetStyle(styles);
    FIsUpdating = was;
  }
  Changed();
}
