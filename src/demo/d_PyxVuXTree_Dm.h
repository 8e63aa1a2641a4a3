#pragma once
// TXTreeDm: the demonstration program's data module. It holds the sample
// persons, the image lists and the style manager the pages share, and the
// operations with which every page fills its tree: a two-row header of six
// columns, one item per person with an identifier, first and last name and
// three random columns, a few child items, and the joined header cells.
//
// Random columns draw from the platform's generator in a fixed order, so a
// seeded run fills every tree the same way.

#include "platform/core/Component.h"
#include "platform/core/Strings.h"

class TVuXTree;
class TVuXTreeItem;
class TVuXHeaderSection;
class TImageList;
class TCustomImageList;
class TVuStyleManager;

class TXTreeDm : public TComponent {
  VU_CLASS(TXTreeDm)
 public:
  explicit TXTreeDm(TComponent* AOwner);
  ~TXTreeDm() override;

  // 25 entries "First,Last".
  TStringList* Persons() const { return FPersons.get(); }
  TVuStyleManager* StyleManager() const { return FStyleManager; }
  TImageList* ImageList14x14() const { return FImageList14x14; }
  TImageList* ImageList16x16() const { return FImageList16x16; }
  TImageList* ImageList108x18() const { return FImageList108x18; }
  TImageList* ImageList100x68() const { return FImageList100x68; }
  TImageList* ImageList24x24() const { return FImageList24x24; }
  int LastInsertID() const { return FLastInsertID; }

  static String RandDate();
  static String RandPayment();
  static String RandAccSt();
  TVuXTreeItem* AddItem(TVuXTree* ATree, TVuXTreeItem* AParent, const String& AFirstName,
                        const String& ALastName);
  TVuXTreeItem* InsertItem(TVuXTree* ATree, TVuXTreeItem* AParent, const String& AFirstName,
                           const String& ALastName);
  static TVuXHeaderSection* AddSection(TVuXTree* ATree, const String& ATitle, int AWidth);
  void BuildHeader(TVuXTree* ATree);
  void PopulateTree(TVuXTree* ATree);
  static void MergeHeaderCells(TVuXTree* ATree);
  static void SplitHeaderCells(TVuXTree* ATree);
  void SetPlusMinusBtnPicture(TVuXTree* ATree, int APic);
  void SetLeafBtnPicture(TVuXTree* ATree, int APic);
  static void SetImageList(TVuXTree* ATree, TCustomImageList* AImageList, bool APrimary);
  static int GetDepth(const TVuXTreeItem* ATreeItem);
  static String GetName(const String& s);
  static String GetLastName(const String& s);

 private:
  void DataModuleCreate();
  void FillCells(TVuXTreeItem* Item, const String& AFirstName, const String& ALastName);

  std::unique_ptr<TStringList> FPersons;
  TVuStyleManager* FStyleManager;
  TImageList* FImageList14x14;
  TImageList* FImageList16x16;
  TImageList* FImageList108x18;
  TImageList* FImageList100x68;
  TImageList* FImageList24x24;
  int FLastInsertID = 0;
};

extern TXTreeDm* XTreeDm;
