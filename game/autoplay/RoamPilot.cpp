/*
 * Walks a round trip as a small state machine: Starting records the place, ToFarm and Back call
 * Walk each frame, and Leaving taps the back key until the scene goes. Walk picks a ground
 * direction, bends it when progress stalls, and then steers gaze and stick separately. StickFor
 * makes that possible by expressing the world direction in the camera's current axes. Distances
 * ignore height, so slopes do not affect arrival.
 */
#include "game/autoplay/RoamPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/autoplay/PilotSight.h"

using engine::GameObject;
using engine::vec2;
using engine::vec3;
namespace math = engine::math;

namespace {

vec3 Flat(const vec3& v) { return {v.x, 0, v.z}; }

float FlatDistance(const vec3& a, const vec3& b) { return math::Magnitude(Flat(a - b)); }

// Turns a ground direction about the vertical axis, dropping its height: +90 degrees takes (0, 0,
// 1) to (1, 0, 0).
vec3 Turned(const vec3& d, float degrees) {
  const float r = degrees * math::kDeg2Rad;
  return {d.x * std::cos(r) + d.z * std::sin(r), 0, -d.x * std::sin(r) + d.z * std::cos(r)};
}

}  // namespace

void RoamPilot::Begin(const PilotTask& /*task*/) {
  leg_ = Leg::Starting;
  seen_.clear();
  glance_ = {};
  sidestepUntil_ = 0;
  doing_.clear();
}

// Both camera axes are flattened first, so looking up or down does not weaken the stick. A goal
// straight to the camera's right gives (1, 0), one straight behind (0, -1).
vec2 RoamPilot::StickFor(const vec3& d) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return vec2(0);
  const vec3 forward = math::SafeNormalize(Flat(camera->transform()->forward()));
  const vec3 right = math::SafeNormalize(Flat(camera->transform()->right()));
  const vec3 want = math::SafeNormalize(Flat(d));
  return {glm::dot(want, right), glm::dot(want, forward)};
}

void RoamPilot::Walk(const vec3& goal, PilotHands& hands) {
  const double now = engine::Time::time();
  const vec3 eye = PilotSight::EyePosition();
  if (now - checkpointTime_ >= kHeadwaySeconds) {
    // Stuck at 10 s, it sidesteps until 12.5 s; the check at 12 s only moves the checkpoint, so a
    // sidestep is never cut short. The sign flips each time, trying the other side next.
    if (FlatDistance(eye, checkpoint_) < kHeadway && now >= sidestepUntil_) {
      sidestepUntil_ = now + kSidestepSeconds;
      sidestepSign_ = -sidestepSign_;
    }
    checkpoint_ = eye;
    checkpointTime_ = now;
  }
  vec3 direction = Flat(goal - eye);
  // 75 degrees is mostly sideways but still gains about a quarter of each step towards the goal.
  if (now < sidestepUntil_) direction = Turned(direction, 75 * sidestepSign_);

  // An animal near the way is looked at once, a moment, while the legs go on.
  GameObject* glance = glance_.Get();
  // Expiry comes before the search, so another animal can be picked in the same frame.
  if (glance && now >= glanceUntil_) glance_ = {}, glance = nullptr;
  if (!glance) {
    // Starting at the limit means that only animals nearer than 14 qualify, and the nearest of
    // them wins.
    float nearest = kGlanceDistance;
    for (GameObject* animal : GameObject::FindGameObjectsWithTag("Animal")) {
      if (!PilotSight::Shown(animal)) continue;
      if (std::any_of(seen_.begin(), seen_.end(), [&](const auto& h) { return h.Get() == animal; })) continue;
      const float d = FlatDistance(PilotSight::BodyOf(*animal), eye);
      if (d < nearest) nearest = d, glance = animal;
    }
    if (glance) {
      glance_ = engine::Handle<GameObject>(glance);
      glanceUntil_ = now + kGlanceSeconds;
      // Listed when the glance begins, so it is not chosen again; the list's size is also the
      // count in the log.
      seen_.push_back(glance_);
      engine::Log::Info("Autopilot: looking at the " + glance->name() + ".");
    }
  }
  if (glance) {
    hands.Look(PilotSight::BodyOf(*glance));
  } else {
    // Eyes on the way ahead, level with the horizon.
    hands.Look(eye + math::SafeNormalize(direction) * 10.0f);
  }
  // Computed from the view as it is now, since Look only queues a turn; the next frame corrects
  // for the new view.
  hands.Stick(StickFor(direction));
}

void RoamPilot::Play(const PilotTask& /*task*/, PilotHands& hands) {
  const vec3 eye = PilotSight::EyePosition();
  GameObject* farm = GameObject::Find("FarmSoundArea");
  switch (leg_) {
    case Leg::Starting:
      start_ = eye;
      checkpoint_ = eye;
      checkpointTime_ = engine::Time::time();
      // Without a farm it goes to Back, where the distance to the start is about 0, so it leaves
      // on the next frame.
      leg_ = farm ? Leg::ToFarm : Leg::Back;
      if (!farm) engine::Log::Warning("Autopilot: this Faunaria has no farm to walk to.");
      return;
    case Leg::ToFarm:
      doing_ = "walking to the farm";
      // A farm that disappears during the walk also ends this leg.
      if (!farm || FlatDistance(eye, farm->transform()->position()) < kAtFarm) {
        engine::Log::Info("Autopilot: at the farm, " + std::to_string(animalsSeen()) + " animals seen; walking back.");
        leg_ = Leg::Back;
        return;
      }
      Walk(farm->transform()->position(), hands);
      return;
    case Leg::Back:
      doing_ = "walking back";
      if (FlatDistance(eye, start_) < kAtStart) {
        engine::Log::Info("Autopilot: back where it started; leaving by the back key.");
        leg_ = Leg::Leaving;
        return;
      }
      Walk(start_, hands);
      return;
    case Leg::Leaving:
      doing_ = "leaving Faunaria";
      // The hands hold the last deflection until told otherwise, so the walk must be released
      // here.
      hands.Stick(std::nullopt);
      // Tapped again every second until the scene changes, on unscaled time so that a pause cannot
      // stall it.
      if (engine::Time::unscaledTime() >= nextBackKey_) {
        hands.Tap(engine::KeyCode::Escape);
        nextBackKey_ = engine::Time::unscaledTime() + 1;
      }
      return;
  }
}
