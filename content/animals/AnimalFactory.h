#pragma once
// Makes an animal object for a species, ready for the game's components:
//
//   <display name>   root, at the given place; a capsule collider along the body
//     Model          the Animation with every clip of the species (plays "idle")
//       Body ...     the rig's parts with their renderers
//
// The scene builder adds tags, layers and behaviours (AnimalAI, Enemy, ...).
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace content {

// An unknown species is logged and made as a magenta wolf named after the request, so the
// mistake shows in the scene instead of crashing it.
engine::GameObject* CreateAnimal(std::string_view species, const engine::vec3& position = engine::vec3(0), float heading = 0,
                                 engine::Transform* parent = nullptr);

}  // namespace content
