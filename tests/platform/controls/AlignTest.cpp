/*
 * Tests layout and inherited properties on TProbe controls, which have no windows unless a test
 * asks for them. It covers alignment order, anchors, and parent color, hint, bidi mode and font.
 * It also covers setting published properties by name and mapping coordinates through nested
 * controls. Each test places children with SetBounds and then checks BoundsRect or the property
 * after the parent or child changes.
 */
#include "ControlTestSupport.h"

#include "platform/core/TypInfo.h"

namespace {

// Aligned children take space in the order top, bottom, left, right, client, whatever order they
// were inserted in. In a 200x100 parent, top takes rows 0 to 10 and bottom rows 85 to 100. Left
// and right share rows 10 to 85 at widths 20 and 30, and client gets the rest, 20..170 by 10..85.
TEST(Align, ClassicOrderTopBottomLeftRightClient) {
  TProbe parent(nullptr);
  parent.SetBounds(0, 0, 200, 100);
  auto make = [&](TAlign A, int W, int H) {
    auto* c = new TProbe(&parent);
    c->SetBounds(0, 0, W, H);
    c->SetAlign(A);
    c->SetParent(&parent);
    return c;
  };
  // Inserted in an order that differs from the one they are placed in.
  TProbe* client = make(alClient, 5, 5);
  TProbe* right = make(alRight, 30, 5);
  TProbe* left = make(alLeft, 20, 5);
  TProbe* bottom = make(alBottom, 5, 15);
  TProbe* top = make(alTop, 5, 10);
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 10));
  EXPECT_EQ(bottom->BoundsRect(), Rect(0, 85, 200, 100));
  EXPECT_EQ(left->BoundsRect(), Rect(0, 10, 20, 85));
  EXPECT_EQ(right->BoundsRect(), Rect(170, 10, 200, 85));
  EXPECT_EQ(client->BoundsRect(), Rect(20, 10, 170, 85));
  // After resizing to 300x200, client's right edge is 300-30=270 and its bottom is 200-15=185;
  // hiding right then hands its 30 columns to client.
  parent.SetBounds(0, 0, 300, 200);
  EXPECT_EQ(client->BoundsRect(), Rect(20, 10, 270, 185));
  right->SetVisible(false);
  EXPECT_EQ(client->BoundsRect(), Rect(20, 10, 300, 185));
}

// Anchored edges keep their distance from the parent's edges. Growing the parent by 50x30 moves
// the right/bottom-pinned child from (150,70) to (200,100) and widens the left-right stretched
// child from 100 to 150.
TEST(Align, AnchorsFollowTheParentsSize) {
  TProbe parent(nullptr);
  parent.SetBounds(0, 0, 200, 100);
  auto* pinned = new TProbe(&parent);
  pinned->SetBounds(150, 70, 40, 20);
  pinned->SetAnchors({akRight, akBottom});
  pinned->SetParent(&parent);
  auto* stretched = new TProbe(&parent);
  stretched->SetBounds(10, 10, 100, 20);
  stretched->SetAnchors({akLeft, akTop, akRight});
  stretched->SetParent(&parent);
  parent.SetBounds(0, 0, 250, 130);
  EXPECT_EQ(pinned->BoundsRect(), Rect(200, 100, 240, 120));
  EXPECT_EQ(stretched->BoundsRect(), Rect(10, 10, 160, 30));
}

// Color follows the parent only while ParentColor is set. Setting Color on the child clears that
// flag, so a later parent change no longer reaches it. ShowHint and BiDiMode follow the parent
// without being switched on here.
TEST(ParentProperties, ColorShowHintAndBiDiFollowTheParentUntilSet) {
  TProbe parent(nullptr);
  auto* child = new TProbe(&parent);
  child->SetParentColor(true);
  child->SetParent(&parent);
  parent.SetColor(0x123456);
  parent.SetShowHint(true);
  parent.SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(child->Color(), 0x123456);
  EXPECT_TRUE(child->ShowHint());
  EXPECT_TRUE(child->UseRightToLeftReading());
  child->SetColor(0x654321);
  EXPECT_FALSE(child->ParentColor());
  parent.SetColor(0x111111);
  EXPECT_EQ(child->Color(), 0x654321);
}

// One parent font change sends exactly one CM_FONTCHANGED to the child. Changing the child's own
// font clears ParentFont, so the size stays at 14 until SetParentFont(true) takes the parent's 20.
TEST(ParentProperties, FontFollowsTheParentUntilSetOnTheControl) {
  TProbe parent(nullptr);
  auto* child = new TProbe(&parent);
  child->SetParent(&parent);
  int changes = 0;
  // Declared after changes, so it is destroyed first and the old procedure comes back before the
  // counter goes away.
  TScopedSubclass count(child, [&](TMessage& m, const TWndMethod& old) {
    if (m.Msg == CM_FONTCHANGED) ++changes;
    old(m);
  });
  parent.Font()->SetSize(14);
  EXPECT_EQ(child->Font()->Size(), 14);
  EXPECT_TRUE(child->ParentFont());
  EXPECT_EQ(changes, 1);
  child->Font()->SetStyle({fsBold});
  EXPECT_FALSE(child->ParentFont());
  parent.Font()->SetSize(20);
  EXPECT_EQ(child->Font()->Size(), 14);
  child->SetParentFont(true);
  EXPECT_EQ(child->Font()->Size(), 20);
}

// SetPropText parses enum names, bracketed sets, booleans, color names and dotted sub-properties.
// Setting Font.Name also clears ParentFont, and GetPropText turns the cursor value back into its
// name.
TEST(PublishedProperties, SetByNameForTheStyleManager) {
  TProbe c(nullptr);
  SetPropText(&c, "Align", "alClient");
  SetPropText(&c, "Cursor", "crHandPoint");
  SetPropText(&c, "Anchors", "[akLeft,akRight]");
  SetPropText(&c, "TabStop", "True");
  SetPropText(&c, "Color", "clBtnFace");
  SetPropText(&c, "Font.Name", "DejaVu Serif");
  EXPECT_EQ(c.Align(), alClient);
  EXPECT_EQ(c.Cursor(), -21);
  EXPECT_EQ(c.Anchors(), (TAnchors{akLeft, akRight}));
  EXPECT_TRUE(c.TabStop());
  EXPECT_EQ(c.Color(), clBtnFace);
  EXPECT_EQ(c.Font()->Name(), QString("DejaVu Serif"));
  EXPECT_FALSE(c.ParentFont());
  EXPECT_EQ(GetPropText(&c, "Cursor"), QString("crHandPoint"));
}

// g is a graphic control with no window, so its mapping goes through inner's and top's offsets.
// Back in inner's client space, g's point (1,2) becomes (5+1,5+2)=(6,7). Creating the windows
// afterwards must not change the screen point.
TEST(Coordinates, ClientToScreenAndBackThroughNestedControls) {
  TProbe top(nullptr);
  top.SetBounds(40, 30, 200, 200);
  auto* inner = new TProbe(&top);
  inner->SetBounds(10, 20, 50, 50);
  inner->SetParent(&top);
  auto* g = new TGraphicControl(&top);
  g->SetBounds(5, 5, 10, 10);
  g->SetParent(inner);
  TPoint s = g->ClientToScreen({1, 2});
  EXPECT_EQ(g->ScreenToClient(s), TPoint(1, 2));
  EXPECT_EQ(inner->ScreenToClient(s), TPoint(6, 7));
  top.HandleNeeded();
  EXPECT_EQ(g->ClientToScreen({1, 2}), s) << "the same with windows";
}

}  // namespace
