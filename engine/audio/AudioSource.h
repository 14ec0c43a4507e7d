#pragma once
// A sound source on an object. `Play` restarts the source's clip from its beginning;
// `PlayOneShot` plays another clip on top of whatever the source plays. `isPlaying` is true
// while the clip or any one-shot is still sounding. Muting silences without stopping.
// Disabling the source or deactivating its object stops everything it plays.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;  // 0..1
  bool mute = false;
  bool loop = false;  // the clip only; one-shots never loop
  bool playOnAwake = false;  // play the clip whenever the source becomes enabled
  bool spatial = false;  // heard from this object's place relative to the listener (mono clips; stereo plays as is)
  float minDistance = 1;
  float maxDistance = 500;

  void Play();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }

  void OnEnable() override;
  void OnDisable() override;
  // Once a frame from the audio service while it sounds: volume, mute, loop and position reach
  // the voices. False once none is left.
  bool Sync();

 private:
  friend class AudioSystem;
  struct OneShot {
    AudioBackend::Voice voice;
    float scale;
  };
  // A voice for `what`, or 0 with a warning when it cannot play.
  AudioBackend::Voice Start(const AudioClipPtr& what, float scale, bool loops);
  VoiceSettings Settings(float scale, bool loops) const;

  AudioSystem* system_ = nullptr;
  AudioBackend::Voice main_ = 0;
  std::vector<OneShot> oneShots_;
  bool paused_ = false;
  int listedAt_ = -1;  // index in the audio system's list while registered
};

}  // namespace engine
