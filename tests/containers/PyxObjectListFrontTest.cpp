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

}  // namespace
