#pragma once
// The object of the first scene that starts the ads and consent services: the start-up
// manager with its three controllers, told which splash to start once consent is settled.
#include "engine/core/GameObject.h"

class Splash;

namespace content {

engine::GameObject* CreateAdStartupManager(Splash* splash);

}  // namespace content
