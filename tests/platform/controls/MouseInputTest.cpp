/*
 * Checks that mouse input sent through the Qt-backed control layer reaches controls as classic
 * window messages and handler calls, in the classic order. The fixture builds a Parent probe with
 * two child probes, A and B, and creates the windows. It then wraps each window procedure so that
 * every button and wheel message is recorded by name in Msgs, while the probes log their handler
 * calls into Log. Each test drives presses, moves, wheel, enter/leave and context-menu events
 * through helpers or QCoreApplication::sendEvent, then compares one or both logs with the expected
 * sequence. Several tests check that mouse capture is taken, moved and dropped as the events
 * require.
 */
#include "ControlTestSupport.h"

#include "platform/controls/Capture.h"
#include "platform/controls/Screen.h"

#include <QContextMenuEvent>

#include <QEnterEvent>

namespace {

// SetBounds takes left, top, width and height, so A covers parent x 10..110 and B covers parent x
// 150..250, both starting at y 10. The coordinate checks in the tests below rest on these numbers.
class MouseInput : public ::testing::Test {
 protected:
  void SetUp() override {
    Parent = new TProbe(nullptr, &Log);
    Parent->SetName("Parent");
    Parent->SetBounds(100, 100, 300, 200);
    A = new TProbe(Parent, &Log);
    A->SetName("A");
    A->SetBounds(10, 10, 100, 80);
    A->SetParent(Parent);
    B = new TProbe(Parent, &Log);
    B->SetName("B");
    B->SetBounds(150, 10, 100, 80);
    B->SetParent(Parent);
    // The windows are created here so that the tests can send Qt events straight to each control's
    // Handle().
    Parent->HandleNeeded();
    // Windows of their own: every message they get is logged by name.
    for (TProbe* p : {Parent, A, B}) {
      // The previous procedure is kept and chained at the end, so logging leaves the controls' own
      // handling unchanged.
      TWndMethod old = p->WindowProc();
      p->SetWindowProc(TWndMethod([this, p, old](TMessage& m) {
        // Moves are excluded because they arrive too often to compare. That leaves button and
        // wheel messages in Msgs.
        if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST && m.Msg != WM_MOUSEMOVE)
          Msgs.push_back(p->Name().toStdString() + ":" + MessageName(m.Msg));
        old(m);
      }));
    }
  }
  void TearDown() override {
    // Capture is released before the controls are deleted, so no capture is left pointing at a
    // freed control.
    ReleaseCapture();
    delete Parent;
  }

  // Log is filled by the probes' handlers and Msgs by the wrapped window procedures.
  std::vector<std::string> Log, Msgs;
  TProbe* Parent = nullptr;
  TProbe* A = nullptr;
  TProbe* B = nullptr;
};

// Click is expected between MouseDown and MouseUp, not after the release handler.
TEST_F(MouseInput, ClickReachesTheHandlersInClassicOrder) {
  Click(A, {5, 6});
  EXPECT_EQ(Log, (std::vector<std::string>{"A:MouseDown@5,6", "A:Click", "A:MouseUp@5,6"}));
  EXPECT_EQ(GetCaptureControl(), nullptr) << "the capture taken on the press is released";
}

// Windows turns the second press into WM_LBUTTONDBLCLK. The handlers see DblClick first, then a
// MouseDown marked as double, and no second Click.
TEST_F(MouseInput, DoubleClickArrivesAsDownUpDoubleClickUp) {
  DoubleClick(A, {7, 8});
  EXPECT_EQ(Msgs, (std::vector<std::string>{"A:WM_LBUTTONDOWN", "A:WM_LBUTTONUP",
                                            "A:WM_LBUTTONDBLCLK", "A:WM_LBUTTONUP"}));
  EXPECT_EQ(Log, (std::vector<std::string>{"A:MouseDown@7,8", "A:Click", "A:MouseUp@7,8",
                                           "A:DblClick", "A:MouseDown+dbl@7,8",
                                           "A:MouseUp@7,8"}));
}

TEST_F(MouseInput, WithoutDoubleClicksTheSecondPressIsAPlainDown) {
  // Without csDoubleClicks the second press stays a plain WM_LBUTTONDOWN.
  A->SetControlStyle(A->ControlStyle() - csDoubleClicks);
  DoubleClick(A, {1, 1});
  EXPECT_EQ(Msgs, (std::vector<std::string>{"A:WM_LBUTTONDOWN", "A:WM_LBUTTONUP",
                                            "A:WM_LBUTTONDOWN", "A:WM_LBUTTONUP"}));
}

TEST_F(MouseInput, ReleaseOutsideTheControlIsNoClick) {
  Press(A, {5, 5});
  // The capture sends the release to A even though it happens over B.
  Release(B, {5, 5});
  // B's point 5,5 is 155,15 in the parent. Relative to A's origin at 10,10 that gives 145,5, and
  // no Click because the release falls outside A.
  EXPECT_EQ(Log, (std::vector<std::string>{"A:MouseDown@5,5", "A:MouseUp@145,5"}));
}

TEST_F(MouseInput, CaptureRoutesMovesToTheCapturingControl) {
  A->SetMouseCapture(true);
  Move(B, {20, 30});
  Move(Parent, {0, 0});
  // B's 20,30 is 170,40 in the parent, which is 160,30 for A. The parent's 0,0 is -10,-10 for A.
  EXPECT_EQ(Log, (std::vector<std::string>{"A:MouseMove@160,30", "A:MouseMove@-10,-10"}));
  A->SetMouseCapture(false);
  Log.clear();
  Move(B, {20, 30});
  EXPECT_EQ(Log, (std::vector<std::string>{"B:MouseMove@20,30"}));
}

// Each time capture moves, the control losing it receives WM_CAPTURECHANGED naming the new holder.
// B takes capture from A, and releasing it leaves no holder.
TEST_F(MouseInput, CaptureTakenAwayTellsTheLoser) {
  std::vector<std::pair<TControl*, TControl*>> changes;  // loser, new holder
  auto note = [&changes](TControl* c) {
    return [&changes, c](TMessage& m, const TWndMethod& old) {
      if (m.Msg == WM_CAPTURECHANGED) changes.emplace_back(c, TWMCaptureChanged(m).NewCapture());
      old(m);
    };
  };
  TScopedSubclass watchA(A, note(A)), watchB(B, note(B));
  A->SetMouseCapture(true);
  B->SetMouseCapture(true);
  EXPECT_TRUE(B->MouseCapture());
  EXPECT_FALSE(A->MouseCapture());
  ReleaseCapture();
  EXPECT_EQ(changes, (std::vector<std::pair<TControl*, TControl*>>{{A, B}, {B, nullptr}}));
}

// WM_CANCELMODE drops the capture and ends the press with a MouseUp reported at -1,-1.
TEST_F(MouseInput, CancelModeEndsAPressWithAnUp) {
  Press(A, {3, 3});
  A->Perform(WM_CANCELMODE);
  EXPECT_FALSE(A->MouseCapture());
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.back(), "A:MouseUp@-1,-1");
}

TEST_F(MouseInput, DeactivatingTheWindowTakesTheMouseAway) {
  Press(A, {3, 3});
  ASSERT_TRUE(A->MouseCapture());
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(Parent->Handle(), &deactivate);
  EXPECT_FALSE(A->MouseCapture());
  EXPECT_EQ(Log.back(), "A:MouseUp@-1,-1");
}

TEST_F(MouseInput, AMessageBoxTakesTheMouseAway) {
  // The message box is answered at once through OnMessageBox so that the test never blocks.
  // Showing it is expected to drop A's capture.
  Application->OnMessageBox = [](const String&, const String&, int) { return IDOK; };
  Press(A, {3, 3});
  Application->MessageBox("x", "y", MB_OK);
  EXPECT_FALSE(A->MouseCapture());
  Application->OnMessageBox = nullptr;
}

// A has no wheel handler, so the event goes up to Parent. The angle delta of -240 is two notches
// down and arrives as one delta of -240. OnMouseWheel leaves Handled false, so OnMouseWheelDown
// also runs, once for the whole event.
TEST_F(MouseInput, WheelGivesDeltasOf120PerNotchAndBubblesWhenUnhandled) {
  std::vector<int> deltas;
  int downs = 0;
  Parent->OnMouseWheel = [&](TObject*, TShiftState, int Delta, TPoint, bool& Handled) {
    deltas.push_back(Delta);
    Handled = false;
  };
  Parent->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& Handled) {
    ++downs;
    Handled = true;
  };
  TVuWidget* w = A->Handle();
  QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -240),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &e);
  EXPECT_EQ(deltas, std::vector<int>{-240});
  EXPECT_EQ(downs, 1);
}

TEST_F(MouseInput, EnterAndLeaveBecomeMouseEnterAndMouseLeave) {
  std::vector<std::string> seen;
  A->OnMouseEnter = [&](TObject*) { seen.push_back("enter"); };
  A->OnMouseLeave = [&](TObject*) { seen.push_back("leave"); };
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), A->Handle()->mapToGlobal(QPointF(1, 1)));
  QCoreApplication::sendEvent(A->Handle(), &enter);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(A->Handle(), &leave);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "leave"}));
}

// The graphic child covers parent 120..150 by 100..130. The move to 125,105 enters it, and the
// click arrives as 5,5 in the child's own coordinates. The move to 5,150 leaves it.
TEST_F(MouseInput, GraphicChildGetsItsMouseInItsOwnCoordinates) {
  auto* g = new TGraphicControl(Parent);
  g->SetBounds(120, 100, 30, 30);
  g->SetParent(Parent);
  std::vector<std::string> seen;
  g->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
    seen.push_back("down " + std::to_string(X) + "," + std::to_string(Y));
  };
  g->OnClick = [&](TObject*) { seen.push_back("click"); };
  g->OnMouseEnter = [&](TObject*) { seen.push_back("enter"); };
  g->OnMouseLeave = [&](TObject*) { seen.push_back("leave"); };
  Move(Parent, {125, 105});
  Click(Parent, {125, 105});
  Move(Parent, {5, 150});
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down 5,5", "click", "leave"}));
  // Only the graphic child's events ran: the parent saw moves, no buttons.
  for (const std::string& s : Log) EXPECT_EQ(s.find("Parent:MouseDown"), std::string::npos) << s;
}

// A frees itself inside OnMouseDown. The press must then end with no capture held.
TEST_F(MouseInput, HandlerThatFreesItsControlDuringAClickIsSafe) {
  A->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    delete A;
    A = nullptr;
  };
  Press(A, {2, 2});
  EXPECT_EQ(A, nullptr);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  // Any deletions posted with deleteLater during the press are carried out here, before TearDown
  // deletes Parent.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}


TEST_F(MouseInput, MovesCarryTheButtonsAndModifiersAsShiftState) {
  std::vector<TShiftState> shifts;
  A->OnMouseMove = [&](TObject*, TShiftState S, int, int) { shifts.push_back(S); };
  // The fourth argument is the button that changed and the fifth is the buttons held. Held buttons
  // and modifiers both become TShiftState flags.
  SendMouse(A, QEvent::MouseMove, {1, 1}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  SendMouse(A, QEvent::MouseMove, {1, 1}, Qt::NoButton, Qt::RightButton | Qt::MiddleButton,
            Qt::ControlModifier | Qt::AltModifier);
  ASSERT_EQ(shifts.size(), 2u);
  EXPECT_EQ(shifts[0], (TShiftState{ssShift, ssLeft}));
  EXPECT_EQ(shifts[1], (TShiftState{ssCtrl, ssAlt, ssRight, ssMiddle}));
}

TEST_F(MouseInput, ContextMenuGoesToTheHandlerThenUpToTheParent) {
  std::vector<std::string> seen;
  A->OnContextPopup = [&](TObject*, TPoint P, bool& Handled) {
    seen.push_back("A " + std::to_string(P.X) + "," + std::to_string(P.Y));
    Handled = false;
  };
  Parent->OnContextPopup = [&](TObject*, TPoint P, bool& Handled) {
    seen.push_back("Parent " + std::to_string(P.X) + "," + std::to_string(P.Y));
    Handled = true;
  };
  // A takes the mouse menu at 4,5 but leaves it unhandled, so Parent gets the same point in its
  // own coordinates: 4+10, 5+10.
  QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(4, 5), A->Handle()->mapToGlobal(QPoint(4, 5)));
  QCoreApplication::sendEvent(A->Handle(), &mouse);
  // For the keyboard menu, each receiver gets its own centre: 100x80 gives 50,40 and 300x200 gives
  // 150,100.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), A->Handle()->mapToGlobal(QPoint(0, 0)));
  QCoreApplication::sendEvent(A->Handle(), &key);
  // From the keyboard the menu belongs at the middle of whichever control
  // takes it: the message travels up unchanged.
  EXPECT_EQ(seen, (std::vector<std::string>{"A 4,5", "Parent 14,15", "A 50,40", "Parent 150,100"}));
}

TEST_F(MouseInput, CursorsByNumberIncludingCustomOnes) {
  QImage img(16, 16, QImage::Format_ARGB32);
  img.fill(Qt::black);
  // Cursor numbers outside the built-in set are looked up in the Screen's table, so the number is
  // registered there with an image whose hot spot is 3,4.
  constexpr TCursor crCustom = 20001;
  Screen->SetCursors(crCustom, CreateCursorFromImage(img, 3, 4));
  A->SetCursor(crCustom);
  Move(A, {5, 5});
  EXPECT_EQ(A->Handle()->cursor().hotSpot(), QPoint(3, 4));
  B->SetCursor(crHandPoint);
  Move(B, {5, 5});
  EXPECT_EQ(B->Handle()->cursor().shape(), Qt::PointingHandCursor);
  // A screen-wide cursor is set and then reset to crDefault, so the cursor on B does not carry
  // into later tests.
  Screen->SetCursor(crHourGlass);
  Move(B, {6, 6});
  Screen->SetCursor(crDefault);
  // Registering nullptr removes the custom entry, which Cursors then reports as absent.
  Screen->SetCursors(crCustom, nullptr);
  EXPECT_EQ(Screen->Cursors(crCustom), nullptr);
}

}  // namespace
