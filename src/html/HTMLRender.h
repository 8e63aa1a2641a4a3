#pragma once
// TPyxHTMLRender: prepares texts into data objects, draws them, finds links
// and inputs under the mouse and takes input handed on by its owner.

#include "html/HTMLControlHost.h"
#include "html/HTMLData.h"
#include "html/HTMLMeasurer.h"

class TBitmap;
class TControl;
class TVuHook;
class THTMLWindowHost;
struct TMessage;

class TPyxHTMLRender : public TObject {
 public:
  TPyxHTMLRender();
  ~TPyxHTMLRender() override;

  // nullptr after the current data was destroyed; every operation then does nothing.
  TPyxHTMLData* Data() const { return FData; }
  TPyxHTMLData* CreateData();
  void DestroyData(TPyxHTMLData* AData);
  void SetData(TPyxHTMLData* NewData);

  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
  bool LinkSelect() const { return FLinkSelect; }
  void SetLinkSelect(bool Value) { FLinkSelect = Value; }
  // The control the renderer draws for: embedded controls become its
  // children, and its key-down, mouse-move and left-button-up messages
  // reach the renderer through a message hook (within the data's Rect).
  TControl* Control() const;
  void SetControl(TControl* Value);
  // Where embedded controls live: the host made for Control, or one the
  // owner supplies; without a host the "control" tag creates nothing.
  THTMLControlHost* ControlHost() const { return FControlHost; }
  void SetControlHost(THTMLControlHost* Value) { FControlHost = Value; }

  void PrepareText(const String& Text, int MaxWidth, bool AutoWrap);
  void PrepareToData(const String& Text, int MaxWidth, bool AutoWrap, TPyxHTMLData*& CurData);
  void DrawText(TCanvas* Canvas, TPoint SrcPoint, const TRect& R, TColor AdjustFromColor);
  void DrawTextEx(TCanvas* ACanvas, TPoint ASrcPoint, const TRect& AR, bool UseOverColors, TColor AColor,
                  TColor ABkColor, TColor ASelColor, TColor ASelBkColor, TColor AdjustFromColor);
  bool IsCursorOverLink(TPoint P, TPoint SrcPoint, const TRect& R, String& href);
  void SelectLinkAt(TPoint P, TPoint SrcPoint, const TRect& R);
  void SelectNextLink();
  void SelectPrevLink();
  void SelectNextSuitableItem();
  void SelectPrevSuitableItem();
  TPyxHTMLInputItem* FindInputItemByName(const String& AName, TPyxHTMLInputItem* FindFrom);
  void MouseMoveTransfer(TShiftState Shift, int X, int Y, const TRect& R);
  void ClickTransfer(int X, int Y, const TRect& R);
  void KeyDownTransfer(Word& Key, TShiftState Shift);
  String AsText();
  void SetDC(HDC DC);

  TVuHTMLImageNeededEvent OnImageNeeded;
  TPyxHTMLImageNeededEvent OnImageNeededEx;
  TPyxHTMLVariableNeededEvent OnVariableNeeded;
  TPyxHTMLTagFoundEvent OnTagFound;
  TPyxHTMLControlCreatedEvent OnControlCreated;
  TPyxHTMLControlPositionNeededEvent OnAdjustControlPosition;
  TPyxHTMLControlVisibilityEvent OnSetControlVisibility;
  TPyxHTMLInputItemEvent OnInputItemChecked;
  TPyxHTMLInputItemEvent OnInputItemTextChanged;
  TNotifyEvent OnChange;

  // --- Used by the data objects ----------------------------------------------------
  void Change();
  void DataGone(TPyxHTMLData* AData);
  void FocusEmbeddedControl(TPyxHTMLControlItem* Item);

 private:
  void Bind(TPyxHTMLData* AData);
  void Select(TPyxHTMLItem* Item);
  void SelectStep(int Direction, bool LinksOnly);
  void Toggle(TPyxHTMLInputItem* Input);
  void PlaceControl(TPyxHTMLControlItem& Item, int X, int Y);
  void HookMessage(TMessage& Msg, bool& Handled);

  std::unique_ptr<TBitmap> FMeasureBitmap;
  std::unique_ptr<TBitmap> FBuffer;
  THTMLMeasurer FMeasurer;
  std::unique_ptr<TPyxHTMLData> FInternalData;
  TPyxHTMLData* FData = nullptr;
  std::vector<TPyxHTMLData*> FBound;  // data objects that point back here
  bool FDoubleBuffered = true;
  bool FLinkSelect = false;
  THTMLControlHost* FControlHost = nullptr;
  std::unique_ptr<THTMLWindowHost> FWindowHost;
  std::unique_ptr<TVuHook> FHook;
};
