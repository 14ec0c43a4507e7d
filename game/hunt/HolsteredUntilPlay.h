#pragma once
// Keeps the gun's model out of the view while the player picks a level, so it covers none
// of the level buttons; it comes up as soon as the level starts.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class HolsteredUntilPlay : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> model;

  void LateUpdate() override;
};
