#pragma once
// The on-screen stick of hand-held free roaming: a screen canvas with a ring and a knob and the
// UIMobileJoystick that moves them (it switches itself off outside hand-held free roaming).
#include "engine/core/GameObject.h"

class UIMobileJoystick;

namespace content {

UIMobileJoystick* CreateTouchJoystick();

}  // namespace content
