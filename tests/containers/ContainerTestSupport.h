#pragma once
// Elements and helpers shared by the container tests.

#include "platform/core/Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// An element that reports its destruction and can run a check while it dies,
// so tests see exactly which elements a container freed and what the
// container looked like at that moment.
class TTrackedObject : public TObject {
 public:
  explicit TTrackedObject(std::vector<TTrackedObject*>* Freed = nullptr, int Key = 0)
      : FFreed(Freed), Key(Key) {}
  ~TTrackedObject() override {
    if (OnDestroy) OnDestroy(this);
    if (FFreed) FFreed->push_back(this);
  }
  std::function<void(TTrackedObject*)> OnDestroy;

 private:
  std::vector<TTrackedObject*>* FFreed;

 public:
  int Key;
};

// Runs Action and checks that it raises E with the container's range message
// filled with Value.
template <typename E, typename Action>
void ExpectRangeError(Action&& Do, int Value) {
  try {
    Do();
    ADD_FAILURE() << "no exception, expected one for " << Value;
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("List index (%1) out of bounds ").arg(Value));
  }
}

// Fake element pointers for lists that never dereference them.
inline Pointer P(std::intptr_t V) { return reinterpret_cast<Pointer>(V); }
