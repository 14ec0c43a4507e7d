#pragma once
// The start-up splash, as far as the ads start-up relies on it: StartGame() is called once
// consent is settled and begins the logo sequence that leads to the main menu. Until the
// splash screen itself is built, it only counts the calls.
#include "engine/core/Behaviour.h"

class Splash : public engine::Behaviour {
 public:
  int startGameCalls = 0;

  void StartGame() { ++startGameCalls; }
};
