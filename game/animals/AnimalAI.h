#pragma once
// A navigating animal of the free roam. It stands idle, plays idle variations and a
// multi-clip sequence with their sounds, walks or runs to random whole-unit points of its
// walkable area on the navigation mesh, stops for the player and for other animals (of two
// that meet, the one with the smaller z stops), and is switched off entirely when it is out of
// the camera's view or 70 m or more from the player; beyond 50 m it stands idle.
//
// The view test runs every physics step; decisions run at most every 0.06 s and not at all
// while the view test fails, so an animal out of view keeps walking to its destination unseen.
// Distances to the player are compared as squares.
//
// The animal's model may be made of several parts: hiding and showing switch every renderer
// under the animal, and `objectsRender` (the first of them) tells whether it is shown. The
// trigger sphere sits on the animal's own object, fitted around that first renderer, so its
// contacts reach this component.
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/core/Enums.h"

namespace engine {
class Animation;
class AudioSource;
class CapsuleCollider;
class NavMeshAgent;
class Renderer;
class SphereCollider;
}  // namespace engine
class AnimalGait;
class NavMeshRotation;
class Player;

class AnimalAI : public engine::Behaviour {
  // First, beside what the view test reads: thousands of hidden animals read only these in a
  // physics step.
  // Set once Hide has switched everything off; cleared by whatever may switch something on.
  bool hiddenSettled_ = false;
  // Hidden while walking: its agent walks on, alone, until it stands or arrives.
  bool hiddenWalking_ = false;
  // Set by a decision that left it unseen and out of reach, standing idle: the next such
  // decision would change nothing but the wait. Cleared by whatever may change that.
  bool standingAway_ = false;

 public:
  static constexpr float waitInterval = 3.0f;
  static constexpr int disableDistance = 50;
  static constexpr float disableDistanceSquared = 2500.0f;
  static constexpr int visibleDistance = 70;
  static constexpr float visibleDistanceSquared = 4900.0f;
  // Within this distance of the player a walker plans its way round the others in full.
  static constexpr float fullAvoidanceDistanceSquared = 625.0f;
  static constexpr float fieldOfViewAngle = 110.0f;
  static constexpr float interval = 0.06f;
  static constexpr float kArrivalDistance = 4;
  static constexpr float kMinDestinationDistance = 15;
  // Draws of a destination before the search settles for the last one.
  static constexpr int kMaxDestinationDraws = 64;
  // A hidden walker this near its destination has arrived and leaves the crowd.
  static constexpr float kHiddenArrival = 0.1f;

  // What the view test and the tick's timer read, for every animal in every physics step.
  engine::Transform* thisTransform = nullptr;
  engine::Handle<engine::Transform> mainCameraTransform;
  float nextTime = 0;
  engine::Handle<Player> player;
  engine::Handle<engine::Transform> animalWalkableArea;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<NavMeshRotation> navMeshRotation;
  engine::Handle<engine::CapsuleCollider> thisCollider;
  engine::Handle<engine::SphereCollider> triggerCollider;
  engine::vec3 targetPosition{0};
  float speed = 1;
  engine::Handle<engine::Animation> anim;
  std::string idlePose = "idle";
  std::string walkPose = "walk";
  std::string runPose = "run";
  float walkAnimationSpeed = 1;
  float runAnimationSpeed = 1;
  std::vector<engine::AnimationClipPtr> randomAnimation;
  std::vector<engine::AnimationClipPtr> combinedAnimation;
  int combinedAnimationIndex = 0;
  engine::Handle<engine::Renderer> objectsRender;
  float waitNextTime = 0;
  float combinedWaitNextTime = 0;
  float combinedWaitInterval = 4;
  engine::Handle<engine::AudioSource> audioSource;
  std::vector<engine::AudioClipPtr> randomSounds;
  std::vector<engine::AudioClipPtr> combinedSounds;
  Enums::AnimalStates currentState = Enums::AnimalStates::idle;

  void GotoNextPoint();
  void GetMovement();
  void GetRandomAnimation();
  void SetCombinedAnimation(int index, engine::WrapMode wrapMode);
  void CheckCombinedAnimation(int index);

  // Whether the animal is drawn now.
  bool IsShown() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool InView() const;
  void DecisionTick(float now);
  void Hide();
  void Show();
  void SetParts(bool on);
  void SetAligner(bool on);
  static bool HiddenWalking(const engine::NavMeshAgent& a);
  void Stand(float now, float wait);
  void Move(float now, float agentSpeed, const std::string& pose);
  void PlaySound(const std::vector<engine::AudioClipPtr>& sounds, size_t index);
  engine::WrapMode ConfiguredWrapMode(int index);

  std::vector<engine::Handle<engine::Renderer>> renderers_;
  // Switched with the parts: unseen there are no feet to keep in step, and thousands of hidden
  // animals would look at their animation and position every frame for nothing.
  engine::Handle<AnimalGait> gait_;
  bool gaitFound_ = false;
};
