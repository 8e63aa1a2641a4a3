/*
 * Tests for the theme services: the on/off switch and its change event, parts drawing inside their
 * rectangle, states that look different, clipping, and part sizes. Each drawing test starts from a
 * bitmap filled with fuchsia. Drawn then gives the bounds of every pixel a part changed.
 */
#include "PaintFixture.h"

#include "platform/graphics/Themes.h"

class ThemesTest : public PaintTest {
 protected:
  // Tests call SetUp again to clear the canvas between two drawings.
  void SetUp() override {
    Reset(60, 40);
    C->Brush()->SetColor(clFuchsia);  // no themed part uses it
    C->FillRect(Rect(0, 0, 60, 40));
  }
  // Pixels that differ from the background.
  TRect Drawn() { return Ink(RGB(255, 0, 255)); }
  // copy() makes a deep copy, so each snapshot compared holds its own pixels.
  QImage Snapshot() { return Bmp->Image().copy(); }
};

TEST_F(ThemesTest, SwitchIsOnByDefaultAndAnnouncesChanges) {
  TThemeServices* t = ThemeServices();
  EXPECT_TRUE(t->ThemesEnabled());
  int told = 0;
  t->OnThemeChange = [&](TObject*) { ++told; };
  // The second false changes nothing and is not announced, so only the switch off and the switch
  // back on are counted: 2.
  t->SetThemesEnabled(false);
  t->SetThemesEnabled(false);
  EXPECT_FALSE(t->ThemesEnabled());
  t->SetThemesEnabled(true);
  EXPECT_EQ(told, 2);
  // The handler captures the local told by reference, so it is cleared before told goes out of
  // scope.
  t->OnThemeChange = nullptr;
}

TEST_F(ThemesTest, EveryKnownPartDrawsInsideItsRectangle) {
  const std::vector<TThemedElementDetails> parts = {
      {teButton, BP_CHECKBOX, CBS_CHECKEDNORMAL},   {teButton, BP_RADIOBUTTON, RBS_CHECKEDHOT},
      {teButton, BP_PUSHBUTTON, PBS_PRESSED},       {teHeader, HP_HEADERITEM, HIS_HOT},
      {teHeader, HP_HEADERBACKGROUND, 0},           {teTreeview, TVP_GLYPH, GLPS_OPENED},
      {teScrollBar, SBP_ARROWBTN, ABS_LEFTNORMAL},  {teScrollBar, SBP_THUMBBTNVERT, SCRBS_HOT},
      {teScrollBar, SBP_LOWERTRACKHORZ, SCRBS_NORMAL}, {teScrollBar, SBP_GRIPPERVERT, SCRBS_NORMAL},
      {teScrollBar, SBP_SIZEBOX, SCRBS_NORMAL},     {teComboBox, CP_DROPDOWNBUTTON, CBXS_NORMAL},
      {teComboBox, CP_BORDER, CBXS_NORMAL},         {teEdit, EP_EDITTEXT, ETS_NORMAL},
      {teToolTip, TTP_STANDARD, TTSS_NORMAL},       {teListView, LVP_GROUPHEADER, 11},
  };
  for (const TThemedElementDetails& d : parts) {
    // Repaint the background for each part, so Drawn sees only that part's pixels.
    SetUp();
    const TRect r = Rect(10, 8, 36, 30);
    // DrawElement must report success for each part in the list.
    EXPECT_TRUE(ThemeServices()->DrawElement(C->Handle(), d, r)) << d.Element << "/" << d.Part;
    const TRect drawn = Drawn();
    EXPECT_FALSE(drawn.IsEmpty()) << d.Element << "/" << d.Part;
    EXPECT_GE(drawn.Left, r.Left) << d.Element << "/" << d.Part;
    EXPECT_GE(drawn.Top, r.Top) << d.Element << "/" << d.Part;
    EXPECT_LE(drawn.Right, r.Right) << d.Element << "/" << d.Part;
    EXPECT_LE(drawn.Bottom, r.Bottom) << d.Element << "/" << d.Part;
  }
  // A tree-view part number outside the handled ones draws nothing and returns false.
  EXPECT_FALSE(ThemeServices()->DrawElement(C->Handle(), {teTreeview, 42, 1}, Rect(0, 0, 9, 9)));
}

TEST_F(ThemesTest, StatesLookDifferent) {
  // look draws one state at 16 x 16 on a fresh background and returns the pixels. Unequal images
  // mean the two states paint differently.
  auto look = [&](TThemedElementDetails D) {
    SetUp();
    ThemeServices()->DrawElement(C->Handle(), D, Rect(4, 4, 20, 20));
    return Snapshot();
  };
  EXPECT_NE(look({teButton, BP_CHECKBOX, CBS_UNCHECKEDNORMAL}), look({teButton, BP_CHECKBOX, CBS_CHECKEDNORMAL}));
  EXPECT_NE(look({teButton, BP_CHECKBOX, CBS_CHECKEDNORMAL}), look({teButton, BP_CHECKBOX, CBS_MIXEDNORMAL}));
  EXPECT_NE(look({teButton, BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL}), look({teButton, BP_RADIOBUTTON, RBS_CHECKEDNORMAL}));
  EXPECT_NE(look({teTreeview, TVP_GLYPH, GLPS_CLOSED}), look({teTreeview, TVP_GLYPH, GLPS_OPENED}));
  EXPECT_NE(look({teHeader, HP_HEADERITEM, HIS_NORMAL}), look({teHeader, HP_HEADERITEM, HIS_PRESSED}));
  EXPECT_NE(look({teButton, BP_CHECKBOX, CBS_CHECKEDNORMAL}), look({teButton, BP_CHECKBOX, CBS_CHECKEDDISABLED}));
}

TEST_F(ThemesTest, ClipRectLimitsDrawing) {
  const TRect clip = Rect(0, 0, 20, 40);
  // The header item spans x 10 to 50, but the clip ends at 20, so no pixel at or right of column
  // 20 may change.
  ThemeServices()->DrawElement(C->Handle(), {teHeader, HP_HEADERITEM, HIS_NORMAL}, Rect(10, 5, 50, 25), &clip);
  EXPECT_LE(Drawn().Right, 20);
}

TEST_F(ThemesTest, PartSizes) {
  TSize s;
  // esActual gives the size a checkbox is drawn at: square and wider than 8 pixels.
  ASSERT_TRUE(ThemeServices()->GetElementSize(C->Handle(), {teButton, BP_CHECKBOX, CBS_CHECKEDNORMAL}, esActual, s));
  EXPECT_GT(s.cx, 8);
  EXPECT_EQ(s.cx, s.cy);
  ASSERT_TRUE(ThemeServices()->GetElementSize(C->Handle(), {teTreeview, TVP_GLYPH, GLPS_CLOSED}, esActual, s));
  // The tree-view glyph has a fixed 9 x 9 size.
  EXPECT_EQ(s, TSize(9, 9));
  // The standard tooltip part reports no size and returns false.
  EXPECT_FALSE(ThemeServices()->GetElementSize(C->Handle(), {teToolTip, TTP_STANDARD, 1}, esActual, s));
}
