#pragma once
// What a desktop adds to the phone's controls: F11 and Alt+Enter switch full screen, M
// switches mouse look (the pointer is captured and every motion turns the view; released
// when the window loses focus, on Esc and on a change of scene), F1 shows the controls card,
// and the window's size and full-screen state are remembered for the next run.
#include <SDL2/SDL_events.h>

#include <string>

#include "engine/store/SettingsStore.h"

struct SDL_Window;

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

namespace app {

class ControlsHint;

class DesktopControls {
 public:
  DesktopControls(SDL_Window* window, engine::InputSystem* input, engine::SettingsStore& store, ControlsHint* hint);

  void HandleEvent(const SDL_Event& event);
  // Once a frame, after it ran.
  void AfterFrame(engine::Engine& engine);

  void ToggleFullscreen();
  void SetMouseLook(bool on);
  bool fullscreen() const { return fullscreen_; }

 private:
  SDL_Window* window_;
  engine::InputSystem* input_;
  engine::SettingsStore& store_;
  ControlsHint* hint_;
  bool fullscreen_ = false;
  std::string scene_;
};

}  // namespace app
