// Clip playback over many rigs.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// A looping walk: every part swings about x and bobs, with five keys.
AnimationClipPtr WalkClip(int parts) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "walk";
  clip->wrapMode = WrapMode::Loop;
  for (int p = 0; p < parts; ++p) {
    TransformTrack track;
    track.target = "Part" + std::to_string(p);
    for (int k = 0; k <= 4; ++k) {
      const float t = 0.25f * static_cast<float>(k);
      const float swing = (k % 2 == 0 ? 1.0f : -1.0f) * (10.0f + static_cast<float>(p));
      track.rotation.push_back({t, math::Euler(swing, 0, 0)});
      track.position.push_back({t, vec3(0, 0.05f * static_cast<float>(k % 2), 0.1f * static_cast<float>(p))});
    }
    clip->tracks.push_back(std::move(track));
  }
  clip->RecalculateLength();
  return clip;
}

// One iteration: one frame of animation of 500 rigs of 12 parts each, every rig walking.
void BM_AnimateRigs(benchmark::State& state) {
  constexpr int kRigs = 500, kParts = 12;
  Engine engine;
  engine.AddSystem<AnimationSystem>();
  const AnimationClipPtr walk = WalkClip(kParts);
  for (int r = 0; r < kRigs; ++r) {
    GameObject* rig = GameObject::Create("Rig");
    Transform* parent = rig->transform();
    for (int p = 0; p < kParts; ++p) {
      // Half the parts hang off the previous one, as legs and necks do.
      Transform* part = GameObject::Create("Part" + std::to_string(p), parent)->transform();
      if (p % 2 == 0) parent = part;
    }
    auto* anim = rig->AddComponent<Animation>();
    anim->AddClip(walk)->time = 0.01f * static_cast<float>(r);
    anim->Play("walk");
  }
  engine.StepFrames(3, 1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.counters["rigs"] = kRigs;
}
BENCHMARK(BM_AnimateRigs)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
