/*
 * A window-less label painting its caption on its parent's canvas. Changing the text, autosize or
 * word wrap calls AdjustBounds, which measures the caption and resizes the label. Paint and the
 * measurement share TextFlags, so the measured size matches the painted text. The focus control is
 * followed through free notification, so freeing it clears the pointer.
 */
#include "platform/controls/Label.h"

#include "platform/controls/WinControl.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextDraw.h"

VU_IMPLEMENT_CLASS(TLabel, TGraphicControl, b) {
  b.Str("Caption", &TLabel::Caption, &TLabel::SetCaption);
  b.Enum("Alignment", TypeInfoOf_TAlignment(), &TLabel::Alignment, &TLabel::SetAlignment,
         taLeftJustify);
  b.Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, 1);
  b.Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, 0);
  b.Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, 0);
}

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // A label starts out non-transparent and fills its whole rectangle, so it is marked opaque;
  // SetTransparent keeps this flag in step.
  FControlStyle += csOpaque;
  SetBounds(0, 0, 65, 17);
}

unsigned TLabel::TextFlags() const {
  // Example: centred without word wrap gives DT_CENTER | DT_SINGLELINE | DT_EXPANDTABS.
  unsigned f = FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
  return f | (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE) | DT_EXPANDTABS;
}

void TLabel::Paint() {
  TCanvas* c = Canvas();
  if (!c) return;
  TRect r = ClientRect();
  if (!FTransparent) {
    FillSolid(c, r, Color());
  }
  // A clear brush keeps DrawText from painting a box behind the glyphs, so a transparent label
  // shows only its text over the parent.
  c->Brush()->SetStyle(bsClear);
  c->Font()->Assign(Font());
  DrawText(c, Caption(), -1, r, TextFlags());
}

void TLabel::AdjustBounds() {
  // While loading, other properties may not be set yet, so the label keeps its size until loading
  // is over.
  if (!FAutoSize || IsLoading(this)) return;
  // Measured on a scratch bitmap: the label may not be on a painted parent yet.
  TBitmap scratch;
  scratch.SetSize(1, 1);
  TCanvas& measure = *scratch.Canvas();
  measure.Font()->Assign(Font());
  // A zero width lets the measured width follow the text. With word wrap the current width is kept
  // and only the height follows the wrapped lines. An empty caption is measured as a space, so the
  // label keeps one line's height instead of collapsing to zero.
  TRect r(0, 0, FWordWrap ? Width() : 0, 0);
  DrawText(&measure, Caption().isEmpty() ? String(" ") : Caption(), -1, r,
           TextFlags() | DT_CALCRECT);
  SetBounds(Left(), Top(), FWordWrap ? Width() : r.Width(), r.Height());
}

void TLabel::SetText(const String& Value) {
  TGraphicControl::SetText(Value);
  AdjustBounds();
  Invalidate();
}

void TLabel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
  FAutoSize = Value;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool Value) {
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool Value) {
  FTransparent = Value;
  if (Value) FControlStyle -= csOpaque;
  else FControlStyle += csOpaque;
  Invalidate();
}

void TLabel::SetFocusControl(TWinControl* Value) {
  // The old control stops notifying this label before the new one is registered, so only the
  // current focus control's removal reaches Notification.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}
