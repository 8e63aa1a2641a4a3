#pragma once
// The picture that follows the pointer during a drag: a small frameless
// window that ignores the mouse, placed so that the hot spot is under the
// pointer.

#include "platform/core/Types.h"

#include <QImage>
#include <memory>

class QWidget;

class TDragImage {
 public:
  TDragImage();
  ~TDragImage();
  void SetImage(const QImage& Image, TPoint HotSpot);
  bool HasImage() const { return !FImage.isNull(); }
  const QImage& Image() const { return FImage; }
  TPoint HotSpot() const { return FHotSpot; }
  void BeginDrag(TPoint ScreenPos);
  void DragMove(TPoint ScreenPos);
  void EndDrag();
  void Show();
  void Hide();
  bool Dragging() const { return FDragging; }
  bool Showing() const { return FShowing; }
  // The window that shows the picture; nullptr while none is shown.
  QWidget* Window() const { return FWindow.get(); }

 private:
  void Place();
  QImage FImage;
  TPoint FHotSpot;
  TPoint FPos;
  bool FDragging = false;
  bool FShowing = false;
  std::unique_ptr<QWidget> FWindow;
};
