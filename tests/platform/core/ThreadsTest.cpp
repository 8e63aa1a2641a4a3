/*
 * Tests TThread's return value and OnTerminate event, dropping of queued calls whose target has
 * been freed, and self-deletion under FreeOnTerminate. Each test first calls CheckSynchronize to
 * run any calls left queued by earlier tests.
 */
#include "platform/core/Threads.h"

#include <gtest/gtest.h>

namespace {

class TCountingThread : public TThread {
 public:
  explicit TCountingThread(int* Runs) : TThread(true), FRuns(Runs) {}

 protected:
  void Execute() override {
    ++*FRuns;
    SetReturnValue(5);
  }

 private:
  int* FRuns;
};

TEST(Threads, OnTerminateRunsOnTheCallingThreadWhenItSynchronizes) {
  SetMainThread();
  CheckSynchronize();
  int runs = 0;
  bool terminated = false;
  TCountingThread t(&runs);
  t.OnTerminate = [&](TObject*) { terminated = IsMainThread(); };
  t.Start();
  // WaitFor returns the value set through SetReturnValue.
  EXPECT_EQ(t.WaitFor(), 5);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(terminated);  // not before the UI thread synchronizes
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_TRUE(terminated);
}

TEST(Threads, QueuedCallsForFreedTargetsAreDropped) {
  CheckSynchronize();
  int calls = 0;
  auto* target = new TObject;
  // Both calls wait in the main-thread queue; deleting target before CheckSynchronize drops its
  // call, so only the +10 runs.
  QueueOnMainThread(TWeakRef<TObject>(target), [&] { ++calls; });
  TObject keep;
  QueueOnMainThread(TWeakRef<TObject>(&keep), [&] { calls += 10; });
  delete target;
  CheckSynchronize();
  EXPECT_EQ(calls, 10);
}

TEST(Threads, FreeOnTerminateDeletesTheThreadAfterItsEvent) {
  CheckSynchronize();
  int runs = 0;
  bool terminated = false;
  auto* t = new TCountingThread(&runs);
  t->FreeOnTerminate = true;
  t->OnTerminate = [&](TObject*) { terminated = true; };
  TWeakRef<TObject> ref(t);
  t->Start();
  // WaitFor returns before the thread is freed; the OnTerminate event and the deletion happen only
  // when CheckSynchronize runs.
  t->WaitFor();
  CheckSynchronize();
  EXPECT_TRUE(terminated);
  EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
