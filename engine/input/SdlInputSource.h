#pragma once
// Input from SDL2. The window owns the event loop and hands every event to HandleEvent; once
// a frame the input service polls this source, which adds the gyroscope and accelerometer
// readings. Game controllers are opened as they are plugged in.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class SdlInputSource final : public InputSource {
 public:
  SdlInputSource();
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  void HandleEvent(const SDL_Event& event);
  void Poll(std::vector<InputEvent>& events) override;
  InputDevices devices() const override;

 private:
  void OpenSensors();
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id);
  // Small finger ids that stay the same while a finger is down.
  int FingerId(SDL_FingerID finger, bool going);

  bool subsystemsUp_ = false;
  std::vector<InputEvent> queued_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_FingerID, int> fingers_;
  SDL_Sensor* gyroscope_ = nullptr;
  SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace engine
