/*
 * Keeps a list of equally sized ARGB images and draws them onto canvases, with an optional
 * background, focus or selection blending, greying when disabled, mask-only output, overlays and
 * per-pixel alpha taken from a second list. Images come in as bitmap strips: Add, Replace, Insert
 * and their masked forms all pass through Split, which cuts a strip into Width-wide cells and
 * makes mask-white pixels transparent; KeyMask builds such a mask from a key colour. Each mutation
 * ends in Change, which tells the registered change links and OnChange, unless BeginUpdate has put
 * it off until the matching EndUpdate. The list's properties are registered by name with their
 * default values.
 */
#include "platform/graphics/ImageList.h"

#include "platform/graphics/Effects.h"

#include <algorithm>

namespace {
// Registered once, on the first call; the names are listed in the same order as the enum's values.
const TTypeInfo* TypeInfoTDrawingStyle() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TDrawingStyle"), {"dsFocus", "dsSelected", "dsNormal", "dsTransparent"});
  return t;
}
const TTypeInfo* TypeInfoTImageType() {
  static const TTypeInfo* t = RegisterEnumType(QStringLiteral("TImageType"), {"itImage", "itMask"});
  return t;
}

// Shared by every index check; it is marked noreturn, so callers need no code after the call.
[[noreturn]] void IndexError() { throw EInvalidOperation(QStringLiteral("Invalid ImageList Index")); }

// Mixes Color into the opaque parts of Image with Weight out of 255.
QImage Blend(const QImage& Image, TColorRef Color, int Weight) {
  // Works on a deep copy, so the image passed in, which may share its data with a stored entry, is
  // left untouched.
  QImage out = Image.copy();
  for (int y = 0; y < out.height(); ++y) {
    // Each line is read as QRgb values, which requires 32-bit pixels such as the ARGB32 cells that
    // Split produces.
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const TColorRef c = BlendColors(RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x])), Color, Weight);
      // Alpha is carried over unchanged, so transparent pixels stay transparent even though their
      // colour channels are blended.
      line[x] = qRgba(GetRValue(c), GetGValue(c), GetBValue(c), qAlpha(line[x]));
    }
  }
  return out;
}
}  // namespace

// Each default given here matches the field initialiser in the class declaration.
VU_IMPLEMENT_CLASS(TCustomImageList, TComponent, b) {
  b.Ordinal("BkColor", TypeInfoTColor(), &TCustomImageList::BkColor, &TCustomImageList::SetBkColor, clNone);
  b.Ordinal("BlendColor", TypeInfoTColor(), &TCustomImageList::BlendColor,
            &TCustomImageList::SetBlendColor, clDefault);
  b.Enum("DrawingStyle", TypeInfoTDrawingStyle(), &TCustomImageList::DrawingStyle,
         &TCustomImageList::SetDrawingStyle, dsNormal);
  b.Int("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight, 16);
  b.Enum("ImageType", TypeInfoTImageType(), &TCustomImageList::ImageType,
         &TCustomImageList::SetImageType, itImage);
  b.Bool("Masked", &TCustomImageList::Masked, &TCustomImageList::SetMasked, true);
  b.Int("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth, 16);
}

// Adds no properties of its own; all of them are inherited.
VU_IMPLEMENT_CLASS(TImageList, TCustomImageList, b) { (void)b; }

// --- Change links -----------------------------------------------------------------

TChangeLink::~TChangeLink() {
  // Removes itself from the list so the list never notifies a destroyed link. If the list was
  // destroyed first, its destructor has already set Sender to null.
  if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
  // Passes the list as the sender; once the list has been destroyed, this is null.
  if (OnChange) OnChange(FSender);
}

// --- The list ---------------------------------------------------------------------

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

// Sizes below 1 are raised to 1, the same clamp that SetSize applies.
TCustomImageList::TCustomImageList(int AWidth, int AHeight) : TComponent(nullptr) {
  FWidth = std::max(1, AWidth);
  FHeight = std::max(1, AHeight);
}

TCustomImageList::~TCustomImageList() {
  Destroying();
  // Clearing each link's Sender stops the link's destructor from calling UnRegisterChanges on a
  // list that no longer exists.
  for (TChangeLink* l : FLinks) l->SetSender(nullptr);
}

void TCustomImageList::Change() {
  // While an update is open, it only records that something changed; EndUpdate later sends a
  // single notification for all of it.
  if (FUpdateCount > 0) {
    FChanged = true;
    return;
  }
  FChanged = false;
  // A link may unregister itself while being told: walk a copy.
  const std::vector<TChangeLink*> links = FLinks;
  for (TChangeLink* l : links)
    if (std::find(FLinks.begin(), FLinks.end(), l) != FLinks.end()) l->Change();
  // OnChange fires after every link has been told.
  if (OnChange) OnChange(this);
}

void TCustomImageList::BeginUpdate() { ++FUpdateCount; }

void TCustomImageList::EndUpdate() {
  // An EndUpdate at count zero is ignored. Only the outermost EndUpdate notifies, and only if
  // something changed. Example: Begin, Begin, Add, End (count 1, nothing fires), End (count 0,
  // Change runs).
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FChanged) Change();
}

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
  // Null links and links already registered are ignored, so each link hears about a change at most
  // once.
  if (!Value || std::find(FLinks.begin(), FLinks.end(), Value) != FLinks.end()) return;
  Value->SetSender(this);
  FLinks.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
  // Unknown links are ignored. Clearing Sender stops the link's destructor from unregistering a
  // second time.
  auto it = std::find(FLinks.begin(), FLinks.end(), Value);
  if (it == FLinks.end()) return;
  (*it)->SetSender(nullptr);
  FLinks.erase(it);
}

// Copies the images, overlay slots and appearance, but not the change links, update state,
// OnChange or drag image, then notifies once.
void TCustomImageList::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TCustomImageList*>(Source)) {
    FWidth = s->FWidth;
    FHeight = s->FHeight;
    FImages = s->FImages;
    std::copy(std::begin(s->FOverlays), std::end(s->FOverlays), FOverlays);
    FBkColor = s->FBkColor;
    FBlendColor = s->FBlendColor;
    FDrawingStyle = s->FDrawingStyle;
    FImageType = s->FImageType;
    FMasked = s->FMasked;
    Change();
    return;
  }
  // Any other kind of source is handled by the base class.
  TComponent::Assign(Source);
}

void TCustomImageList::SetWidth(int Value) { SetSize(Value, FHeight); }
void TCustomImageList::SetHeight(int Value) { SetSize(FWidth, Value); }

void TCustomImageList::SetSize(int AWidth, int AHeight) {
  // Both sides are clamped to at least 1 before the comparison, so SetWidth(0) on a list that is
  // already 1 wide changes nothing.
  AWidth = std::max(1, AWidth);
  AHeight = std::max(1, AHeight);
  if (AWidth == FWidth && AHeight == FHeight) return;
  FWidth = AWidth;
  FHeight = AHeight;
  // A real size change drops every image, because the stored cells no longer match the new size.
  FImages.clear();
  Change();
}

void TCustomImageList::SetBkColor(TColor Value) {
  // Each setter returns early when the value is unchanged, so repeated assignments raise no
  // notifications.
  if (Value == FBkColor) return;
  FBkColor = Value;
  Change();
}

void TCustomImageList::SetBlendColor(TColor Value) {
  if (Value == FBlendColor) return;
  FBlendColor = Value;
  Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
  if (Value == FDrawingStyle) return;
  FDrawingStyle = Value;
  Change();
}

void TCustomImageList::SetImageType(TImageType Value) {
  if (Value == FImageType) return;
  FImageType = Value;
  Change();
}

void TCustomImageList::SetMasked(bool Value) {
  if (Value == FMasked) return;
  FMasked = Value;
  Change();
}

void TCustomImageList::CheckIndex(int Index) const {
  // Valid indices run from 0 to Count()-1; anything else throws EInvalidOperation.
  if (Index < 0 || Index >= Count()) IndexError();
}

std::vector<QImage> TCustomImageList::Split(TBitmap* Image, const QImage* Mask) const {
  std::vector<QImage> out;
  if (!Image || Image->Empty()) return out;
  const QImage src = Image->Image().convertToFormat(QImage::Format_ARGB32);
  // The cell count is the strip width divided by Width, rounded down but at least 1. A 40-pixel
  // strip with Width 16 gives 2 cells and drops the last 8 columns; a 10-pixel strip gives 1
  // partly filled cell. Only the top Height rows are read.
  const int n = std::max(1, src.width() / FWidth);
  for (int i = 0; i < n; ++i) {
    QImage piece(FWidth, FHeight, QImage::Format_ARGB32);
    // Starts transparent, so a source smaller than the cell leaves the uncovered area clear.
    piece.fill(Qt::transparent);
    const QImage part = src.copy(i * FWidth, 0, FWidth, FHeight);
    // The loops are bounded by both the cell size and the part actually copied.
    for (int y = 0; y < std::min(FHeight, part.height()); ++y)
      for (int x = 0; x < std::min(FWidth, part.width()); ++x) {
        // Every copied pixel is made fully opaque, so transparency comes only from the mask and
        // never from the source's own alpha.
        QRgb px = part.pixel(x, y) | 0xFF000000u;
        // Mask coordinates are clamped to the mask's last column and row, so a smaller mask
        // repeats its edge. The mask is ignored when Masked is false, and a red channel above 127
        // counts as white.
        if (Mask && FMasked && qRed(Mask->pixel(std::min(i * FWidth + x, Mask->width() - 1),
                                                  std::min(y, Mask->height() - 1))) > 127)
          px = 0;  // white in the mask: transparent
        piece.setPixel(x, y, px);
      }
    out.push_back(piece);
  }
  return out;
}

namespace {
// A mask image for a key colour: white where Image has Key.
QImage KeyMask(TBitmap* Image, TColor MaskColor) {
  // clDefault takes the bitmap's TransparentColor as the key.
  const TColor key = MaskColor == clDefault ? Image->TransparentColor() : MaskColor;
  // Only the low 24 bits take part, so alpha never affects the comparison.
  const QRgb k = TCanvas::QtColor(key & 0xFFFFFF).rgb() & 0xFFFFFF;
  const QImage src = Image->Image().convertToFormat(QImage::Format_ARGB32);
  QImage mask(src.size(), QImage::Format_ARGB32);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      mask.setPixel(x, y, (src.pixel(x, y) & 0xFFFFFF) == k ? 0xFFFFFFFFu : 0xFF000000u);
  return mask;
}
}  // namespace

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  // An empty mask bitmap is treated the same as no mask.
  std::vector<QImage> pieces = Split(Image, Mask && !Mask->Empty() ? &Mask->Image() : nullptr);
  // A null or empty Image adds nothing, returns -1 and sends no notification.
  if (pieces.empty()) return -1;
  // The returned index is where the first new cell lands: 3 when the list already holds 3 images.
  const int first = Count();
  for (QImage& p : pieces) FImages.push_back(std::move(p));
  Change();
  return first;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  // Checked here because KeyMask reads Image without a null check.
  if (!Image || Image->Empty()) return -1;
  const QImage mask = KeyMask(Image, MaskColor);
  std::vector<QImage> pieces = Split(Image, &mask);
  const int first = Count();
  for (QImage& p : pieces) FImages.push_back(std::move(p));
  Change();
  return first;
}

int TCustomImageList::AddImages(TCustomImageList* Value) {
  // A null list, or the list itself, adds nothing and returns -1.
  if (!Value || Value == this) return -1;
  // The cell sizes must match exactly; otherwise EInvalidOperation is thrown before anything is
  // copied.
  if (Value->Width() != FWidth || Value->Height() != FHeight)
    throw EInvalidOperation(QStringLiteral("Invalid image size"));
  const int first = Count();
  // The overlay slots of Value are not carried over.
  FImages.insert(FImages.end(), Value->FImages.begin(), Value->FImages.end());
  Change();
  return first;
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
  // The index is checked first, so a bad index throws even when Image is empty.
  CheckIndex(Index);
  std::vector<QImage> pieces = Split(Image, Mask && !Mask->Empty() ? &Mask->Image() : nullptr);
  if (pieces.empty()) return;
  // Only the first cell of a multi-cell strip is used.
  FImages[std::size_t(Index)] = pieces.front();
  Change();
}

void TCustomImageList::ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor) {
  CheckIndex(Index);
  // A null or empty image leaves the entry unchanged and sends no notification.
  if (!NewImage || NewImage->Empty()) return;
  const QImage mask = KeyMask(NewImage, MaskColor);
  std::vector<QImage> pieces = Split(NewImage, &mask);
  // Split returns at least one cell for a non-empty image, so the front element exists.
  FImages[std::size_t(Index)] = pieces.front();
  Change();
}

void TCustomImageList::Insert(int Index, TBitmap* Image, TBitmap* Mask) {
  // Index may equal Count, which appends.
  if (Index < 0 || Index > Count()) IndexError();
  std::vector<QImage> pieces = Split(Image, Mask && !Mask->Empty() ? &Mask->Image() : nullptr);
  // Every cell of the strip is inserted in order from Index on. A null or empty Image inserts
  // nothing but still notifies.
  FImages.insert(FImages.begin() + Index, pieces.begin(), pieces.end());
  Change();
}

void TCustomImageList::Delete(int Index) {
  CheckIndex(Index);
  FImages.erase(FImages.begin() + Index);
  // Keeps the overlay slots pointing at the same images: a slot on the removed image becomes -1
  // and later ones shift down. Example: deleting 2 turns overlays {2, 5} into {-1, 4}.
  for (int& o : FOverlays) {
    if (o == Index) o = -1;
    else if (o > Index) --o;
  }
  Change();
}

void TCustomImageList::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  // NewIndex is the final position, applied after the removal: moving 0 to 2 in A,B,C gives B,C,A.
  QImage img = FImages[std::size_t(CurIndex)];
  FImages.erase(FImages.begin() + CurIndex);
  FImages.insert(FImages.begin() + NewIndex, img);
  Change();
}

void TCustomImageList::Clear() {
  // An empty list does nothing, not even notify; otherwise the overlay slots are reset as well.
  if (FImages.empty()) return;
  FImages.clear();
  std::fill(std::begin(FOverlays), std::end(FOverlays), -1);
  Change();
}

const QImage& TCustomImageList::ImageAt(int Index) const {
  CheckIndex(Index);
  return FImages[std::size_t(Index)];
}

void TCustomImageList::GetBitmap(int Index, TBitmap* Image) {
  CheckIndex(Index);
  if (!Image) return;
  // The bitmap is resized to one cell and drawn with the list's own style and image type, so
  // background, blending or mask output appear as configured.
  Image->SetSize(FWidth, FHeight);
  Draw(Image->Canvas(), 0, 0, Index);
}

QImage TCustomImageList::Styled(int Index, TDrawingStyle Style, bool Enabled) const {
  // The caller must have validated Index; Draw and DrawAlpha check it before calling.
  QImage img = FImages[std::size_t(Index)];
  // An unmasked list paints transparent pixels in BkColor, or in white when BkColor is clNone, so
  // its images come out opaque.
  if (!FMasked) {
    img = img.copy();
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if (!qAlpha(line[x])) line[x] = TCanvas::QtColor(FBkColor == clNone ? clWhite : FBkColor).rgb();
    }
  }
  // For dsNormal with a background colour, the image is composited over a filled cell, which makes
  // the result opaque.
  if (Style == dsNormal && FBkColor != clNone) {
    QImage back(img.size(), QImage::Format_ARGB32);
    back.fill(TCanvas::QtColor(FBkColor));
    QPainter p(&back);
    p.drawImage(0, 0, img);
    p.end();
    img = back;
  }
  // A BlendColor of clDefault resolves to clHighlight.
  const TColorRef blend = ColorToRGB(FBlendColor == clDefault ? clHighlight : FBlendColor);
  // Focus mixes in about a quarter of the blend colour (64 of 255) and selection about half (128
  // of 255); dsNormal and dsTransparent keep the colours.
  if (Style == dsFocus) img = Blend(img, blend, 64);
  else if (Style == dsSelected) img = Blend(img, blend, 128);
  if (!Enabled) {
    // Disabled images are drawn in light greys.
    img = img.copy();
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) {
        // The percentage weights 30/59/11 give the luminance, which is then moved halfway to
        // white: pure black becomes 127 and pure white stays 255.
        const int grey = (qRed(line[x]) * 30 + qGreen(line[x]) * 59 + qBlue(line[x]) * 11) / 100;
        const int v = (grey + 255) / 2;
        line[x] = qRgba(v, v, v, qAlpha(line[x]));
      }
    }
  }
  return img;
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
  // Uses the list's own DrawingStyle and ImageType.
  Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle,
                            TImageType AImageType, bool Enabled) {
  // An invalid canvas or index draws nothing rather than throwing.
  if (!Canvas || !Canvas->CanDraw() || Index < 0 || Index >= Count()) return;
  QImage img;
  // Mask output ignores style and Enabled: opaque pixels become black and transparent ones white,
  // the same convention Split reads.
  if (AImageType == itMask) {
    const QImage& src = FImages[std::size_t(Index)];
    img = QImage(src.size(), QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x)
        img.setPixel(x, y, qAlpha(src.pixel(x, y)) ? 0xFF000000u : 0xFFFFFFFFu);
  } else {
    img = Styled(Index, ADrawingStyle, Enabled);
  }
  Canvas->Painter().drawImage(QPoint(X, Y), img);
}

bool TCustomImageList::Overlay(int ImageIndex, TOverlay Overlay) {
  // The slot must be 0..3 and the image must exist; on false the slots are left unchanged.
  if (Overlay < 0 || Overlay > 3 || ImageIndex < 0 || ImageIndex >= Count()) return false;
  // Delete and Clear keep these slots in step with the image indices.
  FOverlays[Overlay] = ImageIndex;
  return true;
}

void TCustomImageList::DrawOverlay(TCanvas* Canvas, int X, int Y, int ImageIndex, TOverlay Overlay,
                                   bool Enabled) {
  Draw(Canvas, X, Y, ImageIndex, Enabled);
  // The overlay is drawn at the same origin on top of the base image, and only when its slot has
  // been set.
  if (Overlay >= 0 && Overlay <= 3 && FOverlays[Overlay] >= 0)
    Draw(Canvas, X, Y, FOverlays[Overlay], Enabled);
}

void TCustomImageList::DrawAlpha(TCanvas* Canvas, int X, int Y, int Index, TCustomImageList* AlphaList,
                                 bool Enabled) {
  // Without an alpha entry for Index, the image is drawn normally; Draw's own checks then cover an
  // Index that is out of range in this list.
  if (!AlphaList || Index < 0 || Index >= AlphaList->Count()) {
    Draw(Canvas, X, Y, Index, Enabled);
    return;
  }
  if (!Canvas || Index < 0 || Index >= Count()) return;
  // Uses the list's DrawingStyle; ImageType is not consulted here.
  const QImage img = Styled(Index, FDrawingStyle, Enabled);
  const QImage& mask = AlphaList->FImages[std::size_t(Index)];
  // The alpha list's image at the same index supplies per-pixel opacity over the cell rectangle.
  DrawAlphaMasked(Canvas, Bounds(X, Y, FWidth, FHeight), img, img.rect(), mask, mask.rect());
}

bool TCustomImageList::SetDragImage(int Index, int HotSpotX, int HotSpotY) {
  // An out-of-range index returns false and keeps the previous drag image and hot spot.
  if (Index < 0 || Index >= Count()) return false;
  FDragIndex = Index;
  FDragHotSpot = {HotSpotX, HotSpotY};
  return true;
}
