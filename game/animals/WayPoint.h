#pragma once
// Marks a waypoint object of a route; it has no data of its own.
#include "engine/core/Component.h"

class WayPoint final : public engine::Component {};
