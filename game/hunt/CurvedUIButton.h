#pragma once
// A level button of the level-choice canvas: the level index it starts.
#include "engine/core/Behaviour.h"

class CurvedUIButton : public engine::Behaviour {
 public:
  int level = 0;

  // Asks the hunt manager to start the level; a locked one only clicks.
  void StartLevel();
};
