#include "engine/audio/HeadlessMixer.h"

#include <cmath>

namespace engine {

AudioBackend::Voice HeadlessMixer::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
  if (!clip || !clip->playable()) return 0;
  const Voice id = next_++;
  if (next_ == 0) next_ = 1;
  voices_[id] = VoiceState{clip, settings, 0, false};
  return id;
}

void HeadlessMixer::Update(Voice voice, const VoiceSettings& settings) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

void HeadlessMixer::SetPaused(Voice voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void HeadlessMixer::Stop(Voice voice) { voices_.erase(voice); }

void HeadlessMixer::SetListener(const vec3& position, const quat& rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
}

void HeadlessMixer::Advance(float seconds) {
  if (!(seconds > 0)) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    VoiceState& v = it->second;
    const double length = v.clip->length();
    if (!v.paused) v.position += seconds;
    if (v.position < length) {
      ++it;
    } else if (v.settings.loop) {
      v.position = std::fmod(v.position, length);
      ++it;
    } else {
      it = voices_.erase(it);
    }
  }
}

const HeadlessMixer::VoiceState* HeadlessMixer::voice(Voice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

int HeadlessMixer::audibleCount() const {
  int n = 0;
  for (const auto& [id, v] : voices_) n += !v.paused && v.settings.gain > 0;
  return n;
}

}  // namespace engine
