#include "engine/vr/HeadFusion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kLongestStep = 0.5f;

quat Turn(const vec3& rate, float dt) {
  const float speed = glm::length(rate);
  if (speed < 1e-9f) return quat(1, 0, 0, 0);
  return glm::angleAxis(speed * dt, rate / speed);
}

}  // namespace

void HeadFusion::Step(const ImuSample& s) {
  if (!math::IsFinite(s.rate) || !math::IsFinite(s.gravity) || !std::isfinite(s.dt) || s.dt <= 0 || s.dt > kLongestStep) {
    ++dropped_;
    return;
  }
  const float g = glm::length(s.gravity);
  if (!tiltSet_ && g > 0.5f && g < 1.5f) {
    // The first good reading stands the head up at once, facing forward.
    orientation_ = math::FromToRotation(s.gravity / g, vec3(0, -1, 0));
    tiltSet_ = true;
  }
  LearnBias(s);
  orientation_ = glm::normalize(orientation_ * Turn(s.rate - bias_, s.dt));
  CorrectTilt(s.gravity, s.dt);
}

void HeadFusion::CorrectTilt(const vec3& gravity, float dt) {
  const float g = glm::length(gravity);
  // Shakes and bumps are not gravity: trust the reading less the further it is from 1 g.
  const float trust = std::clamp(1 - std::fabs(g - 1) / 0.15f, 0.0f, 1.0f);
  if (trust <= 0) return;
  const vec3 down = orientation_ * (gravity / g);  // the measured fall, in the world
  const vec3 axis = glm::cross(down, vec3(0, -1, 0));
  const float s = glm::length(axis);
  if (s < 1e-7f) return;
  const float angle = std::atan2(s, glm::dot(down, vec3(0, -1, 0)));
  sinceTiltSet_ += dt;
  const float gain = sinceTiltSet_ < settings_.settleTime ? settings_.settleGain : settings_.gravityGain;
  const float step = std::min(angle, angle * gain * trust * dt);
  orientation_ = glm::normalize(glm::angleAxis(step, axis / s) * orientation_);
}

void HeadFusion::LearnBias(const ImuSample& s) {
  const float a = std::min(s.dt / settings_.steadinessTimeConstant, 1.0f);
  meanRate_ += (s.rate - meanRate_) * a;
  meanGravity_ += (s.gravity - meanGravity_) * a;
  const bool steady = glm::length(s.rate - meanRate_) < settings_.stillRateDeviation &&
                      glm::length(meanRate_) < settings_.stillLargestBias &&
                      glm::length(s.gravity - meanGravity_) < settings_.stillGravityDeviation &&
                      std::fabs(glm::length(s.gravity) - 1) < settings_.stillGravityDeviation * 3;
  if (!steady) {
    stillSeconds_ = 0;
    stillRateSum_ = vec3(0);
    stillSamples_ = 0;
    return;
  }
  stillSeconds_ += s.dt;
  stillRateSum_ += s.rate;
  ++stillSamples_;
  if (stillSeconds_ < settings_.stillTime) return;
  if (!biasKnown_) {
    // The whole still stretch so far is the first estimate; afterwards it is refined slowly.
    bias_ = stillRateSum_ / static_cast<float>(stillSamples_);
    biasKnown_ = true;
    return;
  }
  bias_ += (s.rate - bias_) * std::min(s.dt / settings_.biasTimeConstant, 1.0f);
}

quat HeadFusion::orientation() const { return glm::normalize(recenter_ * orientation_); }

void HeadFusion::Recenter() {
  const vec3 forward = orientation_ * vec3(0, 0, 1);
  // Looking straight up or down there is no heading to take: the last one stays.
  if (std::fabs(forward.x) < 1e-6f && std::fabs(forward.z) < 1e-6f) return;
  recenter_ = glm::angleAxis(-std::atan2(forward.x, forward.z), vec3(0, 1, 0));
}

void HeadFusion::Reset() {
  const int dropped = dropped_;
  *this = HeadFusion(settings_);
  dropped_ = dropped;
}

}  // namespace engine
