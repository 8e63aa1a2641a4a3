#pragma once
// The demo's persons in both trees measured side by side: six columns of
// 140 pixels, one row per person, no children.

#include "cells/VuXTreeCell.h"
#include "header/VuXHeader.h"
#include "support/PersonData.h"
#include "tree/VuXTree.h"

#include <QTreeWidget>

namespace bench {

inline void FillPersonTree(TVuXTree& Tree, const std::vector<TPersonRow>& Rows, bool Html = false) {
  TVuXTreeLock lock(&Tree);
  for (int c = 0; c < 6; ++c) Tree.HeaderSections()->AddSection()->SetWidth(140);
  Tree.SetShowColumns(true);
  Tree.SetAutoResizeColumns(false);
  for (const TPersonRow& row : Rows) {
    TVuXTreeItem* item = Tree.Items()->Add(nullptr, row[0]);
    for (int c = 1; c < 6; ++c) item->Cells()->Cell(c)->SetText(row[size_t(c)]);
    if (Html) {
      item->SetIsHTML(true);
      item->Cells()->Cell(1)->SetText(QStringLiteral("<html><b>") + row[1] +
                                      QStringLiteral("</b> <a href=\"x\">link</a> <font color=red>") + row[3] +
                                      QStringLiteral("</font>"));
    }
  }
}

inline void FillPersonWidget(QTreeWidget& Widget, const std::vector<TPersonRow>& Rows) {
  Widget.setColumnCount(6);
  Widget.setUniformRowHeights(true);
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(Rows.size()));
  for (const TPersonRow& row : Rows) {
    QStringList texts;
    for (const QString& t : row) texts << t;
    items.append(new QTreeWidgetItem(texts));
  }
  Widget.addTopLevelItems(items);
}

// The tree shown at 900 x 700 without a border, painted once.
inline void ShowTree(TVuXTree& Tree) {
  Tree.SetBorderStyle(bsNone);
  Tree.HandleNeeded();
  Tree.SetBounds(0, 0, 900, 700);
  Tree.View()->Update();
}

}  // namespace bench
