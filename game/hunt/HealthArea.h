#pragma once
// Marks the area health pickups drop into: its position is the centre, its local scale x and z
// the full width and depth.
#include "engine/core/Component.h"

class HealthArea : public engine::Component {};
