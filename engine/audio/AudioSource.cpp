/*
 * Turns a source's public fields into backend voices. Play and PlayOneShot both go through Start,
 * which checks the clip, obtains a voice and lists the source with the audio system; that system's
 * late update then calls Sync to push the current fields and drop ended voices. Voices are held as
 * numbers, 0 meaning none, and can be reached only while system_ is set, from OnEnable to
 * OnDisable.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// NaN is tested first because std::clamp would return it unchanged. Otherwise 1.5 becomes 1 and
// -0.2 becomes 0.
float Level(float value, const char* what) {
  if (std::isnan(value)) {
    Log::WarningOnce(std::string("audio-nan-") + what, std::string("An audio source was given a NaN ") + what +
                                                            "; it plays silent until given a number.");
    return 0;
  }
  return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void AudioSource::OnEnable() {
  system_ = AudioSystem::Current();
  if (!system_) {
    Log::WarningOnce("audio-no-service", "Audio sources are silent: no audio service is running.");
    return;
  }
  oneShots_.reserve(4);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Stop comes first: it reaches the backend through system_, which is cleared last.
  Stop();
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

VoiceSettings AudioSource::Settings(float scale, bool loops) const {
  VoiceSettings s;
  // The two levels multiply: volume 0.5 with a one-shot scale of 0.5 gives a gain of 0.25.
  s.gain = mute ? 0 : Level(volume, "volume") * Level(scale, "volume scale");
  s.loop = loops;
  s.spatial = spatial;
  s.position = transform()->position();
  s.minDistance = std::isfinite(minDistance) ? std::max(minDistance, 0.0f) : 1.0f;
  // The far distance is raised to the near one if smaller: 10 and 5 become 10 and 10.
  s.maxDistance = std::isfinite(maxDistance) ? std::max(maxDistance, s.minDistance) : 500.0f;
  return s;
}

AudioBackend::Voice AudioSource::Start(const AudioClipPtr& what, float scale, bool loops) {
  if (!system_) {
    Log::WarningOnce("audio-disabled-source", "A disabled audio source (on \"" + gameObject()->name() +
                                                  "\" or another) was asked to play; it stays silent.");
    return 0;
  }
  if (!what) {
    Log::WarningOnce("audio-no-clip-" + gameObject()->name(),
                     "The audio source on \"" + gameObject()->name() + "\" has no clip to play.");
    return 0;
  }
  if (!what->playable()) {
    Log::WarningOnce("audio-bad-clip-" + what->name, "The audio clip \"" + what->name +
                                                         "\" is empty or not mono or stereo; it plays as silence.");
    return 0;
  }
  const AudioBackend::Voice voice = system_->backend().Start(what, Settings(scale, loops));
  if (voice) system_->Register(this);  // looked after every frame while it sounds
  return voice;
}

void AudioSource::Play() {
  if (system_ && main_) system_->backend().Stop(main_);
  main_ = Start(clip, 1, loop);
  // One flag pauses the whole source, so restarting the clip also resumes one-shots that were held
  // by Pause.
  if (paused_ && system_) {
    for (const OneShot& shot : oneShots_) system_->backend().SetPaused(shot.voice, false);
  }
  paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (const AudioBackend::Voice voice = Start(oneShot, volumeScale, false)) {
    // Dead voices are dropped in Sync; the list keeps its room, so a shot allocates nothing.
    oneShots_.push_back({voice, volumeScale});
    // A shot begun on a paused source takes its voice now but is held at once, until UnPause or
    // Play resumes it.
    if (paused_) system_->backend().SetPaused(voice, true);
  }
}

void AudioSource::Pause() {
  if (!system_ || paused_) return;
  paused_ = true;
  system_->backend().SetPaused(main_, true);
  for (const OneShot& shot : oneShots_) system_->backend().SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  if (!system_ || !paused_) return;
  paused_ = false;
  system_->backend().SetPaused(main_, false);
  for (const OneShot& shot : oneShots_) system_->backend().SetPaused(shot.voice, false);
}

void AudioSource::Stop() {
  if (system_) {
    system_->backend().Stop(main_);
    for (const OneShot& shot : oneShots_) system_->backend().Stop(shot.voice);
  }
  main_ = 0;
  oneShots_.clear();
  paused_ = false;
}

// Asks the backend rather than trusting the stored numbers, since a voice may have ended after the
// last Sync. The paused_ test is needed because a paused voice still counts as alive.
bool AudioSource::isPlaying() const {
  if (!system_ || paused_) return false;
  const AudioBackend& backend = system_->backend();
  if (main_ && backend.IsAlive(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& shot) { return backend.IsAlive(shot.voice); });
}

// Needs system_ set, which holds for listed sources because OnDisable unregisters before clearing
// it. Paused voices remain alive, so a paused source stays listed.
bool AudioSource::Sync() {
  AudioBackend& backend = system_->backend();
  if (main_) {
    if (backend.IsAlive(main_)) {
      backend.Update(main_, Settings(1, loop));
    } else {
      main_ = 0;
    }
  }
  std::erase_if(oneShots_, [&](const OneShot& shot) { return !backend.IsAlive(shot.voice); });
  for (const OneShot& shot : oneShots_) backend.Update(shot.voice, Settings(shot.scale, false));
  return main_ || !oneShots_.empty();
}

}  // namespace engine
