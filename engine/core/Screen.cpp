/*
 * Holds the screen's size, sleep time-out and brightness in process-wide variables. Getters read
 * these copies without asking the platform. The sleep and brightness setters first correct or
 * reject the input, then store it, then pass it to the installed services if there are any.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/PlatformServices.h"

namespace engine {
namespace {
int g_width = 0;
int g_height = 0;
int g_sleepTimeout = Screen::kSystemSetting;
float g_brightness = 1;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
  g_width = width > 0 ? width : 0;
  g_height = height > 0 ? height : 0;
}

}  // namespace engine

namespace engine {

int Screen::sleepTimeout() { return g_sleepTimeout; }

void Screen::SetSleepTimeout(int seconds) {
  // The two named settings, -1 and -2, pass; anything lower, such as -5, becomes -2.
  if (seconds < kSystemSetting) {
    Log::Warning("Sleep time-out " + std::to_string(seconds) + " is not a time; the system setting applies.");
    seconds = kSystemSetting;
  }
  g_sleepTimeout = seconds;
  if (PlatformServices* platform = PlatformServices::Installed()) platform->ApplySleepTimeout(seconds);
}

float Screen::brightness() { return g_brightness; }

void Screen::SetBrightness(float brightness) {
  // Tested before the clamp, since NaN fails both of its comparisons and would come out unchanged.
  if (std::isnan(brightness)) {
    Log::Warning("A NaN screen brightness was ignored.");
    return;
  }
  g_brightness = std::clamp(brightness, 0.0f, 1.0f);
  // Without a platform there is no screen to brighten.
  PlatformServices* platform = PlatformServices::Installed();
  // A refusal by the platform leaves the stored value in place, so brightness() still returns what
  // was asked for.
  if (platform && !platform->ApplyBrightness(g_brightness)) {
    Log::WarningOnce("screen-brightness", "The screen brightness cannot be set here; it stays as the system has it.");
  }
}

}  // namespace engine
