#pragma once
// TVuHintWindow: the pack's hint window: a borderless, topmost popup that
// never takes the focus, showing a plain or an HTML text. It measures the
// text, keeps itself inside the work area of the monitor it appears on,
// paints, and reports clicks on the links of an HTML hint.
//
// The text is drawn into the client rectangle moved in by 2 pixels at the
// left and top, from the text's origin; a click is tested against that same
// rectangle, so a link answers where it is drawn.

#include "html/HTMLTypes.h"
#include "platform/controls/HintWindow.h"

#include <memory>

class TPyxHTMLRender;

class TVuHintWindow : public THintWindow {
  VU_CLASS(TVuHintWindow)
 public:
  explicit TVuHintWindow(TComponent* AOwner);
  ~TVuHintWindow() override;

  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool IsHTML() const { return FIsHTML; }
  void SetIsHTML(bool Value);
  int HTMLTabWidth() const { return FHTMLTabWidth; }
  void SetHTMLTabWidth(int Value) { FHTMLTabWidth = Value; }
  int MaxWidth() const { return FMaxWidth; }
  bool Activating() const { return FActivating; }
  TPyxHTMLRender* Render() const { return FRender.get(); }

  TRect CalcHintRect(int MaxWidth, const String& AHint, void* AData) override;
  void ActivateHint(const TRect& Rect, const String& AHint) override;
  void SetText(const String& Value) override;
  // The average colour of the theme's tool-tip background; clInfoBk without themes.
  static TColor GetThemedHintColor();
  // Where the text is drawn (and where clicks are tested).
  TRect TextArea() const;

  std::function<void(TObject* Sender, const String& HRef)> OnLinkClick;
  TVuHTMLImageNeededEvent OnImageNeeded;
  TPyxHTMLVariableNeededEvent OnVariableNeeded;
  TPyxHTMLTagFoundEvent OnTagFound;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  void SetRenderDefaults(TColor Background);
  void Remeasure();

  bool FWordWrap = false;
  bool FIsHTML = false;
  int FHTMLTabWidth = 20;
  int FMaxWidth = 0;
  bool FActivating = false;
  std::unique_ptr<TPyxHTMLRender> FRender;
};
