// Frame dispatch and world-pose reads of the component runtime.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Empty : Behaviour {
  void Update() override {}
};

// One iteration: one frame of 10,000 behaviours with an empty every-frame step.
void BM_FrameDispatch(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 10000; ++i) GameObject::Create("b")->AddComponent<Empty>();
  engine.StepFrames(3, 1.0 / 60);  // warm up: starts done, lists settled
  const int64_t before = bench::AllocationCount().load();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    ++frames;
  }
  const int64_t allocations = bench::AllocationCount().load() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  // Seconds per behaviour per frame (printed with an SI prefix: "3.2n" is 3.2 ns).
  state.counters["s_per_behaviour"] = benchmark::Counter(
      static_cast<double>(frames) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch);

// A scene of 10,000 objects 4 levels deep (10 roots × 10 × 10 × 10); one iteration moves every
// root and reads every object's world position.
void BM_WorldPositionDeep(benchmark::State& state) {
  Engine engine;
  std::vector<Transform*> roots;
  std::vector<Transform*> all;
  for (int a = 0; a < 10; ++a) {
    Transform* r = GameObject::Create("r")->transform();
    roots.push_back(r);
    all.push_back(r);
    for (int b = 0; b < 10; ++b) {
      Transform* t1 = GameObject::Create("1", r)->transform();
      t1->SetLocalPosition({1, 0, 0});
      all.push_back(t1);
      for (int c = 0; c < 10; ++c) {
        Transform* t2 = GameObject::Create("2", t1)->transform();
        t2->SetLocalRotation(math::Euler(0, 10, 0));
        all.push_back(t2);
        for (int d = 0; d < 9; ++d) {
          Transform* t3 = GameObject::Create("3", t2)->transform();
          t3->SetLocalPosition({0, 0, 1});
          all.push_back(t3);
        }
      }
    }
  }
  float x = 0;
  const int64_t before = bench::AllocationCount().load();
  int64_t iterations = 0;
  for (auto _ : state) {
    x += 0.01f;
    for (Transform* r : roots) r->SetPosition({x, 0, 0});
    vec3 sum(0);
    for (Transform* t : all) sum += t->position();
    benchmark::DoNotOptimize(sum);
    ++iterations;
  }
  state.counters["objects"] = static_cast<double>(all.size());
  state.counters["allocs_per_iter"] =
      static_cast<double>(bench::AllocationCount().load() - before) / static_cast<double>(iterations);
}
BENCHMARK(BM_WorldPositionDeep);

}  // namespace

BENCHMARK_MAIN();
