/*
 * Simulates playback with numbers alone: Start adds a voice at position zero, and Advance moves
 * the unpaused ones on and erases those that reach their clip's end without looping. A voice is
 * alive exactly while it is in the list, so stopped and finished voices look the same to callers.
 */
#include "engine/audio/HeadlessMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The voice with this id in a const or non-const list, or null.
template <typename Voices>
auto* FindIn(Voices& voices, AudioBackend::Voice id) {
  auto it = std::find_if(voices.begin(), voices.end(), [id](const auto& v) { return v.id == id; });
  // Id 0 stands for no voice and is never found. The pointer leads into the vector, so it holds
  // only until voices are added or removed.
  return id == 0 || it == voices.end() ? nullptr : &*it;
}

}  // namespace

AudioBackend::Voice HeadlessMixer::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
  if (!clip || !clip->playable()) return 0;
  const Voice id = next_++;
  // Skips 0 if the counter comes round, because Start returns 0 for failure.
  if (next_ == 0) next_ = 1;
  voices_.push_back({id, clip, settings, 0, false});
  return id;
}

HeadlessMixer::VoiceState* HeadlessMixer::Find(Voice voice) { return FindIn(voices_, voice); }
const HeadlessMixer::VoiceState* HeadlessMixer::voice(Voice voice) const { return FindIn(voices_, voice); }

void HeadlessMixer::Update(Voice voice, const VoiceSettings& settings) {
  if (VoiceState* v = Find(voice)) v->settings = settings;
}

void HeadlessMixer::SetPaused(Voice voice, bool paused) {
  if (VoiceState* v = Find(voice)) v->paused = paused;
}

void HeadlessMixer::Stop(Voice voice) {
  std::erase_if(voices_, [voice](const VoiceState& v) { return v.id == voice; });
}

void HeadlessMixer::SetListener(const vec3& position, const quat& rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
}

void HeadlessMixer::Advance(float seconds) {
  // Written this way round so that NaN is turned away as well as zero and negative time.
  if (!(seconds > 0)) return;
  std::erase_if(voices_, [seconds](VoiceState& v) {
    const double length = v.clip->length();
    if (!v.paused) v.position += seconds;
    if (v.position < length) return false;
    if (!v.settings.loop) return true;
    // Keeps the overshoot: a 2 s loop at 1.9 s advanced by 0.3 s goes on from 0.2 s.
    v.position = std::fmod(v.position, length);
    return false;
  });
}

int HeadlessMixer::audibleCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const VoiceState& v) { return !v.paused && v.settings.gain > 0; }));
}

}  // namespace engine
