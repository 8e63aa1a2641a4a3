#pragma once
// TCustomVuHeader: the header control, a window that shows a header model.
// The model (sections, rows of cells, the header's lock and storage) is a
// component of its own that the control makes and listens to; the control
// adds what is visible: colours, fonts, images, the look options, painting
// and mouse input. TVuXCustomHeader shows the multi-row model and
// TVuXTreeHeader the tree's header with its hidden gutter section.
//
// The model is owned by the control's owner, so that it shares the loading
// state of the form or tree that is being read; the control frees it.

#include "header/HeaderTypes.h"
#include "header/VuHeaderModel.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/VuXPThemedControl.h"
#include "platform/graphics/ImageList.h"

class TCanvas;
class TPyxHTMLRender;
class TTextMeasurer;

using TVuSectionDrawEvent = std::function<void(TObject* Sender, TCanvas* Canvas,
                                               TVuHeaderSection* Section, TRect R, bool Pressed)>;
using TVuMeasureSectionEvent =
    std::function<void(TObject* Sender, TVuHeaderSection* Section, TPoint& Size)>;
using TVuSectionPictureNeededEvent =
    std::function<void(TObject* Sender, TVuHeaderSection* Section, int& ImageIndex)>;

class TCustomVuHeader : public TVuXPThemedControl, protected THeaderModelView {
  VU_CLASS(TCustomVuHeader)
 public:
  explicit TCustomVuHeader(TComponent* AOwner) : TCustomVuHeader(AOwner, nullptr, TVuCreating()) {
    EndCreate();
  }
  ~TCustomVuHeader() override;

  TVuHeaderModel* Model() const { return FModel; }
  TVuHeaderSections* Sections() const { return FModel->Sections(); }

  // --- Look ------------------------------------------------------------------------------
  bool AllowDrag() const { return FAllowDrag; }
  void SetAllowDrag(bool Value) { FAllowDrag = Value; }
  bool MoveOnDrag() const { return FMoveOnDrag; }
  void SetMoveOnDrag(bool Value) { FMoveOnDrag = Value; }
  bool ResizeOnDrag() const { return FResizeOnDrag; }
  void SetResizeOnDrag(bool Value) { FResizeOnDrag = Value; }
  bool Tracking() const { return FTracking; }
  void SetTracking(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool InvertSortArrows() const { return FInvertSortArrows; }
  void SetInvertSortArrows(bool Value);
  TColor FilterColor() const { return FFilterColor; }
  void SetFilterColor(TColor Value);
  TColor ActiveFilterColor() const { return FActiveFilterColor; }
  void SetActiveFilterColor(TColor Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* AlphaForImages() const { return FAlphaForImages; }
  void SetAlphaForImages(TCustomImageList* Value);
  bool WrapCaptions() const { return FWrapCaptions; }
  void SetWrapCaptions(bool Value);
  bool RightAlignedText() const { return FRightAlignedText; }
  void SetRightAlignedText(bool Value);
  TComboBoxStyle LookupStyle() const { return FLookupStyle; }
  void SetLookupStyle(TComboBoxStyle Value) { FLookupStyle = Value; }

  // --- Settings the model holds ------------------------------------------------------------
  bool LockHeight() const { return FModel->LockHeight(); }
  void SetLockHeight(bool Value);
  bool MultiSort() const { return FModel->MultiSort(); }
  void SetMultiSort(bool Value) { FModel->SetMultiSort(Value); }
  bool RightAlignedOrder() const { return FModel->RightAlignedOrder(); }
  void SetRightAlignedOrder(bool Value) { FModel->SetRightAlignedOrder(Value); }
  bool StickySections() const { return FModel->StickySections(); }
  void SetStickySections(bool Value) { FModel->SetStickySections(Value); }
  int DefaultWidth() const { return FModel->DefaultWidth(); }
  void SetDefaultWidth(int Value) { FModel->SetDefaultWidth(Value); }
  int LeftPos() const { return FModel->LeftPos(); }
  void SetLeftPos(int Value);
  // Total width of the visible sections.
  int SectionsWidth() const;
  // Width of the visible locked sections.
  int FixedColWidth() const { return FModel->FixedColWidth(); }

  // --- Measuring -----------------------------------------------------------------------------
  // The width a section needs for its marks, image and caption (at least its
  // MinWidth); TextWidth and SectionHeight receive the caption's size.
  virtual int MeasureSectionWidth(TVuHeaderSection* Section, int* TextWidth = nullptr,
                                  int* SectionHeight = nullptr);
  // The section's image index as drawn: the caption for vuhsImageIndex,
  // else its ImageIndex; -1 asks OnPictureNeeded when Ask.
  int SectionImageIndex(TVuHeaderSection* Section, bool Ask);
  TPyxHTMLRender* HTMLRender();

  // --- Height --------------------------------------------------------------------------------
  // The height the header's rows and captions need.
  virtual int CalcHeaderHeight() const;
  // Unless the height is locked, the window takes the height its content needs.
  virtual void AdjustHeight();

  // --- Events --------------------------------------------------------------------------------
  TVuSectionEvent OnSectionClick;
  TVuSectionEvent OnSectionResize;
  TVuSectionMoveEvent OnSectionMove;
  TVuSectionMoveEvent OnSectionReindex;
  TVuSectionEvent OnSectionShowHide;
  TVuSectionChangeEvent OnSectionChange;
  TVuSectionEvent OnSectionCreate;
  TVuSectionEvent OnSectionDelete;
  TVuSectionEvent OnSectionExpand;
  TVuSectionEvent OnSectionCollapse;
  TVuSectionEvent OnSectionAutoSize;
  TVuSectionEvent OnFilterCall;
  TVuMeasureSectionEvent OnMeasureSection;
  TVuSectionDrawEvent OnSectionDraw;
  TVuSectionPictureNeededEvent OnPictureNeeded;
  TVuHeaderLookupEvent OnHeaderLookup;
  TVuHeaderLookupDoneEvent OnHeaderLookupDone;
  // The tree repaints its cells when a section's look reaches them.
  TNotifyEvent OnParentRepaint;

 protected:
  // Descendants pass the model they show; nullptr makes a single-row model.
  TCustomVuHeader(TComponent* AOwner, TVuHeaderModel* AModel, TVuCreating C);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Resize() override;
  void CreateWindowDone() override;

  // THeaderModelView.
  void ModelRepaint() override;
  bool ModelHasWindow() const override { return HandleAllocated(); }
  void ModelHeightChanged() override;
  void ModelRepaintParent() override;
  // Measures a section as if it had this caption and alignment.
  int MeasureSection(TVuHeaderSection* Section, const String& Caption, TVuSAlignment Alignment,
                     int* TextWidth, int* SectionHeight);

  TVuHeaderModel* FModel;

 private:
  void BindModelEvents();
  void ImagesChanged();

  bool FAllowDrag = true;
  bool FMoveOnDrag = false;
  bool FResizeOnDrag = false;
  bool FTracking = true;
  bool FFlat = false;
  bool FInvertSortArrows = false;
  TColor FFilterColor = clBtnText;
  TColor FActiveFilterColor = clBlack;
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FAlphaForImages = nullptr;
  std::unique_ptr<TChangeLink> FImageChangeLink;
  bool FWrapCaptions = false;
  bool FRightAlignedText = false;
  TComboBoxStyle FLookupStyle = csDropDown;
  bool FSizingFromModel = false;
  std::unique_ptr<TTextMeasurer> FMeasurer;
  std::unique_ptr<TPyxHTMLRender> FHTMLRender;
};
