// The tree's custom scroll bars: made with the tree, placed by AlignPieces,
// fed by UpdateScrollBars, and reporting back to the view. Without the custom
// bars the view's own window bars show the same state.

#include "tree/VuXTree.h"
#include "tree/VuXTreeScrollBar.h"

void TCustomVuXTree::MakeScrollBars() {
  // Builds one bar with its style set and wires its events back to the tree. The style set is
  // given the bar, and ScrollBarGone drops the set when the bar goes.
  auto make = [this](TScrollBarKind Kind, std::unique_ptr<TVuScrollBarStyles>& Styles) {
    auto* bar = new TVuXTreeScrollBar(this, Kind);
    bar->SetAltDisablingArrows(true);
    Styles = std::make_unique<TVuScrollBarStyles>(bar, this);
    Styles->OnChange = [this](TObject*) {
      // While loading, a style change neither relayouts nor updates the bars.
      if (ComponentState().Contains(csLoading)) return;
      AlignPieces();
      UpdateScrollBars();
    };
    const bool vertical = Kind == sbVertical;
    bar->OnDrawPart = [this, vertical](TObject* Sender, TCanvas* Canvas, const TRect& R, TVuScrollBarPart Part,
                                       bool Enabled, bool Focused, bool Pressed, bool& DefaultDraw) {
      // The handler is looked up at each draw, so an event assigned after the bars were made still
      // takes effect.
      const TVuScrollDrawPartEvent& handler = vertical ? OnVertScrollDrawPart : OnHorzScrollDrawPart;
      if (handler) handler(Sender, Canvas, R, Part, Enabled, Focused, Pressed, DefaultDraw);
    };
    bar->OnScrollHintNeeded = [this, vertical](TObject* Sender, int TrackPosition, String& Hint) {
      // The vertical bar goes through VertScrollHint, which falls back to item text; the
      // horizontal one only asks its event.
      if (vertical)
        VertScrollHint(TrackPosition, Hint);
      else if (OnHorzScrollHintNeeded)
        OnHorzScrollHintNeeded(Sender, TrackPosition, Hint);
    };
    bar->OnScroll = [this, vertical](TObject*, TVuScrollCode Code, int& ScrollPos, bool&) {
      TVuScrollBar* self = vertical ? FVScrollBar : FHScrollBar;
      // sbkOpposite is the button kind used when the bar is already gone.
      const TVuSecButtonsKind kind = self ? self->SecondBtnKind() : sbkOpposite;
      if (vertical) {
        FView->VertScrolled(Code, ScrollPos, kind);
        // The view decides how far it scrolls, and the bar's position is overwritten with the
        // tree's actual top row or left position.
        ScrollPos = TopIndex();
      } else {
        FView->HorzScrolled(Code, ScrollPos, kind);
        ScrollPos = LeftPosition();
      }
    };
    // Pressing a bar gives the keyboard to the view, as clicking the rows does.
    bar->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
      if (!FView->Focused() && FView->CanFocus() && CanFocus()) FView->SetFocus();
    };
    return bar;
  };
  FHScrollBar = make(sbHorizontal, FHorzScrollBarStyles);
  FVScrollBar = make(sbVertical, FVertScrollBarStyles);
}

void TCustomVuXTree::SetHorzScrollBarStyles(TVuScrollBarStyles* Value) {
  // Copies into the tree's style set. It is ignored for null, or once the bar, and with it the
  // set, is gone.
  if (Value && FHorzScrollBarStyles) FHorzScrollBarStyles->Assign(Value);
}

void TCustomVuXTree::SetVertScrollBarStyles(TVuScrollBarStyles* Value) {
  if (Value && FVertScrollBarStyles) FVertScrollBarStyles->Assign(Value);
}

void TCustomVuXTree::ScrollBarGone(TVuXTreeScrollBar* Bar) {
  // The style set reads through to its bar, so it goes with it.
  if (Bar == FHScrollBar) {
    FHScrollBar = nullptr;
    // Both the pointer and the style set are dropped, so later calls find null and skip this bar.
    FHorzScrollBarStyles.reset();
  }
  if (Bar == FVScrollBar) {
    FVScrollBar = nullptr;
    FVertScrollBarStyles.reset();
  }
}

void TCustomVuXTree::VertScrollHint(int TrackPosition, String& Hint) {
  if (OnVertScrollHintNeeded) OnVertScrollHintNeeded(FVScrollBar, TrackPosition, Hint);
  // A hint from the event wins; only an empty one is filled from the row at the track position.
  if (!Hint.isEmpty()) return;
  TVuXTreeItem* item = ItemAtVisRow(TrackPosition);
  if (!item) return;
  const int sort = SortSection();
  // With no sort column, or when sorting by the main column, the hint is the item's text.
  // Otherwise it is the sorted column's text, which is asked of the virtual-text event when the
  // tree is virtual.
  if (sort < 0 || sort == FMainTreeColumn) {
    Hint = item->Text();
  } else if (FVirtualityLevel != vlNone) {
    TriggerVirtualTextNeeded(item, sort, Hint);
  } else {
    Hint = item->CellText(sort);
  }
}

void TCustomVuXTree::PushScrollBar(TScrollBarKind Kind) {
  const TScrollBarState& bar = Kind == sbVertical ? FVertBar : FHorzBar;
  TVuXTreeScrollBar* control = Kind == sbVertical ? FVScrollBar : FHScrollBar;
  TScrollInfo info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = bar.Min;
  info.nMax = bar.Max;
  info.nPage = bar.Page;
  info.nPos = bar.Position;
  // With custom bars, nothing is pushed once the bar is gone.
  if (UseCustomScrollBars()) {
    if (!control) return;
    control->SetScrollInfo(info, true);
    control->SetEnabled(bar.Enabled);
  } else if (FView->HandleAllocated()) {
    // Without the pack's bars the view's own window bars show the state.
    const int which = Kind == sbVertical ? SB_VERT : SB_HORZ;
    FView->SetScrollInfo(which, info, true);
    FView->ShowScrollBar(which, bar.Visible);
  }
}

TVuXTreeScrollBar::TVuXTreeScrollBar(TCustomVuXTree* ATree, TScrollBarKind AKind)
    : TVuScrollBar(ATree), FTree(ATree) {
  SetKind(AKind);
  SetNoScrollMessages(true);
  SetIsHTML(true);
  if (AKind == sbVertical) SetShowTrackHint(true);
  // Starts hidden and out of the tab order; only the vertical bar shows a hint while tracking.
  SetVisible(false);
  SetTabStop(false);
}

TVuXTreeScrollBar::~TVuXTreeScrollBar() {
  // After ForgetTree, nothing is reported.
  if (FTree) FTree->ScrollBarGone(this);
}
