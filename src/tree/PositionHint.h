#pragma once
// Finding an element's position in a pointer list from a remembered guess.
//
// Items remember where they were last found in the flat list and among their
// siblings. After inserts, deletes and block moves an element usually sits
// close to its old place, so the search checks the guess and then walks
// outwards in both directions; it reads only the pointer block, never the
// items, which keeps even a long walk cheap.

#include "containers/PyxObjectList.h"

inline int FindNearHint(const TPyxObjectList& List, const void* Element, int Hint) {
  const int n = List.Count();
  if (n == 0) return -1;
  Pointer* block = List.List();
  if (Hint < 0) Hint = 0;
  if (Hint >= n) Hint = n - 1;
  if (block[Hint] == Element) return Hint;
  for (int d = 1;; ++d) {
    const int down = Hint - d, up = Hint + d;
    if (down < 0 && up >= n) return -1;
    if (up < n && block[up] == Element) return up;
    if (down >= 0 && block[down] == Element) return down;
  }
}
