#pragma once
// A light: the sun (directional, along the object's forward axis) or a point light with a
// range. Enable and disable it as a behaviour; intensity scales its colour.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  vec4 color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  float range = 10;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
