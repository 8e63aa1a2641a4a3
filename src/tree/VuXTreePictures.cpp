// The tree's pictures (expand-button pictures, check-box glyphs, background),
// each a copy the tree owns, and what a change of one of them sets in motion;
// and the tree's font, which the style and the measurements follow.

#include "cells/VuXCellStyle.h"
#include "platform/graphics/Font.h"
#include "tree/VuXTree.h"

// Creates the bitmap in the slot on first use and hooks its OnChange to the given member handler;
// later calls return the same bitmap, so the handler is installed once. The const method casts
// away constness, so the slot must be mutable.
TBitmap* TCustomVuXTree::MadePicture(std::unique_ptr<TBitmap>& Slot,
                                      void (TCustomVuXTree::*Changed)()) const {
  if (!Slot) {
    Slot = std::make_unique<TBitmap>();
    auto* self = const_cast<TCustomVuXTree*>(this);
    Slot->OnChange = [self, Changed](TObject*) { (self->*Changed)(); };
  }
  return Slot.get();
}

void TCustomVuXTree::CopyPicture(TBitmap* Target, TBitmap* Value) {
  // A null value empties the picture rather than replacing the bitmap, so pointers handed out
  // earlier stay valid.
  if (Value) Target->Assign(Value);
  else Target->SetSize(0, 0);
}

TBitmap* TCustomVuXTree::PlusPicture() const {
  // Each getter creates its bitmap on demand, so a setter always has a target to copy into.
  return MadePicture(FPlusPicture, &TCustomVuXTree::ButtonPictureChanged);
}
TBitmap* TCustomVuXTree::MinusPicture() const {
  return MadePicture(FMinusPicture, &TCustomVuXTree::ButtonPictureChanged);
}
TBitmap* TCustomVuXTree::LeafPicture() const {
  return MadePicture(FLeafPicture, &TCustomVuXTree::ButtonPictureChanged);
}
TBitmap* TCustomVuXTree::CheckBoxGlyph() const {
  return MadePicture(FCheckBoxGlyph, &TCustomVuXTree::GlyphChanged);
}
TBitmap* TCustomVuXTree::RadioButtonGlyph() const {
  return MadePicture(FRadioButtonGlyph, &TCustomVuXTree::GlyphChanged);
}
TBitmap* TCustomVuXTree::Background() const {
  return MadePicture(FBackground, &TCustomVuXTree::BackgroundChanged);
}

void TCustomVuXTree::SetPlusPicture(TBitmap* Value) { CopyPicture(PlusPicture(), Value); }
void TCustomVuXTree::SetMinusPicture(TBitmap* Value) { CopyPicture(MinusPicture(), Value); }
void TCustomVuXTree::SetLeafPicture(TBitmap* Value) { CopyPicture(LeafPicture(), Value); }
void TCustomVuXTree::SetBackground(TBitmap* Value) { CopyPicture(Background(), Value); }

void TCustomVuXTree::SetGlyph(TBitmap* Glyph, TBitmap* Value) {
  // A null glyph turns custom check boxes off before the glyph is cleared.
  if (!Value) SetCustomCheckboxes(false);
  CopyPicture(Glyph, Value);
  RepaintCheckBoxes();
}

void TCustomVuXTree::SetCheckBoxGlyph(TBitmap* Value) { SetGlyph(CheckBoxGlyph(), Value); }
void TCustomVuXTree::SetRadioButtonGlyph(TBitmap* Value) { SetGlyph(RadioButtonGlyph(), Value); }

void TCustomVuXTree::RepaintCheckBoxes() {
  // Nothing happens unless check boxes are shown; otherwise a full clear is requested under the
  // tree lock and the tree is marked updated.
  if (!ShowCheckBoxes()) return;
  TVuXTreeLock lock(this);
  FView->Request(vrClearAll);
  FUpdated = true;
}

void TCustomVuXTree::SetCustomPlusMinus(bool Value) {
  if (FCustomPlusMinus == Value) return;
  TVuXTreeLock lock(this);
  FCustomPlusMinus = Value;
  // Turning custom buttons on creates all three pictures, so their change handlers are in place.
  if (Value) {
    PlusPicture();
    MinusPicture();
    LeafPicture();
  }
  // Only the column-less view asks for a new horizontal range.
  if (!FShowColumns) FView->Request(vrHRange);
  FView->Request(vrClearAll);
  FUpdated = true;
}

void TCustomVuXTree::SetCustomCheckboxes(bool Value) {
  if (FCustomCheckboxes == Value) return;
  FCustomCheckboxes = Value;
  if (Value) {
    CheckBoxGlyph();
    RadioButtonGlyph();
  }
  RepaintCheckBoxes();
}

void TCustomVuXTree::SetBackgroundType(TPyxBackgroundType Value) {
  const bool pictureKind =
      Value == bgtTileBitmap || Value == bgtStretchBitmap || Value == bgtCenterBitmap;
  // A picture kind without a picture would paint nothing: fill instead.
  FBackgroundType = pictureKind && Background()->Empty() ? bgtColorFill : Value;
  if (!ComponentState().Contains(csLoading)) FView->Invalidate();
}

void TCustomVuXTree::RemeasureLineHeight() {
  // Only an automatic line height follows the pictures and the font.
  if (!FAutoLineHeight) return;
  FLineHeight = DefaultLineHeight();
}

void TCustomVuXTree::ButtonPictureChanged() {
  // Ignored unless custom buttons are on; the line height and visible rows are renewed only with
  // an automatic line height, while the range is always updated.
  if (!FCustomPlusMinus) return;
  TVuXTreeLock lock(this);
  if (FAutoLineHeight) {
    RemeasureLineHeight();
    FView->Request(vrVisUpdated);
  }
  FView->Request(vrRangeUpdate);
  FUpdated = true;
}

void TCustomVuXTree::GlyphChanged() {
  // Ignored unless custom check boxes are on, and while the view reports it is painting.
  if (!FCustomCheckboxes || FView->Painting()) return;
  TVuXTreeLock lock(this);
  RemeasureLineHeight();
  FView->Request(vrVisUpdated);
  FView->Request(vrRangeUpdate);
  FUpdated = true;
}

void TCustomVuXTree::BackgroundChanged() {
  if (Background()->Empty()) {
    // Gradients need no picture: only a picture kind falls back to the fill.
    if (FBackgroundType < bgtHorzGradient) FBackgroundType = bgtColorFill;
    return;
  }
  if (FBackgroundType != bgtColorFill && !ComponentState().Contains(csLoading))
    FView->Invalidate();
}

void TCustomVuXTree::FontIntoStyle() {
  // The tree's style speaks for the tree's font in the style cascade.
  FCellStyle->SetFontSize(Font()->Size());
  FCellStyle->SetFontStyles(Font()->Style());
  FCellStyle->SetFontName(Font()->Name());
}

// Runs the base handler first and stops while destroying. It then moves the font into the style
// and the text colour, clears ParentFont outside loading, and passes the font to the header when
// the header shares the tree font. HTML items are re-rendered before the line height and range are
// renewed under the lock.
void TCustomVuXTree::CMFontChanged(TMessage& Message) {
  TVuTreeAncestor::CMFontChanged(Message);
  if (IsDestroying()) return;
  TFont* font = Font();
  FontIntoStyle();
  FCellStyle->SetTextColor(font->Color());
  FTextColor = font->Color();
  if (!ComponentState().Contains(csLoading)) SetParentFont(false);
  if (FHeaderUseTreeFont && FHeader) ApplyHeaderFont();
  ReRenderAllHTMLItems();
  TVuXTreeLock lock(this);
  RemeasureLineHeight();
  FView->Request(vrRangeUpdate);
  FUpdated = true;
}
