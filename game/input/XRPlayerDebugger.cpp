/*
 * Moves a character controller from keyboard axes and turns the body and camera from the mouse,
 * both recomputed each frame in Update. The controller is looked up once in Start, and without one
 * the walking part is skipped while looking still works.
 */
#include "game/input/XRPlayerDebugger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"

using engine::Input;
using engine::vec3;
namespace math = engine::math;

void XRPlayerDebugger::Awake() {
  thisTransform = transform();
  SetEnabled(false);
}

void XRPlayerDebugger::Start() {
  if (canMovement) characterController = gameObject()->GetComponent<engine::CharacterController>();
}

void XRPlayerDebugger::Update() {
  const float dt = engine::Time::deltaTime();
  engine::CharacterController* controller = characterController.Get();
  if (canMovement && controller) {
    const vec3 forward = thisTransform->forward();
    const vec3 right = thisTransform->right();
    isRunning = Input::GetKey(engine::KeyCode::LeftShift);
    const float speed = isRunning ? runningSpeed : walkingSpeed;
    // The horizontal assignment below overwrites all of moveDirection, so the fall or jump speed
    // is carried across it.
    float vertical = moveDirection.y;
    moveDirection = forward * (speed * Input::GetAxis("Vertical")) + right * (speed * Input::GetAxis("Horizontal"));
    if (Input::GetButton("Jump") && controller->isGrounded()) vertical = jumpSpeed;
    moveDirection.y = vertical;
    if (!controller->isGrounded()) moveDirection.y -= gravity * dt;
    // moveDirection is a velocity, hence the time factor: walking at 7.5 for 0.02 s moves 0.15.
    controller->Move(moveDirection * dt);
  }
  if (canRotate) {
    rotationX -= Input::GetAxis("Mouse Y") * lookSpeed;
    // The clamped sum is stored, so movement past the limit does not pile up and turning back
    // responds at once.
    rotationX = math::Clamp(rotationX, -lookXLimit, lookXLimit);
    if (engine::Transform* camera = mainCameraTransform.Get()) camera->SetLocalRotation(math::Euler(rotationX, 0, 0));
    thisTransform->Rotate(math::kUp, Input::GetAxis("Mouse X") * lookSpeed, engine::Space::Self);
  }
}
