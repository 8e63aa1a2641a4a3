// Drawing, hit testing, input handed on by the owner and embedded controls.

#include "HTMLTestSupport.h"

#include "html/HTMLControlHost.h"
#include "html/HTMLDraw.h"
#include "platform/core/Component.h"
#include "platform/graphics/Picture.h"

namespace {

// Counts pixels of a colour (within a tolerance for anti-aliased glyphs).
int CountNear(TBitmap& B, TColorRef Want, const TRect& Area) {
  // CountNear scans Area as a half-open rectangle, so Right and Bottom are left out. It passes
  // each pixel through ColorToRGB so that system colours compare as RGB. A pixel counts when all
  // three channels differ from Want by less than 60. For example, with Want (255,0,0), the pixel
  // (200,40,30) counts but (190,0,0) does not.
  int N = 0;
  for (int y = Area.Top; y < Area.Bottom; ++y)
    for (int x = Area.Left; x < Area.Right; ++x) {
      const TColorRef P = ColorToRGB(B.Canvas()->Pixels(x, y));
      if (std::abs(GetRValue(P) - GetRValue(Want)) < 60 && std::abs(GetGValue(P) - GetGValue(Want)) < 60 &&
          std::abs(GetBValue(P) - GetBValue(Want)) < 60)
        ++N;
    }
  return N;
}

class HTMLDrawTest : public HTMLFixture {
 protected:
  // The 200x60 target starts painted white, so any coloured pixel that a test counts must come
  // from the draw under test.
  HTMLDrawTest() : Target(200, 60) { Clear(); }
  // Repaints the whole bitmap white; tests call it between draws so pixels left by an earlier pass
  // are not counted again.
  void Clear() {
    Target.Canvas()->Brush()->SetColor(clWhite);
    Target.Canvas()->Brush()->SetStyle(bsSolid);
    Target.Canvas()->FillRect(TRect(0, 0, 200, 60));
  }
  TBitmap Target;
};

}  // namespace

TEST_F(HTMLDrawTest, RunsKeepTheirFontColoursUnderOverrideColours) {
  // Each check runs once with double buffering on and once with it off; streaming Buffered labels
  // which pass failed.
  for (bool Buffered : {true, false}) {
    Clear();
    R.SetDoubleBuffered(Buffered);
    Prepare(QStringLiteral("<font color=#FF0000>MMMM</font> MMMM"));
    // Split is the width of "MMMM " in the default font, so the red run lies left of it and the
    // plain run lies right of it.
    const int Split = Width(QStringLiteral("MMMM "));
    // Blue is given to DrawTextEx as an override colour; the checks require the red run to keep
    // its own colour and only the uncoloured run to turn blue.
    R.DrawTextEx(Target.Canvas(), {0, 0}, TRect(0, 0, 200, 60), true, clBlue, clNone, clNone, clNone, clNone);
    const TRect Left(0, 0, Split, 60), Right(Split, 0, 200, 60);
    EXPECT_GT(CountNear(Target, RGB(255, 0, 0), Left), 5) << Buffered;
    EXPECT_EQ(CountNear(Target, RGB(0, 0, 255), Left), 0) << Buffered;
    EXPECT_GT(CountNear(Target, RGB(0, 0, 255), Right), 5) << Buffered;
    EXPECT_EQ(CountNear(Target, RGB(255, 0, 0), Right), 0) << Buffered;
  }
}

TEST_F(HTMLDrawTest, DrawingStaysInsideItsRectangleAndScrolls) {
  for (bool Buffered : {true, false}) {
    R.SetDoubleBuffered(Buffered);
    Clear();
    // The green-backed run is far wider than the 40-pixel rectangle from x=10 to x=50, so any
    // green outside that range shows that clipping failed.
    Prepare(QStringLiteral("<font bgcolor=#00FF00>MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM</font>"));
    R.DrawText(Target.Canvas(), {0, 0}, TRect(10, 10, 50, 40), clNone);
    EXPECT_GT(CountNear(Target, RGB(0, 255, 0), TRect(10, 10, 50, 40)), 20) << Buffered;
    EXPECT_EQ(CountNear(Target, RGB(0, 255, 0), TRect(50, 0, 200, 60)), 0) << Buffered;
    EXPECT_EQ(CountNear(Target, RGB(0, 255, 0), TRect(0, 0, 10, 60)), 0) << Buffered;
    Clear();
    // Scrolled down past the only line, nothing is drawn.
    R.DrawText(Target.Canvas(), {0, 100}, TRect(10, 10, 50, 40), clNone);
    EXPECT_EQ(CountNear(Target, RGB(0, 255, 0), TRect(0, 0, 200, 60)), 0) << Buffered;
    // A text that fits (drawn without a clip) is drawn whole, where it belongs.
    Clear();
    // Text and background are both green, so every pixel of the run's box matches the colour.
    Prepare(QStringLiteral("<font color=#00FF00 bgcolor=#00FF00>MM</font>"));
    R.DrawText(Target.Canvas(), {0, 0}, TRect(10, 10, 50, 40), clNone);
    // The expected count is the full TextSize area, so the run must be drawn whole and entirely
    // inside the 40x30 rectangle; this needs the text to fit that rectangle.
    EXPECT_EQ(CountNear(Target, RGB(0, 255, 0), TRect(10, 10, 50, 40)),
              R.Data()->TextSize().cx * R.Data()->TextSize().cy) << Buffered;
  }
}

TEST_F(HTMLDrawTest, RuleAndCheckBoxAreDrawn) {
  Prepare(QStringLiteral("<hr><input type=checkbox checked=true>"));
  R.DrawText(Target.Canvas(), {0, 0}, TRect(0, 0, 200, 60), clNone);
  // RuleLine covers the first line plus one row; the rule, drawn in clBtnShadow, must cover more
  // than 150 of the 200 columns.
  const TRect RuleLine(0, 0, 200, R.Data()->Lines()[0].Height + 1);
  EXPECT_GT(CountNear(Target, ColorToRGB(clBtnShadow), RuleLine), 150);
  const auto& L = R.Data()->Lines().back();
  // Fewer than 17 x Height white pixels in the checkbox's 17 columns means something, the box, was
  // drawn there.
  EXPECT_LT(CountNear(Target, RGB(255, 255, 255), TRect(0, L.Top, 17, L.Top + L.Height)), 17 * L.Height);
}

TEST_F(HTMLFixture, LinksAreFoundUnderThePointAndScrollOffset) {
  Prepare(QStringLiteral("go <a href=\"target\">here</a> now<br>x"));
  // The link covers the columns from X0 up to, but not including, X1, and it is measured in
  // underlined style.
  const int X0 = Width(QStringLiteral("go ")), X1 = X0 + Width(QStringLiteral("here"), -11, {fsUnderline});
  const int H = R.Data()->Lines()[0].Height;
  // The area's origin is (5,7), so every probe point adds that offset.
  const TRect Area(5, 7, 300, 100);
  String Href;
  EXPECT_TRUE(R.IsCursorOverLink({5 + X0, 7 + H / 2}, {0, 0}, Area, Href));
  EXPECT_EQ(Href, QStringLiteral("target"));
  // Column X1-1 is still inside the link, while X1 and X0-1 fall outside, so the right edge is
  // exclusive.
  EXPECT_TRUE(R.IsCursorOverLink({5 + X1 - 1, 7}, {0, 0}, Area, Href));
  EXPECT_FALSE(R.IsCursorOverLink({5 + X1, 7}, {0, 0}, Area, Href));
  EXPECT_FALSE(R.IsCursorOverLink({5 + X0 - 1, 7}, {0, 0}, Area, Href));
  // y = 7+H is the first row of the second line, which holds no link.
  EXPECT_FALSE(R.IsCursorOverLink({5 + X0, 7 + H}, {0, 0}, Area, Href));
  // Content point = point - area origin + scroll offset: x = 5+X0-3-5+3 = X0 and y = H/2, the same
  // spot as the first probe.
  EXPECT_TRUE(R.IsCursorOverLink({5 + X0 - 3, 7 + H / 2 - 2}, {3, 2}, Area, Href));
}

TEST_F(HTMLFixture, ClicksToggleInputsAndRadioGroupsStayExclusive) {
  int Changes = 0;
  std::vector<TPyxHTMLInputItem*> Checked;
  R.OnChange = [&](TObject*) { ++Changes; };
  R.OnInputItemChecked = [&](TObject*, TPyxHTMLInputItem* I) { Checked.push_back(I); };
  Prepare(QStringLiteral("<input type=radio name=g checked=true><input type=radio name=g><input type=checkbox>"));
  const TRect Area(0, 0, 300, 100);
  // Y is two pixels above the bottom of the first line, inside the inputs.
  const int Y = R.Data()->Lines()[0].Height - 2;
  // A nullptr start finds the first item named "g"; passing A finds the next one after it.
  auto* A = R.FindInputItemByName(QStringLiteral("g"), nullptr);
  auto* B = R.FindInputItemByName(QStringLiteral("g"), A);
  ASSERT_TRUE(A && B);
  // The clicks rely on inputs 17 pixels wide placed side by side: x=20 is inside the second radio
  // and x=37 inside the checkbox.
  R.ClickTransfer(17 + 3, Y, Area);
  // Checking B unchecks A because they share a group, and the clicked item becomes the selected
  // one.
  EXPECT_FALSE(A->Checked());
  EXPECT_TRUE(B->Checked());
  EXPECT_EQ(R.Data()->SelectedItem(), B);
  R.ClickTransfer(34 + 3, Y, Area);
  R.ClickTransfer(34 + 3, Y, Area);
  // Three notifications: one for B and two for the checkbox toggled on and off; A losing its check
  // adds none.
  EXPECT_EQ(Checked.size(), 3u);
  EXPECT_GE(Changes, 3);
  // Hovering over an input makes it the active item; x=250 is past every item, so the active item
  // clears.
  R.MouseMoveTransfer({}, 3, Y, Area);
  EXPECT_EQ(R.Data()->ActiveItem(), A);
  R.MouseMoveTransfer({}, 250, Y, Area);
  EXPECT_EQ(R.Data()->ActiveItem(), nullptr);
}

TEST_F(HTMLFixture, TabWalksLinksInputsAndLeavesAtTheEnd) {
  Prepare(QStringLiteral("<a href=1>a</a> <input type=checkbox> <a href=2>b</a>"));
  Word Key = VK_TAB;
  std::vector<TPyxHTMLItem*> Order;
  for (int i = 0; i < 4; ++i) {
    Key = VK_TAB;
    // KeyDownTransfer takes Key by reference and sets it to 0 when it used the key.
    R.KeyDownTransfer(Key, {});
    // Past the last item the key goes on, so that focus can leave the text.
    EXPECT_EQ(Key, i < 3 ? 0 : VK_TAB) << i;
    Order.push_back(R.Data()->SelectedItem());
  }
  ASSERT_EQ(Order.size(), 4u);
  EXPECT_EQ(Order[0]->FLinkRef, QStringLiteral("1"));
  EXPECT_EQ(Order[1]->FItemType, hitInput);
  EXPECT_EQ(Order[2]->FLinkRef, QStringLiteral("2"));
  // The fourth Tab moves past the last item and leaves nothing selected.
  EXPECT_EQ(Order[3], nullptr);
  Key = VK_TAB;
  // Shift+Tab with nothing selected goes back to the last item.
  R.KeyDownTransfer(Key, {ssShift});
  EXPECT_EQ(R.Data()->SelectedItem(), Order[2]);
  // SelectPrevLink goes from the second link straight to the first, skipping the input in between.
  R.SelectPrevLink();
  EXPECT_EQ(R.Data()->SelectedItem(), Order[0]);
  R.Data()->SetSelectedItem(Order[1]);
  // Space on a selected checkbox toggles it.
  Key = VK_SPACE;
  R.KeyDownTransfer(Key, {});
  EXPECT_TRUE(static_cast<TPyxHTMLInputItem*>(Order[1])->Checked());
}

TEST_F(HTMLFixture, ImagesComeFromTheEventsAndFailuresLeaveThemEmpty) {
  TBitmap Pic(12, 9);
  // For "ok" the handler points Image at Pic, and for "bad" it throws, so the test covers a
  // handler that fails.
  R.OnImageNeeded = [&](TObject*, const String& Src, TBitmap*& Image) {
    if (Src == u"ok") Image = &Pic;
    if (Src == u"bad") throw std::runtime_error("broken handler");
  };
  R.OnImageNeededEx = [&](TObject*, const String& Src, TPicture* Image) {
    if (Src == u"ex") Image->SetGraphic(&Pic);
  };
  // The four images become items 2 to 5.
  TPyxHTMLData& D = Prepare(QStringLiteral("<img src=ok><img src=ex height=20><img src=bad><img src=none width=5>"));
  ASSERT_EQ(D.ItemCount(), 5);
  EXPECT_EQ(D.GetItem(2)->FWidth, 12);
  EXPECT_EQ(D.GetItem(2)->FHeight, 9);
  // "ex" takes its width from the picture (12), while its height=20 attribute overrides the
  // picture's 9.
  EXPECT_EQ(D.GetItem(3)->FWidth, 12);
  EXPECT_EQ(D.GetItem(3)->FHeight, 20);
  // The throwing handler leaves its image at width 0, and preparing still finishes.
  EXPECT_EQ(D.GetItem(4)->FWidth, 0);
  EXPECT_EQ(D.GetItem(5)->FWidth, 5);
  // The line is as tall as its tallest image, 20.
  EXPECT_EQ(D.TextSize().cy, 20);
}

TEST_F(HTMLFixture, DestroyedCurrentDataLeavesTheRendererIdle) {
  TPyxHTMLData* D = R.CreateData();
  R.SetData(D);
  R.PrepareText(QStringLiteral("<a href=x>x</a>"), 100, false);
  // Destroying the current data resets Data() to null; after that, hit tests fail and PrepareText
  // produces no text.
  R.DestroyData(D);
  EXPECT_EQ(R.Data(), nullptr);
  String Href;
  EXPECT_FALSE(R.IsCursorOverLink({1, 1}, {0, 0}, TRect(0, 0, 10, 10), Href));
  R.PrepareText(QStringLiteral("y"), 100, false);
  EXPECT_EQ(R.AsText(), String());
  // After SetData(nullptr), PrepareText works again and "y" comes back.
  R.SetData(nullptr);
  R.PrepareText(QStringLiteral("y"), 100, false);
  EXPECT_EQ(R.AsText(), QStringLiteral("y"));
}

// --- Embedded controls ------------------------------------------------------------------

namespace {

// Registers Caption and Width as properties so that control tag attributes can set them by name.
class TFakeControl : public TComponent {
  VU_CLASS(TFakeControl)
 public:
  using TComponent::TComponent;
  String Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  int Width() const { return FWidth; }
  void SetWidth(int V) { FWidth = V; }
  String FCaption;
  int FWidth = 30;
};

// Registered as a class but never as an HTML control class, so the control tag must refuse it.
class TFakeDangerous : public TComponent {
  VU_CLASS(TFakeDangerous)
 public:
  using TComponent::TComponent;
};

// Records every host call; ControlSize always reports 30x15, which supplies a control's height
// when its tag gives none that can be read.
class TFakeHost : public THTMLControlHost {
 public:
  std::unique_ptr<TObject> CreateControl(const TClassInfo* Class) override {
    ++Created;
    return std::unique_ptr<TObject>(Class->Create(nullptr));
  }
  void ReleaseControl(TObject*) override { ++Released; }
  TSize ControlSize(TObject*) override { return {30, 15}; }
  void SetControlSize(TObject* C, int W, int H) override { Sizes.push_back({W, H}); }
  void SetControlPosition(TObject*, int X, int Y) override { Positions.push_back({X, Y}); }
  void SetControlVisible(TObject*, bool V) override { Visible.push_back(V); }
  void FocusControl(TObject*) override { ++Focused; }
  int Created = 0, Released = 0, Focused = 0;
  std::vector<TSize> Sizes;
  std::vector<TPoint> Positions;
  std::vector<bool> Visible;
};

}  // namespace

// Property table for TFakeControl: Caption is a string, and Width is an integer whose default is
// 30.
VU_IMPLEMENT_CLASS(TFakeControl, TComponent, b) {
  b.Str("Caption", &TFakeControl::Caption, &TFakeControl::SetCaption);
  b.Int("Width", &TFakeControl::Width, &TFakeControl::SetWidth, 30);
}
VU_IMPLEMENT_CLASS(TFakeDangerous, TComponent, b) {}

TEST_F(HTMLFixture, ControlTagCreatesOnlyEmbeddableClasses) {
  // Both classes are registered, but only TFakeControl is allowed for HTML embedding.
  RegisterClass(TFakeControl::StaticClassInfo());
  RegisterClass(TFakeDangerous::StaticClassInfo());
  RegisterHTMLControlClass(TFakeControl::StaticClassInfo());
  TFakeHost Host;
  R.SetControlHost(&Host);
  std::vector<TObject*> Made;
  R.OnControlCreated = [&](TObject*, TObject* C) { Made.push_back(C); };
  // The handler moves X by 1000 so that the check on the host can prove the adjusted value reached
  // it.
  R.OnAdjustControlPosition = [](TObject*, TObject*, void*, int& X, int& Y) { X += 1000; };
  R.OnSetControlVisibility = [](TObject*, TObject*, void*, bool& V) { V = false; };
  // Three control tags: a class not allowed for HTML, a class that is not registered, and an
  // allowed class with an unknown attribute and an unreadable height.
  TPyxHTMLData& D = Prepare(QStringLiteral(
      "a<control vclclass=TFakeDangerous><control vclclass=TNoSuchClass>"
      "<control vclclass=TFakeControl caption=\"Hi there\" width=44 bogus=1 height=x>"));
  // Only the allowed class is created, and its caption comes from the quoted attribute.
  EXPECT_EQ(Host.Created, 1);
  ASSERT_EQ(Made.size(), 1u);
  EXPECT_EQ(static_cast<TFakeControl*>(Made[0])->Caption(), QStringLiteral("Hi there"));
  ASSERT_EQ(D.ItemCount(), 3);
  auto* Item = static_cast<TPyxHTMLControlItem*>(D.GetItem(3));
  // Width comes from width=44; height=x cannot be read, so the host's 15 is used.
  EXPECT_EQ(Item->FWidth, 44);
  EXPECT_EQ(Item->FHeight, 15);
  ASSERT_EQ(Host.Sizes.size(), 1u);
  EXPECT_EQ(Host.Sizes[0].cx, 44);
  TBitmap Target(100, 40);
  D.SetHOffset(3);
  R.DrawText(Target.Canvas(), {0, 0}, TRect(10, 5, 100, 40), clNone);
  ASSERT_EQ(Host.Positions.size(), 1u);
  // X = area left 10 + width of "a" + HOffset 3 + the handler's 1000.
  EXPECT_EQ(Host.Positions[0].X, 10 + Width(QStringLiteral("a")) + 3 + 1000);
  // The control's bottom sits on the bottom of the line: Y = area top + line height - 15.
  EXPECT_EQ(Host.Positions[0].Y, 5 + D.Lines()[0].Height - 15);
  ASSERT_EQ(Host.Visible.size(), 1u);
  EXPECT_FALSE(Host.Visible[0]);
  // Selecting the control item makes the host focus it.
  D.SetSelectedItem(Item);
  EXPECT_EQ(Host.Focused, 1);
  // Clearing the items releases the control through the host.
  D.ClearArray();
  EXPECT_EQ(Host.Released, 1);
  // Once unregistered, the class is refused, so Created stays at 1.
  UnRegisterHTMLControlClass(TFakeControl::StaticClassInfo());
  Prepare(QStringLiteral("<control vclclass=TFakeControl>"));
  EXPECT_EQ(Host.Created, 1);
  // Detaches the local Host before it goes out of scope, while the fixture's renderer lives on.
  R.SetControlHost(nullptr);
}

TEST_F(HTMLDrawTest, SelectedItemUsesHighlightColours) {
  Prepare(QStringLiteral("<a href=x>MMMM</a>"));
  R.Data()->SetHighlightColor(clRed);
  R.Data()->SetHighlightBgColor(clLime);
  // Selecting the link makes it draw with the data's highlight colours: red text on a lime
  // background.
  R.SelectNextLink();
  ASSERT_NE(R.Data()->SelectedItem(), nullptr);
  R.DrawText(Target.Canvas(), {0, 0}, TRect(0, 0, 200, 60), clNone);
  EXPECT_GT(CountNear(Target, RGB(0, 255, 0), TRect(0, 0, 200, 60)), 20);
  EXPECT_GT(CountNear(Target, RGB(255, 0, 0), TRect(0, 0, 200, 60)), 5);
  Clear();
  // The colours passed to DrawTextEx win over the data's highlight colours: yellow appears and the
  // lime is gone.
  R.DrawTextEx(Target.Canvas(), {0, 0}, TRect(0, 0, 200, 60), true, clBlack, clNone, clBlue, clYellow, clNone);
  EXPECT_GT(CountNear(Target, RGB(255, 255, 0), TRect(0, 0, 200, 60)), 20);
  EXPECT_EQ(CountNear(Target, RGB(0, 255, 0), TRect(0, 0, 200, 60)), 0);
}

TEST_F(HTMLDrawTest, TransparentImagesLeaveOutTheirLowerLeftColour) {
  // Top half blue, rows 5 to 9 red, so the lower-left pixel is red.
  TBitmap Pic(10, 10);
  Pic.Canvas()->Brush()->SetColor(clBlue);
  Pic.Canvas()->FillRect(TRect(0, 0, 10, 10));
  Pic.Canvas()->Brush()->SetColor(clRed);
  Pic.Canvas()->FillRect(TRect(0, 5, 10, 10));
  R.OnImageNeeded = [&](TObject*, const String&, TBitmap*& Image) { Image = &Pic; };
  for (const char* Mode : {"transparent=yes", "transparent=solid"}) {
    Clear();
    Prepare(QStringLiteral("<img src=p %1>").arg(QString::fromLatin1(Mode)));
    R.DrawText(Target.Canvas(), {0, 0}, TRect(0, 0, 200, 60), clNone);
    EXPECT_EQ(CountNear(Target, RGB(0, 0, 255), TRect(0, 0, 10, 10)), 50) << Mode;
    // Mode[12] is 's' for "transparent=solid" and 'y' for "transparent=yes"; only the solid mode
    // keeps the 50 red pixels.
    EXPECT_EQ(CountNear(Target, RGB(255, 0, 0), TRect(0, 0, 10, 10)), Mode[12] == 's' ? 50 : 0) << Mode;
  }
}

TEST(HTMLColours, AdjustMovesAwayFromTheBackgroundLightness) {
  // Each channel moves 50 away from the background's lightness and is clamped to 0..255: white on
  // white gives 205, black on black gives 50, (10,100,240) on white gives (0,50,190), and on navy
  // it gives (60,150,255).
  struct Case { TColor Color, Background; TColorRef Want; } Cases[] = {
      {clWhite, clWhite, RGB(205, 205, 205)}, {clBlack, clBlack, RGB(50, 50, 50)},
      {TColor(RGB(10, 100, 240)), clWhite, RGB(0, 50, 190)}, {TColor(RGB(10, 100, 240)), clNavy, RGB(60, 150, 255)}};
  for (const Case& C : Cases) EXPECT_EQ(TColorRef(AdjustHTMLColor(C.Color, C.Background)), C.Want);
}
