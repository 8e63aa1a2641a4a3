// Arbitrary bytes as a tree's item stream. A read either fails with the
// stream read error, leaving the tree unlocked and consistent, or succeeds;
// then what the tree saves, once read and saved again, must stay the same
// bytes for good. (The first save may differ from what an older layout
// said: such a reader keeps a flag bit the current one drops.)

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
  auto reread = [&tree](const QByteArray& Bytes) {
    TMemoryStream again;
    again.SetBytes(Bytes);
    tree.Items()->LoadFromStream(again);
    return Saved(tree);
  };
  const QByteArray second = reread(Saved(tree));
  Require(reread(second) == second);
  return 0;
}
