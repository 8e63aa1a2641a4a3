/*
 * Tests TVuHook, which watches a control's messages with before and after events. The Hooks
 * fixture owns every hook and the target through Owner, logs each hook's events for CM_MOUSEENTER
 * only, and logs "control" when the message reaches the control, so each log shows where the
 * control ran in the chain. Send clears the log and delivers one CM_MOUSEENTER. The tests cover
 * hook order, the two Handled flags, restoring the original procedure, hooks deleted during
 * dispatch, mixing hooks with hand-made subclasses, several owners, moving a hook to another
 * control and design-time behaviour.
 */
#include "ControlTestSupport.h"

#include "platform/controls/VuHook.h"

namespace {

class Hooks : public ::testing::Test {
 protected:
  void SetUp() override {
    Owner = new TComponent(nullptr);
    Target = new TProbe(Owner);
    Target->SetName("Target");
    // Kept so that tests can check the control gets back exactly its first procedure.
    Original = Target->WindowProc();
    // The control itself notes the user message when it reaches WndProc.
    Target->OnMouseEnter = [this](TObject*) { Log.push_back("control"); };
  }
  // The target and every hook are created with Owner as their owner and are not deleted separately
  // here.
  void TearDown() override { delete Owner; }

  TVuHook* Hook(const std::string& Name, bool HandleBefore = false, bool HandleAfter = false) {
    auto* h = new TVuHook(Owner);
    h->OnBeforeProcess = [this, Name, HandleBefore](TObject*, TMessage& m, bool& Handled) {
      if (m.Msg != CM_MOUSEENTER) return;
      Log.push_back(Name + ".before");
      // Setting Handled in the before event stops the message before earlier hooks and the
      // control, as the next tests show.
      Handled = HandleBefore;
    };
    h->OnAfterProcess = [this, Name, HandleAfter](TObject*, TMessage& m, bool& Handled) {
      if (m.Msg != CM_MOUSEENTER) return;
      Log.push_back(Name + ".after");
      Handled = HandleAfter;
    };
    h->SetControl(Target);
    h->SetActive(true);
    return h;
  }
  std::vector<std::string> Send() {
    Log.clear();
    Target->Perform(CM_MOUSEENTER);
    return Log;
  }

  TComponent* Owner = nullptr;
  TProbe* Target = nullptr;
  TWndMethod Original;
  std::vector<std::string> Log;
};

TEST_F(Hooks, TheLaterHookSeesEachMessageFirst) {
  Hook("first");
  Hook("second");
  // The hook added last runs its before event first and also its after event first.
  EXPECT_EQ(Send(), (std::vector<std::string>{"second.before", "first.before", "control",
                                              "second.after", "first.after"}));
  // Two hooks on one control share one entry in the hook list.
  EXPECT_EQ(TVuHookList::Instance(false)->Count(), 1) << "one shared replacement per control";
}

TEST_F(Hooks, HandledBeforeSkipsTheEarlierHookAndTheControlButNotTheAfterEvents) {
  Hook("first");
  Hook("second", /*HandleBefore=*/true);
  // The message never reaches the first hook's before event or the control, but both after events
  // still run.
  EXPECT_EQ(Send(), (std::vector<std::string>{"second.before", "second.after", "first.after"}));
}

TEST_F(Hooks, HandledAfterStopsTheRemainingAfterEvents) {
  Hook("first");
  Hook("second", false, /*HandleAfter=*/true);
  // Handled in the second hook's after event keeps the first hook's after event from running.
  EXPECT_EQ(Send(), (std::vector<std::string>{"second.before", "first.before", "control",
                                              "second.after"}));
}

TEST_F(Hooks, DeactivatingTheLastHookRestoresTheControl) {
  TVuHook* a = Hook("a");
  TVuHook* b = Hook("b");
  a->SetActive(false);
  EXPECT_EQ(Send(), (std::vector<std::string>{"b.before", "control", "b.after"}));
  b->SetActive(false);
  // With no active hook left, the control is back on its first procedure.
  EXPECT_TRUE(Target->WindowProc() == Original);
  EXPECT_EQ(Send(), std::vector<std::string>{"control"});
  // The shared list itself is gone once no hook remains.
  EXPECT_EQ(TVuHookList::Instance(false), nullptr) << "the list goes with the last hook";
}

TEST_F(Hooks, HookFreedDuringDispatchDoesNotBreakTheIteration) {
  TVuHook* first = Hook("first");
  TVuHook* second = Hook("second");
  TVuHook* third = Hook("third");
  // The third hook frees the second while the message is on its way.
  auto before = third->OnBeforeProcess;
  third->OnBeforeProcess = [&, before](TObject* s, TMessage& m, bool& h) {
    before(s, m, h);
    if (second) {
      delete second;
      // Cleared so the second hook is deleted only once.
      second = nullptr;
    }
  };
  EXPECT_EQ(Send(), (std::vector<std::string>{"third.before", "first.before", "control",
                                              "third.after", "first.after"}));
  (void)first;
}

TEST_F(Hooks, LastHookFreedInItsOwnHandlerLeavesTheControlWorking) {
  TVuHook* only = Hook("only");
  only->OnBeforeProcess = [&](TObject*, TMessage& m, bool&) {
    if (m.Msg != CM_MOUSEENTER || !only) return;
    Log.push_back("only.before");
    delete only;
    only = nullptr;
  };
  // The control still gets the message after its only hook deleted itself partway through the
  // dispatch.
  EXPECT_EQ(Send(), (std::vector<std::string>{"only.before", "control"}));
  EXPECT_TRUE(Target->WindowProc() == Original);
  EXPECT_EQ(Send(), std::vector<std::string>{"control"});
}

TEST_F(Hooks, HooksAndOtherSubclassesRestoreInAnyOrder) {
  // A hook, then a hand-made subclass over it; the hook goes first.
  TVuHook* h = Hook("hook");
  // The hand-made subclass saves the hook's procedure and calls it.
  TWndMethod saved = Target->WindowProc();
  Target->SetWindowProc(TWndMethod([&, saved](TMessage& m) {
    if (m.Msg == CM_MOUSEENTER) Log.push_back("subclass");
    saved(m);
  }));
  // Turning the hook off under a subclass leaves the saved procedure callable, and it still
  // reaches the control.
  h->SetActive(false);
  EXPECT_EQ(Send(), (std::vector<std::string>{"subclass", "control"}));
  Target->SetWindowProc(saved);
  // Putting the saved procedure back gives the control's first procedure again.
  EXPECT_TRUE(Target->WindowProc() == Original);
  EXPECT_EQ(Send(), std::vector<std::string>{"control"});
}

TEST_F(Hooks, HooksOfDifferentOwnersShareTheControlAndSurviveEachOther) {
  TComponent other(nullptr);
  TVuHook* mine = Hook("mine");
  // This hook belongs to another owner, so deleting the fixture's own hook must leave it working.
  auto* theirs = new TVuHook(&other);
  theirs->OnBeforeProcess = [this](TObject*, TMessage& m, bool&) {
    if (m.Msg == CM_MOUSEENTER) Log.push_back("theirs.before");
  };
  theirs->SetControl(Target);
  theirs->SetActive(true);
  delete mine;
  EXPECT_EQ(Send(), (std::vector<std::string>{"theirs.before", "control"}));
  delete theirs;
  // When the last hook of either owner goes, the first procedure is back.
  EXPECT_TRUE(Target->WindowProc() == Original);
}

TEST_F(Hooks, ChangingTheControlMovesTheHookAndKeepsItsActiveValue) {
  TVuHook* h = Hook("h");
  auto* other = new TProbe(Owner);
  bool otherSeen = false;
  other->OnMouseEnter = [&](TObject*) { otherSeen = true; };
  h->SetControl(other);
  // Moving the hook keeps it active, and the old target is no longer hooked.
  EXPECT_TRUE(h->Active());
  EXPECT_EQ(Send(), std::vector<std::string>{"control"});
  Log.clear();
  other->Perform(CM_MOUSEENTER);
  EXPECT_EQ(Log, (std::vector<std::string>{"h.before", "h.after"}));
  EXPECT_TRUE(otherSeen);
  h->SetControl(nullptr);
  EXPECT_FALSE(h->Attached());
}

TEST_F(Hooks, DestroyingTheWatchedControlClearsTheHooksControl) {
  TVuHook* h = Hook("h");
  delete Target;
  // Cleared so later code does not reach the deleted control through the fixture pointer.
  Target = nullptr;
  EXPECT_EQ(h->Control(), nullptr);
  EXPECT_FALSE(h->Attached());
  EXPECT_EQ(TVuHookList::Instance(false), nullptr);
}

TEST_F(Hooks, AtDesignTimeOnlyDesignActiveHooksWork) {
  Owner->SetComponentStateFlag(csDesigning, true);
  TVuHook* h = Hook("h");
  // While its owner is being designed, a hook does not attach until it is made design-active.
  EXPECT_FALSE(h->Attached());
  EXPECT_EQ(Send(), std::vector<std::string>{"control"});
  h->SetDesignActive(true);
  EXPECT_TRUE(h->Attached());
  EXPECT_EQ(Send(), (std::vector<std::string>{"h.before", "control", "h.after"}));
  // The designing flag is cleared again before TearDown runs.
  Owner->SetComponentStateFlag(csDesigning, false);
}

}  // namespace
