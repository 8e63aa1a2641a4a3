// Arbitrary bytes as a tree's item stream. A read either fails with the
// stream read error, leaving the tree unlocked and consistent, or succeeds;
// then what the tree saves must read back into the same bytes.

#include "header/VuXHeaderSections.h"
#include "tree/VuXTree.h"

#include <QApplication>
#include <cstdint>
#include <cstdlib>

namespace {
void Require(bool Condition) {
  if (!Condition) std::abort();
}

QByteArray Saved(TVuXTree& Tree) {
  TMemoryStream s;
  Tree.Items()->SaveToStream(s);
  return s.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication App(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // A fresh tree each time: an older layout may add columns for good.
  TVuXTree tree(nullptr);
  for (int i = 0; i < 3; ++i) tree.HeaderSections()->AddSection();
  tree.SetRightAlignedView(true);
  TMemoryStream s;
  s.SetBytes(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)));
  bool failed = false;
  try {
    tree.Items()->LoadFromStream(s);
  } catch (const EReadError&) {
    failed = true;
  }
  Require(tree.UpdateCount() == 0 && tree.RightAlignedView());
  Require(tree.CheckInvariants().isEmpty());
  if (failed) return 0;
  const QByteArray first = Saved(tree);
  TMemoryStream again;
  again.SetBytes(first);
  tree.Items()->LoadFromStream(again);
  Require(Saved(tree) == first);
  return 0;
}
