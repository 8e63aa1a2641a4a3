// What the view does when its scroll bars report a scroll: the top index or
// the horizontal offset moves, then OnScroll tells the application.

#include "tree/VuXTree.h"
#include "tree/VuXTreeView.h"

namespace {
// The second pair of arrow buttons acts as their kind says.
TVuScrollCode MapSecondButtons(TVuScrollCode Code, TVuSecButtonsKind Kind) {
  if (Code != escSndLineUp && Code != escSndLineDown) return Code;
  switch (Kind) {
    case sbkOpposite: return Code == escSndLineUp ? escLineDown : escLineUp;
    case sbkPage: return Code == escSndLineUp ? escPageUp : escPageDown;
    default: return Code;
  }
}
}  // namespace

void TVuXTreeView::VertScrolled(TVuScrollCode Code, int Position, TVuSecButtonsKind Kind) {
  Code = MapSecondButtons(Code, Kind);
  TVuXTreeLayout& layout = Layout();
  const int top = layout.TopIndex();
  const bool varying = FTree->TotalVarHeightCount() > 0;
  switch (Code) {
    case escLineUp: SetTopIndexClamped(top - 1); break;
    case escLineDown: SetTopIndexClamped(top + 1); break;
    case escPageUp:
      SetTopIndexClamped(std::max(0, varying ? layout.TopIndexForBottom(top) : top - layout.PageRowCount() + 1));
      break;
    case escPageDown: {
      int next = varying ? layout.LastRowFromTop(top) : top + layout.PageRowCount() - 1;
      // A row taller than the view still moves on by one.
      if (next == top && layout.RowCount() == 1 && FTree->TotalVisCount() > 1) ++next;
      SetTopIndexClamped(next);
      break;
    }
    case escTrack:
      if (FTree->VertScrollTracking()) SetTopIndexClamped(Position);
      break;
    case escPosition: SetTopIndexClamped(Position); break;
    case escTop: SetTopIndexClamped(0); break;
    case escBottom: SetTopIndexClamped(FTree->TotalVisCount()); break;
    default: break;
  }
  FTree->TriggerScrollEvent(sbVertical, int(Code));
}

void TVuXTreeView::HorzScrolled(TVuScrollCode Code, int Position, TVuSecButtonsKind Kind) {
  Code = MapSecondButtons(Code, Kind);
  const int left = LeftPosition();
  switch (Code) {
    case escLineUp: SetLeftPositionClamped(left - 4); break;
    case escLineDown: SetLeftPositionClamped(left + 4); break;
    case escPageUp: SetLeftPositionClamped(left - ClientWidth() / 2); break;
    case escPageDown: SetLeftPositionClamped(left + ClientWidth() / 2); break;
    case escTrack:
      if (FTree->HorzScrollTracking()) SetLeftPositionClamped(Position);
      break;
    case escPosition: SetLeftPositionClamped(Position); break;
    case escTop: SetLeftPositionClamped(0); break;
    case escBottom: SetLeftPositionClamped(HRange()); break;
    default: break;
  }
  FTree->TriggerScrollEvent(sbHorizontal, int(Code));
}
