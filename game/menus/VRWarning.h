#pragma once
// The mode selection between the main menu and a play scene: Faunaria, Quarrymark, or back
// to the menu. In VR mode it shows the viewer notice with a phone picture that moves down
// and up; in hand-held mode the hand-held panel. Asks for adverts 0.1 s after it opens.
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

class VRWarning : public engine::Behaviour {
 public:
  static constexpr float kAdvertisingDelay = 0.1f;

  engine::Handle<engine::GameObject> pnlVrMode;
  engine::Handle<engine::GameObject> pnlNormalVrMode;
  engine::Handle<engine::RectTransform> imageMobile;
  float speed = 1;
  float lenght = 1;  // [Limit: > 0; the picture stays put otherwise]

  void PlayFaunaria();
  void PlayQuarrymark();
  void MainMenu();

  // How far below its start the phone picture is at game time `t`: rises from 0 to `length`
  // and falls back once every 2 × `length` of t × `speed`.
  static float PhoneDrop(double t, float speed, float length);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Coroutine ShowAdvertising(bool showBanner);
  engine::vec3 startPosition{0};
};
