#pragma once
// Every sound of the game but the animals' own: menu music, interface clicks, gun, health,
// pain and death effects, the predators' calls, the landscape ambience and the random animal
// calls. Sources are sorted into music, effects and ambience, each with a level, mute and
// fades. Lives for the whole run.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "game/core/Pair.h"
#include "game/core/SingletonBehaviour.h"

class AudioManager : public SingletonBehaviour<AudioManager> {
 public:
  using Source = engine::Handle<engine::AudioSource>;
  using Clips = std::vector<engine::AudioClipPtr>;
  using Category = std::vector<Pair<Source, float>>;

  engine::Transform* thisTransform = nullptr;
  Source menuMusicSource;
  bool musicMute = false;
  bool sfxMute = false;
  Category musicList;
  Category sfxList;
  Category ambianceList;
  Source buttonClickSource;
  Source buttonPressSource;
  Source gunFireSource;
  Source gunReloadSource;
  Clips ambianceSound;
  Source ambianceSource;
  Source randomSoundSource;
  Clips randomSound;
  float randomSoundInterval = 5;
  float nextTime = 0;
  Source healthSource;
  Source startGameSource;
  Source painSource;
  Clips painSound;
  Source deadEffectSource;
  float fadeMusicVolume = 1;
  float fadeSfxVolume = 1;
  float musicVolume = 0.7f;
  float sfxVolume = 0.7f;
  float fadeAmbianceVolume = 1;
  float ambianceVolume = 0.7f;
  bool isFarm = false;
  Source farmSoundSource;
  Clips farmSound;
  Source jungleSoundSource;
  Clips jungleSound;
  Source wolfStartSource;
  Source wolfDeathSource;
  Source wolfGrowSource;
  Clips wolfGrowSound;
  Source foxStartSource;
  Source foxGrowSource;
  Clips foxGrowSound;
  Source hyenaStartSource;
  Source hyenaGrowSource;
  Clips hyenaGrowSound;
  Source lionStartSource;
  Source lionGrowSource;
  Clips lionGrowSound;
  Source bearStartSource;
  Source bearGrowSource;
  Clips bearGrowSound;
  bool playRandomSound = false;

  // Category levels and mutes.
  float MusicVolume() const { return musicVolume; }
  void SetMusicVolume(float value);
  float SfxVolume() const { return sfxVolume; }
  void SetSfxVolume(float value);
  bool MusicMute() const { return musicMute; }
  void SetMusicMute(bool mute);
  bool SfxMute() const { return sfxMute; }
  void SetSfxMute(bool mute);

  void StopAll(bool stopSfx, bool stopMusic);
  void FadeIn();
  void FadeInOnlyMusic();
  void FadeInOnlySfx();
  void FadeOutOnlyMusic();
  void FadeOutOnlySfx();
  void FadeInOnlyAmbiance();
  void PlayMenuMusic();
  void PauseMenuMusic();
  void StopMenuMusic();
  void PlayAmbiance();
  void StopAmbiance();
  void PauseAmbiance();

  void PlayButtonClick();
  void PlayButtonPress();
  void PlayGunFire();
  void PlayGunReload();
  void PlayHealth();
  void PlayStartGame();
  void PlayPain();
  void PlayDeadEffect();
  void PlayWolfStart();
  void PlayFoxStart();
  void PlayHyenaStart();
  void PlayLionStart();
  void PlayBearStart();
  void PlayWolfDeath();
  void PlayWolfGrow();
  void PlayFoxGrow();
  void PlayHyenaGrow();
  void PlayLionGrow();
  void PlayBearGrow();
  void PlayRandomSound();
  void PlayFarmSound();
  void PlayJungleSound();

  void AwakeInstance() override;
  void Start() override;
  void LateUpdate() override;

 private:
  enum class Fade { Music, Sfx, Ambiance };
  struct FadeTarget {
    float* level;
    const float* top;
    const Category* list;
    bool startsSources;  // music and ambience start as they rise; effects only change level
  };
  FadeTarget TargetOf(Fade fade);
  engine::Coroutine FadeUp(Fade fade);
  engine::Coroutine FadeDown(Fade fade);
  static void Play(const Source& source);
  // A one-shot of a random clip of `clips`; with `unlessPlaying`, only when the source is quiet.
  static void PlayRandom(const Source& source, const Clips& clips, bool unlessPlaying);
  static void SetLevel(const Category& list, float level);
};
