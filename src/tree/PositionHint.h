#pragma once
// Finding an element's position in a pointer list from a remembered guess.
//
// Items remember where they were last found in the flat list and among their
// siblings, as a position relative to the list's block (HintBase() + index),
// so that deletions at the front of the list, which shift every index, leave
// the memory right. After inserts, deletes and block moves an element usually
// sits close to its old place, so the search checks the guess and then walks
// outwards in both directions; it reads only the pointer block, never the
// items, which keeps even a long walk cheap.

#include "containers/PyxObjectList.h"

// Remembers Index for a later FindNearHint.
inline int HintFor(const TPyxObjectList& List, int Index) { return List.HintBase() + Index; }

// The element's index, or -1; Hint is updated to the position found.
inline int FindNearHint(const TPyxObjectList& List, const void* Element, int& Hint) {
  const int n = List.Count();
  if (n == 0) return -1;
  Pointer* block = List.List();
  int guess = Hint - List.HintBase();
  if (guess < 0) guess = 0;
  if (guess >= n) guess = n - 1;
  int found = -1;
  if (block[guess] == Element) {
    found = guess;
  } else {
    for (int d = 1;; ++d) {
      const int down = guess - d, up = guess + d;
      if (down < 0 && up >= n) break;
      if (up < n && block[up] == Element) {
        found = up;
        break;
      }
      if (down >= 0 && block[down] == Element) {
        found = down;
        break;
      }
    }
  }
  if (found >= 0) Hint = HintFor(List, found);
  return found;
}
