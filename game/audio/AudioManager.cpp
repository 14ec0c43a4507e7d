/*
 * Keeps three lists of sources, each source paired with a weight, and sets a source's volume to
 * its weight times a level. AwakeInstance fills the lists that the level, mute, stop and fade
 * calls walk, so it has to run before them. A fade is a coroutine that moves a separate fade level
 * up to the set volume or down to silence, one step a frame. LateUpdate plays the random calls
 * while a Faunaria scene is in play. The effect methods act on one source each and skip it when
 * its handle is empty.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/GameGlobal.h"
#include "game/core/MainManager.h"

using engine::Time;

namespace {

constexpr float kFadeRate = 2.5f;  // level units per second, both directions
constexpr float kSilent = 0.02f;

}  // namespace

void AudioManager::AwakeInstance() {
  engine::DontDestroyOnLoad(gameObject());
  thisTransform = transform();
  musicList.emplace_back(menuMusicSource, 1.0f);
  ambianceList.emplace_back(ambianceSource, 1.0f);
  // The second value is the source's weight: at 0.7 under an effects level of 0.7, a button plays
  // at 0.49.
  sfxList.emplace_back(buttonClickSource, 0.7f);
  sfxList.emplace_back(buttonPressSource, 0.7f);
  // ambianceSource stands in this list as well as in the ambience list, so the effects volume and
  // mute reach it too.
  for (const Source* s : {&gunFireSource, &gunReloadSource, &ambianceSource, &randomSoundSource, &healthSource,
                          &startGameSource, &painSource, &deadEffectSource, &farmSoundSource, &jungleSoundSource,
                          &wolfStartSource, &wolfDeathSource, &wolfGrowSource, &foxStartSource, &foxGrowSource,
                          &hyenaStartSource, &hyenaGrowSource, &lionStartSource, &lionGrowSource, &bearStartSource,
                          &bearGrowSource}) {
    sfxList.emplace_back(*s, 1.0f);
  }
}

// The extra 5 s hold back the first call: with the default interval of 5 it is due 10 s after
// Start, later ones at least 5 s apart.
void AudioManager::Start() { nextTime = static_cast<float>(Time::time()) + randomSoundInterval + 5; }

void AudioManager::LateUpdate() {
  // nextTime stands still outside play, so an overdue call sounds on the first frame after play
  // resumes.
  if (!playRandomSound || GameGlobal::gameState != Enums::GameState::play ||
      GameGlobal::sceneType != Enums::SceneType::faunaria) {
    return;
  }
  if (Time::time() > nextTime) {
    nextTime = static_cast<float>(Time::time()) + randomSoundInterval;
    PlayRandomSound();
    if (isFarm) {
      PlayFarmSound();
    } else {
      PlayJungleSound();
    }
  }
}

// ---- categories ----

void AudioManager::SetLevel(const Category& list, float level) {
  for (const auto& entry : list) {
    if (engine::AudioSource* s = entry.First.Get()) s->volume = entry.Second * level;
  }
}

// Acts at once and leaves fadeMusicVolume alone; a rise under way takes the new value as its top
// from its next step.
void AudioManager::SetMusicVolume(float value) {
  musicVolume = value;
  SetLevel(musicList, value);
}

void AudioManager::SetSfxVolume(float value) {
  sfxVolume = value;
  SetLevel(sfxList, value);
}

namespace {
// Muting also stops the sources, while unmuting only clears the flag: what was stopped stays
// stopped until something plays it again.
void MuteAll(const AudioManager::Category& list, bool mute) {
  for (const auto& entry : list) {
    engine::AudioSource* s = entry.First.Get();
    if (!s) continue;
    s->mute = mute;
    if (mute) s->Stop();
  }
}
void StopList(const AudioManager::Category& list) {
  for (const auto& entry : list) {
    if (engine::AudioSource* s = entry.First.Get()) s->Stop();
  }
}
}  // namespace

void AudioManager::SetMusicMute(bool mute) {
  musicMute = mute;
  MuteAll(musicList, mute);
}

void AudioManager::SetSfxMute(bool mute) {
  sfxMute = mute;
  MuteAll(sfxList, mute);
}

// Ambience goes with the music flag, though ambianceSource is also stopped through the effects
// list.
void AudioManager::StopAll(bool stopSfx, bool stopMusic) {
  if (stopSfx) StopList(sfxList);
  if (stopMusic) {
    StopList(musicList);
    StopList(ambianceList);
  }
}

// ---- fades ----

AudioManager::FadeTarget AudioManager::TargetOf(Fade fade) {
  // Hands out pointers to members, not copies, so a running fade sees a volume changed meanwhile.
  // They are valid only as long as this manager lives.
  switch (fade) {
    case Fade::Music: return {&fadeMusicVolume, &musicVolume, &musicList, true};
    case Fade::Sfx: return {&fadeSfxVolume, &sfxVolume, &sfxList, false};
    case Fade::Ambiance: break;
  }
  return {&fadeAmbianceVolume, &ambianceVolume, &ambianceList, true};
}

// One step per frame on the smart clock, so fades also run while the game is paused.
engine::Coroutine AudioManager::FadeUp(Fade fade) {
  const FadeTarget t = TargetOf(fade);
  // At 2.5 per second a rise from 0 to 0.7 takes about 0.28 s. The min lands the last step exactly
  // on the top, which ends the loop. With a set volume of 0 the loop does not run and no source is
  // started.
  while (*t.level < *t.top) {
    *t.level = std::min(*t.level + kFadeRate * MainManager::SmartRealTime(), *t.top);
    for (const auto& entry : *t.list) {
      engine::AudioSource* s = entry.First.Get();
      if (!s) continue;
      s->volume = entry.Second * *t.level;
      // Play comes after the volume is set, so a source does not start at its old level.
      if (t.startsSources && !s->isPlaying()) s->Play();
    }
    co_await engine::NextFrame();
  }
}

engine::Coroutine AudioManager::FadeDown(Fade fade) {
  const FadeTarget t = TargetOf(fade);
  while (*t.level > kSilent) {
    *t.level = std::max(*t.level - kFadeRate * MainManager::SmartRealTime(), 0.0f);
    for (const auto& entry : *t.list) {
      engine::AudioSource* s = entry.First.Get();
      if (!s) continue;
      s->volume = entry.Second * *t.level;
      if (*t.level <= kSilent && s->isPlaying()) s->Stop();
    }
    co_await engine::NextFrame();
  }
}

void AudioManager::FadeIn() {
  FadeInOnlyMusic();
  FadeInOnlySfx();
}

void AudioManager::FadeInOnlyMusic() {
  // Zeroed before the coroutine starts, because FadeUp climbs from whatever the level holds and
  // would do nothing if it already stood at the top.
  fadeMusicVolume = 0;
  StartCoroutine(FadeUp(Fade::Music));
}

void AudioManager::FadeInOnlySfx() {
  fadeSfxVolume = 0;
  StartCoroutine(FadeUp(Fade::Sfx));
}

void AudioManager::FadeOutOnlyMusic() {
  fadeMusicVolume = musicVolume;
  StartCoroutine(FadeDown(Fade::Music));
}

void AudioManager::FadeOutOnlySfx() {
  fadeSfxVolume = sfxVolume;
  StartCoroutine(FadeDown(Fade::Sfx));
}

void AudioManager::FadeInOnlyAmbiance() {
  fadeAmbianceVolume = 0;
  StartCoroutine(FadeUp(Fade::Ambiance));
}

// ---- music and ambience ----

void AudioManager::PlayMenuMusic() {
  thisTransform->SetLocalPosition(engine::vec3(0));
  engine::AudioSource* music = menuMusicSource.Get();
  // Music already playing is left alone, so repeated calls do not restart the fade; the move to
  // the local origin happens either way.
  if (!music || music->isPlaying()) return;
  music->Stop();
  FadeInOnlyMusic();
}

void AudioManager::PauseMenuMusic() {
  if (engine::AudioSource* s = menuMusicSource.Get()) s->Pause();
}

void AudioManager::StopMenuMusic() {
  if (engine::AudioSource* s = menuMusicSource.Get()) s->Stop();
}

void AudioManager::PlayAmbiance() {
  engine::AudioSource* s = ambianceSource.Get();
  if (!s || s->isPlaying()) return;
  // The clip is chosen before the fade, whose first step calls Play. With no clips listed, the
  // source keeps the one it has.
  if (!ambianceSound.empty()) s->clip = ambianceSound[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ambianceSound.size())))];
  FadeInOnlyAmbiance();
}

void AudioManager::StopAmbiance() {
  engine::AudioSource* s = ambianceSource.Get();
  if (s && s->isPlaying()) s->Stop();
}

void AudioManager::PauseAmbiance() {
  engine::AudioSource* s = ambianceSource.Get();
  if (s && s->isPlaying()) s->Pause();
}

// ---- effects ----

void AudioManager::Play(const Source& source) {
  if (engine::AudioSource* s = source.Get()) s->Play();
}

void AudioManager::PlayRandom(const Source& source, const Clips& clips, bool unlessPlaying) {
  engine::AudioSource* s = source.Get();
  // An empty list has to return here, as there would be no valid index to draw.
  if (!s || clips.empty() || (unlessPlaying && s->isPlaying())) return;
  s->PlayOneShot(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

void AudioManager::PlayButtonClick() { Play(buttonClickSource); }
void AudioManager::PlayButtonPress() { Play(buttonPressSource); }
void AudioManager::PlayGunFire() { Play(gunFireSource); }

// Unlike PlayGunFire, a call made while the source still plays is ignored.
void AudioManager::PlayGunReload() {
  engine::AudioSource* s = gunReloadSource.Get();
  if (s && !s->isPlaying()) s->Play();
}

void AudioManager::PlayHealth() { Play(healthSource); }
void AudioManager::PlayStartGame() { Play(startGameSource); }
void AudioManager::PlayPain() { PlayRandom(painSource, painSound, true); }
void AudioManager::PlayDeadEffect() { Play(deadEffectSource); }
void AudioManager::PlayWolfStart() { Play(wolfStartSource); }
void AudioManager::PlayFoxStart() { Play(foxStartSource); }
void AudioManager::PlayHyenaStart() { Play(hyenaStartSource); }
void AudioManager::PlayLionStart() { Play(lionStartSource); }
void AudioManager::PlayBearStart() { Play(bearStartSource); }
void AudioManager::PlayWolfDeath() { Play(wolfDeathSource); }
// Growls overlap on purpose: no is-playing test.
void AudioManager::PlayWolfGrow() { PlayRandom(wolfGrowSource, wolfGrowSound, false); }
void AudioManager::PlayFoxGrow() { PlayRandom(foxGrowSource, foxGrowSound, false); }
void AudioManager::PlayHyenaGrow() { PlayRandom(hyenaGrowSource, hyenaGrowSound, false); }
void AudioManager::PlayLionGrow() { PlayRandom(lionGrowSource, lionGrowSound, false); }
void AudioManager::PlayBearGrow() { PlayRandom(bearGrowSource, bearGrowSound, false); }
void AudioManager::PlayRandomSound() { PlayRandom(randomSoundSource, randomSound, true); }
void AudioManager::PlayFarmSound() { PlayRandom(farmSoundSource, farmSound, true); }
void AudioManager::PlayJungleSound() { PlayRandom(jungleSoundSource, jungleSound, true); }
