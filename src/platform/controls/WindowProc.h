#pragma once
// The replaceable window procedure of a control.
//
// The classic way to watch a control is to save its WindowProc, install one's
// own and put the saved one back later. Done naively, two watchers that put
// theirs back in the wrong order lose each other. Here every installed
// procedure is a node that remembers the one it replaced; putting back the
// procedure that a node replaced takes that node out of the chain wherever it
// is, and a node taken out forwards to the one it replaced, so saved copies
// held by other watchers keep working. Procedures compare by identity.

#include "platform/controls/Messages.h"

#include <functional>
#include <memory>

class TWndMethod {
 public:
  using Fn = std::function<void(TMessage&)>;
  TWndMethod() = default;
  // A new procedure, not yet installed anywhere.
  explicit TWndMethod(Fn Proc);

  // Runs the procedure; one that was taken out of its chain forwards to the
  // procedure it replaced.
  void operator()(TMessage& Message) const;
  explicit operator bool() const { return bool(FNode); }
  friend bool operator==(const TWndMethod& A, const TWndMethod& B) { return A.FNode == B.FNode; }

 private:
  friend class TWndMethodChain;
  struct Node {
    Fn Proc;
    std::shared_ptr<Node> Replaced;
    bool Installed = false;
    bool Removed = false;
  };
  std::shared_ptr<Node> FNode;
};

// The chain a control keeps: its base procedure and whatever was installed
// over it.
class TWndMethodChain {
 public:
  explicit TWndMethodChain(TWndMethod Base);
  const TWndMethod& Current() const { return FCurrent; }
  // Installs a new procedure over the current one, or, given a procedure
  // that an installed one replaced, takes that installed one out.
  void Set(const TWndMethod& Value);

 private:
  TWndMethod FCurrent;
};
