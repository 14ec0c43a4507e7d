#include "engine/platform/SdlPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

SdlPlatform::SdlPlatform() : previous_(PlatformServices::Installed()) { PlatformServices::Install(this); }

SdlPlatform::~SdlPlatform() {
  if (PlatformServices::Installed() == this) PlatformServices::Install(previous_);
}

void SdlPlatform::SetWindow(SDL_Window* window) {
  window_ = window;
  // What the game asked for before the window existed.
  ApplySleepTimeout(Screen::sleepTimeout());
  if (Screen::brightness() != 1) ApplyBrightness(Screen::brightness());
}

bool SdlPlatform::OpenURL(const std::string& url) {
  // SDL starts the system's opener with the address as one argument; no shell sees it.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning(std::string("Opening a web address failed: ") + SDL_GetError());
  return false;
}

void SdlPlatform::ApplySleepTimeout(int seconds) {
  if (seconds == Screen::kNeverSleep) {
    SDL_DisableScreenSaver();
    return;
  }
  SDL_EnableScreenSaver();
  if (seconds >= 0) {
    Log::WarningOnce("sdl-sleep-seconds", "A sleep time-out in seconds cannot be set here; the system's own applies.");
  }
}

bool SdlPlatform::ApplyBrightness(float brightness) {
  // Gamma-based, where the display allows it; a phone's own brightness is not reachable here.
  return window_ && SDL_SetWindowBrightness(window_, brightness) == 0;
}

}  // namespace engine
