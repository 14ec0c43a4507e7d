#pragma once
// What sources ask of the sound output: voices that play one clip each. Two backends: OpenAL
// on a real device, and a headless mixer that keeps time but outputs nothing.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"

namespace engine {

struct VoiceSettings {
  float gain = 1;  // volume after mute and one-shot scale, 0..1
  bool loop = false;
  bool spatial = false;  // heard from `position`, else straight in both ears
  vec3 position{};
  float minDistance = 1;  // full volume within, fading beyond
  float maxDistance = 500;
};

class AudioBackend {
 public:
  using Voice = uint32_t;  // 0: no voice
  virtual ~AudioBackend() = default;
  virtual std::string name() const = 0;
  // Plays a playable clip from its start; 0 when no voice is free.
  virtual Voice Start(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
  virtual void Update(Voice voice, const VoiceSettings& settings) = 0;
  virtual void SetPaused(Voice voice, bool paused) = 0;
  virtual void Stop(Voice voice) = 0;
  // True from Start until the clip ended (never for a loop) or Stop; also while paused.
  virtual bool IsAlive(Voice voice) const = 0;
  virtual void SetListener(const vec3& position, const quat& rotation) = 0;
  // Once a frame with the real seconds that passed: the headless mixer moves its voices on.
  virtual void Advance(float seconds) = 0;
};

}  // namespace engine
