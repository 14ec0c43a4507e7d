#pragma once
// Marks the walkable area of the terrain walkers; its object's position is the area's centre
// and its local scale x and z are the area's width and depth.
#include "engine/core/Component.h"

class AnimalWalkableArea final : public engine::Component {};
