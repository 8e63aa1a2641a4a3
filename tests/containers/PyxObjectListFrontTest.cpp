#include "containers/PyxObjectList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Pointer P(int i) { return reinterpret_cast<Pointer>(std::intptr_t(i + 1)); }

// Deleting at the front moves the list's start instead of its elements; the
// contents and the capacities must be exactly those of the plain rules.
TEST(PyxObjectListFront, FrontDeletionsKeepContentsAndCapacitySequence) {
  TPyxObjectList list;
  std::vector<Pointer> model;
  int capacity = 0;  // the growth and shrink rules, computed independently
  auto grow = [&] {
    if (int(model.size()) == capacity) capacity += std::min(2 * int(model.size()) + 1, 1280);
  };
  auto shrink = [&] {
    if (int(model.size()) < capacity / 2) capacity /= 2;
  };
  int next = 0;
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < 7 + round % 5; ++i) {
      grow();
      model.push_back(P(next));
      list.Add(P(next++));
    }
    for (int i = 0; i < 5 + round % 3 && !model.empty(); ++i) {
      model.erase(model.begin());
      list.Delete(0);
      shrink();
    }
    grow();
    model.insert(model.begin() + int(model.size()) / 2, P(next));
    list.Insert(list.Count() / 2, P(next++));
    ASSERT_EQ(list.Count(), int(model.size())) << round;
    ASSERT_EQ(list.Capacity(), capacity) << round;
    for (int i = 0; i < list.Count(); ++i) ASSERT_EQ(list.Get(i), model[size_t(i)]) << round;
  }
  while (list.Count() > 0) list.Delete(0);
  list.Add(P(1));
  EXPECT_EQ(list.Get(0), P(1));
  EXPECT_EQ(list.List()[0], P(1));
}

// Large lists keep their slots in a block of another kind than small ones;
// growing past the boundary, shrinking back under it and deleting at the
// front on the way must keep every element and zero the fresh slots.
TEST(PyxObjectListFront, ContentsSurviveCrossingTheLargeBlockBoundary) {
  TPyxObjectList list;
  const int n = 70000;
  for (int i = 0; i < n; ++i) list.Add(P(i));
  for (int i = 0; i < 1000; ++i) list.Delete(0);
  list.SetCount(n);  // grows at the end again: the new slots read nil
  for (int i = 0; i < n - 1000; ++i) ASSERT_EQ(list.Get(i), P(i + 1000)) << i;
  for (int i = n - 1000; i < n; ++i) ASSERT_EQ(list.Get(i), nullptr) << i;
  while (list.Count() > 10) list.Delete(list.Count() - 1);
  EXPECT_LT(list.Capacity(), 64);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(list.Get(i), P(i + 1000));
  list.Clear();
  EXPECT_EQ(list.Capacity(), 0);
}

}  // namespace
