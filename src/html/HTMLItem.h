#pragma once
// The items a text is parsed into. Every line of a data object is one break
// item followed by the items on that line.

#include "html/HTMLTypes.h"
#include "platform/core/TypInfo.h"

#include <memory>

class TCanvas;
class TPicture;

class TPyxHTMLItem {
 public:
  // Bits of FBoolState.
  enum : Cardinal {
    bsLink = 1u << 0, bsSub = 1u << 1, bsSuper = 1u << 2, bsAbsPos = 1u << 3,
    bsClosingPara = 1u << 31
  };
  static constexpr int NotMeasured = -1;

  TPyxHTMLItem(TPyxHTMLData* AOwner, TPyxHTMLItemType AType);
  virtual ~TPyxHTMLItem();

  TPyxHTMLData* Owner() const { return FOwner; }
  TPyxHTMLItemType ItemType() const { return FItemType; }
  const String& Text() const { return FText; }
  void SetText(const String& Value) { FText = Value; FTWidth = NotMeasured; }
  const String& LinkRef() const { return FLinkRef; }
  void SetLinkRef(const String& Value) { FLinkRef = Value; }
  const String& FontRef() const { return FFontRef; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Indent() const { return FIndent; }
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }

  bool IsLink() const { return FBoolState & bsLink; }
  bool IsSub() const { return FBoolState & bsSub; }
  bool IsSuper() const { return FBoolState & bsSuper; }
  bool IsAbsolutePos() const { return FBoolState & bsAbsPos; }
  bool IsBreak() const;
  // Links, input items and controls: what keyboard navigation visits.
  bool IsSuitable() const { return IsLink() || FItemType == hitInput || FItemType == hitControl; }
  void SetBoolBit(Cardinal Bit, bool On) { FBoolState = On ? (FBoolState | Bit) : (FBoolState & ~Bit); }

  TPyxHTMLData* FOwner;
  TPyxHTMLItemType FItemType;
  String FText;
  TFontStyles FontStyle;
  int FontHeight = -11;
  TColor FontBgColor = clNone;
  TColor FontColor = clWindowText;
  String FLinkRef;
  String FFontRef;
  int FFntCnt = 0;
  // Widths and heights are full integers: long lines and tall pictures must
  // not wrap around.
  int FTWidth = NotMeasured;
  int FWidth = 0;
  int FHeight = 0;
  int FIndent = 0;
  Cardinal FBoolState = 0;
  bool FTransparent = true;
  int FTag = 0;
  // The font's descent, kept by measuring for the line's baseline.
  int FDescent = 0;
  // The variable a hitVar item shows, so that GenerateHTML can name it again.
  String FVarName;
  // The measurer's font for the item, valid for the measurer generation,
  // character set and link style it was found with.
  mutable int FFontIndex = -1;
  mutable unsigned FFontGen = 0;
  mutable int FFontCharset = 0;
  mutable std::uint64_t FFontLinkStyle = 0;
  // The picture of a hitBitmap item.
  std::unique_ptr<TPicture> FPicture;
};

class TPyxHTMLBreakItem : public TPyxHTMLItem {
 public:
  TPyxHTMLBreakItem(TPyxHTMLData* AOwner, TPyxHTMLItemType AType) : TPyxHTMLItem(AOwner, AType) {}
  // Alignment in the low word (0 left, 1 centre, 2 right); after layout the
  // line's baseline offset in the high 16 bits.
  int Alignment() const { return FParams & 0xFFFF; }
  void SetAlignment(int Value) { FParams = (FParams & ~0xFFFF) | (Value & 0xFFFF); }
  int Baseline() const { return FBaseline; }

  int FParams = 0;
  int FListLevel = 0;
  int FListItemN = -1;
  // The baseline offset in full (FParams keeps only 16 bits of it).
  int FBaseline = 0;
};

class TPyxHTMLInputItem;
// Draws an input item's box; Hot is the state under the mouse.
using TPyxHTMLInputPainter =
    std::function<void(TCanvas* Canvas, const TRect& R, const TPyxHTMLInputItem& Item, bool Hot,
                       bool Selected)>;

class TPyxHTMLInputItem : public TPyxHTMLItem {
 public:
  explicit TPyxHTMLInputItem(TPyxHTMLData* AOwner);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value) { FChecked = Value; }
  TPyxHTMLInputType InputType() const { return FInputType; }
  const String& Name() const { return FName; }
  const String& Value() const { return FValue; }
  // The mark-up that reads back into this item.
  String MarkUp() const;

  bool FChecked = false;
  TPyxHTMLInputType FInputType = itCheckBox;
  String FName;
  String FValue;
  TPyxHTMLInputPainter FControlPainter;
};

class TPyxHTMLControlItem : public TPyxHTMLItem {
 public:
  explicit TPyxHTMLControlItem(TPyxHTMLData* AOwner);
  ~TPyxHTMLControlItem() override;
  // nullptr once the control is gone (its parent window frees it with itself).
  TObject* Control() const { return FControlLife.expired() ? nullptr : FControl.get(); }
  void SetControl(std::unique_ptr<TObject> Value);
  String MarkUp() const;

  String FControlClass;
  std::unique_ptr<TStringList> FControlPropList;
  std::unique_ptr<TObject> FControl;
  std::weak_ptr<void> FControlLife;
  // Told when the control goes, so that the host can release it first.
  std::function<void(TObject*)> FControlHook;
};

// Standard painter: themed box when themes are on, frame control otherwise.
void PaintHTMLInput(TCanvas* Canvas, const TRect& R, const TPyxHTMLInputItem& Item, bool Hot,
                    bool Selected);
