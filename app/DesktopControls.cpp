/*
 * Turns SDL events into full-screen and mouse-look switches and calls to the controls card.
 * HandleEvent reacts to each event as it arrives, while AfterFrame compares scene names to notice
 * a change of scene. The member fullscreen_ mirrors the window's state and decides whether a new
 * size is worth remembering, so it changes only once SDL has accepted a switch. Mouse look has no
 * copy here: the input system holds it.
 */
#include "app/DesktopControls.h"

#include <SDL2/SDL.h>

#include "app/ControlsHint.h"
#include "app/WindowMemory.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace app {

DesktopControls::DesktopControls(SDL_Window* window, engine::InputSystem* input, engine::SettingsStore& store,
                                 ControlsHint* hint)
    : window_(window), input_(input), store_(store), hint_(hint) {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit too, so one mask recognises both kinds of full
  // screen.
  fullscreen_ = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DesktopControls::HandleEvent(const SDL_Event& event) {
  // Repeats are dropped because a held F11 or M would otherwise switch back and forth.
  if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) ToggleFullscreen();
    if (key == SDLK_m && !alt) SetMouseLook(!(input_ && input_->mouseLook()));
    if (key == SDLK_ESCAPE) SetMouseLook(false);
    if (key == SDLK_F1 && hint_) hint_->Toggle();
  } else if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetMouseLook(false);
    // Only windowed sizes are stored: ToggleFullscreen recalls this size on the way back, and the
    // desktop's size would overwrite it.
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_ && !fullscreen_) {
      WindowMemory::RememberSize(store_, event.window.data1, event.window.data2);
    }
  }
}

void DesktopControls::AfterFrame(engine::Engine& engine) {
  // A new screen starts with the pointer free, so its buttons can be clicked.
  const std::string& scene = engine.activeScene().name();
  // scene_ starts empty, so the first named scene counts as a change as well.
  if (scene != scene_) {
    scene_ = scene;
    SetMouseLook(false);
  }
}

void DesktopControls::ToggleFullscreen() {
  if (!window_) return;
  const bool want = !fullscreen_;
  if (want) {
    // Without a window manager nobody resizes the window to the desktop: size it ourselves.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &desktop) == 0) {
      SDL_SetWindowSize(window_, desktop.w, desktop.h);
    }
  }
  if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
    return;
  }
  fullscreen_ = want;
  if (!want) {
    // Back to the windowed size the player had.
    engine::WindowOptions remembered;
    WindowMemory::Recall(store_, remembered, false, true);
    SDL_SetWindowSize(window_, remembered.width, remembered.height);
  }
  WindowMemory::RememberFullscreen(store_, fullscreen_);
}

void DesktopControls::SetMouseLook(bool on) {
  if (!input_ || input_->mouseLook() == on) return;
  // A failed switch-on leaves the input system as it was. A failed switch-off still goes on to the
  // line below, so the game does not stay in mouse look.
  if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0 && on) {
    engine::Log::Warning(std::string("Mouse look is not available here: ") + SDL_GetError());
    return;
  }
  input_->SetMouseLook(on);
}

}  // namespace app
