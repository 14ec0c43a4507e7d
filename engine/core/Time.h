#pragma once
// Game time and its relatives, read by components. Values belong to the current engine; with
// no engine they read as zero.
#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;            // game time (scaled)
  double unscaledTime = 0;
  double fixedTime = 0;       // game time at the last physics step
  double realtimeSinceStartup = 0;
  float deltaTime = 0;        // this frame's scaled step (the fixed step inside physics steps)
  float frameDeltaTime = 0;   // this frame's scaled step, whatever step is running
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  static constexpr float maximumTimeScale = 100;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static double time();
  static double unscaledTime();
  static double fixedTime();
  static double realtimeSinceStartup();
  static float deltaTime();
  // This frame's scaled step, also when read inside a physics step.
  static float frameDeltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  // Scales outside 0..100 (or not finite) are refused with a warning.
  static void SetTimeScale(float scale);
  static int64_t frameCount();
};

}  // namespace engine
