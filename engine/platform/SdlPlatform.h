#pragma once
// The operating system's services through SDL2: web addresses, the screen saver, and the
// window's brightness. Installs itself for Application and Screen while it lives; needs
// SDL's video to be up (the window service starts it).
#include <SDL.h>

#include "engine/core/EngineSystem.h"
#include "engine/core/PlatformServices.h"

namespace engine {

class SdlPlatform final : public EngineSystem, public PlatformServices {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // The window whose brightness is set; null until the window exists.
  void SetWindow(SDL_Window* window);

  bool OpenURL(const std::string& url) override;
  void ApplySleepTimeout(int seconds) override;
  bool ApplyBrightness(float brightness) override;

 private:
  SDL_Window* window_ = nullptr;
  PlatformServices* previous_ = nullptr;
};

}  // namespace engine
