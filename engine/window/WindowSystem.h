#pragma once
// The window service: owns SDL video, the window and its OpenGL context, or an offscreen EGL
// context where there is no display. Polls SDL events once per frame: quit and resize are
// handled here, every event is passed on to the listeners (input registers here).
#include <SDL2/SDL_events.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/window/FramePacer.h"

struct SDL_Window;

namespace engine {

class OffscreenContext;

struct WindowOptions {
  std::string title = "Faunaria";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool offscreen = false;  // skip the window even when a display exists
  bool vsync = true;
  // OpenGL ES 3.0, the phone's API, instead of desktop OpenGL 3.3 core (same shaders).
  bool es = false;
};

enum class DisplayMode {
  None,       // no GL at all: rendering is skipped (the null renderer)
  Window,     // an SDL window with a GL context
  Offscreen,  // an EGL context without a surface; the renderer draws into its own target
};

class WindowSystem : public EngineSystem {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  // Opens a window (GL 3.3 core, else GL ES 3.0), or without a display falls back to
  // offscreen, or to no GL, logging why.
  explicit WindowSystem(const WindowOptions& options = {});
  ~WindowSystem() override;

  DisplayMode mode() const { return mode_; }
  // The SDL window, or null when drawing offscreen.
  SDL_Window* sdlWindow() const { return window_; }
  bool hasContext() const { return mode_ != DisplayMode::None; }
  // A display exists but gives no usable GL context (logged): the app should end with an
  // error rather than draw where nobody sees it.
  bool displayUnusable() const { return displayUnusable_; }
  // "renderer (version)" of the GL context, or empty without one.
  const std::string& glDescription() const { return glDescription_; }

  // Returns an id for RemoveEventListener.
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

  // Offscreen only: the size of the target the renderer draws (the window sets its own).
  void SetOffscreenSize(int width, int height);

  FramePhase phase() const override { return FramePhase::Platform; }
  void OnFrameBegin() override;
  // Shows the frame (window mode) or waits until it is drawn (offscreen), then waits out the
  // rest of the frame for the target rate.
  void Present();
  // How long the last Present took to show or finish the frame (the rate limit's wait left out).
  double lastPresentSeconds() const { return lastPresentSeconds_; }

 private:
  bool OpenWindow(const WindowOptions& options, std::string& error);
  std::string OfferedGlVersion();
  bool OpenOffscreen(std::string& error, bool es);
  bool CheckGlVersion();
  void UpdateScreenSize();
  void LimitFrameRate();

  DisplayMode mode_ = DisplayMode::None;
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  std::unique_ptr<OffscreenContext> offscreen_;
  bool sdlVideo_ = false;
  bool sdlEvents_ = false;
  bool displayUnusable_ = false;
  std::string glDescription_;
  struct Listener {
    int id;
    EventListener fn;
  };
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
  FramePacer pacer_;
  double lastPresentSeconds_ = 0;
};

}  // namespace engine
