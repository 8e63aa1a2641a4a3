/*
 * A header control that draws a section model. It registers its published properties, owns either
 * the given model or one it creates, relays the model's section notices to its own event handlers,
 * and tracks referenced image lists through free-notification and a shared change link. The model
 * calls back through ModelRepaint, ModelHeightChanged and ModelRepaintParent. Height comes from
 * CalcHeaderHeight via AdjustHeight, while Resize passes the client width to the model.
 * MeasureSection sums fixed allowances for glyphs, image and caption into a section's width.
 */
#include "header/VuHeader.h"

#include "html/HTMLData.h"
#include "html/HTMLRender.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"

VU_IMPLEMENT_CLASS(TCustomVuHeader, TVuXPThemedControl, b) {
  using T = TCustomVuHeader;
  b.Bool("AllowDrag", &T::AllowDrag, &T::SetAllowDrag, 1);
  b.Bool("MoveOnDrag", &T::MoveOnDrag, &T::SetMoveOnDrag, 0);
  b.Bool("ResizeOnDrag", &T::ResizeOnDrag, &T::SetResizeOnDrag, 0);
  b.Bool("Tracking", &T::Tracking, &T::SetTracking, 1);
  b.Bool("Flat", &T::Flat, &T::SetFlat, 0);
  b.Bool("InvertSortArrows", &T::InvertSortArrows, &T::SetInvertSortArrows, 0);
  b.Ordinal("FilterColor", TypeInfoTColor(), &T::FilterColor, &T::SetFilterColor, clBtnText);
  b.Ordinal("ActiveFilterColor", TypeInfoTColor(), &T::ActiveFilterColor, &T::SetActiveFilterColor,
            clBlack);
  b.Obj("Images", TCustomImageList::StaticClassInfo(), &T::Images, &T::SetImages);
  b.Obj("AlphaForImages", TCustomImageList::StaticClassInfo(), &T::AlphaForImages,
        &T::SetAlphaForImages);
  b.Bool("LockHeight", &T::LockHeight, &T::SetLockHeight, 0);
  b.Bool("MultiSort", &T::MultiSort, &T::SetMultiSort, 0);
  b.Bool("RightAlignedText", &T::RightAlignedText, &T::SetRightAlignedText, 0);
  b.Bool("RightAlignedOrder", &T::RightAlignedOrder, &T::SetRightAlignedOrder, 0);
  b.Bool("StickySections", &T::StickySections, &T::SetStickySections, 0);
  b.Bool("WrapCaptions", &T::WrapCaptions, &T::SetWrapCaptions, 0);
  b.Enum("LookupStyle", TypeInfoOf_TComboBoxStyle(), &T::LookupStyle, &T::SetLookupStyle,
         csDropDown);
  b.Int("DefaultWidth", &T::DefaultWidth, &T::SetDefaultWidth, 120);
}

TCustomVuHeader::TCustomVuHeader(TComponent* AOwner, TVuHeaderModel* AModel, TVuCreating C)
    : TVuXPThemedControl(AOwner, C), FModel(AModel ? AModel : new TVuHeaderModel(AOwner)) {
  FModel->SetView(this);
  FModel->FreeNotification(this);
  SetTabStop(false);
  SetColor(clBtnFace);
  FImageChangeLink = std::make_unique<TChangeLink>();
  FImageChangeLink->OnChange = [this](TObject*) { ImagesChanged(); };
  BindModelEvents();
  // A first height from the border metric, the font height and 6 pixels. AdjustHeight replaces it
  // once the window exists.
  SetHeight(2 * GetSystemMetrics(SM_CYBORDER) + std::abs(Font()->Height()) + 6);
}

TCustomVuHeader::~TCustomVuHeader() {
  // Marks the control as destroying first, so ImagesChanged does nothing while the lists are
  // detached.
  TComponent::Destroying();
  for (TCustomImageList* list : {FImages, FAlphaForImages})
    if (list) {
      list->RemoveFreeNotification(this);
      list->UnRegisterChanges(FImageChangeLink.get());
    }
  if (FModel) {
    FModel->SetView(nullptr);
    FModel->RemoveFreeNotification(this);
    // FModel is nulled before the delete, so the field never names a model being deleted.
    delete std::exchange(FModel, nullptr);
  }
}

void TCustomVuHeader::BindModelEvents() {
  // The model's notices become the control's own events, which its owner binds.
  auto relay = [](TVuSectionEvent& Event) {
    // Each relay holds a reference to the control's own event member and tests it on every call,
    // so a handler bound after construction is still reached.
    return [&Event](TObject* Sender, TVuHeaderSection* Section) {
      if (Event) Event(Sender, Section);
    };
  };
  FModel->OnSectionCreate = relay(OnSectionCreate);
  FModel->OnSectionDelete = relay(OnSectionDelete);
  FModel->OnSectionResize = relay(OnSectionResize);
  FModel->OnSectionShowHide = relay(OnSectionShowHide);
  FModel->OnSectionAutoSize = relay(OnSectionAutoSize);
  FModel->OnSectionMove = [this](TObject* Sender, TVuHeaderSection* Section, int OldPos, int NewPos) {
    if (OnSectionMove) OnSectionMove(Sender, Section, OldPos, NewPos);
  };
  FModel->OnSectionReindex = [this](TObject* Sender, TVuHeaderSection* Section, int OldPos,
                                    int NewPos) {
    if (OnSectionReindex) OnSectionReindex(Sender, Section, OldPos, NewPos);
  };
  FModel->OnSectionChange = [this](TObject* Sender, TVuHeaderSection* Section,
                                   TSectionChangeMode Change) {
    if (OnSectionChange) OnSectionChange(Sender, Section, Change);
  };
}

void TCustomVuHeader::Notification(TComponent* AComponent, TOperation Operation) {
  TVuXPThemedControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // A model freed elsewhere is forgotten, so the destructor does not delete it again.
  if (AComponent == FModel) FModel = nullptr;
  if (AComponent == FImages) SetImages(nullptr);
  if (AComponent == FAlphaForImages) SetAlphaForImages(nullptr);
}

void TCustomVuHeader::SetTracking(bool Value) {
  if (FTracking == Value) return;
  FTracking = Value;
  // Turning tracking off clears the tracked section only when the control is not themed.
  if (!Value && !IsThemed()) {
    FModel->SetTrackSection(nullptr);
    Invalidate();
  }
}

void TCustomVuHeader::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  AdjustHeight();
  Invalidate();
}

void TCustomVuHeader::SetInvertSortArrows(bool Value) {
  if (FInvertSortArrows == Value) return;
  FInvertSortArrows = Value;
  Invalidate();
}

void TCustomVuHeader::SetFilterColor(TColor Value) {
  if (FFilterColor == Value) return;
  FFilterColor = Value;
  Invalidate();
}

void TCustomVuHeader::SetActiveFilterColor(TColor Value) {
  if (FActiveFilterColor == Value) return;
  FActiveFilterColor = Value;
  Invalidate();
}

namespace {
// Swaps a referenced image list: free-notification and the change link move.
void SwapImageList(TComponent* Self, TCustomImageList*& Field, TCustomImageList* Value,
                   TChangeLink* Link, TCustomImageList* Other) {
  // A list that is being destroyed is left alone. The change link is shared, so it stays
  // registered with a list that still fills the other slot. With both slots on X, SetImages(Y)
  // keeps X registered for AlphaForImages.
  if (Field && !Field->ComponentState().Contains(csDestroying)) {
    Field->RemoveFreeNotification(Self);
    if (Field != Other) Field->UnRegisterChanges(Link);
  }
  Field = Value;
  if (Value) {
    Value->FreeNotification(Self);
    Value->RegisterChanges(Link);
  }
}
}  // namespace

void TCustomVuHeader::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  SwapImageList(this, FImages, Value, FImageChangeLink.get(), FAlphaForImages);
  // Images affect the height, so the height is recomputed; AlphaForImages only triggers a repaint.
  ImagesChanged();
}

void TCustomVuHeader::SetAlphaForImages(TCustomImageList* Value) {
  if (FAlphaForImages == Value) return;
  SwapImageList(this, FAlphaForImages, Value, FImageChangeLink.get(), FImages);
  Invalidate();
}

void TCustomVuHeader::ImagesChanged() {
  if (ComponentState().Contains(csDestroying)) return;
  AdjustHeight();
  Invalidate();
}

void TCustomVuHeader::SetWrapCaptions(bool Value) {
  if (FWrapCaptions == Value) return;
  FWrapCaptions = Value;
  AdjustHeight();
  Invalidate();
}

void TCustomVuHeader::SetRightAlignedText(bool Value) {
  if (FRightAlignedText == Value) return;
  FRightAlignedText = Value;
  // A window that already exists is recreated; otherwise the flag takes effect when the window is
  // created.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomVuHeader::SetLockHeight(bool Value) {
  if (LockHeight() == Value) return;
  FModel->SetLockHeight(Value);
  // Unlocking recomputes the height at once unless the model is loading.
  if (!Value && !FModel->IsLoading()) AdjustHeight();
}

void TCustomVuHeader::SetLeftPos(int Value) {
  if (FModel->LeftPos() == Value) return;
  FModel->SetLeftPos(Value);
  Invalidate();
}

int TCustomVuHeader::SectionsWidth() const {
  int width = 0;
  TVuHeaderSections* sections = FModel->Sections();
  for (int i = 0; i < sections->RawCount(); ++i)
    if (TVuHeaderSection* s = sections->RawItemByPos(i); s->EffectiveVisible()) width += s->Width();
  return width;
}

int TCustomVuHeader::CalcHeaderHeight() const {
  // Captions are measured by the painting code; until a caption is taller
  // than a line, the single-row rule gives 17 plus the edge.
  int h = 17;
  if (FImages) h = std::max(h, FImages->Height() + 4);
  // For example, 24-pixel images and a non-flat header give max(17, 28) + 2 = 30.
  return h + (FFlat ? 0 : 2);
}

void TCustomVuHeader::AdjustHeight() {
  // Skipped while the height is locked or before a window exists; CreateWindowDone calls it again.
  if (LockHeight() || !HandleAllocated()) return;
  // ModelHeightChanged ignores notices while this flag is set, so a height change reported while
  // the control sizes itself does not start another AdjustHeight.
  FSizingFromModel = true;
  SetClientSize(ClientWidth(), CalcHeaderHeight());
  FSizingFromModel = false;
}

void TCustomVuHeader::Resize() {
  TVuXPThemedControl::Resize();
  FModel->SetWidth(ClientWidth());
}

void TCustomVuHeader::CreateWindowDone() {
  TVuXPThemedControl::CreateWindowDone();
  AdjustHeight();
}

void TCustomVuHeader::ModelRepaint() {
  if (HandleAllocated()) Invalidate();
}

void TCustomVuHeader::ModelHeightChanged() {
  if (!FSizingFromModel) AdjustHeight();
}

void TCustomVuHeader::ModelRepaintParent() {
  if (OnParentRepaint) OnParentRepaint(this);
}

TPyxHTMLRender* TCustomVuHeader::HTMLRender() {
  // Created on first use and reused for every later HTML caption.
  if (!FHTMLRender) FHTMLRender = std::make_unique<TPyxHTMLRender>();
  return FHTMLRender.get();
}

int TCustomVuHeader::SectionImageIndex(TVuHeaderSection* Section, bool Ask) {
  // In image-index style the caption is the index: "3" gives 3, and text that is not a number
  // gives -1.
  int index = Section->Style() == vuhsImageIndex ? StrToIntDef(Section->Text(), -1)
                                                  : Section->ImageIndex();
  // The handler is asked only when no index was found and Ask is set, and it may write the index.
  if (index == -1 && Ask && OnPictureNeeded) OnPictureNeeded(this, Section, index);
  return index;
}

int TCustomVuHeader::MeasureSectionWidth(TVuHeaderSection* Section, int* TextWidth,
                                         int* SectionHeight) {
  return MeasureSection(Section, Section->Text(), Section->Alignment(), TextWidth, SectionHeight);
}

int TCustomVuHeader::MeasureSection(TVuHeaderSection* Section, const String& Caption,
                                    TVuSAlignment Alignment, int* TextWidth, int* SectionHeight) {
  // A base of 13 pixels, plus 8 for an expand or lookup glyph and 12 for a sort arrow. A sorted
  // text section with a 50-pixel caption and no image needs 13 + 12 + 50 = 75.
  int width = 13, textWidth = 0, height = 0;
  if (Section->Expandable() || Section->LookupEnabled()) width += 8;
  if (Section->SortMode() != hsmNone) width += 12;
  const TVuSectionStyle style = Section->Style();
  if (style == vuhsOwnerDraw) {
    TPoint size(0, 0);
    // Without a handler an owner-drawn section adds nothing to the base.
    if (OnMeasureSection) OnMeasureSection(this, Section, size);
    width += size.X;
    height = size.Y;
  } else {
    if (FImages) {
      const int index = SectionImageIndex(Section, true);
      if (index >= 0 && index < FImages->Count())
        width += FImages->Width() * (Alignment == hsaCenter && style == vuhsText ? 2 : 1);
    }
    if (style == vuhsText) {
      const String& caption = Caption;
      TFont* font = Font();
      if (caption.startsWith(QStringLiteral("<html>"))) {
        TPyxHTMLRender* render = HTMLRender();
        TPyxHTMLData* data = render->CreateData();
        data->SetDefaultColor(font->Color());
        data->SetDefaultBgColor(Color());
        data->SetDefaultStyle(font->Style());
        data->SetDefaultHeight(font->Height());
        data->SetDefaultFont(font->Name());
        data->SetCharset(font->Charset());
        render->SetData(data);
        // HTML captions are measured through data built from the control's font and colour; the
        // data is destroyed once measured.
        render->PrepareText(caption, 0, false);
        textWidth = data->TextSize().cx;
        height = data->TextSize().cy;
        render->DestroyData(data);
      } else {
        if (!FMeasurer) FMeasurer = std::make_unique<TTextMeasurer>();
        FMeasurer->SetFont(font->Name(), font->Size(), font->Style());
        const TSize size =
            FMeasurer->Measure(caption, DT_NOPREFIX | (FWrapCaptions ? 0 : DT_SINGLELINE), 0);
        textWidth = size.cx;
        // An empty caption still takes one line of the font's height.
        height = caption.isEmpty() ? std::abs(font->Height()) : size.cy;
      }
      width += textWidth;
    }
  }
  if (TextWidth) *TextWidth = textWidth;
  if (SectionHeight) *SectionHeight = height;
  // The result never drops below the section's MinWidth; TextWidth and SectionHeight report the
  // raw measures.
  return std::max(width, Section->MinWidth());
}
