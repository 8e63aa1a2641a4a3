/*
 * Holds a bitmap that other controls tile as their background. When a control is set, the tiles
 * line up with it, so the pattern runs on across controls. Links register to be told of changes: a
 * change to the bitmap (through its OnChange) or to the control calls Changed, which calls Change
 * on each registered link. Each link points back to its form, and registering, unregistering and
 * the destructors on both sides keep the list and those back pointers in step. A free notification
 * clears the control when that control is destroyed.
 */
#include "controls/VuImageForm.h"

#include "platform/controls/WinControl.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"

#include <algorithm>

VU_IMPLEMENT_CLASS(TVuImageForm, TComponent, b) {
  b.Obj("Control", TWinControl::StaticClassInfo(), &TVuImageForm::Control,
        &TVuImageForm::SetControl);
  b.Obj("Bitmap", TGraphic::StaticClassInfo(), &TVuImageForm::Bitmap, &TVuImageForm::SetBitmap);
}

TVuImageFormLink::~TVuImageFormLink() {
  // Removes the link from its form, so the form never calls a freed link.
  if (FImageForm) FImageForm->UnRegisterChanges(this);
}

TVuImageForm::TVuImageForm(TComponent* AOwner)
    : TComponent(AOwner), FBitmap(std::make_unique<TBitmap>()) {
  FBitmap->OnChange = [this](TObject*) { Changed(); };
}

TVuImageForm::~TVuImageForm() {
  Destroying();
  // The links outlive the form in their holders: they forget it here.
  for (TVuImageFormLink* link : FLinks) link->FImageForm = nullptr;
  FLinks.clear();
}

void TVuImageForm::SetControl(TWinControl* Value) {
  if (FControl == Value) return;
  // The notification moves from the old control to the new one, so Notification only reacts for
  // the current control.
  if (FControl) FControl->RemoveFreeNotification(this);
  FControl = Value;
  if (Value) Value->FreeNotification(this);
  Changed();
}

void TVuImageForm::SetBitmap(TBitmap* Value) {
  if (Value)
    FBitmap->Assign(Value);
  else
    FBitmap->SetSize(0, 0);
  Changed();
}

void TVuImageForm::RegisterChanges(TVuImageFormLink* Link) {
  // Registering again with the same form is ignored, so the list holds no duplicates. A link
  // registered with another form is moved off that form first.
  if (!Link || Link->FImageForm == this) return;
  if (Link->FImageForm) Link->FImageForm->UnRegisterChanges(Link);
  Link->FImageForm = this;
  FLinks.push_back(Link);
}

void TVuImageForm::UnRegisterChanges(TVuImageFormLink* Link) {
  auto it = std::find(FLinks.begin(), FLinks.end(), Link);
  if (it == FLinks.end()) return;
  FLinks.erase(it);
  Link->FImageForm = nullptr;
}

void TVuImageForm::Changed() {
  // A link's handler may unregister links: walk a copy.
  const std::vector<TVuImageFormLink*> links = FLinks;
  for (TVuImageFormLink* link : links)
    if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) link->Change();
}

void TVuImageForm::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FControl) SetControl(nullptr);
}

void TVuImageForm::PaintBackground(TCanvas* Canvas, const TControl* For, const TRect& R) const {
  if (!Canvas || !For || FBitmap->Empty() || R.IsEmpty()) return;
  const int w = FBitmap->Width(), h = FBitmap->Height();
  // Where the picture's origin lies in For's client coordinates.
  TPoint origin{0, 0};
  // Without a control, the tiles start at For's own client origin.
  if (FControl) {
    const TPoint mine = For->ClientOrigin(), theirs = FControl->ClientOrigin();
    origin = {theirs.X - mine.X, theirs.Y - mine.Y};
  }
  // Finds the last tile start at or before From that lines up with Origin. For example, From 5,
  // Origin 12 and Size 10 give d = -7, then 3, so the result is 2.
  auto firstTile = [](int From, int Origin, int Size) {
    int d = (From - Origin) % Size;
    if (d < 0) d += Size;
    return From - d;
  };
  TCanvasStateSaver saved(Canvas);
  // Drawing is clipped to R, and the saver restores the canvas state on return.
  IntersectClipRect(Canvas, R.Left, R.Top, R.Right, R.Bottom);
  for (int y = firstTile(R.Top, origin.Y, h); y < R.Bottom; y += h)
    for (int x = firstTile(R.Left, origin.X, w); x < R.Right; x += w)
      Canvas->Draw(x, y, FBitmap.get());
}
