#pragma once
// The operating system's side of Application and Screen: opening a web address, keeping the
// screen awake, its brightness. The SDL platform installs itself; without one (tests,
// headless runs) the values are kept and nothing else happens.
#include <string>

namespace engine {

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  virtual bool OpenURL(const std::string& url) = 0;
  // Screen::kNeverSleep, Screen::kSystemSetting, or seconds of idleness.
  virtual void ApplySleepTimeout(int seconds) = 0;
  // 0..1; false when the platform cannot set it.
  virtual bool ApplyBrightness(float brightness) = 0;

  // The services in use, or null. Not owned.
  static PlatformServices* Installed();
  static void Install(PlatformServices* services);
};

}  // namespace engine
