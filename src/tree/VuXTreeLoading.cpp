// The tree as a stored component: its published settings, the names older
// stored forms used for some of them, and what runs once a form is read.

#include "cells/VuXCellStyle.h"
#include "header/VuXHeaderModel.h"
#include "platform/core/Filer.h"
#include "platform/core/Reader.h"
#include "platform/graphics/Font.h"
#include "tree/VuXTree.h"

namespace {
const TTypeInfo* TypeInfoOf_TVuDblClickMode() {
  static const TTypeInfo* info =
      RegisterEnumType(QStringLiteral("TVuDblClickMode"), {"dcmNone", "dcmExpand", "dcmEdit"});
  return info;
}
}  // namespace

// The settings that exist so far; the rest are published with their features.
VU_IMPLEMENT_CLASS(TCustomVuXTree, TVuTreeAncestor, b) {
  using T = TCustomVuXTree;
  b.Bool("AutoLineHeight", &T::AutoLineHeight, &T::SetAutoLineHeight, 1);
  b.Int("ChangeDelay", &T::ChangeDelay, &T::SetChangeDelay, 500);
  b.Enum("DblClickMode", TypeInfoOf_TVuDblClickMode(), &T::DblClickMode, &T::SetDblClickMode,
         dcmExpand);
  b.Bool("HorzScrollTracking", &T::HorzScrollTracking, &T::SetHorzScrollTracking, 0);
  b.Bool("MultiSelect", &T::MultiSelect, &T::SetMultiSelect, 1);
  b.Bool("OwnerDrawByColumn", &T::OwnerDrawByColumn, &T::SetOwnerDrawByColumn, 1);
  b.Bool("RightAlignedView", &T::RightAlignedView, &T::SetRightAlignedView, 0);
  b.Bool("VertScrollTracking", &T::VertScrollTracking, &T::SetVertScrollTracking, 0);
  // Last: the items' cells follow the columns read before them.
  b.Obj("Items", TVuXTreeItems::StaticClassInfo(), &T::Items, &T::SetItems);
}

VU_IMPLEMENT_CLASS(TVuXTree, TCustomVuXTree, b) { (void)b; }

void TCustomVuXTree::SetRightAlignedView(bool Value) {
  if (FRightAlignedView == Value) return;
  FRightAlignedView = Value;
  // While a form is read the header takes it in Loaded, after its own sections.
  if (!ComponentState().Contains(csLoading)) FHeader->SetRightAlignedOrder(Value);
  FView->Invalidate();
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
  FUpdated = true;
  FView->FClearAll = true;
  ReRenderAllHTMLItems();
  // A stored text colour wins over the font's; the style follows the font.
  if (FLook.TextColor != Font()->Color()) Font()->SetColor(FLook.TextColor);
  FontIntoStyle();
  AutoSizeAllColumns();
}
