#include "platform/controls/WindowProc.h"

TWndMethod::TWndMethod(Fn Proc) : FNode(std::make_shared<Node>()) { FNode->Proc = std::move(Proc); }

void TWndMethod::operator()(TMessage& Message) const {
  // Hold the node while it runs: the procedure may take itself out.
  std::shared_ptr<Node> n = FNode;
  while (n && n->Removed) n = n->Replaced;
  if (n && n->Proc) n->Proc(Message);
}

TWndMethodChain::TWndMethodChain(TWndMethod Base) : FCurrent(std::move(Base)) {
  if (FCurrent.FNode) FCurrent.FNode->Installed = true;
}

void TWndMethodChain::Set(const TWndMethod& Value) {
  if (!Value.FNode || Value == FCurrent) return;
  if (!Value.FNode->Installed) {
    Value.FNode->Replaced = FCurrent.FNode;
    Value.FNode->Installed = true;
    FCurrent = Value;
    return;
  }
  // Putting back an earlier procedure: find the node that replaced it.
  for (auto n = FCurrent.FNode; n; n = n->Replaced) {
    if (n->Replaced != Value.FNode) continue;
    n->Removed = true;
    if (n == FCurrent.FNode) {
      // Skip over nodes below that were taken out earlier.
      auto top = Value.FNode;
      while (top->Removed && top->Replaced) top = top->Replaced;
      FCurrent.FNode = top;
    }
    return;
  }
  // A procedure from somewhere else: install it as given.
  FCurrent = Value;
}
