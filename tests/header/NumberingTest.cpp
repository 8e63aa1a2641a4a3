// Index versus Position, the gutter and the public numbering, and the
// notices batched under the header's update lock.

#include "HeaderFixture.h"

// The tree's header starts with one raw section, the gutter. Public numbering leaves it out: its
// Index and Position read -1, so a fresh header has Count 0 but RawCount 1, and GetXSection(-1)
// still reaches it.
TEST_F(HeaderTest, GutterIsLeftOutOfThePublicNumbering) {
  TVuXHeaderSection* g = Header.GutterSection();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(S().Count(), 0);
  EXPECT_EQ(S().RawCount(), 1);
  EXPECT_EQ(g->Index(), -1);
  EXPECT_EQ(g->Position(), -1);
  EXPECT_EQ(S().GetXSection(-1), g);
  Add("a");
  Add("b");
  EXPECT_EQ(S().Count(), 2);
  EXPECT_EQ(S().GetXSection(0)->Text(), "a");
  EXPECT_EQ(S().GetXSectionByPos(1)->Text(), "b");
  // The gutter sits before public position 0, so the first public section's left edge equals the
  // gutter's width.
  EXPECT_EQ(S().GetXSection(0)->Left(), g->Width());
  // While the header is streamed every number is raw.
  Header.SetComponentStateFlag(csWriting, true);
  // While csWriting is set, numbering is raw: Count includes the gutter (gutter + "a" + "b" = 3),
  // and the gutter's Index becomes 0.
  EXPECT_EQ(S().Count(), 3);
  EXPECT_EQ(g->Index(), 0);
  // The flag is cleared before the consistency check so that public numbering applies again.
  Header.SetComponentStateFlag(csWriting, false);
  ExpectConsistent();
}

TEST_F(HeaderTest, DeletingRenumbersByPositionAndNotifiesOnceAtTheEnd) {
  Add("a");
  Add("b");
  Add("c");
  // Moving "c" (Index 2) to position 0 gives the order 2 0 1, so "a" (Index 0) now sits at
  // position 1.
  S().MoveSection(S().Item(2), 0);
  ASSERT_EQ(Order(), "2 0 1");
  int deletes = 0;
  // Starts non-null so that the check after EndUpdate shows the handler was given a null section.
  TVuHeaderSection* noticed = reinterpret_cast<TVuHeaderSection*>(1);
  Header.OnSectionDelete = [&](TObject*, TVuHeaderSection* s) {
    ++deletes;
    noticed = s;
    // The handler must run only after the lock count is back to 0, that is, from EndUpdate and not
    // from DeleteSection.
    EXPECT_EQ(Header.UpdateCount(), 0);
  };
  Header.BeginUpdate();
  S().DeleteSection(S().Item(0));  // "a", at position 1
  EXPECT_EQ(Header.DelSectionNum(), 0);
  // Under the update lock the deletion is held back: no notice yet.
  EXPECT_EQ(deletes, 0);
  Header.EndUpdate();
  EXPECT_EQ(deletes, 1);
  // The single batched notice names no section.
  EXPECT_EQ(noticed, nullptr);
  // Renumbering follows position. "c" at position 0 becomes Index 0 and "b" at position 1 becomes
  // Index 1.
  EXPECT_EQ(Order(), "0 1");
  EXPECT_EQ(S().Item(0)->Text(), "c");
  EXPECT_EQ(S().Item(1)->Text(), "b");
  // A null section is rejected with EVuHeaderError rather than ignored.
  EXPECT_THROW(S().DeleteSection(nullptr), EVuHeaderError);
  ExpectConsistent();
}

TEST_F(HeaderTest, NewSectionTakesTheSmallestFreeIndexWherePlaced) {
  Add("a");
  Add("b");
  // Raw 1 is public position 0 because raw 0 is the gutter. Indexes 0 and 1 are taken, so the new
  // section gets Index 2.
  TVuHeaderSection* s = S().InsertSection(1);  // raw 1: before "a"
  EXPECT_EQ(s->Index(), 2);
  EXPECT_EQ(s->Position(), 0);
  EXPECT_EQ(Header.AddedSectionNum(), 1);
  EXPECT_EQ(Order(), "2 0 1");
  ExpectConsistent();
}

TEST_F(HeaderTest, MovesRespectLockedColumns) {
  for (const char* t : {"a", "b", "c", "d"}) Add(t);
  // One fixed column: position 0 is locked and cannot move, and nothing may be placed before it.
  Header.SetFixedColNum(1);
  struct Case {
    int From, To;
    const char* Order;
  } cases[] = {
      {0, 2, "0 1 2 3"},  // locked: stays
      {3, 0, "0 3 1 2"},  // free, asked below the fixed columns: goes to 1
      {1, 3, "0 1 2 3"},
      {2, 9, "0 1 2 3"},  // beyond the end: ignored
  };
  // The cases run in sequence on one header. The third case moves "d" (Index 3, now at position 1)
  // back to position 3, undoing the second case.
  for (const Case& c : cases) {
    S().MoveSection(S().ItemByPos(c.From), c.To);
    EXPECT_EQ(Order(), c.Order) << c.From << "->" << c.To;
    ExpectConsistent();
  }
}

TEST_F(HeaderTest, MoveReportsRawPositionsAndReindexReportsPublicIndexes) {
  Add("a");
  Add("b");
  Add("c");
  std::vector<std::array<int, 2>> moves, reindexes;
  Header.OnSectionMove = [&](TObject*, TVuHeaderSection*, int o, int n) { moves.push_back({o, n}); };
  Header.OnSectionReindex = [&](TObject*, TVuHeaderSection*, int o, int n) { reindexes.push_back({o, n}); };
  // "a" moves from public position 0 to 2. The move event reports raw positions, 1 to 3, because
  // the gutter holds raw position 0.
  S().MoveSection(S().Item(0), 2);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], (std::array<int, 2>{1, 3}));  // the gutter counted
  // After the move the order is 1 2 0. Reindex sets each Index to its position and reports public
  // values: "b" goes 1 to 0 and "a" goes 0 to 2.
  S().Reindex();
  EXPECT_EQ(Order(), "0 1 2");
  ASSERT_EQ(reindexes.size(), 3u);
  EXPECT_EQ(reindexes[0], (std::array<int, 2>{1, 0}));
  EXPECT_EQ(reindexes[2], (std::array<int, 2>{0, 2}));
}

// With no gutter, raw and public numbers agree. Item 0 moved behind item 1 gives the order 1 0,
// and Reindex reports 1 to 0, then 0 to 1.
TEST(HeaderSingleRow, ReindexReportsIndexesAsTheyAreWithoutAGutter) {
  TVuHeaderModel h(nullptr);
  h.Sections()->AddSection();
  h.Sections()->AddSection();
  h.Sections()->MoveSection(h.Sections()->Item(0), 1);
  std::vector<std::array<int, 2>> got;
  h.OnSectionReindex = [&](TObject*, TVuHeaderSection*, int o, int n) { got.push_back({o, n}); };
  h.Sections()->Reindex();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (std::array<int, 2>{1, 0}));
  EXPECT_EQ(got[1], (std::array<int, 2>{0, 1}));
}

TEST_F(HeaderTest, LookupsAndLeftsFollowLongMoveSweeps) {
  // Forty sections with widths 10 to 49. Each sweep step moves position i to (i*7)%40; for
  // example, i=1 goes to 7.
  for (int i = 0; i < 40; ++i) Add("x", 10 + i);
  for (int i = 0; i < 40; ++i) S().MoveSection(S().ItemByPos(i), (i * 7) % 40);
  ExpectConsistent();
  // Expected left edges start at the gutter's width and add each section's width in position
  // order, so TotalWidth includes the gutter.
  int x = Header.GutterSection()->Width();
  for (int p = 0; p < S().Count(); ++p) {
    TVuHeaderSection* s = S().ItemByPos(p);
    EXPECT_EQ(S().Item(s->Index()), s);
    EXPECT_EQ(s->Left(), x);
    x += s->Width();
  }
  EXPECT_EQ(S().TotalWidth(), x);
}

TEST_F(HeaderTest, CollapsedParentHidesChildrenFromGeometry) {
  TVuHeaderSection* p = Add("p", 50);
  TVuHeaderSection* c = Add("c", 30);
  TVuHeaderSection* after = Add("after", 20);
  p->SetExpandable(true);
  // The parent is collapsed, so the child keeps Visible but loses EffectiveVisible and takes no
  // width: "after" starts where "c" does. Expanding it pushes "after" right by c's 30.
  c->SetParentSection(p);
  EXPECT_TRUE(c->Visible());
  EXPECT_FALSE(c->EffectiveVisible());
  EXPECT_EQ(after->Left(), c->Left());
  p->SetExpanded(true);
  EXPECT_TRUE(c->EffectiveVisible());
  EXPECT_EQ(after->Left(), c->Left() + 30);
  // No cycles: the parent cannot become a child of its child.
  p->SetParentSection(c);
  EXPECT_EQ(p->ParentSection(), nullptr);
  // Switching Expandable off sets the children free.
  p->SetExpandable(false);
  EXPECT_EQ(c->ParentSection(), nullptr);
  ExpectConsistent();
}

TEST_F(HeaderTest, SortModeIsExclusiveUnlessMultiSort) {
  TVuXHeaderSection* a = Add("a");
  TVuXHeaderSection* b = Add("b");
  a->SetSortMode(hsmAscend);
  // Without MultiSort, giving "b" a sort mode clears it on "a". FSortedCellIndx is 0 while "b"
  // sorts and -1 once it stops.
  b->SetSortMode(hsmDescend);
  EXPECT_EQ(a->SortMode(), hsmNone);
  EXPECT_EQ(b->FSortedCellIndx, 0);
  b->SetSortMode(hsmNone);
  EXPECT_EQ(b->FSortedCellIndx, -1);
  b->SetSortMode(hsmAscend);
  EXPECT_EQ(b->FSortedCellIndx, 0);
  // With MultiSort on, a new sort on "a" leaves "b" ascending.
  Header.SetMultiSort(true);
  a->SetSortMode(hsmDescend);
  EXPECT_EQ(b->SortMode(), hsmAscend);
}

TEST_F(HeaderTest, WidthBounds) {
  TVuHeaderSection* s = Add("a", 100);
  // 20000 exceeds the default MaxWidth of 10000, so the width stays 100.
  s->SetWidth(20000);  // above MaxWidth: ignored
  EXPECT_EQ(s->Width(), 100);
  // Raising MinWidth to 150 drags the width up with it; lowering MaxWidth to 120 drags it down.
  s->SetMinWidth(150);
  EXPECT_EQ(s->Width(), 150);
  s->SetMaxWidth(120);
  EXPECT_EQ(s->Width(), 120);
  // A lower bound above the upper one lifts the upper one: widths stay settable.
  s->SetMinWidth(300);
  EXPECT_EQ(s->MaxWidth(), 300);
  EXPECT_EQ(s->Width(), 300);
  s->SetMaxWidth(400);
  s->SetWidth(350);
  EXPECT_EQ(s->Width(), 350);
}

TEST_F(HeaderTest, ChangeNotificationsCarryTheirMode) {
  TVuHeaderSection* s = Add("a");
  std::vector<TSectionChangeMode> modes;
  int resizes = 0, autoSizes = 0;
  Header.OnSectionChange = [&](TObject*, TVuHeaderSection*, TSectionChangeMode m) { modes.push_back(m); };
  Header.OnSectionResize = [&](TObject*, TVuHeaderSection*) { ++resizes; };
  Header.OnSectionAutoSize = [&](TObject*, TVuHeaderSection*) { ++autoSizes; };
  s->SetFieldName("f");
  s->SetFieldType(sftNumber);
  s->SetAlignment(hsaRight);
  s->SetStyle(vuhsOwnerDraw);
  s->SetEditable(true);
  s->SetPassword(true);
  // Setting a property to its current value sends no OnSectionChange.
  s->SetFieldName("f");  // unchanged: no notice
  EXPECT_EQ(modes, (std::vector<TSectionChangeMode>{scmFieldName, scmFieldType, scmAlign, scmStyle,
                                                     scmEditable, scmPassword}));
  s->SetWidth(80);
  EXPECT_EQ(resizes, 1);
  // SetAutoSize and SetImageIndex each raise OnSectionAutoSize once, hence 2.
  s->SetAutoSize(true);
  s->SetImageIndex(3);
  EXPECT_EQ(autoSizes, 2);
  // Alignment reaches the section's cell in every row.
  Header.SetRowCount(2);
  s->SetAlignment(hsaCenter);
  EXPECT_EQ(static_cast<TVuXHeaderSection*>(s)->Cell(1)->Alignment(), hsaCenter);
}

TEST_F(HeaderTest, Defaults) {
  TVuHeaderSection* s = S().AddSection();
  EXPECT_EQ(s->Width(), 120);
  EXPECT_EQ(s->MinWidth(), 0);
  EXPECT_EQ(s->MaxWidth(), 10000);
  EXPECT_TRUE(s->Visible() && s->ShowSortMark() && s->AllowClick() && s->ClickSelect() &&
              s->Resizable() && s->ParentColor());
  EXPECT_FALSE(s->AutoSize() || s->Expandable() || s->Expanded() || s->LookupEnabled() ||
               s->FilterEnabled() || s->FilterIsActive() || s->Editable() || s->Password() ||
               s->UseMainStyle());
  EXPECT_EQ(s->Alignment(), hsaLeft);
  EXPECT_EQ(s->PictureAlign(), hsaLeft);
  EXPECT_EQ(s->Style(), vuhsText);
  EXPECT_EQ(s->ImageIndex(), -1);
  EXPECT_EQ(s->SortMode(), hsmNone);
  EXPECT_EQ(s->FieldType(), sftText);
  EXPECT_EQ(s->TextLayout(), tlCenter);
  EXPECT_EQ(s->Top(), 0);
  // With Top 0 and one row of height 19, Bottom reads 19.
  EXPECT_EQ(s->Bottom(), 19);
  EXPECT_EQ(Header.RowCount(), 1);
  EXPECT_EQ(Header.RowHeight(), 19);
  EXPECT_TRUE(S().ForceReindexInAssign());
}

TEST_F(HeaderTest, ClearKeepsTheGutterAndNotifies) {
  Add("a");
  Add("b");
  int deletes = 0;
  Header.OnSectionDelete = [&](TObject*, TVuHeaderSection*) { ++deletes; };
  // Clear removes every public section but keeps the gutter, and sends one delete notice for the
  // whole clear.
  S().Clear();
  EXPECT_EQ(S().Count(), 0);
  EXPECT_NE(Header.GutterSection(), nullptr);
  EXPECT_EQ(deletes, 1);
  ExpectConsistent();
}

TEST_F(HeaderTest, FindNextAndPrevSkipHiddenAndUnclickable) {
  TVuHeaderSection* a = Add("a");
  TVuHeaderSection* b = Add("b");
  TVuHeaderSection* c = Add("c");
  b->SetVisible(false);
  c->SetClickSelect(false);
  // Skipping hidden passes over "b" and lands on "c". With the third argument also true, "c" is
  // refused because ClickSelect is off, leaving nothing.
  EXPECT_EQ(S().FindNextSection(a, true, false), c);
  EXPECT_EQ(S().FindNextSection(a, true, true), nullptr);
  EXPECT_EQ(S().FindPrevSection(c, false, false), b);
  // Starting from null searches from the end. "c" fails the click test, so "b" is returned.
  EXPECT_EQ(S().FindPrevSection(nullptr, false, true), b);
}
