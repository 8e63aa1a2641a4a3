// The renderer on a real window: embedded controls become children of its
// control, and the control's messages reach the renderer through its hook.

#include "HTMLTestSupport.h"

#include "html/HTMLControlHost.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/Form.h"

namespace {

// This control class is 50 by 18 by default. It is registered by name and as an HTML control class
// so "<control vclclass=TFakeEdit>" can create it.
class TFakeEdit : public TCustomControl {
  VU_CLASS(TFakeEdit)
 public:
  explicit TFakeEdit(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 50, 18); }
};

class HTMLWindowTest : public HTMLFixture {
 protected:
  // Each test gets a 300 by 200 form set as the renderer's control. Embedded controls are parented
  // to this form, and its messages reach the renderer.
  HTMLWindowTest() : Form(new TForm(nullptr)) {
    RegisterClass(TFakeEdit::StaticClassInfo());
    RegisterHTMLControlClass(TFakeEdit::StaticClassInfo());
    Form->SetBounds(0, 0, 300, 200);
    R.SetControl(Form.get());
  }
  // The items are cleared while the form is still set, so embedded controls are removed before the
  // renderer lets go of it. The class is then unregistered as an HTML control class.
  ~HTMLWindowTest() override {
    R.Data()->ClearArray();
    R.SetControl(nullptr);
    UnRegisterHTMLControlClass(TFakeEdit::StaticClassInfo());
  }
  std::unique_ptr<TForm> Form;
  TBitmap Target{300, 200};
};

}  // namespace

VU_IMPLEMENT_CLASS(TFakeEdit, TCustomControl, b) {}

// Parsing creates the control inside the form, hidden until the text is drawn. Its width comes
// from the attribute (60), its height stays at the default 18, and its tag is 7. Drawn into a
// rectangle at (20, 30), it sits right after "ab", with its bottom on the first line's bottom: top
// = 30 + line height − 18. ClearArray takes it out of the form, so ControlCount drops by one.
TEST_F(HTMLWindowTest, EmbeddedControlsLiveInTheControlAndFollowTheText) {
  TPyxHTMLData& D = Prepare(QStringLiteral("ab<control vclclass=TFakeEdit width=60 tag=7>"));
  ASSERT_EQ(D.ItemCount(), 3);
  auto* Edit = dynamic_cast<TFakeEdit*>(static_cast<TPyxHTMLControlItem*>(D.GetItem(3))->Control());
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->Parent(), Form.get());
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(Edit->Width(), 60);
  EXPECT_EQ(Edit->Height(), 18);
  EXPECT_EQ(Edit->Tag(), 7);
  R.DrawText(Target.Canvas(), {0, 0}, TRect(20, 30, 300, 200), clNone);
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Edit->Left(), 20 + Width(QStringLiteral("ab")));
  EXPECT_EQ(Edit->Top(), 30 + D.Lines()[0].Height - 18);
  const int Before = Form->ControlCount();
  D.ClearArray();
  EXPECT_EQ(Form->ControlCount(), Before - 1);
}

// The box lies at the start of the rectangle that begins at x 10, and Y is 5 pixels above the
// first line's bottom. A move over the box makes it the active item, and a move to (5, 5) clears
// that. A button-up over it toggles it, but at x 5 the click falls left of the rectangle and
// changes nothing. Tab with no selection selects the box, and Space toggles it back off.
TEST_F(HTMLWindowTest, TheHookPassesClicksMovesAndKeys) {
  Prepare(QStringLiteral("<input type=checkbox><a href=x>link</a>"));
  R.DrawText(Target.Canvas(), {0, 0}, TRect(10, 10, 300, 200), clNone);
  auto* Box = R.FindInputItemByName(QString(), nullptr);
  ASSERT_NE(Box, nullptr);
  const int Y = 10 + R.Data()->Lines()[0].Height - 5;
  Form->Perform(WM_MOUSEMOVE, 0, PointToLParam({15, Y}));
  EXPECT_EQ(R.Data()->ActiveItem(), Box);
  Form->Perform(WM_MOUSEMOVE, 0, PointToLParam({5, 5}));
  EXPECT_EQ(R.Data()->ActiveItem(), nullptr);
  Form->Perform(WM_LBUTTONUP, 0, PointToLParam({15, Y}));
  EXPECT_TRUE(Box->Checked());
  // Outside the drawn rectangle clicks are not the text's.
  Form->Perform(WM_LBUTTONUP, 0, PointToLParam({5, Y}));
  EXPECT_TRUE(Box->Checked());
  R.Data()->SetSelectedItem(nullptr);
  Form->Perform(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(R.Data()->SelectedItem(), Box);
  Form->Perform(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_FALSE(Box->Checked());
}

// When the form is freed, it frees its child controls, and both the item's control and the
// renderer's control read as null. Drawing afterwards must work. A control tag parsed without a
// window makes no item, so "x<control ...>" gives just the paragraph and "x".
TEST_F(HTMLWindowTest, ControlsGoneWithTheirWindowAreLetGo) {
  TPyxHTMLData& Old = Prepare(QStringLiteral("<control vclclass=TFakeEdit>"));
  auto* Item = static_cast<TPyxHTMLControlItem*>(Old.GetItem(2));
  ASSERT_NE(Item->Control(), nullptr);
  // The form frees its children; the item must not free its control again.
  Form.reset();
  EXPECT_EQ(Item->Control(), nullptr);
  EXPECT_EQ(R.Control(), nullptr);
  R.DrawText(Target.Canvas(), {0, 0}, TRect(0, 0, 300, 200), clNone);
  // Without its window the text makes no control and draws as before.
  TPyxHTMLData& D = Prepare(QStringLiteral("x<control vclclass=TFakeEdit>"));
  EXPECT_EQ(D.ItemCount(), 2);
}
