#include "engine/input/ReplayInputSource.h"

#include "engine/core/Time.h"

namespace engine {

ReplayInputSource::ReplayInputSource(std::shared_ptr<const InputRecording> recording)
    : recording_(std::move(recording)), devices_(recording_->devices) {}

void ReplayInputSource::Poll(std::vector<InputEvent>& events) {
  const int64_t frame = Time::frameCount();
  const auto& frames = recording_->frames;
  // Frames the recording skipped (none are, but a hand-edited file may) get nothing.
  while (next_ < frames.size() && frames[next_].frame < frame) ++next_;
  if (next_ >= frames.size() || frames[next_].frame != frame) return;
  const RecordedFrame& f = frames[next_++];
  if (f.devices) devices_ = *f.devices;
  events.insert(events.end(), f.events.begin(), f.events.end());
}

}  // namespace engine
