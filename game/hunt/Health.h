#pragma once
// A health pickup: dropped by the hunt manager, it falls slowly through everything until
// collected, until it falls below -5, or until the level ends.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

class Health : public engine::Behaviour {
 public:
  engine::Transform* thisTransform = nullptr;
  bool isActive = false;
  engine::vec3 fallDownDirection{0, -2, 0};

  void Deactivate();
  bool GetIsActive() const { return isActive; }
  void SetIsActive(bool value) { isActive = value; }

  void Awake() override;
  void Update() override;
};
