#pragma once
// A small figure-of-eight motion of the gun model around its rest position.
#include "engine/core/Behaviour.h"

class WeaponSway : public engine::Behaviour {
 public:
  engine::Transform* thisTransform = nullptr;
  float horiztonalSwayAmount = 0.02f;
  float verticalSwayAmount = 0.01f;
  float swaySpeed = 4;

  void Awake() override;
  void Update() override;
};
