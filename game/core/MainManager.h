#pragma once
// The smart real-time clock: a frame interval that keeps advancing while the game is paused,
// and the feed of the ad pacing timer. Exactly one lives from the first scene on.
#include "engine/core/Behaviour.h"

class MainManager : public engine::Behaviour {
 public:
  // Seconds since start-up, in double: a float of a long uptime cannot tell frames apart.
  double lastRealTime = 0;
  static inline float realtime = 0;

  // The frame's scaled step; while paused, the real frame interval capped at 0.1 s.
  static float SmartRealTime();

  void Awake() override;
  void Update() override;
};
