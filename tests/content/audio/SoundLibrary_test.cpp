// The game's sound library as the audio manager and the animals use it: every sound present,
// audible, unclipped, of a sensible length, loops seamless, the same on every run.
#include "content/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/audio/SoundNames.h"
#include "content/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "tests/content/audio/SignalChecks.h"

namespace content {
namespace {

using engine::LogCapture;
using engine::LogLevel;

std::vector<std::string_view> EveryNameTheGameUses() {
  using namespace sounds;
  std::vector<std::string_view> names = {kMenuMusic, kButtonClick, kButtonPress, kGunFire,   kGunReload,  kHealth,
                                         kStartGame, kDeadEffect,  kWolfStart,   kWolfDeath, kFoxStart,   kHyenaStart,
                                         kLionStart, kBearStart,   kGrazeMunch,  kLieDown,   kSleepBreath};
  for (auto group : kClipArrays) {
    names.insert(names.end(), group.begin(), group.end());
  }
  for (const auto& entry : kIdleSounds) names.push_back(entry.sound);
  return names;
}

TEST(SoundLibrary, HoldsEveryNameTheGameUsesAndNothingUnnamed) {
  const auto library = SoundLibrary::Shared();
  LogCapture log;
  const std::vector<std::string_view> used = EveryNameTheGameUses();
  for (std::string_view name : used) EXPECT_TRUE(library->Contains(name)) << name;
  // Fetching every clip array the scenes build must not log a single unknown name.
  library->GetAll(used);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // And every sound made is one the game can ask for by a published name.
  const std::set<std::string_view> published(used.begin(), used.end());
  for (const std::string& name : library->Names())
    EXPECT_TRUE(published.count(name)) << name << " is made but not published";

  // Each free-roam species has at least two idle sounds.
  for (std::string_view species :
       {"deer", "horse", "cow", "sheep", "pig", "goat", "rabbit", "zebra", "elephant", "giraffe", "chicken"}) {
    EXPECT_GE(sounds::IdleSoundsOf(species).size(), 2u) << species;
  }
  // Only the ambience and the music are loops.
  for (const std::string& name : library->Names()) {
    const bool expectLoop =
        name == sounds::kMenuMusic || std::find(sounds::kAmbienceSounds.begin(), sounds::kAmbienceSounds.end(), name) !=
                                          sounds::kAmbienceSounds.end();
    EXPECT_EQ(library->IsLoop(name), expectLoop) << name;
  }
}

TEST(SoundLibrary, EverySoundIsAudibleUnclippedAndOfSensibleLength) {
  const auto library = SoundLibrary::Shared();
  for (const std::string& name : library->Names()) {
    SCOPED_TRACE(name);
    const engine::AudioClipPtr clip = library->Get(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->sampleRate, 8000);
    ASSERT_TRUE(clip->channels == 1 || clip->channels == 2);
    ASSERT_EQ(clip->samples.size() % static_cast<size_t>(clip->channels), 0u);
    EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](float s) { return std::isfinite(s); }));

    const float peak = test::Peak(clip->samples);
    EXPECT_LE(peak, 1.0f);
    EXPECT_GE(peak, 0.3f) << "too quiet to hear over the game";
    const float rms = test::Rms(clip->samples);
    EXPECT_GT(rms, 0.01f) << "mostly silence";
    EXPECT_LT(rms, 0.5f) << "a wall of sound";

    const bool loop = library->IsLoop(name);
    EXPECT_GE(clip->length(), loop ? 8.0f : 0.02f);
    EXPECT_LE(clip->length(), loop ? 60.0f : 8.0f);
    if (!loop) {
      // One-shots start and stop at rest: no click when a source starts or ends them.
      for (int c = 0; c < clip->channels; ++c) {
        const std::vector<float> channel = test::Channel(*clip, c);
        EXPECT_LT(std::abs(channel.front()), 0.01f);
        EXPECT_LT(std::abs(channel.back()), 0.01f);
      }
    }
  }
}

TEST(SoundLibrary, LoopsJoinWithoutAClick) {
  const auto library = SoundLibrary::Shared();
  int loops = 0;
  for (const std::string& name : library->Names()) {
    if (!library->IsLoop(name)) continue;
    ++loops;
    const engine::AudioClipPtr clip = library->Get(name);
    for (int c = 0; c < clip->channels; ++c) {
      SCOPED_TRACE(name + " channel " + std::to_string(c));
      EXPECT_TRUE(test::IsSeamless(test::Channel(*clip, c)));
    }
  }
  EXPECT_EQ(loops, 1 + static_cast<int>(sounds::kAmbienceSounds.size()));
}

TEST(SoundLibrary, IsTheSameOnEveryRunWhateverTheThreads) {
  const auto first = SoundLibrary::Shared();
  EXPECT_EQ(SoundLibrary::Shared(), first) << "generated once and kept";
  SoundLibrary::ClearShared();
  const auto second = SoundLibrary::Shared();
  EXPECT_NE(second, first) << "a cleared cache generates anew";
  const auto otherThreads = SoundLibrary::Generate(2);
  ASSERT_EQ(first->Names(), second->Names());
  ASSERT_EQ(first->Names(), otherThreads->Names());
  for (const std::string& name : first->Names()) {
    const std::vector<uint8_t> bytes = EncodeWav(*first->Get(name));
    EXPECT_EQ(bytes, EncodeWav(*second->Get(name))) << name;
    EXPECT_EQ(bytes, EncodeWav(*otherThreads->Get(name))) << name;
  }
  // The growl variants are variations, not copies.
  EXPECT_NE(first->Get("wolfGrowl0")->samples, first->Get("wolfGrowl1")->samples);
}

TEST(SoundLibrary, UnknownNameLogsAnErrorAndGivesAnAudibleFallback) {
  const auto library = SoundLibrary::Shared();
  LogCapture log;
  const engine::AudioClipPtr clip = library->Get("wolfGrowll");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip, library->Fallback());
  EXPECT_EQ(log.Count(LogLevel::Error, "wolfGrowll"), 1);
  EXPECT_GT(clip->length(), 0.1f);
  EXPECT_GT(test::Rms(clip->samples), 0.05f);
  EXPECT_LE(test::Peak(clip->samples), 1.0f);

  const std::vector<std::string_view> mixed = {"gunFire", "", "gunFire"};
  const auto clips = library->GetAll(mixed);
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0], clips[2]);
  EXPECT_EQ(clips[1], library->Fallback());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Broad acoustic character: what a listener tells these sounds apart by.
TEST(SoundLibrary, SoundsHaveTheCharacterOfWhatTheyAre) {
  const auto library = SoundLibrary::Shared();
  auto clip = [&](std::string_view name) { return library->Get(name); };

  // A shot is loudest within its first few milliseconds and then dies away.
  const auto shot = clip("gunFire");
  const std::vector<float> shotSamples = test::Channel(*shot, 0);
  const auto loudest = std::max_element(shotSamples.begin(), shotSamples.end(),
                                        [](float a, float b) { return std::abs(a) < std::abs(b); });
  EXPECT_LT(static_cast<float>(loudest - shotSamples.begin()) / static_cast<float>(shot->sampleRate), 0.03f);
  EXPECT_GT(test::Rms(test::Slice(*shot, 0, 0.1f)), 5 * test::Rms(test::Slice(*shot, 0.8f, 1.2f)));

  // Zero crossings per second order the tonal calls by pitch, and growls below screams.
  struct Order {
    std::string_view lower, higher;
  };
  const Order orders[] = {
      {"cowMoo", "sheepBaa"},
      {"cowMoo", "goatBleat"},
      {"wolfStart", "jungleBird0"},
      {"randomOwl", "randomCuckoo"},
      {"elephantRumble", "elephantTrumpet"},
      {"giraffeHum", "horseWhinny"},
      {"lionGrowl0", "foxStart"},
      {"bearGrowl0", "hyenaStart"},
      {"wolfGrowl0", "wolfDeath"},
  };
  for (const Order& order : orders) {
    EXPECT_LT(test::CrossingsPerSecond(*clip(order.lower)), test::CrossingsPerSecond(*clip(order.higher)))
        << order.lower << " should sound lower than " << order.higher;
  }

  // A click is a click; a howl and a roar take their time; the menu tune is sixteen bars at 100 bpm.
  EXPECT_LT(clip("buttonClick")->length(), 0.1f);
  EXPECT_GT(clip("wolfStart")->length(), 3.0f);
  EXPECT_GT(clip("lionStart")->length(), 2.0f);
  EXPECT_NEAR(clip("menuMusic")->length(), 16 * 4 * 0.6f, 0.01f);
  EXPECT_EQ(clip("menuMusic")->channels, 2);
}

}  // namespace
}  // namespace content
