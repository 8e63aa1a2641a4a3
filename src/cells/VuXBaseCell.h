#pragma once
// TVuXBaseCell and TVuXBaseCellRow: what item cells and header cells share,
// the text and the joined-area model.
//
// A joined area is a rectangle of cells shown as one: its top-left cell, the
// master, holds the content and the area's row and column counts; the other
// cells are slaves that link to it. A master also remembers its slaves, so
// that dissolving the area can always reach every cell that links to it, even
// after rows were moved away from under the rectangle, and no slave is ever
// left linking to a freed master.

#include "containers/PyxObjectList.h"
#include "platform/core/Core.h"

#include <vector>

enum TJointCellRole { jcrSingle, jcrMaster, jcrSlave };

class TVuXBaseCell : public TObject {
 public:
  explicit TVuXBaseCell(TPersistent* AOwner);
  // Derived destructors dissolve the cell's area while they can still reach
  // their rows; this one only unlinks whatever is left.
  ~TVuXBaseCell() override;

  TPersistent* GetOwner() const { return FOwner; }
  virtual String GetText() const;
  virtual void SetText(const String& Value);
  String Text() const { return GetText(); }
  // The master for a slave, the cell itself otherwise.
  virtual TVuXBaseCell* ActualCell() const;
  virtual int GetIndex() const = 0;
  virtual int GetRowIndex() const = 0;
  int Index() const { return GetIndex(); }
  int RowIndex() const { return GetRowIndex(); }
  virtual void Join(int ARowCount, int AColumnCount) = 0;
  virtual void Split() = 0;

  TVuXBaseCell* JointCellMaster() const { return FJointCellMaster; }
  TJointCellRole JointCellRole() const { return FJointCellRole; }
  int JointRowCount() const { return FJointRowCount; }
  int JointColumnCount() const { return FJointColumnCount; }
  bool IsSingle() const { return FJointCellRole == jcrSingle; }

  // The join fields as a reader found them, before the areas are rebuilt:
  // a cell read as master keeps its counts; one read as slave links to itself.
  void SetStoredJoin(TJointCellRole Role, int RowCount, int ColumnCount);

  // The stored text without any resolution.
  const String& StoredText() const { return FText; }
  void SetStoredText(const String& Value) { FText = Value; }

 protected:
  // Makes this cell a slave of Master (or Master itself when it is this cell).
  void LinkToMaster(TVuXBaseCell* Master);
  void BecomeMaster(int ARowCount, int AColumnCount);
  // Back to a single cell of its own; a master also releases every slave.
  void MakeSingle();
  // Every cell that links to this master, itself excluded.
  const std::vector<TVuXBaseCell*>& Slaves() const { return FSlaves; }

  TPersistent* FOwner;
  String FText;

 private:
  void Unlink();

  TJointCellRole FJointCellRole = jcrSingle;
  TVuXBaseCell* FJointCellMaster;
  int FJointRowCount = 1;
  int FJointColumnCount = 1;
  std::vector<TVuXBaseCell*> FSlaves;
};

// Owns its cells (AutoClearObjects); a cell that is not single is split
// before it is deleted.
class TVuXBaseCellRow : public TPyxObjectList {
 public:
  TVuXBaseCellRow();
  ~TVuXBaseCellRow() override;
  void Delete(Integer AIndex) override;
  void Clear() override;
  virtual TVuXBaseCell* GetBaseCell(int Index) const;
  virtual int GetCellCount() const { return TPyxObjectList::Count(); }
  virtual int IndexOf(const TVuXBaseCell* ACell) const;
};
