/*
 * Tests buttons, check boxes, radio buttons, panels, group boxes and labels. Clicks go through the
 * native Qt widget behind a control, and the control's state is checked against that widget. Paint
 * checks read pixels from Surface()->Image() after Update, either comparing them with system
 * colors converted by Rgb or counting dark pixels.
 */
#include "ControlTestSupport.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panels.h"
#include "platform/controls/RetainedSurface.h"
#include "platform/core/TypInfo.h"

#include <QCheckBox>

namespace {

// TColorRef keeps red in the low byte, then green, then blue, and the bytes are unpacked in that
// order. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QRgb Rgb(TColor C) {
  TColorRef r = ColorToRGB(C);
  return qRgb(r & 0xFF, (r >> 8) & 0xFF, (r >> 16) & 0xFF);
}

// Clicks the Qt button behind the control, so the click takes the same path as a user's.
void ClickNative(TButtonControl* B) { ClickNativeButton(B->NativeButton()); }

// The button is parented to the form, whose ModalResult takes the button's mrOk when clicked.
TEST(Buttons, AUsersClickFiresOnClickOnceAndAButtonSetsTheFormsModalResult) {
  TForm form(nullptr);
  auto* b = new TButton(&form);
  b->SetParent(&form);
  b->SetModalResult(mrOk);
  b->HandleNeeded();
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  ClickNative(b);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form.ModalResult(), mrOk);
}

// Dropping WM_LBUTTONDOWN before the original window procedure means the press never registers, so
// the native click produces no OnClick.
TEST(Buttons, AHookThatSwallowsThePressStopsTheClick) {
  TButton b(nullptr);
  b.HandleNeeded();
  int clicks = 0;
  b.OnClick = [&](TObject*) { ++clicks; };
  TScopedSubclass sub(&b, [](TMessage& m, const TWndMethod& old) {
    if (m.Msg != WM_LBUTTONDOWN) old(m);
  });
  ClickNative(&b);
  EXPECT_EQ(clicks, 0);
}

// Without AllowGrayed, clicks toggle between checked and unchecked; with it, they cycle checked,
// grayed, unchecked. After each click the native QCheckBox must show the same state, and each of
// the three clicks fires OnClick.
TEST(Buttons, CheckBoxClicksCycleThroughTheStatesTheyAllow) {
  struct Case {
    bool AllowGrayed;
    std::vector<TCheckBoxState> After;
  };
  for (const Case& c : {Case{false, {cbChecked, cbUnchecked, cbChecked}},
                        Case{true, {cbChecked, cbGrayed, cbUnchecked}}}) {
    TCheckBox box(nullptr);
    box.SetAllowGrayed(c.AllowGrayed);
    box.HandleNeeded();
    int clicks = 0;
    box.OnClick = [&](TObject*) { ++clicks; };
    for (size_t i = 0; i < c.After.size(); ++i) {
      ClickNative(&box);
      EXPECT_EQ(box.State(), c.After[i]) << c.AllowGrayed << " click " << i;
      EXPECT_EQ(int(static_cast<QCheckBox*>(box.NativeButton())->checkState()),
                int(c.After[i] == cbChecked ? Qt::Checked
                    : c.After[i] == cbGrayed ? Qt::PartiallyChecked
                                             : Qt::Unchecked));
    }
    EXPECT_EQ(clicks, 3);
  }
}

// Changing Checked in code fires OnClick, and repeating the same value does not. Between
// BeginLoading and EndLoading no click fires, though the value still changes.
TEST(Buttons, SettingCheckedInCodeFiresOnClickExceptWhileLoading) {
  TCheckBox box(nullptr);
  int clicks = 0;
  box.OnClick = [&](TObject*) { ++clicks; };
  box.SetChecked(true);
  box.SetChecked(true);
  EXPECT_EQ(clicks, 1) << "only a change fires";
  box.BeginLoading();
  box.SetChecked(false);
  box.EndLoading();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(box.Checked());
}

// Checking a radio button unchecks only its siblings with the same parent: a on the form is
// cleared, while other inside the panel stays checked. A second click on b, already checked, fires
// no OnClick, so bClicks stays 1.
TEST(Buttons, CheckingARadioButtonUnchecksItsSiblingsOnly) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* a = new TRadioButton(&form);
  auto* b = new TRadioButton(&form);
  auto* other = new TRadioButton(&form);
  a->SetParent(&form);
  b->SetParent(&form);
  other->SetParent(panel);
  a->SetChecked(true);
  other->SetChecked(true);
  b->HandleNeeded();
  int bClicks = 0;
  b->OnClick = [&](TObject*) { ++bClicks; };
  ClickNative(b);
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(other->Checked());
  ClickNative(b);
  EXPECT_TRUE(b->Checked()) << "a click on a checked radio button keeps it checked";
  EXPECT_EQ(bClicks, 1);
}

// Each bevel other than bvNone takes BevelWidth on every side, and BorderWidth adds to that.
// Raised plus lowered at 2 with border 3 gives 2+2+3=7. bvNone takes nothing, while bvSpace still
// takes its width: 1+1=2.
TEST(Panels, BevelsAndBorderWidthShrinkTheAreaChildrenAlignIn) {
  struct Case {
    TBevelCut Outer, Inner;
    int BevelWidth, BorderWidth, Expected;
  };
  for (const Case& c : {Case{bvNone, bvNone, 1, 0, 0}, Case{bvRaised, bvNone, 2, 0, 2},
                        Case{bvRaised, bvLowered, 2, 3, 7}, Case{bvNone, bvSpace, 1, 1, 2}}) {
    TPanel p(nullptr);
    p.SetBounds(0, 0, 100, 60);
    p.SetBevelOuter(c.Outer);
    p.SetBevelInner(c.Inner);
    p.SetBevelWidth(c.BevelWidth);
    p.SetBorderWidth(c.BorderWidth);
    auto* child = new TPanel(&p);
    child->SetParent(&p);
    child->SetAlign(alClient);
    EXPECT_EQ(child->BoundsRect(), TRect(c.Expected, c.Expected, 100 - c.Expected, 60 - c.Expected))
        << c.Outer << c.Inner << c.BevelWidth << c.BorderWidth;
  }
}

// The raised bevel is light at the top-left pixel and shadowed at the bottom-right one; the
// caption shows as dark pixels counted in the middle area.
TEST(Panels, APanelPaintsItsRaisedBevelAndCaption) {
  TPanel p(nullptr);
  p.SetBounds(0, 0, 80, 30);
  p.SetCaption("Hi");
  p.HandleNeeded();
  p.Update();
  QImage img = p.Surface()->Image();
  EXPECT_EQ(img.pixel(0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(img.pixel(79, 29), Rgb(clBtnShadow));
  int dark = 0;
  for (int x = 20; x < 60; ++x)
    for (int y = 5; y < 25; ++y) dark += qGray(img.pixel(x, y)) < 100;
  EXPECT_GT(dark, 5) << "the caption is drawn in the middle";
}

// The caption's band keeps a top-aligned child more than 8 pixels down and away from the left
// edge.
TEST(Panels, AGroupBoxKeepsChildrenBelowItsCaption) {
  TGroupBox g(nullptr);
  g.SetBounds(0, 0, 100, 80);
  auto* child = new TPanel(&g);
  child->SetParent(&g);
  child->SetAlign(alTop);
  EXPECT_GT(child->Top(), 8);
  EXPECT_GT(child->Left(), 0);
}

// A label paints on its parent panel's surface. With AutoSize on, six W's measure more than four
// times one W; with it off, the width stays. Dark pixels appear over the area of one W at the left
// and none in the panel's right quarter.
TEST(Label, AutoSizeFollowsTheCaptionAndTheLabelPaintsOnItsParent) {
  TPanel p(nullptr);
  p.SetBounds(0, 0, 200, 40);
  p.SetBevelOuter(bvNone);
  auto* l = new TLabel(&p);
  l->SetParent(&p);
  l->SetCaption("W");
  int narrow = l->Width();
  l->SetCaption("WWWWWW");
  EXPECT_GT(l->Width(), narrow * 4);
  EXPECT_GT(l->Height(), 5);
  l->SetAutoSize(false);
  l->SetCaption("W");
  EXPECT_GT(l->Width(), narrow * 4) << "no auto-size: the width stays";
  p.HandleNeeded();
  p.Update();
  QImage img = p.Surface()->Image();
  int dark = 0;
  for (int x = 0; x < narrow; ++x)
    for (int y = 0; y < l->Height(); ++y) dark += qGray(img.pixel(x, y)) < 100;
  EXPECT_GT(dark, 3);
  int right = 0;
  for (int x = 150; x < 200; ++x)
    for (int y = 0; y < 40; ++y) right += qGray(img.pixel(x, y)) < 100;
  EXPECT_EQ(right, 0);
}

// Enum and string properties are set by name, and an untouched boolean reads back as False.
TEST(Label, PublishedPropertiesByName) {
  TLabel l(nullptr);
  SetPropText(&l, "Alignment", "taCenter");
  SetPropText(&l, "Caption", "x");
  EXPECT_EQ(l.Alignment(), taCenter);
  EXPECT_EQ(l.Caption(), String("x"));
  EXPECT_EQ(GetPropText(&l, "WordWrap"), String("False"));
}

}  // namespace
