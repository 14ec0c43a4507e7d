#pragma once
// A trigger volume around the farm: while the player is inside it, the random landscape calls
// are farm sounds; outside, jungle sounds.
#include "engine/core/Behaviour.h"

class SoundAreaTrigger : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
