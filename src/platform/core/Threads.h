#pragma once
// Threads, critical sections and calls queued onto the user-interface thread.
//
// Queued calls wait in a process-wide queue until the UI thread runs
// CheckSynchronize. When a QCoreApplication exists, queuing also posts a wake-up
// to its event loop, so calls run without help; tests without an event loop
// call CheckSynchronize themselves, which keeps them deterministic.

#include "platform/core/Object.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TCriticalSection {
 public:
  void Enter() { FMutex.lock(); }
  void Leave() { FMutex.unlock(); }
  void Acquire() { Enter(); }
  void Release() { Leave(); }
  bool TryEnter() { return FMutex.try_lock(); }

 private:
  std::recursive_mutex FMutex;
};

// Scoped Enter/Leave.
class TCriticalSectionGuard {
 public:
  explicit TCriticalSectionGuard(TCriticalSection& CS) : FCS(CS) { FCS.Enter(); }
  ~TCriticalSectionGuard() { FCS.Leave(); }
  TCriticalSectionGuard(const TCriticalSectionGuard&) = delete;
  TCriticalSectionGuard& operator=(const TCriticalSectionGuard&) = delete;

 private:
  TCriticalSection& FCS;
};

// Queues Proc to run on the UI thread; it is dropped if Target is gone by then.
// Take the reference on the UI thread (TWeakRef is not made thread-safely).
void QueueOnMainThread(TWeakRef<TObject> Target, std::function<void()> Proc);
// Runs the queued calls; returns true when any ran. Call on the UI thread.
bool CheckSynchronize();
// Marks the calling thread as the UI thread (the first caller of
// CheckSynchronize or the thread that created the application).
bool IsMainThread();
void SetMainThread();

class TThread : public TObject {
 public:
  explicit TThread(bool CreateSuspended = true);
  // Terminates the thread and waits for it.
  ~TThread() override;

  void Start();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  bool Finished() const { return FFinished; }
  // Waits until Execute has returned; returns ReturnValue.
  Integer WaitFor();
  Integer ReturnValue() const { return FReturnValue; }

  // When set, the thread deletes itself on the UI thread after OnTerminate.
  bool FreeOnTerminate = false;
  // Runs on the UI thread after Execute returns.
  TNotifyEvent OnTerminate;

  static void Sleep(Cardinal Milliseconds);

 protected:
  virtual void Execute() = 0;
  void SetReturnValue(Integer Value) { FReturnValue = Value; }

 private:
  void Run();
  std::thread FThread;
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFinished{false};
  std::atomic<Integer> FReturnValue{0};
  TWeakRef<TObject> FSelf;
};
