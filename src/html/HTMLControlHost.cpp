/*
 * Keeps a process-wide list of the classes that texts may create. FindHTMLControlClass returns a
 * class only when the class registry knows the name and the class is on this list. Registering
 * null is ignored.
 */
#include "html/HTMLControlHost.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<const TClassInfo*>& Embeddable() {
  static std::vector<const TClassInfo*> List;
  return List;
}
}  // namespace

void RegisterHTMLControlClass(const TClassInfo* Class) {
  auto& L = Embeddable();
  if (Class && std::find(L.begin(), L.end(), Class) == L.end()) L.push_back(Class);
}

void UnRegisterHTMLControlClass(const TClassInfo* Class) {
  auto& L = Embeddable();
  L.erase(std::remove(L.begin(), L.end(), Class), L.end());
}

const TClassInfo* FindHTMLControlClass(const String& Name) {
  const TClassInfo* Class = FindClassInfo(Name);
  if (!Class) return nullptr;
  const auto& L = Embeddable();
  return std::find(L.begin(), L.end(), Class) != L.end() ? Class : nullptr;
}
