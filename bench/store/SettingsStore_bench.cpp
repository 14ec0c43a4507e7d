// The SQLite settings store through the game's static access: one iteration is one call.
// Writes are durable when they return (WAL, full sync), so a write costs a disk sync.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsService.h"
#include "engine/store/SqliteSettingsStore.h"

using namespace engine;

namespace {

// An engine with a file store in a fresh temporary folder, removed afterwards.
struct StoreFixture {
  StoreFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "faunaria-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : std::string();
    engine.AddSystem<SettingsService>(SqliteSettingsStore::Open(folder / "settings.db"));
    for (int i = 0; i < 16; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
  }
  ~StoreFixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  Engine engine;
};

void BM_StoreSetInt(benchmark::State& state) {
  StoreFixture fixture;
  int32_t value = 0;
  for (auto _ : state) {
    if (!PlayerPrefs::SetInt("GameStartCounter", ++value)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_StoreGetInt(benchmark::State& state) {
  StoreFixture fixture;
  PlayerPrefs::SetInt("GameStartCounter", 42);
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("GameStartCounter"));
}
BENCHMARK(BM_StoreGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
