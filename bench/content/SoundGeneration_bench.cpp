// Building the whole sound library, as the game does once per run.
#include <benchmark/benchmark.h>

#include "content/audio/SoundLibrary.h"

namespace {

// One iteration generates every sound from nothing on the given number of threads.
void BM_GenerateSounds(benchmark::State& state) {
  const auto threads = static_cast<unsigned>(state.range(0));
  double audioSeconds = 0;
  double bytes = 0;
  for (auto _ : state) {
    const auto library = content::SoundLibrary::Generate(threads);
    benchmark::DoNotOptimize(library.get());
    audioSeconds = 0;
    bytes = 0;
    for (const std::string& name : library->Names()) {
      const auto clip = library->Get(name);
      audioSeconds += clip->length();
      bytes += static_cast<double>(clip->samples.size() * sizeof(float));
    }
  }
  state.counters["audio_seconds"] = audioSeconds;
  state.counters["sample_bytes"] =
      benchmark::Counter(bytes, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}
BENCHMARK(BM_GenerateSounds)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
