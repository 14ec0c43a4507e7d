/*
 * Gathers every sound source and clip array the AudioManager plays from. A root object is made
 * first, the helper lambdas hang a child source under it for each role, and the callback given to
 * AddComponent stores the resulting handles and arrays in the manager's fields. If a manager
 * already exists it is returned as it stands, and the library passed in goes unused.
 */
#include "content/audio/AudioManagerBuilder.h"

#include "content/audio/SoundNames.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"

using engine::AudioSource;
using engine::GameObject;
using engine::Handle;

namespace content {

AudioManager* CreateAudioManager(const SoundLibrary& library) {
  if (engine::Engine* e = engine::Engine::Current()) {
    // Tested before any object is created, so a repeated call leaves no second root or set of
    // sources behind.
    if (auto* existing = e->FindObjectOfType<AudioManager>(true)) return existing;
  }
  GameObject* root = GameObject::Create("AudioManager");
  // A source per role, named after its sound; loops for music and ambience.
  auto source = [&](std::string_view sound, bool loop = false) {
    auto* s = GameObject::Create(std::string(sound), root->transform())->AddComponent<AudioSource>();
    // A name the library doesn't hold is accepted: the source is still created, just without a
    // clip assigned here.
    if (library.Contains(sound)) s->clip = library.Get(sound);
    s->loop = loop;
    return Handle<AudioSource>(s);
  };
  auto clips = [&](std::span<const std::string_view> names) { return library.GetAll(names); };
  namespace n = sounds;
  // The callback reaches the helpers, and through them the root and the library, by reference, so
  // it must run before this function returns.
  return root->AddComponent<AudioManager>([&](AudioManager& m) {
    m.menuMusicSource = source(n::kMenuMusic, true);
    m.buttonClickSource = source(n::kButtonClick);
    m.buttonPressSource = source(n::kButtonPress);
    m.gunFireSource = source(n::kGunFire);
    m.gunReloadSource = source(n::kGunReload);
    m.ambianceSound = clips(n::kAmbienceSounds);
    // Sources paired with an array get a plain role label instead of a sound constant, since their
    // clips come from the array stored beside them.
    m.ambianceSource = source("ambiance", true);
    m.randomSoundSource = source("randomCalls");
    m.randomSound = clips(n::kRandomSounds);
    m.healthSource = source(n::kHealth);
    m.startGameSource = source(n::kStartGame);
    m.painSource = source("pain");
    m.painSound = clips(n::kPainSounds);
    m.deadEffectSource = source(n::kDeadEffect);
    m.farmSoundSource = source("farmCalls");
    m.farmSound = clips(n::kFarmSounds);
    m.jungleSoundSource = source("jungleCalls");
    m.jungleSound = clips(n::kJungleSounds);
    m.wolfStartSource = source(n::kWolfStart);
    m.wolfDeathSource = source(n::kWolfDeath);
    m.wolfGrowSource = source("wolfGrowls");
    m.wolfGrowSound = clips(n::kWolfGrowls);
    m.foxStartSource = source(n::kFoxStart);
    m.foxGrowSource = source("foxGrowls");
    m.foxGrowSound = clips(n::kFoxGrowls);
    m.hyenaStartSource = source(n::kHyenaStart);
    m.hyenaGrowSource = source("hyenaGrowls");
    m.hyenaGrowSound = clips(n::kHyenaGrowls);
    m.lionStartSource = source(n::kLionStart);
    m.lionGrowSource = source("lionGrowls");
    m.lionGrowSound = clips(n::kLionGrowls);
    m.bearStartSource = source(n::kBearStart);
    m.bearGrowSource = source("bearGrowls");
    m.bearGrowSound = clips(n::kBearGrowls);
  });
}

}  // namespace content
