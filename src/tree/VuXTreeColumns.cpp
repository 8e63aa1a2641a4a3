// The columns as the tree's cells see them. The header supplies the real
// sections; without one the tree shows one column as wide as its cell area.

#include "tree/VuXTree.h"

int TCustomVuXTree::SectionCount() const { return 0; }
int TCustomVuXTree::SectionWidth(int) const { return CellAreaWidth(); }
bool TCustomVuXTree::SectionVisible(int) const { return true; }
int TCustomVuXTree::SectionLeft(int) const { return 0; }
bool TCustomVuXTree::SectionDrawsPicture(int) const { return false; }
