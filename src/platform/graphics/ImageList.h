#pragma once
// TCustomImageList / TImageList: equally sized images drawn by index, with
// masks, overlays, drawing styles and change links.

#include "platform/core/Component.h"
#include "platform/graphics/Bitmap.h"

#include <vector>

class TCustomImageList;

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };
using TOverlay = int;  // 0..3

// Tells its holder when the image list it is registered with changes; the
// list forgets the link when the link goes first, and the link's Sender
// becomes nullptr when the list goes first.
class TChangeLink : public TObject {
 public:
  ~TChangeLink() override;
  TCustomImageList* Sender() const { return FSender; }
  void SetSender(TCustomImageList* Value) { FSender = Value; }
  virtual void Change();
  TNotifyEvent OnChange;

 private:
  TCustomImageList* FSender = nullptr;
};

class TCustomImageList : public TComponent {
  VU_CLASS(TCustomImageList)
 public:
  explicit TCustomImageList(TComponent* AOwner = nullptr);
  TCustomImageList(int AWidth, int AHeight);
  ~TCustomImageList() override;

  void Assign(TPersistent* Source) override;

  int Width() const { return FWidth; }
  void SetWidth(int Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  // Changing the size removes every image.
  void SetSize(int AWidth, int AHeight);
  int Count() const { return int(FImages.size()); }

  // Background for dsNormal drawing; clNone draws transparently.
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor Value);
  // Colour of the focus and selected blends; clDefault means clHighlight.
  TColor BlendColor() const { return FBlendColor; }
  void SetBlendColor(TColor Value);
  TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TDrawingStyle Value);
  TImageType ImageType() const { return FImageType; }
  void SetImageType(TImageType Value);
  bool Masked() const { return FMasked; }
  void SetMasked(bool Value);

  // Adds the images of Image (one per Width pixels); Mask marks transparent
  // pixels white (nullptr: none). Returns the index of the first one.
  int Add(TBitmap* Image, TBitmap* Mask);
  // Adds with every pixel of MaskColor transparent (clDefault: the bottom-left pixel's).
  int AddMasked(TBitmap* Image, TColor MaskColor);
  int AddImages(TCustomImageList* Value);
  void Replace(int Index, TBitmap* Image, TBitmap* Mask);
  void ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor);
  void Insert(int Index, TBitmap* Image, TBitmap* Mask);
  void Delete(int Index);
  void Move(int CurIndex, int NewIndex);
  void Clear();

  // Draws image Index onto a Width x Height bitmap.
  void GetBitmap(int Index, TBitmap* Image);
  // The image with its transparency (for the platform's own use).
  const QImage& ImageAt(int Index) const;

  void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);
  void Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle,
            TImageType AImageType, bool Enabled = true);
  // Draws Index with the overlay image registered as Overlay on top.
  void DrawOverlay(TCanvas* Canvas, int X, int Y, int ImageIndex, TOverlay Overlay, bool Enabled = true);
  // Registers image ImageIndex as overlay number Overlay (0..3).
  bool Overlay(int ImageIndex, TOverlay Overlay);
  // Draws Index with per-pixel opacity from the same index of AlphaList.
  void DrawAlpha(TCanvas* Canvas, int X, int Y, int Index, TCustomImageList* AlphaList,
                 bool Enabled = true);

  void RegisterChanges(TChangeLink* Value);
  void UnRegisterChanges(TChangeLink* Value);
  void BeginUpdate();
  void EndUpdate();
  TNotifyEvent OnChange;

  // Drag image: the index and the hot spot within it.
  bool SetDragImage(int Index, int HotSpotX, int HotSpotY);
  int DragImageIndex() const { return FDragIndex; }
  TPoint DragHotSpot() const { return FDragHotSpot; }

 protected:
  virtual void Change();

 private:
  void CheckIndex(int Index) const;
  std::vector<QImage> Split(TBitmap* Image, const QImage* Mask) const;
  QImage Styled(int Index, TDrawingStyle Style, bool Enabled) const;

  int FWidth = 16, FHeight = 16;
  std::vector<QImage> FImages;  // straight ARGB, transparency in the alpha channel
  int FOverlays[4] = {-1, -1, -1, -1};
  TColor FBkColor = clNone, FBlendColor = clDefault;
  TDrawingStyle FDrawingStyle = dsNormal;
  TImageType FImageType = itImage;
  bool FMasked = true;
  std::vector<TChangeLink*> FLinks;
  int FUpdateCount = 0;
  bool FChanged = false;
  int FDragIndex = -1;
  TPoint FDragHotSpot;
};

class TImageList : public TCustomImageList {
  VU_CLASS(TImageList)
 public:
  using TCustomImageList::TCustomImageList;
};
