#pragma once
// The gaze reticle: a ring drawn at the distance of what the view centre rests on, small and
// red over nothing, larger and green over interactive objects. One ray per frame along the
// view turns what it finds into actions: level buttons, shots at enemies, pickups, the
// end-of-game buttons, and animal names in the free-roam scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Material;
}
class Player;

class CardboardReticle : public engine::Behaviour {
 public:
  static constexpr int _RETICLE_INTERACTION_DEFAULT_LAYER = 8;
  static constexpr float _RETICLE_MIN_INNER_ANGLE = 0.0f;
  static constexpr float _RETICLE_MIN_OUTER_ANGLE = 0.5f;
  static constexpr float _RETICLE_GROWTH_ANGLE = 1.5f;
  static constexpr float _RETICLE_MIN_DISTANCE = 0.45f;
  static constexpr float _RETICLE_MAX_DISTANCE = 20.0f;
  static constexpr int _RETICLE_SEGMENTS = 20;
  static constexpr float _RETICLE_GROWTH_SPEED = 8.0f;
  static constexpr float shootDistance = 50.0f;
  static constexpr float fireRate = 0.4f;

  int ReticleSortingOrder = 32767;
  int ReticleInteractionLayerMask = 1 << _RETICLE_INTERACTION_DEFAULT_LAYER;
  // Layers the ray also rests on without acting (the landscape): the ring lies on them at the
  // idle size, leaving an interactive object for one runs the exit step, and the gamepad
  // fires free shots at them.
  int ReticleLandscapeLayerMask = 0;
  engine::Handle<engine::GameObject> _gazedAtObject;
  engine::Material* _reticleMaterial = nullptr;
  float _reticleInnerAngle = _RETICLE_MIN_INNER_ANGLE;
  float _reticleOuterAngle = _RETICLE_MIN_OUTER_ANGLE;
  float _reticleDistanceInMeters = _RETICLE_MAX_DISTANCE;
  float _reticleInnerDiameter = 0;
  float _reticleOuterDiameter = 0;
  engine::Handle<Player> player;
  engine::Transform* thisTransform = nullptr;
  engine::Handle<engine::GameObject> targetTransform;
  // Real time since start-up, in double: a float of a long uptime cannot time a dwell.
  double gazeStartTime = 0;
  float gazeWaitTime = 1;
  double nextFire = 0;
  engine::Handle<engine::GameObject> activeCurvedUiButton;

  void OnReticlePointerEnter(float hitDistance);
  void OnReticlePointerHover(const engine::vec3& hitPoint, float hitDistance);
  void OnReticlePointerExit();
  void TargetShoot(const engine::vec3& pos);
  void DeactivateCurvedUIButtonAnim();
  void SetParams(float distance, bool interactive);
  void ResetParams();
  void CreateMesh();
  void UpdateDiameters();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetColor(const engine::vec4& color);
  void SetAngles(bool interactive);
  // The controller's trigger: a dwell in real time, or the fire button limited by game time.
  bool Triggered(bool dwellFiresOnce);
  bool GamepadFire();
  bool IsShootTarget(const engine::GameObject& target) const;
  void SetShooting(bool shooting);
  void FreeShot(const engine::vec3& hitPoint);
};
