#pragma once
// The ads and consent services of a run, and the object of the first scene that starts them:
// the start-up manager with its three controllers, told which splash to start once consent is
// settled.
#include "engine/ads/AdServiceOptions.h"
#include "engine/ads/AdServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

class Splash;

namespace content {

// Adds the consent and ads services (drawn when `engine` has an interface service) with our
// house adverts; `resetConsent` forgets the stored answer first. Add after the interface and
// settings services.
engine::AdServices AddAdServices(engine::Engine& engine, const engine::AdServiceOptions& options,
                                 bool resetConsent = false);

engine::GameObject* CreateAdStartupManager(Splash* splash);

}  // namespace content
