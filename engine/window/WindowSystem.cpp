#include "engine/window/WindowSystem.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/window/OffscreenContext.h"

namespace engine {
namespace {

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string GlString(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "unknown";
}

}  // namespace

WindowSystem::WindowSystem(const WindowOptions& options) {
  // Events (quit requests, pushed events, later devices) work with or without a display.
  sdlEvents_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  std::string error;
  if (!options.offscreen && OpenWindow(options, error)) {
    mode_ = DisplayMode::Window;
    Log::Info("Window open: " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + " pixels.");
  } else if (sdlVideo_) {
    // A display we cannot draw on: drawing offscreen instead would show the player nothing.
    Log::Error("This display cannot show the game (" + error +
               "); it needs OpenGL 3.3 or OpenGL ES 3.0. Update the graphics driver.");
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    displayUnusable_ = true;
  } else {
    if (!options.offscreen) Log::Warning("No display (" + error + "); rendering offscreen.");
    std::string offscreenError;
    if (OpenOffscreen(offscreenError, options.es) && CheckGlVersion()) {
      mode_ = DisplayMode::Offscreen;
      SetOffscreenSize(options.width, options.height);
    } else {
      offscreen_.reset();
      if (!offscreenError.empty()) Log::Error("No offscreen GL either (" + offscreenError + "); nothing will be drawn.");
    }
  }
}

WindowSystem::~WindowSystem() {
  offscreen_.reset();
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (sdlEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool WindowSystem::OpenWindow(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    SDL_ClearError();
    return false;
  }
  sdlVideo_ = true;
  // Without a display SDL falls back on its own offscreen or dummy driver; that is no window.
  // Asked for by name (SDL_VIDEODRIVER), it is honoured.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "SDL found only its \"" + driver + "\" video driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlVideo_ = false;
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int width = std::max(1, options.width), height = std::max(1, options.height);
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Without a window manager nobody resizes the window to the desktop, while SDL reports the
    // desktop's size: open it at that size so the picture is neither cropped nor stretched.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
      width = desktop.w;
      height = desktop.h;
    }
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             flags);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  // Desktop GL 3.3 core first (ES first when asked for); a driver without it (or one that
  // offers less than it says) may still have OpenGL ES 3.0, the phone's API, which our
  // shaders also compile for.
  struct Attempt {
    int profile;
    int major, minor;
    const char* name;
  };
  Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
                        {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"}};
  if (options.es) std::swap(attempts[0], attempts[1]);
  std::string refused;
  for (const Attempt& attempt : attempts) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, attempt.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, attempt.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.minor);
    glContext_ = SDL_GL_CreateContext(window_);
    if (glContext_ && CheckGlVersion()) break;
    refused += std::string(refused.empty() ? "" : ", ") + "no " + attempt.name + " context";
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
  }
  if (!glContext_) {
    error = refused + "; the driver offers " + OfferedGlVersion();
    return false;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  UpdateScreenSize();
  return true;
}

std::string WindowSystem::OfferedGlVersion() {
  // A context of the driver's own choosing says what it has, so "no GL 3.3" names it.
  SDL_GL_ResetAttributes();
  std::string offered = "no GL context at all";
  if (SDL_GLContext probe = SDL_GL_CreateContext(window_)) {
    offered = GlString(GL_RENDERER) + " (" + GlString(GL_VERSION) + ")";
    SDL_GL_DeleteContext(probe);
  }
  return offered;
}

bool WindowSystem::OpenOffscreen(std::string& error, bool es) {
  offscreen_ = std::make_unique<OffscreenContext>();
  if (offscreen_->Create(error, es)) return true;
  offscreen_.reset();
  return false;
}

bool WindowSystem::CheckGlVersion() {
  const int version = epoxy_gl_version();
  const bool desktop = epoxy_is_desktop_gl();
  glDescription_ = GlString(GL_RENDERER) + " (" + GlString(GL_VERSION) + ")";
  if ((desktop && version < 33) || (!desktop && version < 30)) {
    Log::Warning("OpenGL 3.3 or OpenGL ES 3.0 is needed; found " + glDescription_ + ".");
    glDescription_.clear();
    return false;
  }
  Log::Info("GL: " + glDescription_);
  return true;
}

void WindowSystem::UpdateScreenSize() {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  Screen::SetSize(w, h);
}

void WindowSystem::SetOffscreenSize(int width, int height) {
  if (mode_ == DisplayMode::Window) return;
  if (width < 1 || height < 1 || width > 16384 || height > 16384) {
    Log::Warning("Offscreen size " + std::to_string(width) + "x" + std::to_string(height) +
                 " refused; keeping the current one.");
    return;
  }
  Screen::SetSize(width, height);
}

int WindowSystem::AddEventListener(EventListener listener) {
  const int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void WindowSystem::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void WindowSystem::OnFrameBegin() {
  SDL_Event event;
  while (sdlEvents_ && SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      if (Engine* e = Engine::Current()) e->RequestQuit();
    }
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].fn(event);
  }
  // The drawable's real size, every frame: a full-screen request that no window manager
  // honoured, or a resize that sent no event, must not crop or stretch the picture.
  UpdateScreenSize();
}

void WindowSystem::Present() {
  const double start = Seconds();
  if (window_ && glContext_) {
    SDL_GL_SwapWindow(window_);
  } else if (offscreen_) {
    // Nothing swaps offscreen, so nothing would hold the loop back: without this wait the
    // driver queues frames far faster than it draws them.
    glFinish();
  }
  lastPresentSeconds_ = Seconds() - start;
  LimitFrameRate();
}

void WindowSystem::LimitFrameRate() {
  if (mode_ != DisplayMode::Window) return;
  const double wait = pacer_.Wait(Seconds(), Application::targetFrameRate());
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
