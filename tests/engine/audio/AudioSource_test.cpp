// Sound sources on the headless mixer, on the engine's manual clock: what plays, for how
// long, and how loud.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// At 1000 samples a second, a duration maps straight to frames: 0.3 s gives 300 frames, twice as
// many samples in stereo, and 0 s an empty clip. The level is constant because these tests measure
// time and gain, not content.
AudioClipPtr Tone(float seconds, int channels = 1) {
  std::vector<float> samples(static_cast<size_t>(seconds * 1000) * static_cast<size_t>(channels), 0.5f);
  return AudioClip::FromFloat("tone", 1000, channels, samples);
}

// Each test gets its own engine, mixer and a source holding a one-second clip. Once-only warnings
// are reset first, so a count of 1 doesn't depend on which tests ran before.
struct AudioTest : ::testing::Test {
  AudioTest() {
    Log::ResetOnce();
    audio = engine.AddSystem<AudioSystem>(std::make_unique<HeadlessMixer>());
    // The cast holds because the system was handed a HeadlessMixer on the line above. The pointer
    // is borrowed and lasts as long as the engine's audio system.
    mixer = static_cast<HeadlessMixer*>(&audio->backend());
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = Tone(1.0f);
  }
  // Steps of 0.05 s until `seconds` of game time have passed.
  void Run(double seconds) { engine.StepFrames(static_cast<int>(std::lround(seconds / 0.05)), 0.05); }
  // The gain every live voice was last given.
  std::vector<float> Gains() const {
    std::vector<float> gains;
    // Voice ids start at 1, and ids without a live voice give null and are skipped. Gains come out
    // in id order, which the volume test relies on: the clip first, then its shots.
    for (AudioBackend::Voice v = 1; v < 64; ++v) {
      if (const auto* state = mixer->voice(v)) gains.push_back(state->settings.gain);
    }
    return gains;
  }
  // Declared before the engine, so it is still capturing while the engine is torn down.
  LogCapture log;
  Engine engine;
  AudioSystem* audio = nullptr;
  HeadlessMixer* mixer = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlayLastsAsLongAsTheClip) {
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());  // at once, before any frame
  Run(0.5);
  EXPECT_TRUE(source->isPlaying());
  // 0.95 s of the one-second clip have now passed; the next 0.1 s carries it over the end.
  Run(0.45);
  EXPECT_TRUE(source->isPlaying());
  Run(0.1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer->aliveCount(), 0);
}

TEST_F(AudioTest, PlayAgainRestartsFromTheBeginning) {
  source->Play();
  Run(0.6);
  source->Play();
  EXPECT_EQ(mixer->aliveCount(), 1);  // the old voice is gone, not doubled
  // 1.2 s after the first Play but 0.6 s into the second, so the source still sounds only if the
  // restart went back to the beginning.
  Run(0.6);
  EXPECT_TRUE(source->isPlaying());
  Run(0.5);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndCountAsPlaying) {
  source->Play();
  source->PlayOneShot(Tone(0.3f));
  source->PlayOneShot(Tone(0.3f));
  EXPECT_EQ(mixer->aliveCount(), 3);
  Run(0.4);
  EXPECT_EQ(mixer->aliveCount(), 1);
  source->Stop();

  // A source that only plays a one-shot is playing until the shot ends: what keeps
  // repeated calls from piling up.
  source->PlayOneShot(Tone(0.3f));
  EXPECT_TRUE(source->isPlaying());
  // 0.25 s is just short of the 0.3 s shot, and the next step to 0.35 s just past it.
  Run(0.25);
  EXPECT_TRUE(source->isPlaying());
  Run(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
  source->Play();
  source->PlayOneShot(Tone(0.8f));
  Run(0.5);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Longer than either sound, so both voices survive only if their time stands still while paused.
  Run(3.0);
  EXPECT_EQ(mixer->aliveCount(), 2);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Run(0.35);
  EXPECT_EQ(mixer->aliveCount(), 1);  // the shot had 0.3 s left
  // The clip had 0.5 s left at the pause; 0.35 s and 0.2 s make 0.55 s.
  Run(0.2);
  EXPECT_FALSE(source->isPlaying());

  // Play while paused starts afresh and is no longer paused.
  source->Play();
  source->Pause();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
}

TEST_F(AudioTest, StopEndsTheClipAndEveryOneShot) {
  source->Play();
  source->PlayOneShot(Tone(2));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer->aliveCount(), 0);
}

TEST_F(AudioTest, VolumeAndMuteReachTheVoicesWithoutStopping) {
  source->volume = 0.5f;
  source->Play();
  source->PlayOneShot(Tone(2), 0.5f);
  engine.Step(0.05);
  // A shot's gain is the source's volume times its own scale: 0.5 × 0.5 = 0.25. The clip has the
  // volume alone.
  EXPECT_EQ(Gains(), (std::vector<float>{0.5f, 0.25f}));

  source->mute = true;
  engine.Step(0.05);
  EXPECT_EQ(Gains(), (std::vector<float>{0, 0}));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(mixer->audibleCount(), 0);
  source->PlayOneShot(Tone(2));
  // Checked before any step, so the mute must be applied as the voice starts, not at the next
  // update.
  EXPECT_EQ(mixer->audibleCount(), 0);  // a shot on a muted source is silent from the start

  source->mute = false;
  source->volume = 7;  // clamped
  engine.Step(0.05);
  // Volume 7 counts as 1, which leaves the second voice at its own scale of 0.5. The third is the
  // shot started under mute, now audible.
  EXPECT_EQ(Gains(), (std::vector<float>{1, 0.5f, 1}));

  source->volume = std::numeric_limits<float>::quiet_NaN();
  // Two steps with the same bad volume, to show that the warning isn't repeated every frame. NaN
  // counts as silence.
  engine.Step(0.05);
  engine.Step(0.05);
  EXPECT_EQ(Gains(), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(log.Count(LogLevel::Warning, "NaN volume"), 1);
}

TEST_F(AudioTest, LoopPlaysUntilStoppedOrUnlooped) {
  source->loop = true;
  source->Play();
  Run(5);
  EXPECT_TRUE(source->isPlaying());
  source->loop = false;
  // Once unlooped, the clip has at most one pass of 1 s left, so 1.1 s is enough wherever the loop
  // stood.
  Run(1.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DisablingDeactivatingOrDestroyingStopsTheSound) {
  // After the last of these the source may no longer exist, so the loop below asks the mixer, not
  // the source.
  const std::function<void(AudioSource*)> ways[] = {
      [](AudioSource* s) { s->SetEnabled(false); },
      [](AudioSource* s) { s->gameObject()->SetActive(false); },
      [](AudioSource* s) { Destroy(s->gameObject()); },
  };
  for (const auto& way : ways) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    // Five seconds can't run out within the single step below, so an empty mixer means the sounds
    // were stopped.
    s->clip = Tone(5);
    s->Play();
    s->PlayOneShot(Tone(5));
    way(s);
    engine.Step(0.05);
    EXPECT_EQ(mixer->aliveCount(), 0);
  }
}

TEST_F(AudioTest, UnplayableClipsAreSilentWithOneWarningEach) {
  auto empty = Tone(0);
  // 600 samples over 6 channels are 100 whole frames: this clip is refused for its channel count,
  // not for being empty.
  auto surround = AudioClip::FromFloat("surround", 1000, 6, std::vector<float>(600, 0.1f));
  for (int i = 0; i < 3; ++i) {
    source->clip = empty;
    source->Play();
    source->PlayOneShot(surround);
    source->PlayOneShot(nullptr);
    // Neither the empty clip nor the refused shots may leave the source looking busy, on any of
    // the three rounds.
    EXPECT_FALSE(source->isPlaying());
  }
  EXPECT_EQ(mixer->aliveCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"tone\" is empty"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"surround\" is empty or not mono or stereo"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "has no clip"), 1);
}

TEST_F(AudioTest, ListenerAndSpatialSourcesFollowTheirObjects) {
  auto* ears = GameObject::Create("camera")->AddComponent<AudioListener>();
  ears->transform()->SetPosition({1, 2, 3});
  source->spatial = true;
  source->transform()->SetPosition({4, 0, 0});
  source->Play();
  engine.Step(0.05);
  EXPECT_EQ(mixer->listenerPosition(), vec3(1, 2, 3));
  // The source's Play is the first sound of this fresh mixer, hence voice 1.
  const auto* voice = mixer->voice(1);
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->settings.spatial);
  source->transform()->SetPosition({5, 0, 0});
  engine.Step(0.05);
  EXPECT_EQ(mixer->voice(1)->settings.position, vec3(5, 0, 0));
}

// Only sounding sources are looked after each frame: one that fell silent is followed again
// from the moment it plays again.
TEST_F(AudioTest, ASourceThatFellSilentIsFollowedAgainOnceItPlays) {
  source->spatial = true;
  source->clip = Tone(0.1f);
  source->Play();
  Run(0.5);
  ASSERT_FALSE(source->isPlaying());
  source->PlayOneShot(Tone(1));
  // Moved after the shot began, so the new position can reach the voice only through the per-frame
  // update.
  source->transform()->SetPosition({7, 0, 0});
  engine.Step(0.05);
  const HeadlessMixer::VoiceState* live = nullptr;
  // The shot's id isn't assumed; the first live voice is the one, since the earlier clip has
  // ended.
  for (AudioBackend::Voice v = 1; v < 64 && !live; ++v) live = mixer->voice(v);
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->settings.position, vec3(7, 0, 0));
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabled) {
  auto* o = GameObject::Create("ambience");
  // Inactive before the component is added, so that adding it doesn't start the clip. Activating
  // the object then plays it at once, without a step.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>([](AudioSource& a) {
    a.playOnAwake = true;
    a.clip = Tone(1);
  });
  EXPECT_FALSE(s->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, SoundsKeepTheirRealTimeWhileTheGameIsPaused) {
  source->Play();
  Time::SetTimeScale(0);
  Run(1.1);
  EXPECT_FALSE(source->isPlaying());
  // The time scale is static and would carry over into later tests. The check above is an EXPECT,
  // so this line runs even when it fails.
  Time::SetTimeScale(1);
}

// Leaves out the fixture because that adds an audio system. Every call must do nothing without
// one, and together they give a single warning.
TEST(AudioWithoutService, SourcesAreSilentAndSayItOnce) {
  Log::ResetOnce();
  LogCapture log;
  Engine engine;
  auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
  s->clip = Tone(1);
  s->Play();
  s->PlayOneShot(Tone(1));
  s->Pause();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning, "no audio service"), 1);
}

TEST(AudioClipTest, MadeFromPcm16AndFloat) {
  const int16_t pcm[] = {0, 32767, -32768, 16384, 1};
  auto a = AudioClip::FromPcm16("a", 8000, 2, pcm);
  EXPECT_EQ(a->frames(), 2u);  // the odd sample is no whole frame
  // Samples are divided by 32767, so -32768 would come to slightly below -1 and is clamped.
  EXPECT_EQ(a->samples, (std::vector<float>{0, 1, -1, 16384 / 32767.0f}));
  EXPECT_FLOAT_EQ(a->length(), 2 / 8000.0f);
  const float raw[] = {0.5f, 2, -3, std::numeric_limits<float>::quiet_NaN()};
  auto b = AudioClip::FromFloat("b", 8000, 1, raw);
  // Float input is clamped to -1..1 as well, and NaN becomes 0.
  EXPECT_EQ(b->samples, (std::vector<float>{0.5f, 1, -1, 0}));
  EXPECT_TRUE(b->playable());
  // The samples are the same as in the playable clip; a rate of 0 alone makes it unplayable.
  EXPECT_FALSE(AudioClip::FromFloat("c", 0, 1, raw)->playable());
}

}  // namespace
