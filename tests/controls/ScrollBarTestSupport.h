#pragma once
// A scroll bar 200 x 17 on a parent that records its scroll messages, drawn
// plainly (no theme), with every timer on the test clock and every OnScroll
// recorded. With the system's 17-pixel buttons the track is 166 pixels; the
// default range 0..100 with a page of 14 gives a 23-pixel thumb whose
// leading edge is at 17 + MulDiv(143, min(Position, 87), 87).

#include "controls/VuScrollBar.h"
#include "platform/controls/ControlTestSupport.h"
#include "platform/controls/RetainedSurface.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/controls/Timer.h"

#include <ostream>
#include <vector>

struct TScrollReport {
  TVuScrollCode Code;
  int Pos;
  friend bool operator==(const TScrollReport&, const TScrollReport&) = default;
};
inline void PrintTo(const TScrollReport& R, std::ostream* os) {
  static const char* names[] = {"LineUp",    "LineDown",  "PageUp",     "PageDown",
                                "Position",  "Track",     "Top",        "Bottom",
                                "EndScroll", "SndLineUp", "SndLineDown"};
  *os << names[R.Code] << " " << R.Pos;
}
using TReports = std::vector<TScrollReport>;

class ScrollBarTest : public ::testing::Test {
 public:
  void SetUp() override {
    TTimerClock::Install();
    Parent = new TProbe(nullptr);
    Parent->SetBounds(0, 0, 300, 100);
    Bar = new TVuScrollBar(Parent);
    Bar->SetParent(Parent);
    Bar->SetParentThemeMode(false);
    Bar->SetThemeMode(ttmNone);
    Bar->SetBounds(0, 0, 200, 17);
    Parent->HandleNeeded();
    Bar->HandleNeeded();
    Bar->Update();
    Bar->OnScroll = [this](TObject*, TVuScrollCode Code, int& Pos, bool& DoChange) {
      Reports.push_back({Code, Pos});
      if (OnScrollHook) OnScrollHook(Code, Pos, DoChange);
    };
    Bar->OnChange = [this](TObject*) { ++Changes; };
    Watch = std::make_unique<TScopedSubclass>(Parent, [this](TMessage& m, const TWndMethod& old) {
      if (m.Msg == WM_HSCROLL || m.Msg == WM_VSCROLL) ParentScrolls.push_back(m);
      old(m);
    });
  }
  void TearDown() override {
    Watch.reset();
    delete Parent;
    TTimerClock::Uninstall();
    int v = 1;
    SystemParametersInfo(SPI_SETKEYBOARDDELAY, v);
    v = 31;
    SystemParametersInfo(SPI_SETKEYBOARDSPEED, v);
    v = 3;
    SystemParametersInfo(SPI_SETWHEELSCROLLLINES, v);
  }

  // Range, page and position without any event, then a clean record.
  void Setup(int Min, int Max, int Page, int Pos) {
    TScrollInfo si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = Min, si.nMax = Max, si.nPage = Page, si.nPos = Pos;
    Bar->SetScrollInfo(si, true);
    Bar->Update();
    Reports.clear();
    Changes = 0;
  }
  TPoint Centre(TVuScrollBarPart Part) const {
    const TRect r = Bar->PartRect(Part);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  TPoint AlongBar(int C) const { return {C, 8}; }
  void PressAt(TPoint P) { Press(Bar, P); }
  void ReleaseAt(TPoint P) { Release(Bar, P); }
  void MoveHeld(TPoint P) { Move(Bar, P, Qt::LeftButton); }
  void ClickAt(TPoint P) {
    PressAt(P);
    ReleaseAt(P);
  }
  // The surface pixel as a classic colour value.
  TColorRef Pixel(int X, int Y) {
    Bar->Update();
    return RefFromQColor(Bar->Surface()->Image().pixelColor(X, Y));
  }

  TProbe* Parent = nullptr;
  TCustomVuScrollBar* Bar = nullptr;
  TReports Reports;
  int Changes = 0;
  std::function<void(TVuScrollCode, int&, bool&)> OnScrollHook;
  std::vector<TMessage> ParentScrolls;
  std::unique_ptr<TScopedSubclass> Watch;
};
