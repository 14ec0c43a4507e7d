/*
 * Gives static access to the current engine's clock values. Each getter looks the engine up anew
 * through State, so nothing is cached here between calls. SetTimeScale is the one function that
 * writes, and it changes the engine's own state.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

const TimeState& State() {
  // Without an engine the defaults are read: times and counts are 0, but timeScale is 1 and
  // fixedDeltaTime 0.02.
  static const TimeState none{.timeScale = 1};
  Engine* e = Engine::Current();
  return e ? e->time() : none;
}

}  // namespace

// Inside a physics step, game time is the time of that step.
double Time::time() {
  const TimeState& s = State();
  return s.inFixedStep ? s.fixedTime : s.time;
}
double Time::unscaledTime() { return State().unscaledTime; }
double Time::fixedTime() { return State().fixedTime; }
double Time::realtimeSinceStartup() { return State().realtimeSinceStartup; }
float Time::deltaTime() { return State().deltaTime; }
float Time::frameDeltaTime() { return State().frameDeltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
int64_t Time::frameCount() { return State().frameCount; }

void Time::SetTimeScale(float scale) {
  Engine* e = Engine::Current();
  // With no engine there is nowhere to keep the scale, so the call is dropped.
  if (!e) return;
  // NaN would pass both comparisons, hence the finite test; 0 and 100 themselves are accepted.
  if (!std::isfinite(scale) || scale < 0 || scale > TimeState::maximumTimeScale) {
    Log::Warning("Time scale " + std::to_string(scale) + " refused; it stays " +
                 std::to_string(e->time().timeScale) + ".");
    return;
  }
  e->time().timeScale = scale;
}

}  // namespace engine
