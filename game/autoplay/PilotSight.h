#pragma once
// What the autopilot reads off the scene, as a player reads it off the screen: which buttons
// are up and what they say, where things stand.
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace PilotSight {

// The active scene's name; empty while a new one is about to replace it.
std::string SceneName();
// Active in the hierarchy and not on its way out.
bool Shown(const engine::GameObject* object);
// The shown object named `name` (under `parent` when given), or null.
engine::GameObject* FindShown(std::string_view name, const engine::GameObject* parent = nullptr);
// The shown, pressable button named `name`, or null.
engine::Button* FindButton(std::string_view name);
// The first label under `object`; empty when none.
std::string TextOf(const engine::GameObject& object);
// The middle of what a player aims at: the body's collider, else the object's place.
engine::vec3 BodyOf(const engine::GameObject& object);
// Where the camera is; the origin without one.
engine::vec3 EyePosition();

}  // namespace PilotSight
