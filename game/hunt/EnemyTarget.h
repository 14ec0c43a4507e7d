#pragma once
// Marks the point the released enemies run to.
#include "engine/core/Component.h"

class EnemyTarget : public engine::Component {};
