/*
 * Keeps a process-wide queue of calls for the UI thread, and a thread class that reports its end
 * through that queue. QueueOnMainThread appends a call under the mutex and, when a
 * QCoreApplication exists, posts a queued CheckSynchronize to its event loop. CheckSynchronize
 * pops one call at a time under the lock and runs it after releasing the lock, so a running call
 * may queue more calls, which the same loop then picks up. TThread runs Execute on a std::thread,
 * then queues OnTerminate and an optional self-delete onto the UI thread.
 */
#include "platform/core/Threads.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>

namespace {

struct QueuedCall {
  TWeakRef<TObject> Target;
  bool HasTarget;
  std::function<void()> Proc;
};

struct CallQueue {
  std::mutex Lock;
  std::deque<QueuedCall> Calls;
};

CallQueue& Queue() {
  static CallQueue queue;
  return queue;
}

std::thread::id& MainThreadId() {
  // The thread that first calls MainThreadId sets the initial value; SetMainThread overwrites it
  // later.
  static std::thread::id id = std::this_thread::get_id();
  return id;
}

}  // namespace

void SetMainThread() { MainThreadId() = std::this_thread::get_id(); }

bool IsMainThread() { return std::this_thread::get_id() == MainThreadId(); }

void QueueOnMainThread(TWeakRef<TObject> Target, std::function<void()> Proc) {
  {
    std::lock_guard guard(Queue().Lock);
    // HasTarget records whether a live object was given, so a call queued with a null target
    // always runs, while one whose target is later freed is dropped.
    bool hasTarget = Target.Get() != nullptr;
    Queue().Calls.push_back({std::move(Target), hasTarget, std::move(Proc)});
  }
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { CheckSynchronize(); }, Qt::QueuedConnection);
}

bool CheckSynchronize() {
  bool ran = false;
  for (;;) {
    QueuedCall call;
    {
      std::lock_guard guard(Queue().Lock);
      if (Queue().Calls.empty()) break;
      call = std::move(Queue().Calls.front());
      Queue().Calls.pop_front();
    }
    // A call for an object that has been freed meanwhile is dropped.
    if (call.HasTarget && !call.Target.Get()) continue;
    call.Proc();
    ran = true;
  }
  return ran;
}

TThread::TThread(bool CreateSuspended) {
  FSelf = TWeakRef<TObject>(this);
  if (!CreateSuspended) Start();
}

TThread::~TThread() {
  FTerminated = true;
  if (FThread.joinable()) FThread.join();
}

void TThread::Start() {
  // Start does nothing while a std::thread is still attached, so calling it twice starts Execute
  // only once.
  if (FThread.joinable()) return;
  FThread = std::thread([this] { Run(); });
}

void TThread::Run() {
  try {
    Execute();
  } catch (...) {
    // A thread's failure must not take the process down; it ends the thread.
  }
  FFinished = true;
  QueueOnMainThread(FSelf, [this] {
    if (OnTerminate) OnTerminate(this);
    if (FreeOnTerminate) delete this;
  });
}

Integer TThread::WaitFor() {
  if (FThread.joinable()) FThread.join();
  return FReturnValue;
}

void TThread::Sleep(Cardinal Milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}
