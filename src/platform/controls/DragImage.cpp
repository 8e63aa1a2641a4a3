/*
 * Keeps the picture, the hot spot and the pointer position, and builds the floating label only on
 * the first Show of a drag. EndDrag destroys the label, so each drag gets a new window. Show does
 * nothing without a running drag and an image.
 */
#include "platform/controls/DragImage.h"

#include <QLabel>
#include <QPixmap>

TDragImage::TDragImage() = default;
TDragImage::~TDragImage() = default;

void TDragImage::SetImage(const QImage& Image, TPoint HotSpot) {
  FImage = Image;
  FHotSpot = HotSpot;
  // Only a window that already exists is updated here; otherwise Show builds the window from
  // FImage.
  if (auto* label = dynamic_cast<QLabel*>(FWindow.get())) {
    label->setPixmap(QPixmap::fromImage(FImage));
    label->resize(FImage.size());
  }
}

void TDragImage::BeginDrag(TPoint ScreenPos) {
  FDragging = true;
  FPos = ScreenPos;
  Show();
}

void TDragImage::DragMove(TPoint ScreenPos) {
  FPos = ScreenPos;
  Place();
}

void TDragImage::EndDrag() {
  Hide();
  FDragging = false;
  FWindow.reset();
}

void TDragImage::Show() {
  if (!FDragging || FImage.isNull()) return;
  if (!FWindow) {
    auto* label = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                          Qt::WindowTransparentForInput |
                                          Qt::WindowDoesNotAcceptFocus);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setPixmap(QPixmap::fromImage(FImage));
    label->resize(FImage.size());
    FWindow.reset(label);
  }
  Place();
  FWindow->show();
  FShowing = true;
}

void TDragImage::Hide() {
  if (FWindow) FWindow->hide();
  FShowing = false;
}

void TDragImage::Place() {
  // Example: the pointer at (200,150) with hot spot (8,4) puts the window's corner at (192,146).
  if (FWindow) FWindow->move(FPos.X - FHotSpot.X, FPos.Y - FHotSpot.Y);
}
