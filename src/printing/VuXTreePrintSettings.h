#pragma once
// The print settings of the tree printer: how the hidden copy of a tree
// looks on paper (TVuXTreePrintSettings) and how its header looks
// (TVuXHeaderPrintSettings). Both belong to a TVuXTreePrinter, which keeps
// them frozen while its page printer has a document open.

#include "platform/core/Component.h"
#include "platform/core/Set.h"
#include "platform/graphics/Colors.h"

#include <functional>
#include <memory>

class TFont;
class TVuXCellStyle;
class TVuXTreePrinter;

enum TVuXTreePrintOption {
  tpoShowButtons, tpoShowEmptyImages, tpoShowEmptyImages2, tpoShowCheckboxes, tpoShowColumns,
  tpoShowHeader, tpoShowHiddenItems, tpoShowHiddenSections, tpoShowImages, tpoShowInvisibleItems,
  tpoShowInvisibleSections, tpoShowLines, tpoShowRoot, tpoShowRootButtons, tpoShowLeafButton,
  tpoShowVerticalLines, tpoShowHorizontalLines, tpoUseItemStyles, tpoUseCellStyles
};
using TVuXTreePrintOptions = TSet<TVuXTreePrintOption>;

enum TVuXHeaderPrintOption { hpoPrintOnEveryPage, hpoShowSortMarks, hpoShowImages, hpoWrapCaptions, hpoFlat };
using TVuXHeaderPrintOptions = TSet<TVuXHeaderPrintOption>;

const TTypeInfo* TypeInfoOf_TVuXTreePrintOption();
const TTypeInfo* TypeInfoOf_TVuXTreePrintOptions();
const TTypeInfo* TypeInfoOf_TVuXHeaderPrintOption();
const TTypeInfo* TypeInfoOf_TVuXHeaderPrintOptions();

inline const String SCantChangeProperties = QStringLiteral("Can't change properties while printing");

// The base of both settings objects: the printer they belong to decides
// whether they may change now.
class TVuXPrintSettingsBase : public TPersistent {
 public:
  explicit TVuXPrintSettingsBase(TVuXTreePrinter* AOwner) : FOwner(AOwner) {}
  TVuXTreePrinter* Owner() const { return FOwner; }

 protected:
  // Raises EPrinterError while the owner's page printer has a document open.
  void CheckNotPrinting() const;
  // Source as settings of this kind, once they may change; anything else
  // goes to TPersistent::Assign and gives nullptr.
  template <class T>
  const T* AssignableFrom(TPersistent* Source) {
    auto* s = dynamic_cast<const T*>(Source);
    if (!s) {
      TPersistent::Assign(Source);
      return nullptr;
    }
    CheckNotPrinting();
    return s;
  }

 private:
  TVuXTreePrinter* FOwner;
};

class TVuXTreePrintSettings : public TVuXPrintSettingsBase {
  VU_CLASS(TVuXTreePrintSettings)
 public:
  explicit TVuXTreePrintSettings(TVuXTreePrinter* AOwner = nullptr);
  ~TVuXTreePrintSettings() override;
  // Copies every value, the font and the style by value.
  void Assign(TPersistent* Source) override;

  // Percent: 50 prints at half size, twice as many rows on a page.
  int Scale() const { return FScale; }
  void SetScale(int Value);
  // The copy's font; setting it also puts its size, styles, name and colour
  // into Style.
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  TVuXCellStyle* Style() const { return FStyle.get(); }
  TColor TextColor() const;
  void SetTextColor(TColor Value);
  bool StripedItems() const { return FStripedItems; }
  void SetStripedItems(bool Value);
  TColor StripedEvenColor() const { return FStripedEvenColor; }
  void SetStripedEvenColor(TColor Value) { FStripedEvenColor = Value; }
  TColor StripedOddColor() const { return FStripedOddColor; }
  void SetStripedOddColor(TColor Value);
  TColor HorzDivLinesColor() const { return FHorzDivLinesColor; }
  void SetHorzDivLinesColor(TColor Value);
  TColor VertDivLinesColor() const { return FVertDivLinesColor; }
  void SetVertDivLinesColor(TColor Value);
  TVuXTreePrintOptions TreePrintOptions() const { return FTreePrintOptions; }
  void SetTreePrintOptions(TVuXTreePrintOptions Value);

 private:
  // The font's size, styles, name and colour into the style.
  void FontIntoStyle();
  int FScale = 100;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TVuXCellStyle> FStyle;
  bool FStripedItems = false;
  TColor FStripedEvenColor = clBtnHighlight;
  TColor FStripedOddColor = clBtnShadow;
  TColor FHorzDivLinesColor = clBtnFace;
  TColor FVertDivLinesColor = clBtnFace;
  TVuXTreePrintOptions FTreePrintOptions;
};

class TVuXHeaderPrintSettings : public TVuXPrintSettingsBase {
  VU_CLASS(TVuXHeaderPrintSettings)
 public:
  explicit TVuXHeaderPrintSettings(TVuXTreePrinter* AOwner = nullptr);
  ~TVuXHeaderPrintSettings() override;
  void Assign(TPersistent* Source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  // 0: the copy keeps the height its header rows give it.
  int Height() const { return FHeight; }
  void SetHeight(int Value) { FHeight = Value; }
  TVuXHeaderPrintOptions HeaderPrintOptions() const { return FHeaderPrintOptions; }
  void SetHeaderPrintOptions(TVuXHeaderPrintOptions Value);

 private:
  TColor FColor = clWhite;
  std::unique_ptr<TFont> FFont;
  int FHeight = 0;
  TVuXHeaderPrintOptions FHeaderPrintOptions;
};
