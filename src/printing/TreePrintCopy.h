#pragma once
// The hidden copy of a tree that the tree printer prints when it does not
// print the tree as it is: a hidden form holds a new tree with the
// original's header (rows, captions, joins) and items, and the print
// settings applied. Both go when the copy goes.

#include <memory>

class TForm;
class TCustomVuXTree;
class TVuXTreeItem;
class TVuXTreePrintSettings;
class TVuXHeaderPrintSettings;

class TTreePrintCopy {
 public:
  TTreePrintCopy(TCustomVuXTree* Source, const TVuXTreePrintSettings& Tree,
                 const TVuXHeaderPrintSettings& Header);
  ~TTreePrintCopy();
  TCustomVuXTree* Tree() const { return FTree; }

 private:
  std::unique_ptr<TForm> FForm;
  TCustomVuXTree* FTree;
};

// The print settings the tree itself can take (lines, tree decorations,
// columns, font, style, sections); the rest of the look goes to the print
// view (TVuXTreePrintLook).
void ApplyPrintSettings(TCustomVuXTree* Copy, const TVuXTreePrintSettings& Tree,
                        const TVuXHeaderPrintSettings& Header);

// Before a row of the copy is printed: the item's and its cells' own styles
// count only when the settings say so.
void ApplyStyleUse(TVuXTreeItem* Item, const TVuXTreePrintSettings& Tree);
