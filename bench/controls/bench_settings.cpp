// The settings store on the sizes the tree's and the styles' settings reach:
// many values in one key, and a text store of about 1 MB.
#include "controls/VuIni.h"
#include "platform/core/Streams.h"

#include <benchmark/benchmark.h>

namespace {

const String kKey = QStringLiteral("\\Columns");

void FillOneKey(TVuIniFile& Ini, int Count) {
  for (int I = 0; I < Count; ++I) Ini.WriteInteger(kKey, QStringLiteral("Value%1").arg(I), I);
}

// Opens the key and reads each of 10,000 values once: a lookup that scanned
// the key would make this quadratic.
void BM_Read10kValuesInOneKey(benchmark::State& State) {
  TVuIniFile Ini;
  FillOneKey(Ini, 10000);
  QStringList Names;
  for (int I = 0; I < 10000; ++I) Names.append(QStringLiteral("Value%1").arg(I));
  for (auto _ : State) {
    Ini.OpenKey(kKey, false);
    Integer Sum = 0, V = 0;
    for (const String& Name : Names) {
      Ini.ReadInteger(String(), Name, V, 0);
      Sum += V;
    }
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * 10000);
}

// About 1 MB of text: 200 keys of 100 mixed values.
QByteArray MegabyteText() {
  TVuIniFile Ini;
  for (int K = 0; K < 200; ++K) {
    const String Key = QStringLiteral("\\Section%1\\Sub").arg(K);
    for (int V = 0; V < 25; ++V) {
      Ini.WriteInteger(Key, QStringLiteral("Int%1").arg(V), V * K);
      Ini.WriteString(Key, QStringLiteral("Text%1").arg(V), QStringLiteral("some caption text %1").arg(V));
      Ini.WriteDouble(Key, QStringLiteral("Width%1").arg(V), V * 0.25);
      Ini.WriteBinary(Key, QStringLiteral("Blob%1").arg(V), 40, "0123456789012345678901234567890123456789");
    }
  }
  TMemoryStream S;
  Ini.SaveToStream(S);
  return S.Bytes();
}

void BM_LoadText1MB(benchmark::State& State) {
  const QByteArray Text = MegabyteText();
  for (auto _ : State) {
    TVuIniFile Ini;
    TMemoryStream S;
    S.SetBytes(Text);
    Ini.LoadFromStream(S);
    benchmark::DoNotOptimize(Ini.Root());
  }
  State.SetBytesProcessed(State.iterations() * Text.size());
}

void BM_SaveText1MB(benchmark::State& State) {
  const QByteArray Text = MegabyteText();
  TVuIniFile Ini;
  TMemoryStream In;
  In.SetBytes(Text);
  Ini.LoadFromStream(In);
  for (auto _ : State) {
    TMemoryStream S;
    Ini.SaveToStream(S);
    benchmark::DoNotOptimize(S.Bytes().size());
  }
  State.SetBytesProcessed(State.iterations() * Text.size());
}

}  // namespace

BENCHMARK(BM_Read10kValuesInOneKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadText1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveText1MB)->Unit(benchmark::kMillisecond);
