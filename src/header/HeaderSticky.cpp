// Widths of the sections and sticky mode: in sticky mode the sections fill
// the header's width exactly; the resizable ones are elastic and share the
// room that the fixed-width ones leave.

#include "header/VuHeaderModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Halves go to the even neighbour (the default rounding mode).
int RoundEven(double V) { return int(std::lrint(V)); }

// The width is bounded by the section's own minimum and maximum.
int Clamped(const TVuHeaderSection* s, int W) { return std::clamp(W, s->MinWidth(), s->MaxWidth()); }

// The visible resizable sections after a raw position: the elastic ones
// that give or take room when a section changes.
std::vector<TVuHeaderSection*> ElasticAfter(const TVuHeaderSections& Sections, int RawPos) {
  // Only positions after RawPos are collected, and hidden or fixed-width sections are skipped.
  std::vector<TVuHeaderSection*> out;
  for (int i = RawPos + 1; i < Sections.RawCount(); ++i)
    if (TVuHeaderSection* s = Sections.RawItemByPos(i); s->EffectiveVisible() && s->Resizable())
      out.push_back(s);
  return out;
}

}  // namespace

void TVuHeaderModel::SetStickySections(bool Value) {
  if (FStickySections == Value) return;
  FStickySections = Value;
  // While loading, the shares are not marked.
  if (Value && !IsLoading()) MarkStickySections();
}

// This is the header width minus the visible fixed-width sections. For example, 500 minus 60 and
// 90 gives 350. It can be zero or negative.
int TVuHeaderModel::ElasticWidth() const {
  int e = Width();
  for (int i = 0; i < FSections->RawCount(); ++i)
    if (TVuHeaderSection* s = FSections->RawItemByPos(i); s->EffectiveVisible() && !s->Resizable())
      e -= s->Width();
  return e;
}

// Each visible resizable section stores its fraction of the elastic width, so 70 of 350 gives 0.2.
// When the elastic width is 0, every fraction is 0 to avoid dividing by zero.
void TVuHeaderModel::MarkStickySections() {
  const int e = ElasticWidth();
  for (int i = 0; i < FSections->RawCount(); ++i)
    if (TVuHeaderSection* s = FSections->RawItemByPos(i); s->EffectiveVisible() && s->Resizable())
      s->FStickySize = e != 0 ? float(s->Width()) / float(e) : 0.0f;
}

void TVuHeaderModel::ApplyWidth(TVuHeaderSection* Section, int AWidth) {
  // A width outside the section's bounds is ignored and nothing changes.
  if (AWidth < Section->MinWidth() || AWidth > Section->MaxWidth()) return;
  const bool visible = Section->EffectiveVisible();
  // Non-sticky headers, hidden sections, nested sticky adjustments and loading all just store the
  // width.
  if (!FStickySections || !visible || FInStick || IsLoading()) {
    Section->FWidth = AWidth;
    FSections->GeometryChanged();
    if (visible && !FInStick) {
      AdjustHeight();
      Invalidate();
    }
    return;
  }
  const int pos = FSections->RawPositionOf(Section);
  // The last position has no followers to give or take room, so only the fractions are marked
  // again.
  if (pos < FSections->RawCount() - 1) {
    TScopedFlag guard(FInStick);
    const int left = Section->Left(), client = Width(), old = Section->Width();
    int c, b;
    // c is the room the followers get after the change, and b the room they had before. For client
    // 500, left 100, old 150 and new 200: c = 200 and b = 250.
    if (!FRightAlignedOrder) {
      c = client - AWidth - left;
      b = client - left - old;
    } else {
      c = left + old - AWidth;
      b = left;
    }
    // b is a divisor below, so 0 is raised to 1.
    if (b == 0) b = 1;
    const std::vector<TVuHeaderSection*> right = ElasticAfter(*FSections, pos);
    // When no room is left, the followers drop to their minimums and the section gets the rest,
    // but never less than its own minimum.
    if (c < 1) {
      int mins = 0;
      for (TVuHeaderSection* s : right) {
        s->FWidth = s->MinWidth();
        mins += s->MinWidth();
      }
      Section->FWidth = std::max(client - left - mins, Section->MinWidth());
    } else {
      // Followers scale by c / b, so a follower of 100 becomes 80 in the example above. Any
      // shortfall from rounding or clamping goes to the last follower.
      for (TVuHeaderSection* s : right) s->FWidth = Clamped(s, RoundEven(double(s->Width()) / b * c));
      Section->FWidth = AWidth;
      FSections->GeometryChanged();
      const int total = FSections->TotalWidth();
      if (total < client && !right.empty()) right.back()->FWidth += client - total;
    }
    FSections->GeometryChanged();
    FitSectionsToWidth(Section);
  }
  MarkStickySections();
  InvalidateFrom(Section->FIndex);
}

// One walk of steps 1 and 2: shrinks sections from the last position down
// until the total fits. Returns through Total the new total width.
void TVuHeaderModel::ShrinkPass(TVuHeaderSection* Exempt, bool Elastic, int& Total, int Client) {
  // The walk runs from the last position and stops once Total < Client. excess aims at Client - 1:
  // total 510 and client 500 take 11 from a section of 100, which drops to 89 and ends the walk.
  for (int i = FSections->RawCount() - 1; i >= 0 && Total >= Client; --i) {
    TVuHeaderSection* s = FSections->RawItemByPos(i);
    if (!s->EffectiveVisible() || s->Width() <= 0) continue;
    const bool elastic = s->Resizable() && s != Exempt;
    if (elastic != Elastic) continue;
    // A fixed-width section remembers its width the first time it shrinks, so that the grow step
    // can give it back.
    if (!Elastic && s->ASaveSize < 0) s->ASaveSize = s->Width();
    const int excess = Total - Client + 1;
    const int w = std::max(s->Width() - excess, s->MinWidth());
    Total -= s->Width() - w;
    s->FWidth = w;
    if (w > s->MinWidth()) break;
  }
}

void TVuHeaderModel::FitSectionsToWidth(TVuHeaderSection* Exempt) {
  TScopedFlag guard(FInStick);
  const int client = Width();
  int total = FSections->TotalWidth();
  // Each loop stops after a walk that changed nothing: once every section
  // sits at its bound no further walk can help.
  for (bool elastic : {true, false}) {
    // Elastic sections shrink first, and fixed-width ones shrink only if that is not enough.
    while (total >= client) {
      const int before = total;
      ShrinkPass(Exempt, elastic, total, client);
      if (total == before) break;
    }
  }
  // Fixed-width sections that shrank grow back toward their saved width while the total stays
  // below client - 1. Once a section reaches its saved width, the saved value is cleared to -1.
  while (total < client - 1) {
    const int before = total;
    for (int i = FSections->RawCount() - 1; i >= 0; --i) {
      TVuHeaderSection* s = FSections->RawItemByPos(i);
      if (!s->EffectiveVisible() || s->Resizable() || s->ASaveSize <= s->Width()) continue;
      const int w = std::min(s->ASaveSize, s->Width() + (client - total) - 1);
      total += w - s->Width();
      s->FWidth = w;
      if (w < s->ASaveSize) break;
      s->ASaveSize = -1;
    }
    if (total == before) break;
  }
  // Resizable non-exempt sections, from the last one back, absorb what is left so the total lands
  // on client - 1. The walk stops at the first section that is not at a bound.
  if (client > 0) {
    for (int i = FSections->RawCount() - 1; i >= 0; --i) {
      TVuHeaderSection* s = FSections->RawItemByPos(i);
      if (!s->EffectiveVisible() || !s->Resizable() || s == Exempt) continue;
      const int w = Clamped(s, s->Width() + (client - total - 1));
      total += w - s->Width();
      s->FWidth = w;
      if (w > s->MinWidth() && w < s->MaxWidth()) break;
    }
  }
  FSections->GeometryChanged();
}

void TVuHeaderModel::VisibilityChanged(TVuHeaderSection* Section) {
  FSections->GeometryChanged();
  TVuHeaderSection* parent = Section->ParentSection();
  // Redistribution runs only when the section's parent is absent or visible.
  if (FStickySections && !IsLoading() && !FInStick && (!parent || parent->EffectiveVisible())) {
    {
      TScopedFlag guard(FInStick);
      const std::vector<TVuHeaderSection*> right = ElasticAfter(*FSections, FSections->RawPositionOf(Section));
      // The section's width is split evenly among the elastic followers: a width of 90 with three
      // followers gives 30 each. They shrink when it is shown and grow when it is hidden, and
      // max(..., 1) guards against having no followers.
      const int share = RoundEven(double(Section->Width()) / double(std::max<size_t>(right.size(), 1)));
      const int sign = Section->Visible() ? -1 : 1;
      for (TVuHeaderSection* s : right) s->FWidth = Clamped(s, s->Width() + sign * share);
      FSections->GeometryChanged();
      FitSectionsToWidth(Section);
    }
    MarkStickySections();
  } else {
    AdjustHeight();
    InvalidateFrom(Section->FIndex);
  }
  Invalidate();
  DoSectionShowHide(Section);
}
