/*
 * Plays a recorded run through headless game services and checks it frame by frame. Load reads the
 * file, MakeServiceOptions supplies the services with recorded inputs, and Prepare sets the screen
 * before the game starts. PlayFrame then advances next_ through the recording, keeps each digest
 * and counts the differences that Summary reports. The recording is shared with the input source
 * and is not modified.
 */
#include "app/RunReplayer.h"

#include "app/GameServices.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ReplayInputSource.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/window/WindowSystem.h"
#include "game/autoplay/GameStateHash.h"

namespace app {
namespace {

// A window is resized through its own system; without one, as with the options made here, the size
// goes straight to Screen.
void SetScreen(GameServices& services, const engine::ScreenSize& size) {
  if (engine::WindowSystem* window = services.window()) {
    window->SetOffscreenSize(size.width, size.height);
  } else {
    engine::Screen::SetSize(size.width, size.height);
  }
}

}  // namespace

std::unique_ptr<RunReplayer> RunReplayer::Load(const std::string& path, std::string& error) {
  auto recording = engine::InputRecording::Load(path, error);
  if (!recording) return nullptr;
  // Prepare reads the first frame without checking, so an empty recording is turned away here.
  if (recording->frames.empty()) {
    error = "the recording holds no frame";
    return nullptr;
  }
  if (!recording->complete) {
    engine::Log::Warning("The recording " + path + " ends without its end line (the run crashed or was killed); "
                         "it is played as far as it goes.");
  }
  return std::make_unique<RunReplayer>(std::make_shared<const engine::InputRecording>(std::move(*recording)));
}

RunReplayer::RunReplayer(std::shared_ptr<const engine::InputRecording> recording) : recording_(std::move(recording)) {}

ServiceOptions RunReplayer::MakeServiceOptions() const {
  ServiceOptions setup;
  setup.headless = true;
  setup.platform = false;
  auto clock = std::make_unique<engine::ManualClock>();
  // Set before the engine is built, so that the engine finds the recorded reading from the
  // beginning.
  clock->Set(recording_->startClock);
  setup.clock = std::move(clock);
  auto store = std::make_unique<engine::MemorySettingsStore>();
  for (const auto& [key, value] : recording_->settings) {
    // A key recorded without a value had none when it was first read. It is left unset, so the
    // replay finds it missing too.
    if (value) store->Set(key, *value);
  }
  setup.store = std::move(store);
  setup.input = std::make_unique<engine::ReplayInputSource>(recording_);
  setup.vrMode = recording_->StartOption("mode") == "vr";
  setup.vr.failInitialisation = recording_->StartOption("vr-fail") == "1";
  return setup;
}

void RunReplayer::Prepare(GameServices& services) const {
  engine::ScreenSize first = recording_->screen;
  // A width of 0 means that no starting size was recorded; the first frame's size stands in if it
  // has one.
  if (first.width == 0 && recording_->frames.front().screen) first = *recording_->frames.front().screen;
  if (first.width > 0 && first.height > 0) SetScreen(services, first);
}

bool RunReplayer::PlayFrame(GameServices& services) {
  if (finished()) return false;
  const engine::RecordedFrame& frame = recording_->frames[next_];
  // The size has to change before the frame runs, because the frame may lay itself out by it.
  if (frame.screen) SetScreen(services, *frame.screen);
  services.RunFrameAt(frame.clock);
  ++next_;
  // Frame numbers that drift apart are reported once, but playback and comparison go on.
  if (engine::Time::frameCount() != frame.frame) {
    engine::Log::ErrorOnce("replay-frame-numbers", "The replay ran frame " + std::to_string(engine::Time::frameCount()) +
                                                       " where the recording has frame " + std::to_string(frame.frame) + ".");
  }
  digests_.push_back(GameStateHash::Digest());
  // Frames recorded without a digest are played but not counted as compared, so framesCompared()
  // can be lower than framesPlayed().
  if (frame.digest.empty()) return true;
  ++compared_;
  const std::string parts = GameStateHash::Differences(frame.digest, digests_.back());
  if (parts.empty()) return true;
  ++differing_;
  // Only the first difference is kept and logged, since later ones often just follow from it;
  // differing_ still counts them.
  if (!first_) {
    first_ = Difference{frame.frame, parts};
    engine::Log::Error("The replay first differs from the recording after frame " + std::to_string(frame.frame) + " (" +
                       std::to_string(engine::Time::time()) + " s of game time, in \"" +
                       services.engine().activeScene().name() + "\"): " + parts + ".");
  }
  return true;
}

// With 600 frames played, 590 of them with digests and 3 differing, the line reads "Replayed 600
// of 600 recorded frames; 3 of 590 compared frames differ, the first after frame ...".
std::string RunReplayer::Summary() const {
  std::string line = "Replayed " + std::to_string(framesPlayed()) + " of " +
                     std::to_string(recording_->frames.size()) + " recorded frames; ";
  if (first_) {
    return line + std::to_string(differing_) + " of " + std::to_string(compared_) +
           " compared frames differ, the first after frame " + std::to_string(first_->frame) + " (" + first_->parts + ").";
  }
  return line + "all " + std::to_string(compared_) + " compared frames match the recording.";
}

}  // namespace app
