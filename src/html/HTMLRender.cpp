/*
 * Turns HTML text into a data object's items through the parser and layout, draws those items onto
 * a canvas, and routes mouse and key input back to the items. One data object is current at a
 * time: a private one by default, or one the owner sets or creates. Every data object bound here
 * is listed so it can be unbound when the renderer goes. Drawing stores the area and source point
 * on the data, and the message hook and mouse handling read them back, so links only respond once
 * the text has been drawn. Embedded controls are placed during drawing through the control host.
 */
#include "html/HTMLRender.h"

#include "html/HTMLDraw.h"
#include "html/HTMLHitTest.h"
#include "html/HTMLLayout.h"
#include "html/HTMLParser.h"
#include "html/HTMLWindowHost.h"
#include "platform/controls/VuHook.h"
#include "platform/graphics/Bitmap.h"

#include <algorithm>

// Members are built in declaration order, so the 1x1 bitmap exists before the measurer takes its
// canvas, and measuring works before any DC is given. SetData(nullptr) makes the internal data
// current and binds it.
TPyxHTMLRender::TPyxHTMLRender()
    : FMeasureBitmap(std::make_unique<TBitmap>(1, 1)),
      FMeasurer(FMeasureBitmap->Canvas()),
      FInternalData(std::make_unique<TPyxHTMLData>()) {
  SetData(nullptr);
}

TPyxHTMLRender::~TPyxHTMLRender() {
  // The hook goes first because its handler calls back into this object; no message may reach it
  // while the rest is torn down.
  FHook.reset();
  FInternalData.reset();
  // Data objects that outlive the renderer are left pointing at no renderer.
  for (TPyxHTMLData* D : FBound) D->BindRender(nullptr);
}

// A created data object is bound here at once; the caller hands it back to DestroyData.
TPyxHTMLData* TPyxHTMLRender::CreateData() {
  auto* D = new TPyxHTMLData();
  D->BindRender(this);
  FBound.push_back(D);
  return D;
}

void TPyxHTMLRender::DestroyData(TPyxHTMLData* AData) { delete AData; }

// Drops AData from the bound list. When it was the current data, FData becomes null and the public
// operations do nothing until SetData is called again.
void TPyxHTMLRender::DataGone(TPyxHTMLData* AData) {
  FBound.erase(std::remove(FBound.begin(), FBound.end(), AData), FBound.end());
  if (FData == AData) FData = nullptr;
}

void TPyxHTMLRender::SetData(TPyxHTMLData* NewData) {
  FData = NewData ? NewData : FInternalData.get();
  Bind(FData);
}

// A data object points back to one renderer at a time. Binding here first takes it off any other
// renderer's list, and binding twice adds nothing, so FBound holds no duplicates.
void TPyxHTMLRender::Bind(TPyxHTMLData* AData) {
  if (AData->Render() == this) return;
  if (AData->Render()) AData->Render()->DataGone(AData);
  AData->BindRender(this);
  FBound.push_back(AData);
}

TControl* TPyxHTMLRender::Control() const { return FWindowHost ? FWindowHost->Control() : nullptr; }

// Replaces the window host and hook for a new control. A host the owner supplied through
// SetControlHost stays; only the host made here is dropped along with the old control.
void TPyxHTMLRender::SetControl(TControl* Value) {
  if (Value == Control()) return;
  if (FControlHost == FWindowHost.get()) FControlHost = nullptr;
  FHook.reset();
  FWindowHost.reset();
  if (!Value) return;
  FWindowHost = std::make_unique<THTMLWindowHost>(Value);
  if (!FControlHost) FControlHost = FWindowHost.get();
  // The hook's handler captures this, which is why the destructor resets the hook before anything
  // else.
  FHook = std::make_unique<TVuHook>(nullptr);
  FHook->OnBeforeProcess = [this](TObject*, TMessage& Msg, bool& Handled) { HookMessage(Msg, Handled); };
  FHook->SetControl(Value);
  FHook->SetActive(true);
}

void TPyxHTMLRender::HookMessage(TMessage& Msg, bool& Handled) {
  if (!FData) return;
  // Rect is the area of the last DrawTextEx call; mouse messages outside it do not belong to the
  // text.
  const TRect& R = FData->Rect();
  switch (Msg.Msg) {
    case WM_KEYDOWN: {
      TWMKey Key(Msg);
      Word Code = Key.CharCode();
      KeyDownTransfer(Code, KeyDataToShiftState(Key.KeyData()));
      // A key the text used goes no further (Tab moving among the links).
      if (Code == 0) Handled = true;
      break;
    }
    case WM_MOUSEMOVE: {
      TWMMouse Mouse(Msg);
      // Leaving the area clears the active item.
      if (R.Contains(Mouse.Pos())) MouseMoveTransfer(KeysToShiftState(Mouse.Keys()), Mouse.XPos(), Mouse.YPos(), R);
      else FData->SetActiveItem(nullptr);
      break;
    }
    case WM_LBUTTONUP: {
      TWMMouse Mouse(Msg);
      if (R.Contains(Mouse.Pos())) ClickTransfer(Mouse.XPos(), Mouse.YPos(), R);
      break;
    }
    default:
      break;
  }
}

// A null DC returns measuring to the private 1x1 bitmap.
void TPyxHTMLRender::SetDC(HDC DC) { FMeasurer.SetCanvas(DC ? DC : FMeasureBitmap->Canvas()); }

void TPyxHTMLRender::Change() {
  if (OnChange) OnChange(this);
}

void TPyxHTMLRender::PrepareText(const String& Text, int MaxWidth, bool AutoWrap) {
  if (!FData) return;
  TPyxHTMLData* D = FData;
  PrepareToData(Text, MaxWidth, AutoWrap, D);
}

// Binding first moves a data object prepared by another renderer here. The items are cleared
// before parsing, so a new text replaces the old one instead of adding to it.
void TPyxHTMLRender::PrepareToData(const String& Text, int MaxWidth, bool AutoWrap, TPyxHTMLData*& CurData) {
  if (!CurData) return;
  TPyxHTMLData& D = *CurData;
  Bind(CurData);
  D.ClearArray();
  D.SetMaxWidth(MaxWidth);
  FMeasurer.Trim();
  try {
    THTMLParser Parser(*this, D, FMeasurer, AutoWrap);
    Parser.Parse(Text);
    LayoutHTMLData(D, FMeasurer);
  } catch (...) {
    // A text that cannot be prepared shows nothing rather than half of itself.
    D.ClearArray();
  }
}

void TPyxHTMLRender::DrawText(TCanvas* Canvas, TPoint SrcPoint, const TRect& R, TColor AdjustFromColor) {
  DrawTextEx(Canvas, SrcPoint, R, false, clNone, clNone, clNone, clNone, AdjustFromColor);
}

void TPyxHTMLRender::DrawTextEx(TCanvas* ACanvas, TPoint ASrcPoint, const TRect& AR, bool UseOverColors,
                                TColor AColor, TColor ABkColor, TColor ASelColor, TColor ASelBkColor,
                                TColor AdjustFromColor) {
  // Without data, a canvas or a non-empty area nothing is drawn. Otherwise the area and source
  // point are stored on the data, where the hook and hit tests find them.
  if (!FData || !ACanvas || AR.IsEmpty()) return;
  TPyxHTMLData& D = *FData;
  D.SetRect(AR);
  D.SetSrcPoint(ASrcPoint);
  THTMLDrawRequest Req;
  Req.Src = ASrcPoint;
  Req.UseOverColors = UseOverColors;
  Req.Color = AColor;
  Req.BkColor = ABkColor;
  Req.SelColor = ASelColor;
  Req.SelBkColor = ASelBkColor;
  Req.AdjustFromColor = AdjustFromColor;
  auto Place = [this](TPyxHTMLControlItem& Item, int X, int Y) { PlaceControl(Item, X, Y); };
  // The canvas state is saved before either path and restored on both, so the clip set here never
  // reaches the caller.
  const int Saved = ACanvas->SaveDC();
  if (!FDoubleBuffered) {
    Req.Canvas = ACanvas;
    Req.R = AR;
    // A text that lies wholly inside the area (most cells) needs no clip,
    // and setting one costs more than drawing a short text.
    const TSize Size = D.TextSize();
    // Example: a 40x12 text drawn at source 0,0 into an 80x16 area fits and skips the clip. The
    // same text scrolled to 5,0, or drawn into a 30-wide area, is clipped.
    const bool Fits = ASrcPoint == TPoint{0, 0} && Size.cx <= AR.Width() && Size.cy <= AR.Height() &&
                      !D.HasOverhang();
    if (!Fits) ACanvas->DCIntersectClip(AR);
    DrawHTMLData(D, FMeasurer, Req, Place);
    ACanvas->RestoreDC(Saved);
    return;
  }
  // Drawing goes through a buffer holding what was under the text, so that
  // transparent runs keep the background and the target changes once.
  if (!FBuffer) FBuffer = std::make_unique<TBitmap>();
  // The buffer only grows: after areas of 100x20 and then 50x40 it is 100x40, so alternating sizes
  // do not reallocate each time.
  if (FBuffer->Width() < AR.Width() || FBuffer->Height() < AR.Height())
    FBuffer->SetSize(std::max(FBuffer->Width(), AR.Width()), std::max(FBuffer->Height(), AR.Height()));
  const TRect Local(0, 0, AR.Width(), AR.Height());
  TCanvas* B = FBuffer->Canvas();
  B->CopyRect(Local, ACanvas, AR);
  const int BufSaved = B->SaveDC();
  B->DCIntersectClip(Local);
  Req.Canvas = B;
  Req.R = Local;
  // Drawing happens at the buffer's 0,0, so the area's origin is passed on to place embedded
  // controls on the real target.
  Req.ControlShift = AR.TopLeft();
  DrawHTMLData(D, FMeasurer, Req, Place);
  B->RestoreDC(BufSaved);
  ACanvas->CopyRect(AR, B, Local);
  ACanvas->RestoreDC(Saved);
}

// Called during drawing for each embedded control. X and Y gain the data's offsets, and the owner
// may move the position and set visibility through its events; visibility defaults to shown.
void TPyxHTMLRender::PlaceControl(TPyxHTMLControlItem& Item, int X, int Y) {
  TObject* C = Item.Control();
  if (!C || !FControlHost) return;
  X += FData->HOffset();
  Y += FData->VOffset();
  if (OnAdjustControlPosition) OnAdjustControlPosition(this, C, FData->AuxData(), X, Y);
  FControlHost->SetControlPosition(C, X, Y);
  bool Visible = true;
  if (OnSetControlVisibility) OnSetControlVisibility(this, C, FData->AuxData(), Visible);
  FControlHost->SetControlVisible(C, Visible);
}

void TPyxHTMLRender::FocusEmbeddedControl(TPyxHTMLControlItem* Item) {
  if (FControlHost && Item->Control()) FControlHost->FocusControl(Item->Control());
}

// --- Hit testing and selection ------------------------------------------------------------

bool TPyxHTMLRender::IsCursorOverLink(TPoint P, TPoint SrcPoint, const TRect& R, String& href) {
  // On a link, href receives its target; otherwise href is left unchanged.
  if (!FData) return false;
  TPyxHTMLItem* Item = HTMLItemAt(*FData, P, SrcPoint, R);
  if (!Item || !Item->IsLink()) return false;
  href = Item->FLinkRef;
  return true;
}

void TPyxHTMLRender::SelectLinkAt(TPoint P, TPoint SrcPoint, const TRect& R) {
  if (!FData) return;
  FData->SetSelectedItem(HTMLItemAt(*FData, P, SrcPoint, R));
}

void TPyxHTMLRender::Select(TPyxHTMLItem* Item) {
  FData->SetSelectedItem(Item);
}

// Example with three items and nothing selected: Direction -1 starts at index 2. With index 2
// selected, Direction 1 gives 3, which ends the loop and clears the selection. LinksOnly skips
// non-link items on the way.
void TPyxHTMLRender::SelectStep(int Direction, bool LinksOnly) {
  if (!FData) return;
  // Steps through the controls array; past either end the selection is
  // cleared, so that keyboard focus can leave the text.
  const auto& A = FData->ControlsArray();
  const int N = int(A.size());
  int Pos = -1;
  for (int i = 0; i < N; ++i)
    if (A[size_t(i)] == FData->SelectedItem()) Pos = i;
  int i = Pos < 0 ? (Direction > 0 ? 0 : N - 1) : Pos + Direction;
  for (; i >= 0 && i < N; i += Direction)
    if (!LinksOnly || A[size_t(i)]->IsLink()) {
      Select(A[size_t(i)]);
      return;
    }
  Select(nullptr);
}

void TPyxHTMLRender::SelectNextLink() { SelectStep(1, true); }
void TPyxHTMLRender::SelectPrevLink() { SelectStep(-1, true); }
void TPyxHTMLRender::SelectNextSuitableItem() { SelectStep(1, false); }
void TPyxHTMLRender::SelectPrevSuitableItem() { SelectStep(-1, false); }

// The search begins after FindFrom, so calling again with the last result walks every input of a
// name. If FindFrom is not in the array, nothing is found.
TPyxHTMLInputItem* TPyxHTMLRender::FindInputItemByName(const String& AName, TPyxHTMLInputItem* FindFrom) {
  if (!FData) return nullptr;
  bool Started = FindFrom == nullptr;
  for (TPyxHTMLItem* I : FData->ControlsArray()) {
    if (!Started) {
      Started = I == FindFrom;
      continue;
    }
    if (I->FItemType == hitInput && static_cast<TPyxHTMLInputItem*>(I)->FName == AName)
      return static_cast<TPyxHTMLInputItem*>(I);
  }
  return nullptr;
}

// --- Input handed on by the owner ------------------------------------------------------------

void TPyxHTMLRender::Toggle(TPyxHTMLInputItem* Input) {
  // An already checked radio button stays checked and raises no event. An unnamed one has no group
  // and turns only itself on.
  if (Input->FInputType == itRadioButton) {
    if (Input->FChecked) return;
    // The other buttons of the group go off.
    if (!Input->FName.isEmpty())
      for (TPyxHTMLInputItem* Other = FindInputItemByName(Input->FName, nullptr); Other;
           Other = FindInputItemByName(Input->FName, Other))
        if (Other->FInputType == itRadioButton) Other->FChecked = false;
    Input->FChecked = true;
  } else {
    Input->FChecked = !Input->FChecked;
  }
  if (OnInputItemChecked) OnInputItemChecked(this, Input);
}

void TPyxHTMLRender::MouseMoveTransfer(TShiftState Shift, int X, int Y, const TRect& R) {
  if (!FData) return;
  TPyxHTMLItem* Item = HTMLItemAt(*FData, {X, Y}, FData->SrcPoint(), R);
  FData->SetActiveItem(Item && Item->FItemType == hitInput ? static_cast<TPyxHTMLInputItem*>(Item) : nullptr);
}

void TPyxHTMLRender::ClickTransfer(int X, int Y, const TRect& R) {
  if (!FData) return;
  TPyxHTMLItem* Item = HTMLItemAt(*FData, {X, Y}, FData->SrcPoint(), R);
  // The selection is cleared first, so a click on plain text, or on a link while FLinkSelect is
  // off, leaves nothing selected. Change is raised only for an input or a selected link.
  FData->SetSelectedItem(nullptr);
  if (Item && Item->FItemType == hitInput) {
    auto* Input = static_cast<TPyxHTMLInputItem*>(Item);
    FData->SetSelectedItem(Input);
    Toggle(Input);
    Change();
  } else if (Item && Item->IsLink() && FLinkSelect) {
    FData->SetSelectedItem(Item);
    Change();
  }
}

void TPyxHTMLRender::KeyDownTransfer(Word& Key, TShiftState Shift) {
  if (!FData) return;
  // Tab walks links and inputs alike, and Shift+Tab walks them backwards.
  if (Key == VK_TAB) {
    if (Shift.Contains(ssShift)) SelectPrevSuitableItem();
    else SelectNextSuitableItem();
    // Past the last item the key goes on, so that focus can leave the text.
    if (FData->SelectedItem()) Key = 0;
    Change();
    return;
  }
  TPyxHTMLItem* Sel = FData->SelectedItem();
  // Only a selected input uses the Space key; any other key passes on unchanged.
  if (Key == VK_SPACE && Sel && Sel->FItemType == hitInput) {
    Toggle(static_cast<TPyxHTMLInputItem*>(Sel));
    Key = 0;
    Change();
  }
}

String TPyxHTMLRender::AsText() { return FData ? FData->AsText() : String(); }
