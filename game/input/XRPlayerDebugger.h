#pragma once
// A keyboard-and-mouse walker for trying a scene on a development machine: walks with the
// movement axes, runs with left shift, jumps, falls, and looks with the mouse (yaw on the
// body, pitch on the camera, limited). Off on creation; whoever wants it switches it on.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class CharacterController;
}

class XRPlayerDebugger : public engine::Behaviour {
 public:
  engine::Transform* thisTransform = nullptr;
  engine::Handle<engine::CharacterController> characterController;
  engine::vec3 moveDirection{0};
  bool canMovement = true;
  float rotationX = 0;
  float walkingSpeed = 7.5f;
  float runningSpeed = 11.5f;
  float jumpSpeed = 8;
  float gravity = 20;
  bool canRotate = true;
  engine::Handle<engine::Transform> mainCameraTransform;
  float lookSpeed = 2;
  float lookXLimit = 45;
  bool isRunning = false;

  void Awake() override;
  void Start() override;
  void Update() override;
};
