/*
 * Synthesises every recipe into an immutable clip on several threads, then files the clips by name
 * for lookup. In Generate the threads share only a counter and write to separate slots; the maps
 * are filled by the calling thread after the joins. Shared and ClearShared guard one process-wide
 * pointer with a mutex. Callers hold shared pointers, so a cleared library lives until its last
 * holder lets go.
 */
#include "content/audio/SoundLibrary.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <numeric>
#include <thread>

#include "content/audio/Signal.h"
#include "content/audio/SoundRecipe.h"
#include "engine/core/CpuAffinity.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using namespace audio;

// FNV-1a: each sound's seed comes from its name, so it is the same on every run and does
// not change when other sounds are added.
uint64_t SeedOf(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Two short square-ish beeps: obviously not a real sound, and hard to miss.
engine::AudioClipPtr MakeFallback() {
  Signal beep(Samples(0.4f));
  for (size_t i = 0; i < beep.size(); ++i) {
    const float t = Seconds(i);
    const bool second = t >= 0.2f;
    const float local = second ? t - 0.2f : t;
    // Each beep sounds for 0.15 s with linear ramps of 5 ms at both ends, which keep it from
    // clicking. At local 0.001 the gate is 0.2, at 0.075 it is 1, and from 0.15 to the end of the
    // 0.2 s half it is 0.
    const float gate = local < 0.15f ? std::min(1.0f, std::min(local, 0.15f - local) / 0.005f) : 0.0f;
    const float hz = second ? 440.0f : 660.0f;
    beep[i] = 0.5f * gate * (std::sin(kTwoPi * hz * t) + 0.3f * std::sin(3 * kTwoPi * hz * t));
  }
  engine::AudioClip clip = MonoClip(std::move(beep));
  clip.name = "fallback";
  return std::make_shared<const engine::AudioClip>(std::move(clip));
}

// A function-local static is built on first call, so callers do not depend on the order of static
// initialisation.
std::mutex& SharedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const SoundLibrary>& SharedSlot() {
  static std::shared_ptr<const SoundLibrary> library;
  return library;
}

}  // namespace

std::shared_ptr<const SoundLibrary> SoundLibrary::Generate(unsigned threads) {
  const std::vector<SoundRecipe> recipes = AllSoundRecipes();
  std::vector<engine::AudioClipPtr> made(recipes.size());
  // The long loops first, so no thread is left with one of them at the end.
  std::vector<size_t> order(recipes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_partition(order.begin(), order.end(), [&](size_t k) { return recipes[k].loops; });
  std::atomic<size_t> next{0};
  auto work = [&] {
    // Taking the index and advancing it is one atomic step, so no recipe is made twice and a
    // thread that finishes early simply takes more.
    for (size_t j = next++; j < order.size(); j = next++) {
      const size_t k = order[j];
      engine::RandomStream random(SeedOf(recipes[k].name));
      engine::AudioClip clip = recipes[k].make(random);
      clip.name = recipes[k].name;
      // The vector has its full size before the threads start, so each writes its own element
      // without a lock and nothing is reallocated.
      made[k] = std::make_shared<const engine::AudioClip>(std::move(clip));
    }
  };
  if (threads == 0) threads = engine::CpuAffinity::UsableCores();
  threads = std::min<unsigned>(threads, static_cast<unsigned>(recipes.size()));
  std::vector<std::thread> workers;
  // The calling thread counts as one of the threads: 4 starts three workers, and 1 does all the
  // work right here.
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();

  auto library = std::shared_ptr<SoundLibrary>(new SoundLibrary());
  library->fallback_ = MakeFallback();
  for (size_t k = 0; k < recipes.size(); ++k) {
    // emplace leaves an existing entry alone, so the earlier recipe in the table wins, whichever
    // thread finished first.
    if (!library->clips_.emplace(recipes[k].name, made[k]).second) {
      engine::Log::Error("SoundLibrary: two sounds named '" + recipes[k].name + "'; keeping the first");
    }
    if (recipes[k].loops) library->loops_.insert(recipes[k].name);
  }
  return library;
}

std::shared_ptr<const SoundLibrary> SoundLibrary::Shared() {
  std::lock_guard lock(SharedMutex());
  auto& slot = SharedSlot();
  // Generating under the lock makes other first callers wait and then share this library instead
  // of building a second one.
  if (!slot) slot = Generate();
  return slot;
}

void SoundLibrary::ClearShared() {
  std::lock_guard lock(SharedMutex());
  SharedSlot().reset();
}

engine::AudioClipPtr SoundLibrary::Get(std::string_view name) const {
  // The transparent comparator of the map finds a string_view without building a string.
  const auto found = clips_.find(name);
  if (found != clips_.end()) return found->second;
  engine::Log::Error("SoundLibrary: no sound named '" + std::string(name) + "'; playing the fallback beep instead");
  return fallback_;
}

std::vector<engine::AudioClipPtr> SoundLibrary::GetAll(std::span<const std::string_view> names) const {
  std::vector<engine::AudioClipPtr> clips;
  clips.reserve(names.size());
  for (std::string_view name : names) clips.push_back(Get(name));
  return clips;
}

bool SoundLibrary::Contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }

bool SoundLibrary::IsLoop(std::string_view name) const { return loops_.find(name) != loops_.end(); }

std::vector<std::string> SoundLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

}  // namespace content
