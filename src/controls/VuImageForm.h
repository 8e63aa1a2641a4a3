#pragma once
// TVuImageForm: one background picture shared by a control (usually a form)
// and the pack's controls placed over it. Each of them paints the part of
// the picture that lies behind it, so that together they look like one
// surface. The picture is tiled from the image form's control's client
// origin.
//
// Controls that use an image form hold a TVuImageFormLink registered with
// it: the link tells them when the picture changes and forgets the form when
// it goes first.

#include "platform/controls/Messages.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

class TBitmap;
class TCanvas;
class TControl;
class TWinControl;
class TVuImageForm;

// Sent by a control to itself after it moved or was resized: a control that
// paints an image form's background repaints (the part behind it changed)
// and passes the message on to its children.
constexpr Cardinal VU_IMAGEFORMREFRESH = WM_USER + 1297;

class TVuImageFormLink : public TObject {
 public:
  ~TVuImageFormLink() override;
  TVuImageForm* ImageForm() const { return FImageForm; }
  TNotifyEvent OnChange;
  void Change() {
    if (OnChange) OnChange(this);
  }

 private:
  friend class TVuImageForm;
  TVuImageForm* FImageForm = nullptr;
};

class TVuImageForm : public TComponent {
  VU_CLASS(TVuImageForm)
 public:
  explicit TVuImageForm(TComponent* AOwner);
  ~TVuImageForm() override;

  // The control whose client area the picture covers.
  TWinControl* Control() const { return FControl; }
  void SetControl(TWinControl* Value);
  // The picture, owned; changing it tells every link.
  TBitmap* Bitmap() const { return FBitmap.get(); }
  void SetBitmap(TBitmap* Value);

  void RegisterChanges(TVuImageFormLink* Link);
  void UnRegisterChanges(TVuImageFormLink* Link);

  // Paints the part of the picture that lies behind R (in For's client
  // coordinates) onto Canvas, whose origin is For's client origin. Without
  // a picture nothing is painted.
  void PaintBackground(TCanvas* Canvas, const TControl* For, const TRect& R) const;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void Changed();
  TWinControl* FControl = nullptr;
  std::unique_ptr<TBitmap> FBitmap;
  std::vector<TVuImageFormLink*> FLinks;
};
