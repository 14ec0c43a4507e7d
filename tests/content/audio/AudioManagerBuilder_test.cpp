// The run's audio manager as the scenes get it: every role has its sound.
#include <gtest/gtest.h>

#include "content/audio/AudioManagerBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"

namespace {

TEST(AudioManagerBuilder, EveryRoleHasItsSoundAndTheManagerIsMadeOnce) {
  // Set up before anything is built, so that errors logged while the sounds and the manager are
  // made are counted below.
  engine::LogCapture log;
  engine::Engine engine;
  engine.AddSystem<engine::AudioSystem>(std::make_unique<engine::HeadlessMixer>());
  auto library = content::SoundLibrary::Shared();
  AudioManager* m = content::CreateAudioManager(*library);
  ASSERT_NE(m, nullptr);
  // A second call must hand back the existing manager, which is also the one the game reaches
  // through Instance().
  EXPECT_EQ(content::CreateAudioManager(*library), m);
  EXPECT_EQ(AudioManager::Instance(), m);
  ASSERT_EQ(m->sfxList.size(), 23u);
  // The lists are visited by address, which avoids copying them and lets one loop cover all three.
  for (const auto* list : {&m->musicList, &m->sfxList, &m->ambianceList}) {
    for (const auto& entry : *list) EXPECT_TRUE(entry.First) << "a category holds a missing source";
  }
  for (const auto* source : {&m->menuMusicSource, &m->gunFireSource, &m->wolfStartSource, &m->lionStartSource,
                             &m->startGameSource, &m->deadEffectSource, &m->healthSource}) {
    EXPECT_TRUE((*source)->clip);
  }
  for (const auto* clips : {&m->painSound, &m->ambianceSound, &m->wolfGrowSound, &m->lionGrowSound, &m->farmSound,
                            &m->jungleSound, &m->randomSound}) {
    // One clip is not enough for these groups: each must offer at least two.
    EXPECT_GE(clips->size(), 2u);
  }
  EXPECT_TRUE(m->menuMusicSource->loop);
  // Read before the ambiance starts, so this count covers construction only.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  m->PlayAmbiance();
  EXPECT_TRUE(m->ambianceSource->isPlaying());
}

}  // namespace
