// The settings store on disk: a flush of 1,000 changed keys of 10 KB each
// (one transaction, about 10 MB) and a flush of one small key, under each
// sync setting, and opening a store of that size (header check, quick_check,
// reading every value into memory).
// The store lives in a fresh folder under the temp folder ($TMPDIR or /tmp),
// which should be on a real disk for the figures to mean anything.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "platform/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;
using platform::SqliteSettingsStore;

constexpr int kKeys = 1000;
constexpr size_t kValueSize = 10 * 1024;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "pusulam-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  ~BenchFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  fs::path File() const { return path_ / "settings.db"; }
  bool ok() const { return !path_.empty(); }

 private:
  fs::path path_;
};

std::string Key(int key) {
  return "record" + std::to_string(key);
}

// Value `version` of a key: 10 KB of text that differs between versions.
std::string Value(int key, int version) {
  std::string value(kValueSize, '\0');
  unsigned state = static_cast<unsigned>(key * 2654435761u + version * 40503u + 1);
  for (char& c : value) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>('A' + (state >> 16) % 58);
  }
  return value;
}

std::vector<std::string> Versions(int version) {
  std::vector<std::string> values;
  for (int key = 0; key < kKeys; ++key)
    values.push_back(Value(key, version));
  return values;
}

void SetAll(SqliteSettingsStore& store, const std::vector<std::string>& values) {
  for (int key = 0; key < kKeys; ++key)
    store.SetString(Key(key), values[key]);
}

void BM_FlushThousandChangedKeysOf10KB(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ok()) return state.SkipWithError("no temp folder");
  SqliteSettingsStore::Options options;
  options.sync = static_cast<SqliteSettingsStore::Sync>(state.range(0));
  SqliteSettingsStore store(folder.File(), options);
  const std::vector<std::string> versions[2] = {Versions(0), Versions(1)};
  SetAll(store, versions[0]);
  if (!store.Flush()) return state.SkipWithError("first flush failed");
  int next = 1;
  for (auto _ : state) {
    state.PauseTiming();
    SetAll(store, versions[next]);
    next = 1 - next;
    state.ResumeTiming();
    if (!store.Flush()) return state.SkipWithError("flush failed");
  }
  state.SetBytesProcessed(state.iterations() * kKeys * static_cast<int64_t>(kValueSize));
  state.SetLabel(options.sync == SqliteSettingsStore::Sync::Full ? "synchronous=FULL"
                                                                 : "synchronous=NORMAL");
}
BENCHMARK(BM_FlushThousandChangedKeysOf10KB)
    ->Arg(static_cast<int>(SqliteSettingsStore::Sync::Normal))
    ->Arg(static_cast<int>(SqliteSettingsStore::Sync::Full))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The common flush: one small record changed in a store of the size above.
void BM_FlushOneSmallKey(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ok()) return state.SkipWithError("no temp folder");
  SqliteSettingsStore::Options options;
  options.sync = static_cast<SqliteSettingsStore::Sync>(state.range(0));
  SqliteSettingsStore store(folder.File(), options);
  SetAll(store, Versions(0));
  if (!store.Flush()) return state.SkipWithError("first flush failed");
  int64_t version = 0;
  for (auto _ : state) {
    store.SetString("gameData", "AAEAAAD/////AQAAAAAAAAAMAgAAAEZBc3NlbWJseS1DU2hhcnAs" +
                                    std::to_string(++version));
    if (!store.Flush()) return state.SkipWithError("flush failed");
  }
  state.SetLabel(options.sync == SqliteSettingsStore::Sync::Full ? "synchronous=FULL"
                                                                 : "synchronous=NORMAL");
}
BENCHMARK(BM_FlushOneSmallKey)
    ->Arg(static_cast<int>(SqliteSettingsStore::Sync::Normal))
    ->Arg(static_cast<int>(SqliteSettingsStore::Sync::Full))
    ->Unit(benchmark::kMicrosecond);

void BM_OpenStoreOfThousandKeysOf10KB(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ok()) return state.SkipWithError("no temp folder");
  {
    SqliteSettingsStore store(folder.File());
    SetAll(store, Versions(0));
    if (!store.Flush()) return state.SkipWithError("flush failed");
  }
  for (auto _ : state) {
    SqliteSettingsStore store(folder.File());
    benchmark::DoNotOptimize(store.HasKey(Key(0)));
  }
  state.SetBytesProcessed(state.iterations() * kKeys * static_cast<int64_t>(kValueSize));
}
BENCHMARK(BM_OpenStoreOfThousandKeysOf10KB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
