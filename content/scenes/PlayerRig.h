#pragma once
// The player as both play scenes have it: the body with its character controller, the camera
// rig turned by the joystick and the gyroscope, the camera with the HUD, the gaze reticle in
// front of the view, the overlays and the two HUD canvases; the hunter also carries the gun
// and reads score and health, the free roamer sees only the message line.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class CardboardReticle;
class InGameHUD;
class Player;

namespace content {

struct PlayerRig {
  Player* player = nullptr;
  engine::Transform* container = nullptr;  // turned by the stick in hand-held play
  engine::Transform* camera = nullptr;
  CardboardReticle* reticle = nullptr;
  InGameHUD* hud = nullptr;
};

enum class PlayerKind { Hunter, Roamer };

// The player standing at `feet`, looking along +Z.
PlayerRig CreatePlayerRig(const engine::vec3& feet, PlayerKind kind = PlayerKind::Hunter);

}  // namespace content
