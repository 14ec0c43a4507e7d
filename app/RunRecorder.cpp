/*
 * Connects an input recorder to a run of the game services. Observe and recorder() serve while the
 * service options are being filled; Begin then writes the starting clock, screen size and devices,
 * AfterFrame adds a digest per frame, and Finish closes the run.
 */
#include "app/RunRecorder.h"

#include "app/GameServices.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/store/ObservedSettingsStore.h"
#include "game/autoplay/GameStateHash.h"

namespace app {

std::unique_ptr<RunRecorder> RunRecorder::Create(const std::string& path, uint64_t seed, std::string& error) {
  auto recorder = engine::InputRecorder::Create(path, seed, error);
  if (!recorder) return nullptr;
  // The constructor is private, which std::make_unique cannot reach.
  return std::unique_ptr<RunRecorder>(new RunRecorder(std::move(recorder)));
}

std::unique_ptr<engine::SettingsStore> RunRecorder::Observe(std::unique_ptr<engine::SettingsStore> store) {
  // The callback keeps a plain pointer, so this RunRecorder must outlive the store it returns.
  engine::InputRecorder* recorder = recorder_.get();
  return std::make_unique<engine::ObservedSettingsStore>(
      std::move(store), [recorder](std::string_view key, const std::optional<engine::SettingValue>& value) {
        recorder->Setting(key, value);
      });
}

void RunRecorder::Begin(GameServices& services) {
  engine::InputSystem* input = services.input();
  recorder_->Start(services.engine().clockReading(), {engine::Screen::width(), engine::Screen::height()},
                   input ? input->source().devices() : engine::InputDevices{});
}

void RunRecorder::AfterFrame() { recorder_->Digest(engine::Time::frameCount(), GameStateHash::Digest()); }

void RunRecorder::Finish() { recorder_->Finish(); }

}  // namespace app
