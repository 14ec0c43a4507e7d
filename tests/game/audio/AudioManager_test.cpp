// The audio manager's categories, fades on the smart clock and one-shot rules, on the
// headless mixer.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameGlobal.h"
#include "game/core/MainManager.h"

using namespace engine;

namespace {

// The clip holds 1000 samples for each second of sound, so Clip("ouch", 0.5f) has 500 and a length
// of 0 gives a clip with no samples.
AudioClipPtr Clip(const char* name, float seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * 1000), 0.25f);
  return AudioClip::FromFloat(name, 1000, 1, samples);
}

// GameGlobal is static and outlasts each test's engine, so its start values are put back first.
// The engine member is built before the constructor body runs, which is what lets the body create
// objects in it.
struct AudioManagerTest : ::testing::Test {
  AudioManagerTest() {
    GameGlobal::RestoreStartValues();
    engine.AddSystem<AudioSystem>(std::make_unique<HeadlessMixer>());
    GameObject::Create("MainManager")->AddComponent<MainManager>();
    GameObject* root = GameObject::Create("AudioManager");
    // Each source sits on a child object of the manager's own object and is returned as a Handle,
    // the form in which the manager's fields hold it.
    auto source = [root](const char* name, float seconds) {
      auto* s = GameObject::Create(name, root->transform())->AddComponent<AudioSource>();
      s->clip = Clip(name, seconds);
      return Handle<AudioSource>(s);
    };
    // The callback has to set the sources before the manager builds its lists. The first test
    // finds ambianceSource in sfxList without having run a frame.
    manager = root->AddComponent<AudioManager>([&](AudioManager& m) {
      m.menuMusicSource = source("music", 10);
      m.ambianceSource = source("ambiance", 10);
      m.ambianceSound = {Clip("wind", 10), Clip("birds", 10)};
      m.painSource = source("pain", 0);
      m.painSound = {Clip("ouch", 0.5f)};
      m.lionGrowSource = source("lionGrow", 0);
      m.lionGrowSound = {Clip("growl", 1)};
      m.randomSoundSource = source("random", 0);
      m.randomSound = {Clip("call", 0.5f)};
      m.jungleSoundSource = source("jungle", 0);
      m.jungleSound = {Clip("monkey", 0.5f)};
      m.gunFireSource = source("gun", 0.3f);
    });
  }
  // Adding 0.5 rounds to the nearest frame count. 0.3 / 0.1 comes out just under 3 in a double,
  // and a bare cast would run 2 frames instead of 3.
  void Run(double seconds, double dt = 0.02) { engine.StepFrames(static_cast<int>(seconds / dt + 0.5), dt); }

  Engine engine;
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, CategoriesAreFilledInOrderAndAmbianceIsAlsoAnEffect) {
  ASSERT_EQ(manager->musicList.size(), 1u);
  ASSERT_EQ(manager->ambianceList.size(), 1u);
  // The fixture sets only seven sources, so the length of this list does not follow from how many
  // are set.
  ASSERT_EQ(manager->sfxList.size(), 23u);
  EXPECT_FLOAT_EQ(manager->sfxList[0].Second, 0.7f);
  EXPECT_FLOAT_EQ(manager->sfxList[2].Second, 1.0f);
  // The ambiance is the fifth effect as well as the one entry of ambianceList, so a call that
  // walks the effects reaches it too.
  EXPECT_EQ(manager->sfxList[4].First, manager->ambianceSource);
  EXPECT_EQ(AudioManager::Instance(), manager);
}

TEST_F(AudioManagerTest, StopAllAndMuteReachTheAmbianceThroughTheEffects) {
  manager->menuMusicSource->Play();
  manager->ambianceSource->Play();
  manager->StopAll(true, false);
  EXPECT_TRUE(manager->menuMusicSource->isPlaying());
  EXPECT_FALSE(manager->ambianceSource->isPlaying());

  manager->ambianceSource->Play();
  // Muting stops the source as well as setting its mute flag, so a caller who wants the ambiance
  // back after unmuting has to play it again.
  manager->SetSfxMute(true);
  EXPECT_FALSE(manager->ambianceSource->isPlaying());
  EXPECT_TRUE(manager->ambianceSource->mute);
  manager->SetSfxMute(false);
  EXPECT_FALSE(manager->ambianceSource->isPlaying());  // unmuting starts nothing
  manager->SetSfxVolume(0.5f);
  EXPECT_FLOAT_EQ(manager->gunFireSource->volume, 0.5f);
}

TEST_F(AudioManagerTest, PainIsDroppedWhilePlayingGrowlsOverlap) {
  manager->PlayPain();
  EXPECT_TRUE(manager->painSource->isPlaying());
  Run(0.2);
  manager->PlayPain();  // dropped: the first still sounds
  // This is 0.55 s after the first call, past the 0.5 s clip. Had the second call been taken at
  // 0.2 s, the source would sound until 0.7 s and the next check would fail.
  Run(0.35);
  EXPECT_FALSE(manager->painSource->isPlaying());

  manager->PlayLionGrow();
  Run(0.6);
  manager->PlayLionGrow();  // overlaps the first growl
  // At 1.2 s the first growl, 1 s long, is over, so only the second can keep the source playing.
  Run(0.6);
  EXPECT_TRUE(manager->lionGrowSource->isPlaying());  // the second runs until 1.6 s
  Run(0.5);
  EXPECT_FALSE(manager->lionGrowSource->isPlaying());
}

TEST_F(AudioManagerTest, MusicFadesInOnTheSmartClockAndTwoFadesRiseTwiceAsFast) {
  // The object is moved away from the origin so that the reset done by PlayMenuMusic shows.
  manager->transform()->SetLocalPosition({3, 0, 3});
  manager->PlayMenuMusic();
  EXPECT_EQ(manager->transform()->localPosition(), vec3(0));
  // No frame has run since the call, so that first step is taken inside PlayMenuMusic itself.
  EXPECT_TRUE(manager->menuMusicSource->isPlaying());  // the fade starts it on its first step
  Run(0.1);
  const float single = manager->fadeMusicVolume;
  EXPECT_NEAR(single, 0.25f, 0.06f);

  // Two fade-ins at once each step the shared level.
  manager->menuMusicSource->Stop();
  manager->FadeInOnlyMusic();
  manager->FadeInOnlyMusic();
  Run(0.1);
  // With single at most 0.31 the bound stays below 0.5, so the final level of 0.7 cannot get in
  // the way of the comparison.
  EXPECT_GT(manager->fadeMusicVolume, single * 1.6f);
  // Both fades end in this second, and the level must rest on exactly 0.7 although two of them
  // were raising it.
  Run(1);
  EXPECT_FLOAT_EQ(manager->fadeMusicVolume, 0.7f);
  EXPECT_FLOAT_EQ(manager->menuMusicSource->volume, 0.7f);

  // Paused game time does not hold a fade.
  manager->FadeOutOnlyMusic();
  Time::SetTimeScale(0);
  Run(1);
  // A small remainder is allowed in the level, but the source itself must have stopped.
  EXPECT_LE(manager->fadeMusicVolume, 0.02f);
  EXPECT_FALSE(manager->menuMusicSource->isPlaying());
  Time::SetTimeScale(1);
  // The source was stopped by the fade-out, so this fade-in has to start it again.
  manager->FadeInOnlyMusic();
  Run(0.05);
  EXPECT_TRUE(manager->menuMusicSource->isPlaying());
}

TEST_F(AudioManagerTest, AmbianceStartsOnceWithARandomClipFromSilence) {
  manager->PlayAmbiance();
  AudioClipPtr chosen = manager->ambianceSource->clip;
  EXPECT_TRUE(chosen == manager->ambianceSound[0] || chosen == manager->ambianceSound[1]);
  EXPECT_TRUE(manager->ambianceSource->isPlaying());
  Run(0.1);
  const float level = manager->fadeAmbianceVolume;
  EXPECT_GT(level, 0);
  EXPECT_LT(level, 0.7f);
  manager->PlayAmbiance();  // already playing: nothing changes
  // A restart would drop the level back to silence. The clip check alone could miss one, since the
  // same clip may be drawn twice.
  EXPECT_GE(manager->fadeAmbianceVolume, level);
  EXPECT_EQ(manager->ambianceSource->clip, chosen);
}

TEST_F(AudioManagerTest, RandomCallsOnlyInFaunariaPlay) {
  struct Case {
    Enums::SceneType scene;
    Enums::GameState state;
    bool calls;
  };
  const Case cases[] = {{Enums::SceneType::faunaria, Enums::GameState::play, true},
                        {Enums::SceneType::quarrymark, Enums::GameState::play, false},
                        {Enums::SceneType::faunaria, Enums::GameState::start, false}};
  Run(0.02);  // the manager's first frame arms its timer
  for (const Case& c : cases) {
    GameGlobal::sceneType = c.scene;
    GameGlobal::gameState = c.state;
    manager->playRandomSound = true;
    // A due time of 0 makes the call due at once, so each case needs only two frames.
    manager->nextTime = 0;
    Run(0.04);
    EXPECT_EQ(manager->randomSoundSource->isPlaying(), c.calls);
    EXPECT_EQ(manager->jungleSoundSource->isPlaying(), c.calls);
    // One second outlasts both 0.5 s clips, so the next case starts in silence.
    Run(1);
  }
}

TEST_F(AudioManagerTest, FirstRandomCallWaitsTenSeconds) {
  GameGlobal::sceneType = Enums::SceneType::faunaria;
  GameGlobal::gameState = Enums::GameState::play;
  manager->playRandomSound = true;
  // 99 frames of 0.1 s stop just short of ten seconds. The three that follow reach 10.2 s, while
  // the 0.5 s call is still sounding.
  Run(9.9, 0.1);
  EXPECT_FALSE(manager->randomSoundSource->isPlaying());
  Run(0.3, 0.1);
  EXPECT_TRUE(manager->randomSoundSource->isPlaying());
}

}  // namespace
