// The tree as a stored component: its published settings, the names older
// stored forms used for some of them, and what runs once a form is read.

#include "cells/VuXCellStyle.h"
#include "header/VuXHeader.h"

#include <cmath>
#include "platform/core/Filer.h"
#include "platform/core/Reader.h"
#include "platform/graphics/Font.h"
#include "tree/VuXTree.h"



void TCustomVuXTree::SetRightAlignedView(bool Value) {
  if (FRightAlignedView == Value) return;
  FRightAlignedView = Value;
  // While a form is read the header takes it in Loaded, after its own sections.
  if (!ComponentState().Contains(csLoading)) FHeader->SetRightAlignedOrder(Value);
  // Every column and the main cell's parts change sides.
  TVuXTreeLock lock(this);
  FView->Request(vrClearVis | vrClearAll);
  FUpdated = true;
}

void TCustomVuXTree::DefineProperties(TFiler* Filer) {
  TVuTreeAncestor::DefineProperties(Filer);
  Filer->DefineProperty(
      QStringLiteral("RightAlignedTree"),
      [this](TReader& Reader) { SetRightAlignedView(Reader.ReadBoolean()); }, nullptr, false);
  Filer->DefineProperty(
      QStringLiteral("ExpandOnDblClick"),
      [this](TReader& Reader) {
        if (Reader.ReadBoolean()) SetDblClickMode(dcmExpand);
      },
      nullptr, false);
  Filer->DefineProperty(
      QStringLiteral("ScrollTracking"),
      [this](TReader& Reader) {
        const bool tracking = Reader.ReadBoolean();
        SetHorzScrollTracking(tracking);
        SetVertScrollTracking(tracking);
      },
      nullptr, false);
  for (const char* dropped : {"Action", "NoBlendSelected", "ScrollBackground", "TrackingCursor"})
    Filer->DefineProperty(QString::fromLatin1(dropped), [](TReader& Reader) { Reader.SkipValue(); },
                          nullptr, false);
}

void TCustomVuXTree::Loaded() {
  TVuTreeAncestor::Loaded();
  TVuXTreeLock lock(this);
  FHeader->SetRightAlignedOrder(FRightAlignedView);
  HeaderModel()->OwnerLoaded();
  if (FixedColNum() == 0) HeaderModel()->SetRawFixedColNum(1);
  // The first section with a sort mark is the sorted column.
  if (SortSection() == -1)
    for (int i = 0; i < SectionCount(); ++i)
      if (SectionOfColumn(i)->SortMode() != hsmNone) {
        FSettings.FSortSection = i;
        break;
      }
  if (SortMode() == smAdd || SortMode() == smAddClick) {
    TriggerSortBeginEvent();
    Sort(true);
    TriggerSortEndEvent();
  }
  FUpdated = true;
  FView->Request(vrClearAll);
  if (HandleAllocated()) FontIntoStyle();
  ReRenderAllHTMLItems();
  if (SelectColumn() < -1 || SelectColumn() >= SectionCount()) FSelectColumn = -1;
  // The header's stored height is spread over its stored rows.
  if (FHeader->RowCount() != FHeaderRowCount) FHeader->SetRowCount(FHeaderRowCount);
  if (FHeaderHeight > 0 && HeaderModel()->Height() != FHeaderHeight) {
    FHeader->SetRowHeight(
        int(std::nearbyint(double(FHeaderHeight) / std::max(1, FHeader->RowCount()))));
    if (FBackgroundType != bgtColorFill) FView->RebuildBackground();
  }
  if (FForcedScrollBars != ssNone) {
    const TScrollStyle forced = FForcedScrollBars;
    FForcedScrollBars = ssNone;
    SetForcedScrollBars(forced);
  }
  ApplyHeaderFont();
  // A stored text colour wins over the font's; the style follows the font.
  if (TextColor() != Font()->Color()) Font()->SetColor(TextColor());
  FontIntoStyle();
  AutoSizeAllColumns();
}
