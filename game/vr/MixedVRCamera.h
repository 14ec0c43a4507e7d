#pragma once
// The camera of normal (hand-held) mode: turns VR rendering off, gives the camera its field of
// view and, on a phone, turns it with the head-tracking pose every frame. In VR mode it
// switches itself off on creation and does nothing at all.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}

class MixedVRCamera : public engine::Behaviour {
 public:
  float fieldOfView = 60;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Coroutine LoadVRMode(bool vrMode);

  engine::Transform* thisTransform = nullptr;
  engine::Handle<engine::Camera> vrCamera;
};
