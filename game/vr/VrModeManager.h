#pragma once
// Turns the VR runtime on or off once per scene: on the loading screen as the load mode asks
// (`startVrControl`, `startVrActivate`), elsewhere as the game mode says. While VR is on in VR
// game mode it also serves the viewer's close (back to the mode selection) and settings
// (the viewer chooser) buttons, and keeps the lenses centred on the screen.
//
// VR on means the runtime's initialisation is complete. A failed start leaves VR off, logs
// nothing and is not retried in this scene. On the loading screen the manager switches itself
// off 3 s after starting VR, or at once after stopping it.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}

class VrModeManager : public engine::Behaviour {
 public:
  bool startVrControl = false;
  bool startVrActivate = false;
  static constexpr float defaultFieldOfView = 60.0f;

  void Start() override;
  void Update() override;

  // Whether this manager has switched VR on or off in this scene.
  bool initialized() const { return isInitialized; }

 private:
  void EnterVR();
  engine::Coroutine StartXR();
  void StopXR();
  void MainMenu();

  engine::Handle<engine::Camera> mainCamera;
  bool isInitialized = false;
};
