#pragma once
// The size of the screen (window or offscreen target) in pixels. The window service sets it;
// everything else reads it. Zero until a window or target exists.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // Sizes below 1 are stored as 0 (a minimised window).
  static void SetSize(int width, int height);

  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  // Idle time before the screen dims and sleeps: kNeverSleep, kSystemSetting (the start
  // value) or seconds.
  static int sleepTimeout();
  static void SetSleepTimeout(int seconds);
  // 0..1 (1 at start); where the platform cannot set it, it is kept and logged once.
  static float brightness();
  static void SetBrightness(float brightness);
};

}  // namespace engine
