#pragma once
// Reads a text of the HTML dialect into the items of a data object, wrapping
// lines within the data's maximum width as it goes.
//
// Call flow: Parse walks the text; characters go to AppendChar (which wraps),
// tags to HandleTag and from there to one handler per tag family; every line
// begins with a break item made by AddBreak.

#include "html/HTMLData.h"
#include "html/HTMLMeasurer.h"

class TPyxHTMLRender;

class THTMLParser {
 public:
  THTMLParser(TPyxHTMLRender& Render, TPyxHTMLData& Data, THTMLMeasurer& Measurer, bool AutoWrap);
  void Parse(const String& Text);

 private:
  // The font settings in force for the next run.
  struct TFontState {
    String Face;
    int Height = -11;
    TFontStyles Style;
    TColor Color = clWindowText;
    TColor BgColor = clNone;
    int FntCnt = 0;
    bool Link = false;
    String LinkRef;
    bool Sub = false;
    bool Super = false;
  };
  struct TListLevel {
    bool Ordered = false;
    int Counter = 0;
    int IndentBefore = 0;
  };

  int ReadReference(const String& Text, int Pos);
  int ReadTag(const String& Text, int Pos);
  void HandleTag(String Name, bool Closing, TStringList& Params);
  void StyleTag(const String& Name, bool Closing);
  void FontTag(bool Closing, const TStringList& Params);
  void ApplyFontSize(const String& Value);
  void LinkTag(bool Closing, const TStringList& Params);
  void ListTag(bool Ordered, bool Closing);
  void ListItemTag();
  void ParagraphTag(bool Closing, const TStringList& Params);
  void RuleTag(const TStringList& Params);
  void IndentTag(const TStringList& Params);
  void ImageTag(const TStringList& Params);
  void InputTag(const TStringList& Params);
  void ControlTag(const TStringList& Params);
  void VariableTag(const TStringList& Params);

  void AppendChar(const String& Char);
  void AppendSpace(bool Always);
  void AppendTab();
  void Wrap(const String& Added);
  void FlushRun();
  void AddItem(std::unique_ptr<TPyxHTMLItem> Item);
  TPyxHTMLBreakItem* AddBreak(TPyxHTMLItemType Type);
  void BeforeContent();
  void FillFont(TPyxHTMLItem& Item) const;
  int RunFont();
  void SetFontState(const TFontState& State);
  int LineIndent() const { return FListIndent + FParaIndent; }
  bool LineIsEmpty() const { return FLineItems == 0 && FRun.isEmpty(); }

  TPyxHTMLRender& FRender;
  TPyxHTMLData& FData;
  THTMLMeasurer& FMeasurer;
  bool FAutoWrap;
  int FMaxWidth;

  TStringList FParams;  // attributes of the tag being read
  TFontState FFont;
  int FRunFont = -1;  // measurer index of FFont, -1 when it changed
  std::vector<TFontState> FFontStack;
  int FFontOverflow = 0;  // "font" tags beyond the nesting limit
  std::vector<TFontState> FLinkStack;
  std::vector<TListLevel> FLists;
  int FListOverflow = 0;
  int FListIndent = 0;
  int FParaIndent = 0;
  int FAlign = 0;

  String FRun;             // text of the run being read
  Int64 FRunWidth = 0;     // its width (estimated from characters, exact after a wrap check)
  Int64 FLineWidth = 0;    // items of the current line so far, from the line's indent
  int FLineItems = 0;      // items on the current line after its break item
  size_t FLastBreak = 0;   // index of the current line's break item, when there is one
  bool FHasBreak = false;
  bool FNeedBreak = false; // a rule ended the line: the next content starts a new one
};
