#pragma once
// TPyxHTMLData: one rendered text: its items, its laid-out lines and the
// settings it was prepared with. Callers keep one per text and hand it to
// the renderer before measuring, drawing or hit testing.

#include "html/HTMLItem.h"

#include <memory>
#include <vector>

class TPyxHTMLRender;

// One laid-out line: the break item at First and the items up to Last.
// Invariant: lines cover the items in order without gaps, and Top grows by
// Height + the data's LineGap from one line to the next.
struct THTMLLine {
  int First = 0;
  int Last = 0;  // one past the line's last item
  int Top = 0;
  int Height = 0;
  int Width = 0;
  int Baseline = 0;  // distance of the text baseline above the line's bottom
};

class TPyxHTMLData : public TObject {
 public:
  TPyxHTMLData();
  ~TPyxHTMLData() override;

  TColor LinkColor() const { return FLinkColor; }
  void SetLinkColor(TColor Value) { FLinkColor = Value; }
  TFontStyles LinkStyle() const { return FLinkStyle; }
  void SetLinkStyle(TFontStyles Value) { FLinkStyle = Value; }
  TColor DefaultColor() const { return FDefaultColor; }
  void SetDefaultColor(TColor Value) { FDefaultColor = Value; }
  TColor DefaultBgColor() const { return FDefaultBgColor; }
  void SetDefaultBgColor(TColor Value) { FDefaultBgColor = Value; }
  TFontStyles DefaultStyle() const { return FDefaultStyle; }
  void SetDefaultStyle(TFontStyles Value) { FDefaultStyle = Value; }
  int DefaultHeight() const { return FDefaultHeight; }
  void SetDefaultHeight(int Value) { FDefaultHeight = Value; }
  const String& DefaultFont() const { return FDefaultFont; }
  void SetDefaultFont(const String& Value) { FDefaultFont = Value; }
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value) { FCharset = Value; }
  int LineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(int Value) { FLineSpacing = Value; }
  int LineGap() const { return FLineGap; }
  void SetLineGap(int Value) { FLineGap = Value; }
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value) { FMaxWidth = Value; }
  TColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(TColor Value) { FHighlightColor = Value; }
  TColor HighlightBgColor() const { return FHighlightBgColor; }
  void SetHighlightBgColor(TColor Value) { FHighlightBgColor = Value; }
  TPyxHTMLItem* SelectedItem() const { return FSelectedItem; }
  // Selecting a control item focuses its control.
  void SetSelectedItem(TPyxHTMLItem* Value);
  TPyxHTMLInputItem* ActiveItem() const { return FActiveItem; }
  // A change tells the renderer's OnChange.
  void SetActiveItem(TPyxHTMLInputItem* Value);
  const TRect& Rect() const { return FRect; }
  void SetRect(const TRect& Value) { FRect = Value; }
  TSize TextSize() const { return FTextSize; }
  int HOffset() const { return FHOffset; }
  void SetHOffset(int Value) { FHOffset = Value; }
  int VOffset() const { return FVOffset; }
  void SetVOffset(int Value) { FVOffset = Value; }
  void* AuxData() const { return FAuxData; }
  void SetAuxData(void* Value) { FAuxData = Value; }
  int HTMLTabWidth() const { return FHTMLTabWidth; }
  void SetHTMLTabWidth(int Value) { FHTMLTabWidth = Value; }
  const std::vector<TPyxHTMLItem*>& ControlsArray() const { return FControlsArray; }
  int ItemCount() const { return int(FItems.size()); }
  // 1-based, as the item numbering of the text; nullptr outside.
  TPyxHTMLItem* GetItem(int Index) const;
  TPyxHTMLRender* Render() const { return FRender; }

  void ClearArray();
  int LineCount() const { return int(FLines.size()); }
  const std::vector<THTMLLine>& Lines() const { return FLines; }
  String GenerateHTML() const;
  String AsText() const;

  // --- Used by the parser, the layout and the renderer -------------------------
  std::vector<std::unique_ptr<TPyxHTMLItem>>& Items() { return FItems; }
  const std::vector<std::unique_ptr<TPyxHTMLItem>>& Items() const { return FItems; }
  std::vector<THTMLLine>& MutableLines() { return FLines; }
  std::vector<TPyxHTMLItem*>& MutableControlsArray() { return FControlsArray; }
  void SetTextSize(TSize Value) { FTextSize = Value; }
  // Whether any item is an embedded control (kept by the layout).
  bool HasControls() const { return FHasControls; }
  void SetHasControls(bool Value) { FHasControls = Value; }
  // Whether something is drawn outside the text size (numbers of ordered
  // lists stand left of their line), so that drawing must clip.
  bool HasOverhang() const { return FHasOverhang; }
  void SetHasOverhang(bool Value) { FHasOverhang = Value; }
  void BindRender(TPyxHTMLRender* Value) { FRender = Value; }
  // The scroll offset of the last draw, for input handed on by the owner.
  TPoint SrcPoint() const { return FSrcPoint; }
  void SetSrcPoint(TPoint Value) { FSrcPoint = Value; }

 private:
  TColor FLinkColor = clBlue;
  TFontStyles FLinkStyle{fsUnderline};
  TColor FDefaultColor = clWindowText;
  TColor FDefaultBgColor = clNone;
  TFontStyles FDefaultStyle;
  int FDefaultHeight = -11;
  String FDefaultFont = QStringLiteral("MS Sans Serif");
  TFontCharset FCharset = 0;
  int FLineSpacing = 0;
  int FLineGap = 0;
  int FMaxWidth = 0;
  TColor FHighlightColor = 0;
  TColor FHighlightBgColor = 0;
  TPyxHTMLItem* FSelectedItem = nullptr;
  TPyxHTMLInputItem* FActiveItem = nullptr;
  TRect FRect;
  TSize FTextSize;
  int FHOffset = 0;
  int FVOffset = 0;
  void* FAuxData = nullptr;
  int FHTMLTabWidth = 20;
  TPoint FSrcPoint;
  bool FHasControls = false;
  bool FHasOverhang = false;
  std::vector<std::unique_ptr<TPyxHTMLItem>> FItems;
  std::vector<THTMLLine> FLines;
  std::vector<TPyxHTMLItem*> FControlsArray;
  TPyxHTMLRender* FRender = nullptr;
};
