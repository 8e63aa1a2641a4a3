// The item stream at scale: saving and loading 100 000 items in a tree with
// three columns (one level of children), the work of SaveToFile/LoadFromFile
// without the disk.
#include "header/VuXHeaderSections.h"
#include "platform/core/Streams.h"
#include "tree/VuXTree.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 100000;

void Fill(TVuXTree& Tree) {
  for (int i = 0; i < 3; ++i) Tree.HeaderSections()->AddSection();
  TVuXTreeLock lock(&Tree);
  TVuXTreeItem* parent = nullptr;
  for (int i = 0; i < kItems; ++i) {
    // Every tenth index starts a new top-level parent, and the nine indexes after it become its
    // children, each tagged with its own index. That makes 10,000 parents and 90,000 children.
    // Index 0 is a parent, so parent is already set before the first child is added.
    if (i % 10 == 0) parent = Tree.Items()->AddChild(nullptr, QStringLiteral("parent %1").arg(i));
    else Tree.Items()->AddChild(parent, QStringLiteral("item %1").arg(i))->SetTag(i);
  }
}

void BM_SaveItems100k(benchmark::State& State) {
  TVuXTree tree(nullptr);
  Fill(tree);
  Int64 bytes = 0;
  for (auto _ : State) {
    // Each pass uses a fresh stream, and bytes keeps the size of the last one.
    TMemoryStream s;
    tree.Items()->SaveToStream(s);
    bytes = s.Size();
  }
  State.SetItemsProcessed(State.iterations() * kItems);
  State.counters["bytes"] = double(bytes);
}

void BM_LoadItems100k(benchmark::State& State) {
  TVuXTree source(nullptr);
  Fill(source);
  TMemoryStream saved;
  // The items are saved once, outside the loop, and the target tree gets the same three sections
  // as the source.
  source.Items()->SaveToStream(saved);
  TVuXTree tree(nullptr);
  for (int i = 0; i < 3; ++i) tree.HeaderSections()->AddSection();
  for (auto _ : State) {
    // The stream is rewound on each pass, so every load reads the saved items from the start.
    saved.SetPosition(0);
    tree.Items()->LoadFromStream(saved);
  }
  State.SetItemsProcessed(State.iterations() * kItems);
}

BENCHMARK(BM_SaveItems100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadItems100k)->Unit(benchmark::kMillisecond);

}  // namespace
