#pragma once
// Starts the splash on its first frame, in a first scene without the ads start-up (which
// otherwise tells the splash to start once consent is settled).
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/flow/Splash.h"

class SplashStarter : public engine::Behaviour {
 public:
  engine::Handle<Splash> splash;

  void Start() override {
    if (Splash* s = splash.Get()) s->StartGame();
  }
};
