#pragma once
// Change links: a component that others depend on (an HTML container, a
// page container, a page display) keeps a list of its clients' links and
// tells each of them when it changes. A client owns its link and takes it
// off the list before it goes.

#include "platform/core/Component.h"

#include <algorithm>
#include <functional>
#include <vector>

class TVuChangeLink {
 public:
  // The component the link belongs to (the client).
  TComponent* Sender = nullptr;
  TNotifyEvent OnChange;
  void Change() {
    if (OnChange) OnChange(Sender);
  }
};

class TVuChangeLinks {
 public:
  void Register(TVuChangeLink* Link) {
    if (Link && std::find(FLinks.begin(), FLinks.end(), Link) == FLinks.end()) FLinks.push_back(Link);
  }
  void UnRegister(TVuChangeLink* Link) {
    auto it = std::find(FLinks.begin(), FLinks.end(), Link);
    if (it == FLinks.end()) return;
    // A link taken off while the list is being told is skipped, never reached freed.
    *it = nullptr;
    if (FNotifying == 0) Compact();
  }
  int Count() const { return int(std::count_if(FLinks.begin(), FLinks.end(), [](auto* l) { return l; })); }
  // Tells every link; links registered or taken off meanwhile are handled safely.
  void Notify() {
    ++FNotifying;
    try {
      for (size_t i = 0; i < FLinks.size(); ++i)
        if (TVuChangeLink* l = FLinks[i]) l->Change();
    } catch (...) {
      if (--FNotifying == 0) Compact();
      throw;
    }
    if (--FNotifying == 0) Compact();
  }

 private:
  void Compact() { FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), nullptr), FLinks.end()); }
  std::vector<TVuChangeLink*> FLinks;
  int FNotifying = 0;
};
