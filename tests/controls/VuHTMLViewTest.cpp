// The HTML view: layout within its width, scroll bars, scrolling by bar,
// key and wheel, links, backgrounds and frame.

#include "PackTestSupport.h"

#include "controls/VuHTMLContainer.h"
#include "controls/VuHTMLView.h"
#include "html/HTMLRender.h"
#include "platform/controls/Focus.h"
#include "platform/controls/Form.h"
#include "platform/controls/Application.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Screen.h"
#include "platform/controls/SystemMetrics.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Themes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

String Lines(int Count) {
  String S;
  for (int i = 0; i < Count; ++i) S += QStringLiteral("Line %1<br>").arg(i);
  return S;
}

class HTMLView : public ::testing::Test {
 protected:
  HTMLView() {
    // A 400 × 300 form holding a 200 × 120 view at 10,10. It is shown and given a handle so layout
    // and scroll bars are live before each test.
    Form.SetBounds(0, 0, 400, 300);
    View = new TVuHTMLView(&Form);
    View->SetParent(&Form);
    View->SetBounds(10, 10, 200, 120);
    Form.Show();
    View->HandleNeeded();
  }
  // The font height may be negative, so its absolute value is used. That pixel height is the line
  // step the tests expect.
  int FontHeight() const { return std::abs(View->Font()->Height()); }
  void Paint() {
    // Invalidate followed by Update forces a full repaint now instead of a partial one.
    View->Invalidate();
    View->Update();
  }
  // The client point of the first link's middle (drawn at the current position).
  TPoint LinkPoint(int Index = 0) {
    // Walks the laid-out lines. X starts at the text rectangle's left plus the indent of the
    // line's first item. Items after it are laid end to end until Last. Index counts links across
    // all lines, and the result is the link's middle, shifted up by the vertical scroll.
    TPyxHTMLData* D = View->Render()->Data();
    int Seen = 0;
    for (const auto& L : D->Lines()) {
      int X = View->TextRect().Left + D->Items()[size_t(L.First)]->FIndent;
      for (int i = L.First + 1; i < L.Last; ++i) {
        const TPyxHTMLItem& Item = *D->Items()[size_t(i)];
        // Post-increment means Index 1 matches the second link met.
        if (Item.IsLink() && Seen++ == Index)
          return {X + Item.FWidth / 2, L.Top - View->ViewPos().Y + L.Height / 2};
        X += Item.FWidth;
      }
    }
    // Fails the test when fewer than Index + 1 links are laid out.
    ADD_FAILURE() << "no link " << Index;
    return {};
  }
  TForm Form{nullptr};
  TVuHTMLView* View = nullptr;
};

TEST_F(HTMLView, DefaultsAsConstructed) {
  EXPECT_EQ(View->Margin(), 4);
  EXPECT_EQ(View->LineSpacing(), 0);
  EXPECT_FALSE(View->WordWrap());
  EXPECT_EQ(View->LinkColor(), TColor(0xFF0000));
  EXPECT_EQ(View->LinkStyle(), TFontStyles{fsUnderline});
  EXPECT_EQ(View->HighlightColor(), clHighlightText);
  EXPECT_EQ(View->HighlightBkColor(), clHighlight);
  EXPECT_EQ(View->BackgroundType(), bgtColorFill);
  EXPECT_EQ(View->GradientSteps(), 16);
  EXPECT_EQ(View->Color(), clWindow);
  EXPECT_EQ(View->BorderStyle(), bsSingle);
  EXPECT_EQ(View->ActiveBorderType(), fbtSunken);
  EXPECT_EQ(View->InactiveBorderType(), fbtSunkenOuter);
  EXPECT_EQ(View->BorderSides(), AllBorderSides);
  EXPECT_TRUE(View->CheckContainerLinks());
  EXPECT_TRUE(View->CheckFormDisplay());
  EXPECT_EQ(View->ContainerIndex(), 0);
  EXPECT_FALSE(View->Transparent());
  // The default scroll step is half the font height, in integer division.
  EXPECT_EQ(View->ScrollStep(), FontHeight() / 2);
  // A view without parent or handle keeps its constructed size of 136 × 81.
  TVuHTMLView Fresh(nullptr);
  EXPECT_EQ(Fresh.Width(), 136);
  EXPECT_EQ(Fresh.Height(), 81);
  EXPECT_TRUE(Fresh.UseCustomScrollBars()) << "switched off only when a window cannot get a controller";
}

TEST_F(HTMLView, ShortTextHasNoBarsAndALongOneShowsTheVerticalBarAndWrapsNarrower) {
  View->SetWordWrap(true);
  View->SetCaption(QStringLiteral("A short text"));
  EXPECT_FALSE(View->VScrollVisible());
  EXPECT_FALSE(View->WindowStyle() & WS_VSCROLL);
  // The text width before the bar appears, used to check the narrower rewrap below.
  const int WideText = View->TextRect().Width();
  String Long;
  for (int i = 0; i < 40; ++i) Long += QStringLiteral("word%1 ").arg(i);
  View->SetCaption(Long + QStringLiteral("Averyveryveryveryveryveryveryveryverylongword"));
  EXPECT_TRUE(View->VScrollVisible());
  EXPECT_TRUE(View->WindowStyle() & WS_VSCROLL);
  EXPECT_FALSE(View->HScrollVisible()) << "wrapped text never shows a horizontal bar";
  // Wrapped again for the width the bar leaves.
  EXPECT_EQ(View->TextRect().Width(), WideText - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(View->Render()->Data()->MaxWidth(), View->TextRect().Width());
  // The margin of 4 applies on the left and right only. Vertically the text rectangle covers the
  // whole client height.
  EXPECT_EQ(View->TextRect(), Rect(4, 0, View->ClientWidth() - 4, View->ClientHeight()));
  const TScrollInfo V = ScrollInfoOf(View, SB_VERT);
  // The vertical range ends at the text height and a page is the client height.
  EXPECT_EQ(V.nMax, View->TextSize().cy);
  EXPECT_EQ(V.nPage, View->ClientHeight());
}

TEST_F(HTMLView, AnUnwrappedLongLineShowsTheHorizontalBar) {
  View->SetCaption(QStringLiteral("A line much too long for the width of the view, so it runs off the right edge"));
  EXPECT_TRUE(View->HScrollVisible());
  EXPECT_FALSE(View->VScrollVisible());
  const TScrollInfo H = ScrollInfoOf(View, SB_HORZ);
  EXPECT_EQ(H.nMax, View->TextSize().cx);
  // For the horizontal bar a page is half the client width.
  EXPECT_EQ(H.nPage, View->ClientWidth() / 2);
  View->SetWordWrap(true);
  EXPECT_FALSE(View->HScrollVisible());
}

// Vertical requests: from a start position, a code, the expected position.
struct VCase {
  const char* Name;
  int Start;  // -1: the last position
  int Code;
  int Pos;
  int Expected;  // -1: the last position (range - page + 1); -2: the start
};

TEST_F(HTMLView, VerticalRequestsMoveAsTheTableSays) {
  View->SetCaption(Lines(40));
  ASSERT_TRUE(View->VScrollVisible());
  const TScrollInfo V = ScrollInfoOf(View, SB_VERT);
  // Last is the highest top the view may take. For example, a text height of 600 with a page of
  // 120 gives 481. Line is the font height used by line steps.
  const int Last = V.nMax - V.nPage + 1, Line = FontHeight();
  const VCase Cases[] = {
      {"line down", 0, SB_LINEDOWN, 0, Line},
      {"line up near the top stops at 0", 5, SB_LINEUP, 0, 0},
      {"page down", 0, SB_PAGEDOWN, 0, V.nPage},
      {"page down near the end stops at text height - page + 1", Last - 3, SB_PAGEDOWN, 0, -1},
      {"page up near the top stops at 0", 10, SB_PAGEUP, 0, 0},
      {"thumb", 0, SB_THUMBTRACK, 37, 37},
      {"top", 50, SB_TOP, 0, 0},
      {"bottom", 0, SB_BOTTOM, 0, -1},
      {"end of scrolling keeps it", 50, SB_ENDSCROLL, 0, -2},
      {"a negative thumb is refused", 50, SB_THUMBPOSITION, -3, -2},
  };
  for (const VCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A start of -1 maps to Last. Otherwise the start is applied as given.
    View->SetViewPos({0, C.Start < 0 ? Last : C.Start});
    // The start is read back from the view in case setting it adjusted the value.
    const int Start = View->ViewPos().Y;
    SendScroll(View, WM_VSCROLL, C.Code, C.Pos);
    // Maps -1 to Last and -2 to the position before the request; any other value stands as is.
    const int Expected = C.Expected == -1 ? Last : C.Expected == -2 ? Start : C.Expected;
    EXPECT_EQ(View->ViewPos().Y, Expected);
    // The bar's own position must agree with the view after each request.
    EXPECT_EQ(ScrollInfoOf(View, SB_VERT).nPos, Expected);
  }
}

// The message carries only the low 16 bits of the position. The view takes the full 40000 set on
// the bar by SetScrollTrackPos.
TEST_F(HTMLView, ThumbPositionsPastSixteenBitsComeFromTheBarsTrackPosition) {
  View->SetCaption(Lines(4000));
  const TScrollInfo V = ScrollInfoOf(View, SB_VERT);
  ASSERT_GT(V.nMax, 40000);
  View->SetScrollTrackPos(SB_VERT, 40000);
  SendScroll(View, WM_VSCROLL, SB_THUMBTRACK, 40000 & 0xFFFF);
  EXPECT_EQ(View->ViewPos().Y, 40000);
}

TEST_F(HTMLView, KeysScrollAndLeftRightMoveOnePixel) {
  View->SetCaption(Lines(40) + QStringLiteral("A line much too long for the width of the view, so it runs off"));
  ASSERT_TRUE(View->VScrollVisible());
  ASSERT_TRUE(View->HScrollVisible());
  const int Page = ScrollInfoOf(View, SB_VERT).nPage;
  // Space moves down one page, as Page Down does next.
  View->Perform(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(View->ViewPos().Y, Page) << "Space acts as Page Down";
  View->Perform(WM_KEYDOWN, VK_NEXT);
  EXPECT_EQ(View->ViewPos().Y, 2 * Page);
  // Up moves one font height. Page Up then goes back a page: 2P − F − P = P − F.
  View->Perform(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(View->ViewPos().Y, 2 * Page - FontHeight());
  View->Perform(WM_KEYDOWN, VK_PRIOR);
  EXPECT_EQ(View->ViewPos().Y, Page - FontHeight());
  // Left and Right move one pixel each, so two Rights and one Left leave X at 1.
  View->Perform(WM_KEYDOWN, VK_RIGHT);
  View->Perform(WM_KEYDOWN, VK_RIGHT);
  EXPECT_EQ(View->ViewPos().X, 2);
  View->Perform(WM_KEYDOWN, VK_LEFT);
  EXPECT_EQ(View->ViewPos().X, 1);
  SendKey(View, QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(View->ViewPos().X, 1 + ScrollInfoOf(View, SB_HORZ).nPage) << "Ctrl+Right is page right";
  SendKey(View, QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
  // Shift+Down changes nothing, so Y stays at P − F.
  EXPECT_EQ(View->ViewPos().Y, Page - FontHeight()) << "other modifiers do nothing";
}

TEST_F(HTMLView, TheWheelClampsAtBothEnds) {
  View->SetCaption(Lines(40));
  const TScrollInfo V = ScrollInfoOf(View, SB_VERT);
  const int Last = V.nMax - V.nPage + 1;
  auto Wheel = [&](int Delta) { View->Perform(WM_MOUSEWHEEL, WPARAM(MakeLParam(0, Delta))); };
  // One notch down (−120) moves three scroll steps.
  Wheel(-120);
  EXPECT_EQ(View->ViewPos().Y, 3 * View->ScrollStep()) << "three lines a notch";
  // A turn that would go above the top brings the first lines back.
  View->SetViewPos({0, 5});
  Wheel(120);
  EXPECT_EQ(View->ViewPos().Y, 0);
  // Near the end the text stops with its last line at the bottom.
  View->SetViewPos({0, Last - 2});
  // From Last − 2, a notch would overshoot, so the view stops at Last. Five more notches leave it
  // there.
  Wheel(-120);
  EXPECT_EQ(View->ViewPos().Y, Last);
  Wheel(-120 * 5);
  EXPECT_EQ(View->ViewPos().Y, Last);
  // The relayed form of the wheel message scrolls the same way.
  View->Perform(CM_MOUSEWHEEL, WPARAM(MakeLParam(0, 120)));
  // A notch up from Last moves three steps back.
  EXPECT_EQ(View->ViewPos().Y, Last - 3 * View->ScrollStep());
}

TEST_F(HTMLView, HorizontalRequestsIncludingTheEndOfTheRange) {
  View->SetCaption(QStringLiteral("A line much too long for the width of the view, so it runs off the right edge"));
  const TScrollInfo H = ScrollInfoOf(View, SB_HORZ);
  // Horizontal line steps move one pixel.
  SendScroll(View, WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(View->ViewPos().X, 1);
  SendScroll(View, WM_HSCROLL, SB_LINELEFT);
  EXPECT_EQ(View->ViewPos().X, 0);
  SendScroll(View, WM_HSCROLL, SB_LINELEFT);
  EXPECT_EQ(View->ViewPos().X, 0) << "a negative result is refused";
  SendScroll(View, WM_HSCROLL, SB_RIGHT);
  // SB_RIGHT reaches nMax − nPage + 1, the same end formula the vertical bar uses.
  EXPECT_EQ(View->ViewPos().X, H.nMax - H.nPage + 1) << "the end of the range is reached";
  SendScroll(View, WM_HSCROLL, SB_LEFT);
  EXPECT_EQ(View->ViewPos().X, 0);
  SendScroll(View, WM_HSCROLL, SB_PAGERIGHT);
  // A page right moves by nPage, which is half the client width.
  EXPECT_EQ(View->ViewPos().X, H.nPage);
}

TEST_F(HTMLView, TheViewGoesBackToTheTopLeftWhenTheTextFontOrSpacingChanges) {
  View->SetCaption(Lines(40) + QStringLiteral("A line much too long for the width of the view, so it runs off"));
  auto Scrolled = [&] {
    // Puts the view at 3,50 and confirms it, so each reset below is a real change.
    View->SetViewPos({3, 50});
    ASSERT_EQ(View->ViewPos(), TPoint(3, 50));
  };
  Scrolled();
  View->SetCaption(Lines(41) + QStringLiteral("A line much too long for the width of the view, so it runs off"));
  EXPECT_EQ(View->ViewPos(), TPoint());
  Scrolled();
  View->Font()->SetHeight(-15);
  // A new font height resets the view. With a height of −15 the scroll step becomes 15 / 2 = 7.
  EXPECT_EQ(View->ViewPos(), TPoint());
  EXPECT_EQ(View->ScrollStep(), 7);
  Scrolled();
  View->SetLineSpacing(2);
  EXPECT_EQ(View->ViewPos(), TPoint());
}

TEST_F(HTMLView, AGrownWindowLeavesNoTextScrolledPastItsEnd) {
  View->SetCaption(Lines(12));
  SendScroll(View, WM_VSCROLL, SB_BOTTOM);
  ASSERT_GT(View->ViewPos().Y, 0);
  // At 280 pixels high all 12 lines fit. The bar hides and the view returns to 0,0, so no text
  // stays scrolled past its end.
  View->SetBounds(10, 10, 200, 280);
  EXPECT_FALSE(View->VScrollVisible());
  EXPECT_EQ(View->ViewPos(), TPoint());
}

TEST_F(HTMLView, ClickedLinksAreReportedWhereTheyAreDrawnAlsoWhenScrolled) {
  View->SetCaption(Lines(20) + QStringLiteral("<a href=\"middle\">middle link</a><br>") + Lines(20));
  std::vector<String> Clicked;
  View->OnLinkClick = [&](TObject* Sender, const String& HRef) {
    EXPECT_EQ(Sender, View);
    Clicked.push_back(HRef);
  };
  int OtherClicks = 0;
  View->OnClick = [&](TObject*) { ++OtherClicks; };
  // The link's line comes after 20 equal-height lines. Scrolling to 20 × line height − 30 puts it
  // 30 pixels below the top.
  SendScroll(View, WM_VSCROLL, SB_THUMBPOSITION, 20 * View->Render()->Data()->Lines()[0].Height - 30);
  // Painted at the scrolled position so LinkPoint's layout matches what is on screen.
  Paint();
  const TPoint P = LinkPoint();
  ASSERT_TRUE(View->ClientRect().Contains(P));
  Click(View, P);
  ASSERT_EQ(Clicked.size(), 1u);
  EXPECT_EQ(Clicked[0], QStringLiteral("middle"));
  EXPECT_EQ(OtherClicks, 0);
  // Twenty pixels above the link is plain text, so OnClick runs and no link is reported.
  Click(View, {P.X, P.Y - 20});
  EXPECT_EQ(Clicked.size(), 1u);
  EXPECT_EQ(OtherClicks, 1) << "elsewhere the platform's click runs";
}

TEST_F(HTMLView, TheHandShowsOverLinksAndTheViewsCursorElsewhere) {
  View->SetCaption(QStringLiteral("<a href=x>a link</a><br>plain text"));
  View->SetCursor(crIBeam);
  Paint();
  const TPoint P = LinkPoint();
  Move(View, P);
  // TControl::Cursor is the cursor in effect, while the view's own Cursor keeps the property
  // value.
  EXPECT_EQ(View->TControl::Cursor(), crHandPoint);
  EXPECT_EQ(View->Cursor(), crIBeam) << "the property keeps the cursor outside links";
  Move(View, {P.X, P.Y + 20});
  EXPECT_EQ(View->TControl::Cursor(), crIBeam);
  Move(View, P);
  // Leaving the view while over a link restores the view's cursor.
  View->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(View->TControl::Cursor(), crIBeam);
}

TEST_F(HTMLView, EnterFollowsTheLinkChosenWithTheKeyboard) {
  View->SetCaption(QStringLiteral("text <a href=first>one</a> and <a href=second>two</a>"));
  Paint();
  std::vector<String> Clicked;
  View->OnLinkClick = [&](TObject*, const String& HRef) { Clicked.push_back(HRef); };
  // Enter does nothing until a link has been chosen. Two Tabs choose the second link.
  View->Perform(WM_KEYDOWN, VK_RETURN);
  EXPECT_TRUE(Clicked.empty()) << "no link chosen yet";
  View->Perform(WM_KEYDOWN, VK_TAB);
  View->Perform(WM_KEYDOWN, VK_TAB);
  View->Perform(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(Clicked, std::vector<String>{QStringLiteral("second")});
  // The view asks to receive arrows, Tab and characters.
  EXPECT_EQ(View->Perform(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS);
}

TEST_F(HTMLView, ALinkNamingAContainerItemShowsThatItemInstead) {
  TVuHTMLContainer Container(nullptr);
  Container.Items()->Add(QString(), QStringLiteral("<a href=Second>to the second</a>"));
  Container.Items()->Add(QStringLiteral("Second"), QStringLiteral("the <b>second</b> text"));
  View->SetContainer(&Container);
  EXPECT_EQ(View->ShownText(), QStringLiteral("<a href=Second>to the second</a>"));
  Paint();
  int Reported = 0;
  View->OnLinkClick = [&](TObject*, const String&) { ++Reported; };
  // The link names the item "Second" exactly, so the view switches to that item and OnLinkClick is
  // not called.
  Click(View, LinkPoint());
  EXPECT_EQ(View->ContainerIndex(), 1);
  EXPECT_EQ(Reported, 0) << "nothing more happens";
  EXPECT_EQ(View->Render()->AsText(), QStringLiteral("the second text"));
  // The container's own change reaches the view.
  Container.Items()->Items(1)->SetCaption(QStringLiteral("changed"));
  EXPECT_EQ(View->Render()->AsText(), QStringLiteral("changed"));
  // Exact names only: other letter case is an ordinary link.
  View->SetContainerIndex(0);
  Container.Items()->Items(0)->SetCaption(QStringLiteral("<a href=second>lower</a>"));
  Paint();
  Click(View, LinkPoint());
  EXPECT_EQ(View->ContainerIndex(), 0);
  EXPECT_EQ(Reported, 1);
  // A container that goes away is dropped.
  View->SetContainer(nullptr);
  // With no container the view shows its own caption again.
  EXPECT_EQ(View->ShownText(), View->Caption());
}

TEST_F(HTMLView, TheContextMenuOverALinkIsTheLinkMenu) {
  View->SetCaption(QStringLiteral("<a href=x>a link</a><br>plain text"));
  Paint();
  TPopupMenu LinkMenu(nullptr), Ordinary(nullptr);
  View->SetLinkPopupMenu(&LinkMenu);
  View->SetPopupMenu(&Ordinary);
  std::vector<TPopupMenu*> Shown;
  // The hook records which menu would pop up instead of showing it. It is cleared before the
  // assertions so it does not hold the local vector past this test.
  TPopupMenu::PopupHook = [&](TPopupMenu* M, TPoint) -> TMenuItem* {
    Shown.push_back(M);
    return nullptr;
  };
  const TPoint P = LinkPoint();
  View->Perform(WM_CONTEXTMENU, 0, PointToLParam(View->ClientToScreen(P)));
  View->Perform(WM_CONTEXTMENU, 0, PointToLParam(View->ClientToScreen({P.X, P.Y + 20})));
  TPopupMenu::PopupHook = nullptr;
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[0], &LinkMenu);
  // The link menu is shown with the view as its popup component.
  EXPECT_EQ(LinkMenu.PopupComponent(), View);
  EXPECT_EQ(Shown[1], &Ordinary);
}

TEST_F(HTMLView, PaintsTheTextOverItsBackground) {
  View->SetBorderStyle(bsNone);
  View->SetCaption(QStringLiteral("<b>Bold text</b> and <a href=x>link</a>"));
  View->SetColor(clYellow);
  Paint();
  // Two pixels in from the bottom-right corner, clear of the text, the background is the fill
  // colour. There is no border, so nothing covers the edge.
  EXPECT_EQ(ClientPixel(*View, View->ClientWidth() - 2, View->ClientHeight() - 2), RGBOf(clYellow));
  // Somewhere in the first line's height the bold text is dark.
  bool Dark = false;
  const int LineH = View->Render()->Data()->Lines()[0].Height;
  // Scans from x 4, the left margin, through 39 and down the first line's height.
  for (int x = 4; x < 40 && !Dark; ++x)
    for (int y = 0; y < LineH && !Dark; ++y) Dark = IsDark(ClientPixel(*View, x, y));
  EXPECT_TRUE(Dark);
  // The link's underline is in the link colour.
  const TPoint L = LinkPoint();
  bool Blue = false;
  // Scans the link's middle column down the first line for the link colour value.
  for (int y = 0; y < LineH && !Blue; ++y) Blue = ClientPixel(*View, L.X, y) == TColor(0xFF0000);
  EXPECT_TRUE(Blue);
}

TEST_F(HTMLView, GradientAndPictureBackgrounds) {
  View->SetBorderStyle(bsNone);
  View->SetBackgroundType(bgtHorzGradient);
  View->SetGradientStartColor(clRed);
  View->SetGradientEndColor(clBlue);
  Paint();
  // The first and last columns carry the exact start and end colours.
  EXPECT_EQ(ClientPixel(*View, 0, 50), RGBOf(clRed));
  EXPECT_EQ(ClientPixel(*View, View->ClientWidth() - 1, 50), RGBOf(clBlue));
  View->SetBackgroundType(bgtVertGradient);
  Paint();
  EXPECT_EQ(ClientPixel(*View, 100, 0), RGBOf(clRed));
  EXPECT_EQ(ClientPixel(*View, 100, View->ClientHeight() - 1), RGBOf(clBlue));
  // A 4 × 4 tile: lime, with its top-left 2 × 2 quarter fuchsia.
  TBitmap Tile(4, 4);
  Tile.Canvas()->Brush()->SetColor(clLime);
  Tile.Canvas()->FillRect(Rect(0, 0, 4, 4));
  Tile.Canvas()->Brush()->SetColor(clFuchsia);
  Tile.Canvas()->FillRect(Rect(0, 0, 2, 2));
  View->SetBackground(&Tile);
  View->SetBackgroundType(bgtTileBitmap);
  Paint();
  // Tiles repeat from the client origin. 100 mod 4 = 0 falls in the fuchsia quarter; 102 mod 4 = 2
  // falls in the lime part.
  EXPECT_EQ(ClientPixel(*View, 100, 100), RGBOf(clFuchsia));
  EXPECT_EQ(ClientPixel(*View, 102, 102), RGBOf(clLime));
  View->SetColor(clAqua);
  View->SetBackgroundType(bgtCenterBitmap);
  Paint();
  // Outside a centred picture the view's colour shows.
  EXPECT_EQ(ClientPixel(*View, 0, 0), RGBOf(clAqua));
  // The 4 x 4 picture stands in the middle of the 200 x 120 client area.
  EXPECT_EQ(ClientPixel(*View, 98, 58), RGBOf(clFuchsia));
  // Centred in 200 × 120 the picture spans 98..101 by 58..61. Offset 3,3 is lime and 102,62 is
  // outside.
  EXPECT_EQ(ClientPixel(*View, 101, 61), RGBOf(clLime));
  EXPECT_EQ(ClientPixel(*View, 102, 62), RGBOf(clAqua));
}

// A parent that paints a gradient of its own, for the transparent view.
class TGradientParent : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    TVuBackground B;
    B.Kind = bgtHorzGradient;
    B.GradientStartColor = clRed;
    B.GradientEndColor = clBlue;
    // Two steps split the parent into a red left half and a blue right half.
    B.GradientSteps = 2;
    PaintVuBackground(Canvas(), ClientRect(), ClientRect(), B);
  }
};

TEST_F(HTMLView, ATransparentViewShowsItsParentsGradient) {
  TGradientParent Parent(nullptr);
  Parent.SetBounds(0, 0, 200, 100);
  Parent.HandleNeeded();
  TVuHTMLView V(nullptr);
  V.SetParent(&Parent);
  V.SetBorderStyle(bsNone);
  V.SetBounds(20, 10, 160, 80);
  V.SetTransparent(true);
  V.SetCaption(QStringLiteral("over the parent"));
  Parent.Update();
  V.Update();
  // The view sits at x 20. Client x 2 is parent x 22 (red) and client x 150 is parent x 170
  // (blue).
  EXPECT_EQ(ClientPixel(V, 2, 70), RGBOf(clRed)) << "left half of the parent is red";
  EXPECT_EQ(ClientPixel(V, 150, 70), RGBOf(clBlue));
}

TEST_F(HTMLView, ATransparentViewFollowsItsParentsNewColour) {
  TCustomControl Parent(nullptr);
  Parent.SetBounds(0, 0, 200, 100);
  Parent.SetColor(clYellow);
  Parent.HandleNeeded();
  TVuHTMLView V(nullptr);
  V.SetParent(&Parent);
  V.SetBorderStyle(bsNone);
  V.SetBounds(20, 10, 160, 80);
  V.SetTransparent(true);
  Parent.Update();
  V.Update();
  EXPECT_EQ(ClientPixel(V, 150, 70), RGBOf(clYellow));
  Parent.SetColor(clAqua);
  // After the parent's colour changes, the view's next update shows the new colour with no
  // invalidate of its own.
  V.Update();
  EXPECT_EQ(ClientPixel(V, 150, 70), RGBOf(clAqua));
}

TEST_F(HTMLView, TheFlatFrameFollowsFocusAndTheMouse) {
  View->SetThemeMode(ttmNone);
  // No window holds focus and the mouse is not over the view, so the inactive border type applies.
  SetFocusedWindow(nullptr);
  View->SetFlat(true);
  View->SetActiveBorderType(fbtColorLineBorder);
  View->SetLineBorderActiveColor(clRed);
  View->SetInactiveBorderType(fbtLine);
  Paint();
  EXPECT_EQ(View->CurrentBorderType(), fbtLine);
  // The inactive line frame's left edge is drawn in cl3DDkShadow.
  EXPECT_EQ(SurfacePixel(*View, 0, 50), RGBOf(cl3DDkShadow));
  // Mouse entry switches to the active type, and the edge takes the red line colour.
  View->Perform(CM_MOUSEENTER);
  Paint();
  EXPECT_EQ(View->CurrentBorderType(), fbtColorLineBorder);
  EXPECT_EQ(SurfacePixel(*View, 0, 50), RGBOf(clRed));
  View->Perform(CM_MOUSELEAVE);
  // Only the top side is framed. The left edge shows the window colour, and the top uses the
  // raised-outer highlight.
  View->SetBorderSides(TPyxBorderSides{ebsTop});
  View->SetInactiveBorderType(fbtRaised);
  Paint();
  EXPECT_EQ(View->CurrentBorderType(), fbtRaisedOuter) << "raised is drawn as raised outer";
  EXPECT_EQ(SurfacePixel(*View, 0, 50), RGBOf(clWindow)) << "a side left out takes the window colour";
  EXPECT_EQ(SurfacePixel(*View, 50, 0), RGBOf(clBtnHighlight));
  View->SetFlat(false);
  EXPECT_EQ(View->CurrentBorderType(), fbtSunken);
}

TEST_F(HTMLView, TheMirroredViewHasItsBarOnTheLeft) {
  View->SetCaption(Lines(40));
  View->SetRightAlignedView(true);
  ASSERT_TRUE(View->VScrollVisible());
  // Mirrored, the bar's width joins the left frame margin of 2, and the right margin stays at 2.
  EXPECT_EQ(View->FrameMargins().Left, 2 + GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(View->FrameMargins().Right, 2);
  SendScroll(View, WM_VSCROLL, SB_LINEDOWN);
  // Scrolling is unchanged by mirroring; a line down still moves one font height.
  EXPECT_EQ(View->ViewPos().Y, FontHeight());
}

TEST_F(HTMLView, CustomScrollBarsNeedAController) {
  EXPECT_FALSE(View->UseCustomScrollBars()) << "no controller installed: the standard bars stay";
  int Made = 0;
  struct TCounting : TVuScrollBarController {};
  // The factory receives the view and is called once when custom bars are switched on.
  SetVuScrollBarControllerFactory([&](TWinControl* C) -> std::unique_ptr<TVuScrollBarController> {
    EXPECT_EQ(C, View);
    ++Made;
    return std::make_unique<TCounting>();
  });
  View->SetUseCustomScrollBars(true);
  // Removing the factory afterwards leaves the controller already made in place.
  SetVuScrollBarControllerFactory(nullptr);
  EXPECT_TRUE(View->UseCustomScrollBars());
  EXPECT_EQ(Made, 1);
}

TEST_F(HTMLView, LoadFromFileShowsTheFilesLines) {
  QTemporaryDir Dir;
  const String Name = Dir.filePath(QStringLiteral("page.html"));
  QFile F(Name);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write("<b>first</b>\nsecond\n");
  F.close();
  // The file's text becomes the caption, and the rendered text holds its second line.
  View->LoadFromFile(Name);
  EXPECT_TRUE(View->Caption().startsWith(QStringLiteral("<b>first</b>")));
  EXPECT_TRUE(View->Render()->AsText().contains(QStringLiteral("second")));
  // A file that does not exist makes LoadFromFile throw Exception.
  EXPECT_THROW(View->LoadFromFile(Dir.filePath(QStringLiteral("missing.html"))), Exception);
}

}  // namespace

namespace {

// Builds numbered paragraphs, each with bold text and a link to "p" plus its number, for texts
// long enough to be prepared in parts.
String LongDocument(int Paragraphs) {
  String S;
  for (int i = 0; i < Paragraphs; ++i)
    S += QStringLiteral("<p><b>Paragraph %1</b> of a long document, with a few words to wrap and "
                        "<a href=\"p%1\">a link</a> in it.</p>")
             .arg(i);
  return S;
}

TEST_F(HTMLView, ALongTextShowsItsFirstPartAtOnceAndTheRestRightAfter) {
  View->SetWordWrap(true);
  const String Text = LongDocument(1200);
  // Checks that the text really is over 64 × 1024 characters before testing partial preparation.
  ASSERT_GT(Text.size(), 64 * 1024);
  View->SetCaption(Text);
  // Only a first part is laid out. The bar already shows, but the last paragraph is not yet in the
  // render.
  EXPECT_TRUE(View->PartlyPrepared());
  EXPECT_TRUE(View->VScrollVisible());
  EXPECT_FALSE(View->Render()->AsText().contains(QStringLiteral("Paragraph 1199")));
  Paint();
  Application->ProcessMessages();  // the rest, posted after the first part
  EXPECT_FALSE(View->PartlyPrepared());
  EXPECT_TRUE(View->Render()->AsText().contains(QStringLiteral("Paragraph 1199")));
  const TScrollInfo V = ScrollInfoOf(View, SB_VERT);
  // Once the rest is prepared, the bar's maximum becomes the full text height.
  EXPECT_EQ(V.nMax, View->Render()->Data()->TextSize().cy) << "the bar takes the true height";
}

TEST_F(HTMLView, TheEndOfALongTextCanBeReachedBeforeItsRestIsPrepared) {
  View->SetWordWrap(true);
  View->SetCaption(LongDocument(1200));
  ASSERT_TRUE(View->PartlyPrepared());
  // Scrolling to the bottom finishes preparation first, so the end is computed from the true
  // height.
  SendScroll(View, WM_VSCROLL, SB_BOTTOM);
  EXPECT_FALSE(View->PartlyPrepared());
  const TScrollInfo V = ScrollInfoOf(View, SB_VERT);
  EXPECT_EQ(View->ViewPos().Y, V.nMax - V.nPage + 1);
  EXPECT_EQ(V.nMax, View->Render()->Data()->TextSize().cy);
}

TEST(HTMLCut, ALongTextIsCutOnlyRightAfterALineEnd) {
  struct Case {
    const char* Text;
    int From;
    int Expected;
  };
  // Each case is text, a start index and the expected index just past a line end, or −1. From 4
  // skips "<BR/>", which starts at 3, and finds "<br>" ending at 15. "</p>" counts as a line end.
  // "<bravo>" does not, nor does a <br> inside a comment. An unclosed "<br" gives −1.
  const Case Cases[] = {
      {"abc<br>def", 0, 7},
      {"abc<BR/>def<br>", 4, 15},
      {"<p>one</p>two", 1, 10},
      {"<bravo>x<br>", 0, 12},
      {"<!-- <br> -->x<br>y", 0, 18},
      {"<b>no line end</b>", 0, -1},
      {"x<br", 0, -1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(HTMLCutAfterLineEnd(QString::fromLatin1(C.Text), C.From), C.Expected);
  }
}

TEST_F(HTMLView, AScrolledPictureIsTheSameAsOnePaintedWhole) {
  View->SetWordWrap(true);
  View->SetCaption(LongDocument(60));
  Paint();
  // Seven notches down and one back, updating after each. The picture is built by scrolling what
  // was already drawn.
  for (int Step = 0; Step < 7; ++Step) {
    View->Perform(WM_MOUSEWHEEL, WPARAM(MakeLParam(0, -120)));
    View->Update();
  }
  View->Perform(WM_MOUSEWHEEL, WPARAM(MakeLParam(0, 120)));
  View->Update();
  ASSERT_GT(View->ViewPos().Y, 0);
  std::vector<TColor> Scrolled;
  for (int y = 0; y < View->ClientHeight(); ++y)
    for (int x = 0; x < View->ClientWidth(); x += 3) Scrolled.push_back(ClientPixel(*View, x, y));
  Paint();
  std::vector<TColor> Whole;
  for (int y = 0; y < View->ClientHeight(); ++y)
    for (int x = 0; x < View->ClientWidth(); x += 3) Whole.push_back(ClientPixel(*View, x, y));
  EXPECT_EQ(Scrolled, Whole);
}

}  // namespace

