// The order string, Save/Restore through the settings store, and widths in
// sticky mode.

#include "HeaderFixture.h"
#include "controls/VuIni.h"

// Each entry is i<Index>:w<Width>:v<t|f>, ending with a comma, written in position order; here "b"
// is hidden, so it shows vf.
TEST_F(HeaderTest, OrderStringWritesAndAppliesPublicNumbers) {
  Add("a", 120);
  Add("b", 80)->SetVisible(false);
  EXPECT_EQ(S().SectionsOrder(), "i0:w120:vt,i1:w80:vf,");
  Add("c", 30);
  // Entries are applied by public Index in the listed order. i7 names no section and is skipped.
  // "i0:w44:vt;junk" still gives Index 0 width 44, visible. The result is the order 2 0 1.
  S().SetSectionsOrder("i2:w33:vf,i7:w1:vt,i0:w44:vt;junk,i1:w55:vt,");
  EXPECT_EQ(Order(), "2 0 1");
  EXPECT_EQ(S().Item(2)->Width(), 33);
  EXPECT_FALSE(S().Item(2)->Visible());
  EXPECT_EQ(S().Item(0)->Width(), 44);
  EXPECT_TRUE(S().Item(1)->Visible());
  ExpectConsistent();
  // Round trip.
  const String order = S().SectionsOrder();
  // Scrambling the order and applying the saved string brings back the same string.
  S().MoveSection(S().ItemByPos(0), 2);
  S().SetSectionsOrder(order);
  EXPECT_EQ(S().SectionsOrder(), order);
  // Ignored while loading.
  Header.SetComponentStateFlag(csLoading, true);
  S().SetSectionsOrder("i1:w10:vt,");
  Header.SetComponentStateFlag(csLoading, false);
  EXPECT_EQ(S().SectionsOrder(), order);
}

TEST_F(HeaderTest, SaveAndRestoreThroughTheSettingsStore) {
  TVuIniFile ini;
  Header.SetStorage(&ini);
  Header.SetStoragePath("\\Forms\\Main");
  Header.SetWidth(400);
  TVuHeaderSection* a = Add("a", 100);
  TVuHeaderSection* b = Add("b", 60);
  b->SetExpandable(true);
  b->SetExpanded(true);
  b->SetAlignment(hsaRight);
  a->SetSortMode(hsmDescend);
  b->SetVisible(false);
  // Save writes one key per section under the storage path plus "\VuHeader\Section<n>". Restore
  // must bring back width, sort mode, visibility, expansion and alignment.
  Header.Save();
  EXPECT_TRUE(ini.KeyExists("\\Forms\\Main\\VuHeader\\Section1"));
  a->SetWidth(10);
  a->SetSortMode(hsmNone);
  b->SetVisible(true);
  b->SetExpanded(false);
  b->SetAlignment(hsaLeft);
  Header.Restore();
  EXPECT_EQ(a->Width(), 100);
  EXPECT_EQ(a->SortMode(), hsmDescend);
  EXPECT_FALSE(b->Visible());
  EXPECT_TRUE(b->Expanded());
  EXPECT_EQ(b->Alignment(), hsaRight);
  // The store going away unlinks it.
  {
    auto* gone = new TVuIniFile;
    Header.SetStorage(gone);
    // Deleting the store clears the header's link to it, so Storage reads null afterwards.
    delete gone;
  }
  EXPECT_EQ(Header.Storage(), nullptr);
}

TEST_F(HeaderTest, RestoreInStickyModeScalesByTheStoredHeaderWidth) {
  TVuIniFile ini;
  Header.SetStorage(&ini);
  Header.SetStoragePath("\\H");
  // A gutter width of 0 leaves only the sections' own widths in play.
  Header.GutterSection()->SetWidth(0);
  TVuHeaderSection* a = Add("a", 100);
  Add("b", 300)->SetResizable(false);
  struct Case {
    int Stored, Current, Expected;
  } cases[] = {{400, 600, 150}, {0, 600, 100}, {-5, 600, 100}};
  for (const Case& c : cases) {
    ini.WriteInteger("\\H\\VuHeader", "Width", c.Stored);
    ini.WriteInteger("\\H\\VuHeader\\Section0", "Width", 100);
    Header.SetStickySections(true);
    Header.SetWidth(c.Current);
    Header.Restore();
    EXPECT_EQ(a->Width(), c.Expected) << c.Stored;
    Header.SetStickySections(false);
  }
}

TEST(HeaderSticky, LastSectionKeepsItsWidthAndOthersFillTheHeader) {
  TVuHeaderModel h(nullptr);
  h.SetWidth(300);
  for (int i = 0; i < 3; ++i) h.Sections()->AddSection()->SetWidth(100);
  h.SetStickySections(true);
  TVuHeaderSections& s = *h.Sections();
  // In sticky mode the last section's width cannot be set directly, so it stays 100.
  s.ItemByPos(2)->SetWidth(50);
  EXPECT_EQ(s.ItemByPos(2)->Width(), 100);
  s.ItemByPos(0)->SetWidth(150);
  EXPECT_EQ(s.ItemByPos(0)->Width(), 150);
  // The sections to the right share the room that was left (75 each), and
  // fitting leaves one pixel free by taking it from the last one.
  EXPECT_EQ(s.ItemByPos(1)->Width(), 75);
  EXPECT_EQ(s.ItemByPos(2)->Width(), 74);
  EXPECT_EQ(s.TotalWidth(), 299);
}

// Every section has MinWidth equal to its width, 80, so none can shrink toward 100. Fitting must
// end with the total unchanged at 240.
TEST(HeaderSticky, FitStopsWhenEverySectionSitsAtItsBound) {
  // Regression: the fitting loop never ended when nothing could shrink.
  TVuHeaderModel h(nullptr);
  h.SetWidth(100);
  for (int i = 0; i < 3; ++i) {
    TVuHeaderSection* s = h.Sections()->AddSection();
    s->SetMinWidth(80);
    s->SetWidth(80);
  }
  h.SetStickySections(true);
  h.FitSectionsToWidth(nullptr);
  EXPECT_EQ(h.Sections()->TotalWidth(), 240);
  h.Sections()->ItemByPos(0)->SetWidth(90);
  // InStick must be false after the SetWidth, which shows the resize step has finished.
  EXPECT_EQ(h.InStick(), false);
}

TEST(HeaderSticky, HidingSpreadsTheWidthOverTheSectionsToTheRight) {
  TVuHeaderModel h(nullptr);
  h.SetWidth(301);
  for (int i = 0; i < 3; ++i) h.Sections()->AddSection()->SetWidth(100);
  h.SetStickySections(true);
  int showHides = 0;
  h.OnSectionShowHide = [&](TObject*, TVuHeaderSection*) { ++showHides; };
  // Hiding raises one show/hide notice, and the hidden 100 goes to the two sections on its right.
  // The header is 301 wide, and fitting leaves one pixel free, so their widths sum to 300.
  h.Sections()->ItemByPos(0)->SetVisible(false);
  EXPECT_EQ(showHides, 1);
  EXPECT_EQ(h.Sections()->ItemByPos(1)->Width() + h.Sections()->ItemByPos(2)->Width(), 300);
  EXPECT_GT(h.Sections()->ItemByPos(1)->StickySize(), 0.4f);
}
