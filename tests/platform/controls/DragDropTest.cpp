/*
 * Checks in-program dragging between two controls, plus the layer that carries drags between
 * programs. The Dragging fixture puts a source probe and a target probe side by side on a form. It
 * wires the target's OnDragOver and OnDragDrop and the source's OnEndDrag into one Events log, so
 * each test compares the exact order of drag states and points. The source holds the capture
 * during a drag, so Press, Move and Release are all sent to Source even when the pointer is over
 * Target. Later tests record calls on a registered IDropTarget fed with Qt drag events. They also
 * round-trip a TDataObject through QMimeData and replace the drag loop with a hook.
 */
#include "ControlTestSupport.h"

#include "platform/controls/Capture.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/DragDrop.h"
#include "platform/controls/DragImage.h"
#include "platform/controls/Form.h"
#include "platform/controls/OleDragDrop.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace {

// Form is 400 by 200. Source covers x 10 to 110 and Target covers x 200 to 300, both starting 10
// from the top, so a point on Target is the form point minus (200, 10).
class Dragging : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 200);
    Source = new TProbe(Form);
    Source->SetBounds(10, 10, 100, 100);
    Source->SetParent(Form);
    Target = new TProbe(Form);
    Target->SetBounds(200, 10, 100, 100);
    Target->SetParent(Form);
    Form->Show();
    // State is logged as a number. The tests expect 0 on entering Target, 2 while moving over it
    // and 1 on leaving. Accept needs both the right source and AcceptDrop, which tests set to
    // false to get a refusing target.
    Target->OnDragOver = [this](TObject*, TObject* Src, int X, int Y, TDragState State, bool& Accept) {
      Events.push_back("over " + std::to_string(State) + " " + std::to_string(X) + "," +
                       std::to_string(Y));
      Accept = Src == Source && AcceptDrop;
    };
    Target->OnDragDrop = [this](TObject*, TObject* Src, int X, int Y) {
      Events.push_back("drop " + std::to_string(X) + "," + std::to_string(Y) +
                       (Src == Source ? " from source" : ""));
    };
    // A refused or cancelled drag reports nowhere here, even when the pointer is over Target at
    // the end.
    Source->OnEndDrag = [this](TObject*, TObject* T, int X, int Y) {
      Events.push_back(std::string("end ") + (T == Target ? "on target" : "nowhere"));
    };
  }
  // The probes were built with Form passed to their constructors and are not deleted on their own.
  void TearDown() override { delete Form; }
  // Drags start where the pointer is.
  void PointerAtSource() { Mouse->NoteCursorPos(Source->ClientToScreen({5, 5})); }

  TForm* Form = nullptr;
  TProbe* Source = nullptr;
  TProbe* Target = nullptr;
  bool AcceptDrop = true;
  std::vector<std::string> Events;
};

TEST_F(Dragging, AutomaticDragAcrossToATargetThatAccepts) {
  Source->SetDragMode(dmAutomatic);
  Source->SetDragCursor(crHandPoint);
  // With immediate dragging off, the press only arms a drag that waits for the move threshold. The
  // setting lives on the shared Mouse, so it is set back at the end.
  Mouse->SetDragImmediate(false);
  Press(Source, {5, 5});
  // The drag already counts as active while it waits for the threshold, before any target is told.
  EXPECT_TRUE(Source->Dragging());
  Move(Source, {7, 6}, Qt::LeftButton);  // within the threshold: nothing yet
  EXPECT_TRUE(Events.empty());
  // Over the target: the source holds the capture, so the moves go to it.
  Move(Source, {195, 10}, Qt::LeftButton);
  EXPECT_EQ(Screen->Cursor(), crHandPoint) << "the accepting target shows the drag cursor";
  Release(Source, {195, 10});
  // Source point (195, 10) plus Source's origin (10, 10) is form point (205, 20). Minus Target's
  // origin (200, 10) that gives the 5,10 Target sees. The single Move yields both enter (0) and
  // move (2), and the drop comes before OnEndDrag.
  EXPECT_EQ(Events, (std::vector<std::string>{"over 0 5,10", "over 2 5,10", "drop 5,10 from source",
                                              "end on target"}));
  EXPECT_FALSE(Source->Dragging());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  Mouse->SetDragImmediate(true);
}

TEST_F(Dragging, ARefusingTargetShowsNoDropAndGetsNoDrop) {
  AcceptDrop = false;
  PointerAtSource();
  // BeginDrag(true) starts at once from the recorded cursor position, which PointerAtSource sets
  // first.
  Source->BeginDrag(true);
  Move(Source, {195, 10}, Qt::LeftButton);
  EXPECT_EQ(Screen->Cursor(), crNoDrop);
  Release(Source, {195, 10});
  // On a refusing target, the release turns into a leave (state 1) instead of a drop, and
  // OnDragDrop never runs.
  EXPECT_EQ(Events, (std::vector<std::string>{"over 0 5,10", "over 2 5,10", "over 1 5,10",
                                              "end nowhere"}));
}

TEST_F(Dragging, EscapeCancels) {
  PointerAtSource();
  Source->BeginDrag(true);
  Move(Source, {195, 10}, Qt::LeftButton);
  // The events from entering Target are cleared, so only what the cancel causes is compared.
  Events.clear();
  // The key goes to Source because it holds the capture for the whole drag.
  TypeKey(Source, Qt::Key_Escape);
  EXPECT_FALSE(Source->Dragging());
  EXPECT_EQ(Events, (std::vector<std::string>{"over 1 5,10", "end nowhere"}));
}

TEST_F(Dragging, AStartDragHandlerMayProvideTheDragObject) {
  // Records the Accepted value that Finished receives when the drag ends.
  struct TMyDrag : TDragControlObjectEx {
    using TDragControlObjectEx::TDragControlObjectEx;
    bool* Flag = nullptr;
    void Finished(TObject* T, int, int, bool Accepted) override { *Flag = Accepted; }
  };
  bool finished = false;
  // Setting Obj in OnStartDrag replaces the drag object the control would otherwise make.
  Source->OnStartDrag = [&](TObject*, TDragObject*& Obj) {
    auto* d = new TMyDrag(Source);
    d->Flag = &finished;
    Obj = d;
  };
  PointerAtSource();
  Source->BeginDrag(true);
  // DragObject() gives the object of the running drag, which must be the one from the handler.
  EXPECT_NE(dynamic_cast<TMyDrag*>(DragObject()), nullptr);
  Move(Source, {195, 10}, Qt::LeftButton);
  Release(Source, {195, 10});
  // Target accepts drags from Source, so Finished got Accepted as true.
  EXPECT_TRUE(finished);
}

TEST_F(Dragging, FreeingTheSourceEndsTheDrag) {
  PointerAtSource();
  Source->BeginDrag(true);
  // Source is set to null so that the fixture handlers, which compare against it, never use a
  // freed pointer.
  delete Source;
  Source = nullptr;
  EXPECT_FALSE(DragActive());
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(Dragging, TheImageListsDragImageFollowsThePointerAndGoesAway) {
  // Gives the drag an image list through GetDragImages, so the drag shows that list's drag image.
  struct TImageDrag : TDragControlObjectEx {
    using TDragControlObjectEx::TDragControlObjectEx;
    TImageList* List = nullptr;
    TCustomImageList* GetDragImages() override { return List; }
  };
  TImageList list(20, 10);
  TBitmap picture(20, 10);
  picture.Canvas()->Brush()->SetColor(clBlue);
  picture.Canvas()->FillRect(Rect(0, 0, 20, 10));
  list.Add(&picture, nullptr);
  // The hotspot is (4, 2), so the image window sits 4 pixels left of and 2 pixels above the
  // pointer. The check below tests exactly that.
  list.SetDragImage(0, 4, 2);
  Source->OnStartDrag = [&](TObject*, TDragObject*& Obj) {
    auto* d = new TImageDrag(Source);
    d->List = &list;
    Obj = d;
  };
  PointerAtSource();
  Source->BeginDrag(true);
  Move(Source, {50, 60}, Qt::LeftButton);
  const TDragImage* image = CurrentDragImage();
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(image->Showing());
  TPoint p = Source->ClientToScreen({50, 60});
  // Pointer at Source point (50, 60) becomes screen point p. The window's top-left must be p minus
  // (4, 2).
  EXPECT_EQ(image->Window()->pos(), QPoint(p.X - 4, p.Y - 2));
  // Point (3, 3) lies inside the 20 by 10 picture filled blue.
  EXPECT_EQ(image->Image().pixelColor(3, 3), QColor(0, 0, 255));
  // Hiding and showing the image works while the drag stays active.
  DragObject()->HideDragImage();
  EXPECT_FALSE(image->Showing());
  DragObject()->ShowDragImage();
  EXPECT_TRUE(image->Showing());
  Release(Source, {50, 60});
  EXPECT_FALSE(DragActive()) << "and the object freed itself";
  // Once the drag ends, no drag image is current.
  EXPECT_EQ(CurrentDragImage(), nullptr);
}

// --- Between programs -----------------------------------------------------------------

struct TRecordingTarget : IDropTarget {
  // One entry per call, in the order the calls arrive.
  std::vector<std::string> Calls;
  // Returned as Effect from enter, over and drop. Tests change it between events to make the
  // target accept or refuse.
  int Answer = DROPEFFECT_COPY;
  String Text;
  HRESULT DragEnter(const TDataObject& Data, int KeyState, TPoint, int& Effect) override {
    // The control key bit comes from Qt::ControlModifier in the enter event.
    Calls.push_back("enter" + std::string(KeyState & MK_CONTROL ? " ctrl" : ""));
    Text = Data.Text();
    Effect = Answer;
    return S_OK;
  }
  HRESULT DragOver(int, TPoint, int& Effect) override {
    Calls.push_back("over");
    Effect = Answer;
    return S_OK;
  }
  HRESULT DragLeave() override {
    Calls.push_back("leave");
    return S_OK;
  }
  HRESULT Drop(const TDataObject& Data, int, TPoint Pt, int& Effect) override {
    Calls.push_back("drop");
    Text = Data.Text();
    Effect = Answer;
    return S_OK;
  }
};

TEST_F(Dragging, DropTargetRegistrationFollowsTheWindow) {
  TRecordingTarget t;
  TProbe loose(nullptr);
  // A probe with no parent has no window to register on.
  EXPECT_EQ(RegisterDragDrop(&loose, &t), DRAGDROP_E_INVALIDHWND);
  EXPECT_EQ(RegisterDragDrop(Target, &t), S_OK);
  EXPECT_EQ(RegisterDragDrop(Target, &t), DRAGDROP_E_ALREADYREGISTERED);
  // Recreating the window drops the registration, so the later revoke finds nothing to remove.
  Target->RecreateWnd();
  EXPECT_EQ(Target->DropTarget(), nullptr) << "a new window has no registration";
  EXPECT_EQ(RevokeDragDrop(Target), DRAGDROP_E_NOTREGISTERED);
}

TEST_F(Dragging, QtDragEventsReachTheRegisteredTarget) {
  TRecordingTarget t;
  ASSERT_EQ(RegisterDragDrop(Target, &t), S_OK);
  QMimeData mime;
  mime.setText("payload");
  QWidget* w = Target->Handle();
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                        Qt::ControlModifier);
  QCoreApplication::sendEvent(w, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
  QCoreApplication::sendEvent(w, &move);
  EXPECT_TRUE(move.isAccepted());
  // Answer is still DROPEFFECT_COPY, so the move is accepted as a copy.
  EXPECT_EQ(move.dropAction(), Qt::CopyAction);
  t.Answer = DROPEFFECT_NONE;
  QDragMoveEvent refused(QPoint(7, 7), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QCoreApplication::sendEvent(w, &refused);
  // DROPEFFECT_NONE turns into an ignored Qt event, but DragOver is still called and logged.
  EXPECT_FALSE(refused.isAccepted());
  t.Answer = DROPEFFECT_MOVE;
  QDropEvent drop(QPointF(7, 7), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
  QCoreApplication::sendEvent(w, &drop);
  // DROPEFFECT_MOVE is mapped back to Qt::MoveAction on the drop.
  EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
  EXPECT_EQ(t.Calls, (std::vector<std::string>{"enter ctrl", "over", "over", "drop"}));
  EXPECT_EQ(t.Text, QString("payload"));
  // t is a local that dies before the fixture's Target, so the registration is revoked first.
  RevokeDragDrop(Target);
}

TEST(DataObjects, FormatsSurviveTheTripThroughQt) {
  TDataObject d;
  d.SetText(QString::fromUtf8("Grüße"));
  d.SetFileList({"/tmp/a.txt", "/tmp/b c.txt"});
  QImage img(4, 3, QImage::Format_ARGB32);
  img.fill(Qt::red);
  d.SetBitmap(img);
  TClipFormat custom = RegisterClipboardFormat("VuTree items");
  // Format names are matched without regard to case, so both spellings give the same id.
  EXPECT_EQ(RegisterClipboardFormat("vutree ITEMS"), custom);
  EXPECT_GE(custom, 0xC000);
  d.SetData(custom, QByteArray("\x01\x02", 2));
  std::unique_ptr<QMimeData> mime(d.ToMimeData());
  TDataObject back = TDataObject::FromMimeData(mime.get());
  EXPECT_EQ(back.Text(), QString::fromUtf8("Grüße"));
  EXPECT_EQ(back.FileList(), (std::vector<String>{"/tmp/a.txt", "/tmp/b c.txt"}));
  EXPECT_EQ(back.Bitmap().size(), QSize(4, 3));
  QByteArray raw;
  EXPECT_EQ(back.GetData(custom, raw), S_OK);
  EXPECT_EQ(raw, QByteArray("\x01\x02", 2));
  // Text that is set once answers to both the narrow and the Unicode text formats.
  EXPECT_TRUE(back.HasFormat(CF_TEXT));
  EXPECT_TRUE(back.HasFormat(CF_UNICODETEXT));
  // A format that was never set makes GetData fail with DV_E_FORMATETC.
  EXPECT_EQ(back.GetData(CF_ENHMETAFILE, raw), DV_E_FORMATETC);
}

TEST(DataObjects, TheDragLoopReturnsTheEffectWithinTheAllowedOnes) {
  TDataObject d;
  d.SetText("x");
  SetDragLoopHook([](const TDataObject& Data, int Ok) {
    EXPECT_EQ(Data.Text(), QString("x"));
    // The hook offers move and link, but the caller allows only copy and link. Their overlap is
    // link, which is the effect asserted below.
    return DROPEFFECT_MOVE | DROPEFFECT_LINK;
  });
  int effect = -1;
  EXPECT_EQ(DoDragDrop(d, nullptr, DROPEFFECT_COPY | DROPEFFECT_LINK, effect), DRAGDROP_S_DROP);
  EXPECT_EQ(effect, DROPEFFECT_LINK) << "move was not allowed";
  SetDragLoopHook([](const TDataObject&, int) { return DROPEFFECT_NONE; });
  // An effect of none makes DoDragDrop report a cancel.
  EXPECT_EQ(DoDragDrop(d, nullptr, DROPEFFECT_COPY, effect), DRAGDROP_S_CANCEL);
  // The hook is global, so it is removed so that later DoDragDrop calls are not stubbed.
  SetDragLoopHook(nullptr);
}

TEST(ClipboardTest, TextGoesInAndComesBack) {
  Clipboard()->SetAsText("clip");
  EXPECT_EQ(Clipboard()->AsText(), QString("clip"));
  EXPECT_TRUE(Clipboard()->HasFormat(CF_UNICODETEXT));
}

}  // namespace
