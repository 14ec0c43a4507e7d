/*
 * Records each poll of a wrapped input source while handing its events on unchanged.
 */
#include "engine/input/RecordingInputSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

RecordingInputSource::RecordingInputSource(std::unique_ptr<InputSource> inner, InputRecorder& recorder)
    : inner_(std::move(inner)), recorder_(recorder) {}

void RecordingInputSource::Poll(std::vector<InputEvent>& events) {
  // The caller's vector may already hold events; only those from this index on came from the inner
  // source and are recorded.
  const size_t first = events.size();
  inner_->Poll(events);
  const Engine* engine = Engine::Current();
  recorder_.BeginFrame(Time::frameCount(), engine ? engine->clockReading() : 0, {Screen::width(), Screen::height()},
                       inner_->devices());
  for (size_t i = first; i < events.size(); ++i) recorder_.Event(events[i]);
}

}  // namespace engine
