#pragma once
// Audio without a device: every voice keeps its place in its clip on the engine's clock, so a
// sound ends when it would have ended, but nothing is heard. Also what tests listen to.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class HeadlessMixer final : public AudioBackend {
 public:
  struct VoiceState {
    Voice id = 0;
    AudioClipPtr clip;
    VoiceSettings settings;
    double position = 0;  // seconds into the clip
    bool paused = false;
  };

  std::string name() const override { return "headless"; }
  Voice Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Update(Voice voice, const VoiceSettings& settings) override;
  void SetPaused(Voice voice, bool paused) override;
  void Stop(Voice voice) override;
  bool IsAlive(Voice voice) const override { return this->voice(voice) != nullptr; }
  void SetListener(const vec3& position, const quat& rotation) override;
  void Advance(float seconds) override;

  // What a listener would hear, for tests.
  const VoiceState* voice(Voice voice) const;
  int aliveCount() const { return static_cast<int>(voices_.size()); }
  // Voices that are sounding now with a gain above zero.
  int audibleCount() const;
  const vec3& listenerPosition() const { return listenerPosition_; }
  const quat& listenerRotation() const { return listenerRotation_; }

 private:
  VoiceState* Find(Voice voice);

  // Few voices live at once: a flat list, which keeps its room, so playing allocates nothing.
  std::vector<VoiceState> voices_;
  Voice next_ = 1;
  vec3 listenerPosition_{};
  quat listenerRotation_{1, 0, 0, 0};
};

}  // namespace engine
