/*
 * Implements one header section: where it sits as read through its collection, its place in the
 * parent-child tree, and the setters for its look and data. Index, position, left and right come
 * from the collection through its numbering. Outside a collection, a section reports its own
 * index, position -1, left 0 and right equal to its width. Most setters return on an unchanged
 * value, store it, and then tell the owning model what follows. RequestAutoSize handles changes to
 * the needed width, UpdateSection repaints a visible section, GeometryChanged handles layout, and
 * DoSectionChange reports caption, alignment, style and field changes.
 */
#include "header/VuHeaderSection.h"

#include "header/VuHeaderModel.h"

#include <algorithm>

TVuHeaderSection::TVuHeaderSection(TVuHeaderSections* ACollection)
    : FCollection(ACollection), FLookupHistory(std::make_unique<TStringList>()) {
  // The start width is the model's DefaultWidth clamped to 0..VuMaxSectionWidth, so a negative
  // default gives 0.
  if (ACollection && ACollection->Owner())
    FWidth = std::clamp(ACollection->Owner()->DefaultWidth(), 0, VuMaxSectionWidth);
}

TVuHeaderSection::~TVuHeaderSection() = default;

TVuHeaderModel* TVuHeaderSection::Owner() const {
  return FCollection ? FCollection->Owner() : nullptr;
}

int TVuHeaderSection::Index() const {
  return FCollection ? FCollection->Numbering().RawToPublic(FIndex) : FIndex;
}

int TVuHeaderSection::Position() const {
  return FCollection ? FCollection->Numbering().RawToPublic(FCollection->RawPositionOf(this))
                     : -1;
}

bool TVuHeaderSection::Locked() const {
  // The section is locked when its public position is below FixedColNum; with FixedColNum 2,
  // positions 0 and 1 are locked.
  return Owner() && Position() < Owner()->FixedColNum();
}

int TVuHeaderSection::Left() const {
  return FCollection ? FCollection->RawLeft(FCollection->RawPositionOf(this)) : 0;
}

int TVuHeaderSection::Right() const {
  return FCollection ? FCollection->RawRight(FCollection->RawPositionOf(this)) : FWidth;
}

int TVuHeaderSection::Bottom() const { return Owner() ? Owner()->Height() : 0; }

bool TVuHeaderSection::EffectiveVisible() const {
  // The parent chain is kept free of cycles by SetParentSection and the readers.
  for (const TVuHeaderSection* s = this; s; s = s->FParentSection) {
    if (!s->FVisible) return false;
    if (s != this && !s->FExpanded) return false;
  }
  return true;
}

void TVuHeaderSection::GeometryChanged() {
  if (FCollection) FCollection->GeometryChanged();
}

void TVuHeaderSection::RequestAutoSize() {
  // Only sections that size themselves, and that have a model, ask for a new width.
  if (FAutoSize && Owner()) Owner()->DoSectionAutoSize(this);
}

void TVuHeaderSection::UpdateSection() {
  // A repaint is asked for only when the section is shown and the model has a window.
  if (Owner() && EffectiveVisible() && Owner()->HasWindow()) Owner()->InvalidateSection(this);
}

void TVuHeaderSection::ShowLookup() {}

void TVuHeaderSection::SetTextValue(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  // The needed width and height are updated before the repaint. Only text-style sections repaint
  // here, and the change event comes last.
  RequestAutoSize();
  if (auto* h = Owner()) {
    h->AdjustHeight();
    if (FStyle == vuhsText) UpdateSection();
    h->DoSectionChange(this, scmCaption);
  }
}

void TVuHeaderSection::SetWidth(int Value) {
  auto* h = Owner();
  // Without a model, a width outside MinWidth..MaxWidth is dropped silently. With a model,
  // ApplyWidth decides the final width, and DoSectionResize marks the geometry again before the
  // event.
  if (!h) {
    if (Value >= FMinWidth && Value <= FMaxWidth) FWidth = Value;
    return;
  }
  h->ApplyWidth(this, Value);
  GeometryChanged();
  h->DoSectionResize(this);
}

void TVuHeaderSection::SetMinWidth(int Value) {
  Value = std::clamp(Value, 0, VuMaxSectionWidth);
  if (FMinWidth == Value) return;
  FMinWidth = Value;
  // A lower bound above the upper one lifts the upper one, so that some
  // width stays settable.
  if (FMaxWidth < FMinWidth) FMaxWidth = FMinWidth;
  // For example, raising MinWidth to 100 on a section 80 wide calls SetWidth(100), which goes
  // through the model.
  if (FWidth < FMinWidth) SetWidth(FMinWidth);
}

void TVuHeaderSection::SetMaxWidth(int Value) {
  Value = std::clamp(Value, 0, VuMaxSectionWidth);
  if (FMaxWidth == Value) return;
  FMaxWidth = Value;
  // This mirrors SetMinWidth. With MinWidth 50 and width 40, setting MaxWidth to 30 lowers
  // MinWidth to 30 and sets the width to 30.
  if (FMinWidth > FMaxWidth) FMinWidth = FMaxWidth;
  if (FWidth > FMaxWidth) SetWidth(FMaxWidth);
}

void TVuHeaderSection::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  RequestAutoSize();
}

void TVuHeaderSection::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  GeometryChanged();
  if (auto* h = Owner()) h->VisibilityChanged(this);
}

void TVuHeaderSection::SetAlignment(TVuSAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  UpdateSection();
  if (auto* h = Owner()) h->DoSectionChange(this, scmAlign);
}

void TVuHeaderSection::SetPictureAlign(TVuSAlignment Value) {
  if (FPictureAlign == Value) return;
  FPictureAlign = Value;
  UpdateSection();
}

void TVuHeaderSection::SetStyle(TVuSectionStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  UpdateSection();
  if (auto* h = Owner()) h->DoSectionChange(this, scmStyle);
}

void TVuHeaderSection::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  RequestAutoSize();
  UpdateSection();
}

void TVuHeaderSection::SetSortMode(TVuSSortMode Value) {
  if (FSortMode == Value) return;
  auto* h = Owner();
  // Without MultiSort, every section's mode is cleared directly, with no per-section
  // notifications, so this becomes the only sorted section. The whole header repaints because
  // other sections' marks may have changed. A non-null model implies FCollection is set.
  if (h && !h->MultiSort())
    for (int i = 0; i < FCollection->RawCount(); ++i) FCollection->RawItemByPos(i)->FSortMode = hsmNone;
  FSortMode = Value;
  RequestAutoSize();
  if (h && FShowSortMark) h->Invalidate();
}

void TVuHeaderSection::SetShowSortMark(bool Value) {
  if (FShowSortMark == Value) return;
  FShowSortMark = Value;
  if (FSortMode != hsmNone) UpdateSection();
}

void TVuHeaderSection::SetResizable(bool Value) {
  if (FResizable == Value) return;
  FResizable = Value;
  // Resizability is re-marked only when the model is in sticky mode.
  if (auto* h = Owner(); h && h->StickySections()) h->MarkStickySections();
}

void TVuHeaderSection::SetExpandable(bool Value) {
  if (FExpandable == Value) return;
  FExpandable = Value;
  RequestAutoSize();
  // Switching expansion off detaches every child, which makes it top-level, so children hidden by
  // a collapsed parent show again. Layout is redone only if some child was detached. FExpanded is
  // left as it was.
  if (!Value && FCollection) {
    bool detached = false;
    for (int i = 0; i < FCollection->RawCount(); ++i) {
      TVuHeaderSection* s = FCollection->RawItemByPos(i);
      if (s->FParentSection == this) {
        s->FParentSection = nullptr;
        detached = true;
      }
    }
    if (detached) {
      GeometryChanged();
      if (Owner()) Owner()->Invalidate();
    }
  }
  UpdateSection();
}

void TVuHeaderSection::SetExpanded(bool Value) {
  // A section that cannot expand ignores the call, so its Expanded value stays frozen.
  if (FExpanded == Value || !FExpandable) return;
  FExpanded = Value;
  GeometryChanged();
  if (auto* h = Owner()) {
    h->AdjustHeight();
    h->Invalidate();
  }
}

bool TVuHeaderSection::CanHaveParent(const TVuHeaderSection* Value) const {
  // Walks up from the proposed parent and fails on reaching this section. If A is B's parent,
  // setting A's parent to B walks B, then A, and is refused. A null parent is always allowed.
  for (const TVuHeaderSection* s = Value; s; s = s->FParentSection)
    if (s == this) return false;
  return true;
}

void TVuHeaderSection::SetParentSection(TVuHeaderSection* Value) {
  // A parent that would form a cycle is refused without any notice. The show/hide event follows
  // because the effective visibility of the section may change.
  if (FParentSection == Value || !CanHaveParent(Value)) return;
  FParentSection = Value;
  GeometryChanged();
  if (auto* h = Owner()) {
    h->DoSectionShowHide(this);
    h->AdjustHeight();
    h->Invalidate();
  }
}

namespace {
// Lookup and filter signs need a header of at least 17 pixels.
void RaiseHeightForSigns(TVuHeaderModel* h) {
  // Only heights from 1 to 16 are raised to 17; a height of 0 is left as it is.
  if (h && h->Height() >= 1 && h->Height() <= 16) h->SetHeight(17);
}
}  // namespace

void TVuHeaderSection::SetLookupEnabled(bool Value) {
  if (FLookupEnabled == Value) return;
  FLookupEnabled = Value;
  // Only enabling raises the height; disabling leaves it.
  if (Value) RaiseHeightForSigns(Owner());
  RequestAutoSize();
  UpdateSection();
}

void TVuHeaderSection::SetFilterEnabled(bool Value) {
  if (FFilterEnabled == Value) return;
  FFilterEnabled = Value;
  if (Value) RaiseHeightForSigns(Owner());
  RequestAutoSize();
  UpdateSection();
}

void TVuHeaderSection::SetFilterIsActive(bool Value) {
  if (FFilterIsActive == Value) return;
  FFilterIsActive = Value;
  if (FFilterEnabled) UpdateSection();
}

void TVuHeaderSection::SetFieldName(const String& Value) {
  if (FFieldName == Value) return;
  FFieldName = Value;
  if (auto* h = Owner()) h->DoSectionChange(this, scmFieldName);
}

void TVuHeaderSection::SetFieldType(TVuFieldType Value) {
  if (FFieldType == Value) return;
  FFieldType = Value;
  if (auto* h = Owner()) h->DoSectionChange(this, scmFieldType);
}

void TVuHeaderSection::SetEditable(bool Value) {
  if (FEditable == Value) return;
  FEditable = Value;
  if (auto* h = Owner()) h->DoSectionChange(this, scmEditable);
}

void TVuHeaderSection::SetPassword(bool Value) {
  if (FPassword == Value) return;
  FPassword = Value;
  if (auto* h = Owner()) h->DoSectionChange(this, scmPassword);
}

void TVuHeaderSection::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  UpdateSection();
}

void TVuHeaderSection::SetColor(TColor Value) {
  // There is no equality check here, so the value is always stored, ParentColor is always switched
  // off, and the section always repaints.
  FColor = Value;
  FParentColor = false;
  UpdateSection();
}

void TVuHeaderSection::SetFontColor(TColor Value) {
  FFontColor = Value;
  FParentColor = false;
  UpdateSection();
}

void TVuHeaderSection::SetUseMainStyle(bool Value) {
  if (FUseMainStyle == Value) return;
  FUseMainStyle = Value;
  if (auto* h = Owner()) h->InvalidateParent();
}

void TVuHeaderSection::SetTextLayout(TTextLayout Value) {
  if (FTextLayout == Value) return;
  FTextLayout = Value;
  UpdateSection();
}

void TVuHeaderSection::SetPopupMenu(TComponent* Value) {
  FPopupMenu = Value;
  // The name is kept alongside the pointer. The model's free notification later clears the pointer
  // but not the name.
  FPopupName = Value ? Value->Name() : String();
  if (Value && Owner()) Value->FreeNotification(Owner());
}

void TVuHeaderSection::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TVuHeaderSection*>(Source);
  // Other sources go to the base Assign. Fields are copied directly, not through the setters, so
  // no change, autosize or repaint events fire; only GeometryChanged runs at the end.
  if (!src) {
    TPersistent::Assign(Source);
    return;
  }
  FFieldType = src->FFieldType;
  FHint = src->FHint;
  FVisible = src->FVisible;
  FStyle = src->FStyle;
  StoreText(src->Text());
  FWidth = src->FWidth;
  FTag = src->FTag;
  FMinWidth = src->FMinWidth;
  FMaxWidth = src->FMaxWidth;
  FSortMode = src->FSortMode;
  FAllowClick = src->FAllowClick;
  FAlignment = src->FAlignment;
  FExpandable = src->FExpandable;
  FExpanded = src->FExpanded;
  FParentSection = nullptr;
  if (src->FParentSection && FCollection) {
    // The parent is matched by the source parent's raw index in this collection. For example, raw
    // index 3 picks this collection's raw item 3, which is kept only if it exists and forms no
    // cycle; otherwise the section stays top-level.
    TVuHeaderSection* p = FCollection->RawItem(src->FParentSection->FIndex);
    if (p && CanHaveParent(p)) FParentSection = p;
  }
  FPopupMenu = src->FPopupMenu;
  FPopupName = src->FPopupName;
  FLookupEnabled = src->FLookupEnabled;
  FUseMainStyle = src->FUseMainStyle;
  FTextLayout = src->FTextLayout;
  FFilterEnabled = src->FFilterEnabled;
  FParentColor = src->FParentColor;
  FFontColor = src->FFontColor;
  FColor = src->FColor;
  FAutoSize = src->FAutoSize;
  FFieldName = src->FFieldName;
  FPictureAlign = src->FPictureAlign;
  FResizable = src->FResizable;
  FClickSelect = src->FClickSelect;
  FPassword = src->FPassword;
  FImageIndex = src->FImageIndex;
  FEditable = src->FEditable;
  FShowSortMark = src->FShowSortMark;
  GeometryChanged();
}
