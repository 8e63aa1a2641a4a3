/*
 * Checks the walks and lookups of the item list over a small tree built in SetUp, in which A and
 * a1 are expanded and B stays collapsed. Each walk reports items through a callback with an index,
 * and Walked turns those reports into a "text:index" string for comparison. Further tests cover
 * lookups by text, data and predicate, start-item and sub-item limits, and backward search. The
 * rest check path-based creation and the tab-indented text export and import.
 */
#include "TreeFixture.h"

#include "cells/VuXTreeCell.h"
#include "platform/core/Strings.h"

namespace {

// A: a1 (a11), a2; B (collapsed: b1); C
class IterationTest : public TreeTest {
 protected:
  TVuXTreeItem *A, *a1, *a11, *a2, *B, *b1, *C;
  void SetUp() override {
    A = Add(nullptr, "A");
    a1 = Add(A, "a1");
    a11 = Add(a1, "a11");
    a2 = Add(A, "a2");
    B = Add(nullptr, "B");
    b1 = Add(B, "b1");
    C = Add(nullptr, "C");
    A->Expand(false);
    a1->Expand(false);
  }
  // "text:index" of every reported item.
  template <typename Walk>
  String Walked(Walk&& W) {
    QStringList out;
    // The stop flag and user data are ignored, so the walk always runs to its end.
    W([&](TVuXTreeItem* item, int index, bool&, Pointer, TCustomVuXTree*) {
      out << QStringLiteral("%1:%2").arg(item->Text()).arg(index);
    });
    return out.join(u' ');
  }
};

TEST_F(IterationTest, WalksFollowDocumentOrderAndTheirFlags) {
  // b1 lies inside the collapsed B and is left out without the second flag; C's index then drops
  // from 6 to 5, so indexes count only the items the walk covers.
  EXPECT_EQ(Walked([&](auto f) { Items().Iterate(true, false, f, nullptr); }),
            QStringLiteral("A:0 a1:1 a11:2 a2:3 B:4 C:5"));
  EXPECT_EQ(Walked([&](auto f) { Items().Iterate(true, true, f, nullptr); }),
            QStringLiteral("A:0 a1:1 a11:2 a2:3 B:4 b1:5 C:6"));
  EXPECT_EQ(Walked([&](auto f) { Items().IterateFrom(false, false, f, nullptr, a11); }),
            QStringLiteral("a11:2 a2:3 B:4 C:5"));
  // A walk that starts at an item it does not cover reports nothing.
  EXPECT_EQ(Walked([&](auto f) { Items().IterateFrom(false, false, f, nullptr, b1); }), String());
  EXPECT_EQ(Walked([&](auto f) { Items().IterateBranch(false, f, nullptr, A); }),
            QStringLiteral("A:0 a1:1 a11:2 a2:3"));
  EXPECT_EQ(Walked([&](auto f) { Items().IterateBack(false, true, f, nullptr); }),
            QStringLiteral("C:6 b1:5 B:4 a2:3 a11:2 a1:1 A:0"));
  EXPECT_EQ(Walked([&](auto f) { Items().IterateBackFrom(false, true, f, nullptr, a2); }),
            QStringLiteral("a2:3 a11:2 a1:1 A:0"));
  a1->SetHidden(true);
  Tree.SetFilteredVisibility(true);
  // The hidden a1 takes a11 with it, and the items after them are renumbered from A:0.
  EXPECT_EQ(Walked([&](auto f) { Items().Iterate(true, true, f, nullptr); }),
            QStringLiteral("A:0 a2:1 B:2 b1:3 C:4"));
}

TEST_F(IterationTest, AWalkStopsWhereTheCallbackSays) {
  int reported = 0;
  Items().Iterate(false, true,
                  [&](TVuXTreeItem*, int, bool& go, Pointer, TCustomVuXTree*) {
                    // Clearing the flag during the third report ends the walk with no fourth call.
                    if (++reported == 3) go = false;
                  },
                  nullptr);
  EXPECT_EQ(reported, 3);
}

TEST_F(IterationTest, LookupsFindTextsDataAndCustomMatches) {
  int marker = 0;
  b1->SetData(&marker);
  EXPECT_EQ(Items().LookForItem(nullptr, QStringLiteral("a2"), nullptr, -1, false, true, false,
                                false, false),
            a2);
  // B1 still finds b1 here, because the last flag lets the match ignore letter case.
  EXPECT_EQ(Items().LookForItem(nullptr, QStringLiteral("B1"), nullptr, -1, false, true, false,
                                false, true),
            b1);
  EXPECT_EQ(Items().LookForItem(nullptr, QStringLiteral("b1"), nullptr, -1, false, true, false,
                                true, false),
            nullptr);  // visible only: inside a collapsed branch
  // An empty text with the data flag set matches on the data pointer alone.
  EXPECT_EQ(Items().LookForItem(nullptr, String(), &marker, -1, true, true, false, false, false), b1);
  EXPECT_EQ(Items().LookForItem(A, QStringLiteral("A"), nullptr, -1, false, false, false, false,
                                false),
            nullptr);  // the start item is skipped unless asked
  EXPECT_EQ(Items().LookForItem(A, QStringLiteral("C"), nullptr, -1, false, true, true, false,
                                false),
            nullptr);  // sub-items only
  // No item is named "1", yet a1 is found, so this form matches part of a text; a1 is the first
  // such item in document order.
  EXPECT_EQ(Items().LookForItem2(nullptr, QStringLiteral("1"), false, nullptr, -1, false, true,
                                 false, false, true, false),
            a1);
  auto byLevel = [](TVuXTreeItem* Item, Pointer Level) { return Item->Level() == *static_cast<int*>(Level); };
  int two = 2;
  // a11 is the only item at level 2.
  EXPECT_EQ(Items().LookForItemEx2(nullptr, -1, true, false, false, true, &two, byLevel), a11);
  int zero = 0;
  // Walking back from a2, the first item at level 0 is A.
  EXPECT_EQ(Items().LookBackForItemEx2(a2, -1, false, false, false, true, &zero, byLevel), A);
  Items().Clear();
  EXPECT_EQ(Items().LookForItemEx2(nullptr, -1, true, false, false, true, &two, byLevel), nullptr);
}

TEST_F(TreeTest, PathsReuseOnlyTheirOwnBranch) {
  TVuXTreeItem* other = Add(nullptr, "X");
  Add(other, "B");
  // The text after "|" fills cell 1 of the last item in the path, and the call returns the first
  // item it created.
  TVuXTreeItem* first = Items().SetItemsByString(QStringLiteral("\\A\\B|cell"), nullptr, false,
                                                 u'\\', u'|', false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Text(), QStringLiteral("A"));
  TVuXTreeItem* b = first->GetFirstChild();
  ASSERT_NE(b, nullptr);  // not the unrelated X\B
  EXPECT_EQ(b->Cells()->Cell(1)->Text(), QStringLiteral("cell"));
  EXPECT_EQ(Items().SetItemsByString(QStringLiteral("A\\B"), nullptr, true, u'\\', u'|', false),
            nullptr);  // nothing new
  // A\B already exists under A, so only C is new and it is the item returned.
  EXPECT_EQ(Items().SetItemsByString(QStringLiteral("A\\C"), nullptr, true, u'\\', u'|', false)->Text(),
            QStringLiteral("C"));
}

TEST_F(TreeTest, TextExportAndImportRoundTrip) {
  TVuXTreeItem* a = Add(nullptr, "A");
  Add(a, "B\tx");  // a tab inside a text cannot survive the format
  TStringList lines;
  Items().SaveToStringList(lines);
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines.Strings(0), QStringLiteral("A\t"));
  // Each line is tab-indented by level and ends with a tab, and a tab inside a text becomes a
  // space.
  EXPECT_EQ(lines.Strings(1), QStringLiteral("\tB x\t"));
  Items().LoadFromStringList(lines);
  EXPECT_EQ(Flat(), QStringLiteral("A B x"));
  EXPECT_EQ(Items().Item(1)->Parent(), Items().Item(0));
  ExpectConsistent();
}

TEST_F(TreeTest, ImportedLinesNeverSkipALevel) {
  TStringList lines;
  // Four tabs under a level-0 line are clamped to level 1, so deep becomes A's first child and
  // second its next child.
  lines.SetText(QStringLiteral("A\n\t\t\t\tdeep\n\tsecond\nB\n"));
  Items().LoadFromStringList(lines);
  TVuXTreeItem* a = Items().RootItem(0);
  EXPECT_EQ(a->Count(), 2);
  EXPECT_EQ(a->Children(0)->Text(), QStringLiteral("deep"));
  EXPECT_EQ(Items().RootItem(1)->Text(), QStringLiteral("B"));
  ExpectConsistent();
}

}  // namespace
