#pragma once
// Marks a spawn point of the hunt's enemies.
#include "engine/core/Component.h"

class EnemyPoint : public engine::Component {};
