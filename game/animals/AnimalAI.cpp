#include "game/animals/AnimalAI.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Renderer.h"
#include "game/animals/AnimalGait.h"
#include "game/animals/NavMeshRotation.h"
#include "game/hunt/Player.h"

using engine::vec3;
using engine::WrapMode;
using Enums::AnimalStates;
namespace math = engine::math;

namespace {

float Now() { return static_cast<float>(engine::Time::time()); }
// A random 1 to 5 seconds on top, so animals that start together do not all move off together.
float IdleWait() { return AnimalAI::waitInterval + engine::Random::Range(1.0f, 5.0f); }

}  // namespace

// ---- set-up ----

void AnimalAI::Awake() {
  thisTransform = transform();
  agent = GetComponent<engine::NavMeshAgent>();
  navMeshRotation = GetComponent<NavMeshRotation>();
  thisCollider = GetComponent<engine::CapsuleCollider>();
  audioSource = GetComponent<engine::AudioSource>();
  SetAligner(false);
  // Kept apart from the agent because idling sets the agent's own speed to 0; walking and running
  // are both worked out from this copy.
  if (engine::NavMeshAgent* a = agent.Get()) speed = a->speed;

  std::vector<engine::Renderer*> renderers;
  gameObject()->GetComponentsInChildren<engine::Renderer>(renderers);
  for (engine::Renderer* r : renderers) renderers_.emplace_back(r);
  // With no renderer there is nothing to fit a trigger around, and objectsRender stays unset, so
  // IsShown is false.
  if (renderers.empty()) return;
  objectsRender = renderers.front();
  // Fitted around the first renderer as a sphere on its own object would be.
  const engine::Bounds b = renderers.front()->worldBounds();
  const vec3 centre = thisTransform->InverseTransformPoint(b.center);
  const vec3 scale = glm::abs(thisTransform->lossyScale());
  // The bounds are in world units but the radius is local, so it is divided by the largest scale:
  // a largest extent of 3 at scale 2 gives 1.5. The small floor prevents a division by zero.
  const float largest = std::max({scale.x, scale.y, scale.z, 1e-6f});
  const float radius = std::max({b.extents.x, b.extents.y, b.extents.z}) / largest;
  triggerCollider = gameObject()->AddComponent<engine::SphereCollider>([&](engine::SphereCollider& s) {
    s.SetCenter(centre);
    s.SetRadius(radius);
    s.SetIsTrigger(true);
  });
}

void AnimalAI::Start() {
  engine::Animation* a = anim.Get();
  if (a) {
    for (const std::string* pose : {&idlePose, &walkPose, &runPose}) {
      if (engine::AnimationState* s = a->GetState(*pose)) s->wrapMode = WrapMode::Loop;
    }
    a->PlayQueued(idlePose);
    if (engine::AnimationState* s = a->GetState(walkPose)) s->speed = walkAnimationSpeed;
    if (engine::AnimationState* s = a->GetState(runPose)) s->speed = runAnimationSpeed;
  }
  const float now = Now();
  currentState = AnimalStates::idle;
  waitNextTime = now + IdleWait();
  // The first decision comes one interval after the start, not in the first physics step.
  nextTime = now + interval;
}

// ---- showing and hiding ----

bool AnimalAI::IsShown() const {
  // The first renderer stands for the whole animal, which holds because SetParts switches all the
  // renderers together.
  const engine::Renderer* r = objectsRender.Get();
  return r && r->enabled();
}

void AnimalAI::SetParts(bool on) {
  if (engine::Animation* a = anim.Get()) a->SetEnabled(on);
  // Added after this component, so looked for the first time it is needed.
  if (!gaitFound_) {
    gait_ = GetComponent<AnimalGait>();
    gaitFound_ = true;
  }
  if (AnimalGait* g = gait_.Get()) g->SetEnabled(on);
  for (const auto& handle : renderers_) {
    if (engine::Renderer* r = handle.Get()) r->SetEnabled(on);
  }
  if (engine::CapsuleCollider* c = thisCollider.Get()) c->SetEnabled(on);
  if (engine::SphereCollider* c = triggerCollider.Get()) c->SetEnabled(on);
}

void AnimalAI::SetAligner(bool on) {
  if (NavMeshRotation* r = navMeshRotation.Get()) r->SetEnabled(on);
}

void AnimalAI::Hide() {
  // Every physics step while out of view, for most of the herd: once it is switched off only a
  // walker's agent is looked at again (nothing else changes it until a decision or a contact).
  if (hiddenSettled_) {
    if (!hiddenWalking_) return;
    engine::NavMeshAgent* a = agent.Get();
    if (!a) {
      hiddenWalking_ = false;
    } else if (!HiddenWalking(*a)) {
      a->SetEnabled(false);
      hiddenWalking_ = false;
    }
    return;
  }
  if (IsShown() || !objectsRender) SetParts(false);
  SetAligner(false);
  // Unseen, a walker walks on to its destination by itself, outside the crowd: nobody sees
  // whether it steps round the others. One that stands leaves the crowd until it is shown (no
  // decision moves it while it is hidden).
  hiddenWalking_ = false;
  if (engine::NavMeshAgent* a = agent.Get()) {
    if (HiddenWalking(*a)) {
      hiddenWalking_ = true;
      a->inCrowd = false;
    } else {
      a->SetEnabled(false);
    }
  }
  hiddenSettled_ = true;
}

// Walking means a speed and a destination not yet reached: an animal hidden before its first
// walk still has its configured speed but nowhere to go, and one that has reached its
// destination unseen only stands there (until it is shown nothing sends it on).
bool AnimalAI::HiddenWalking(const engine::NavMeshAgent& a) {
  return a.speed > 0 && a.remainingDistance() > kHiddenArrival;
}

void AnimalAI::Show() {
  hiddenSettled_ = false;
  standingAway_ = false;
  SetParts(true);
  SetAligner(true);
  if (engine::NavMeshAgent* a = agent.Get()) {
    a->obstacleAvoidance = engine::NavMeshAgent::Avoidance::High;
    a->inCrowd = true;
    a->SetEnabled(true);
  }
}

// ---- every physics step ----

bool AnimalAI::InView() const {
  const engine::Transform* camera = mainCameraTransform.Get();
  if (!camera) return true;
  const vec3 v = camera->position() - thisTransform->position();
  const vec3 f = camera->forward();
  const float lengths = math::Magnitude(v) * math::Magnitude(f);
  if (lengths < 1e-15f) return false;  // the angle counts as 0
  // The angle is below the field of view exactly when its cosine is above the field's: no arc
  // cosine for each of thousands of animals every step.
  static const float kFieldCosine = std::cos(fieldOfViewAngle * math::kDeg2Rad);
  return !(std::clamp(glm::dot(v, f) / lengths, -1.0f, 1.0f) > kFieldCosine);
}

void AnimalAI::FixedUpdate() {
  if (!InView()) {
    // Not held back by the decision interval, so an animal leaving the view is hidden in the same
    // physics step. Showing it again waits for a decision.
    Hide();
    return;
  }
  const float now = Now();
  if (!(now > nextTime)) return;
  nextTime = now + interval;
  DecisionTick(now);
}

void AnimalAI::DecisionTick(float now) {
  const Player* p = player.Get();
  const float d2 = p ? math::SqrMagnitude(thisTransform->position() - p->GetPosition()) : 0.0f;
  if (d2 < visibleDistanceSquared && !IsShown()) Show();
  if (d2 >= visibleDistanceSquared && IsShown()) {
    Hide();
    return;
  }
  // Most of a herd is out there: its decisions need not fetch the agent, aligner and clips.
  const bool away = d2 > disableDistanceSquared && !IsShown();
  if (away && standingAway_ && currentState == AnimalStates::idle) {
    waitNextTime = now + waitInterval;
    return;
  }
  standingAway_ = false;
  hiddenSettled_ = false;  // a decision may move the agent or switch the aligner
  // Far off, how a walker picks its way round the others cannot be made out: the cheaper plan.
  // Beyond the acting radius an animal only stands (it is held idle below), and no animal walks
  // out there for it to be in the way of: it leaves the crowd until the player comes near.
  if (engine::NavMeshAgent* ag = agent.Get()) {
    ag->obstacleAvoidance = d2 < fullAvoidanceDistanceSquared ? engine::NavMeshAgent::Avoidance::High
                                                             : engine::NavMeshAgent::Avoidance::Low;
    const bool acting = d2 <= disableDistanceSquared;
    if (ag->enabled() != acting) ag->SetEnabled(acting);
  }
  if (d2 > disableDistanceSquared) {
    currentState = AnimalStates::idle;
    waitNextTime = now + waitInterval;
  }

  engine::Animation* a = anim.Get();
  switch (currentState) {
    case AnimalStates::idle:
      if (engine::NavMeshAgent* ag = agent.Get()) {
        ag->SetDestination(thisTransform->position());
        ag->speed = 0;
      }
      SetAligner(false);
      if (a) a->CrossFade(idlePose);
      if (now > waitNextTime) {
        if (randomAnimation.empty()) {
          GetMovement();
          return;
        }
        GetRandomAnimation();
        currentState = AnimalStates::random;
      }
      break;
    case AnimalStates::run: Move(now, 3 * speed, runPose); break;
    case AnimalStates::walk: Move(now, speed, walkPose); break;
    default: break;
  }

  // Held idle out there, it has just been stood still with the idle clip and its agent off.
  standingAway_ = away && currentState == AnimalStates::idle;
  const bool playing = a && a->IsPlaying();
  if (currentState == AnimalStates::combined) {
    const int i = combinedAnimationIndex;
    const int n = static_cast<int>(combinedAnimation.size());
    if (i == n - 1) {
      if (!playing) {
        currentState = AnimalStates::none;
        GetMovement();
      }
      return;
    }
    const WrapMode mode = ConfiguredWrapMode(i);
    const bool advance = (i == 0 || mode == WrapMode::Once) ? !playing : (mode == WrapMode::Loop && now > combinedWaitNextTime);
    if (advance) {
      combinedAnimationIndex = i + 1;
      CheckCombinedAnimation(i + 1);
    }
  } else if (currentState == AnimalStates::random && !playing) {
    if (engine::Random::Range(0, 2) == 1 && !combinedAnimation.empty()) {
      currentState = AnimalStates::combined;
      SetCombinedAnimation(0, WrapMode::Once);
    } else {
      currentState = AnimalStates::none;
      GetMovement();
    }
  }
}

void AnimalAI::Move(float now, float agentSpeed, const std::string& pose) {
  // Arrival is measured before the agent gets new orders, so an animal already at its target goes
  // idle without setting out.
  if (math::Magnitude(thisTransform->position() - targetPosition) < kArrivalDistance) {
    SetAligner(false);
    currentState = AnimalStates::idle;
    waitNextTime = now + IdleWait();
    return;
  }
  SetAligner(true);
  if (engine::NavMeshAgent* ag = agent.Get()) {
    ag->speed = agentSpeed;
    // Given again on every tick, which restores the destination after idling or Stand pointed the
    // agent at its own position.
    ag->SetDestination(targetPosition);
  }
  if (engine::Animation* a = anim.Get()) a->CrossFade(pose);
}

// ---- choices ----

void AnimalAI::GotoNextPoint() {
  const engine::Transform* area = animalWalkableArea.Get();
  // Without an area the previous target stays in force.
  if (!area) return;
  vec3 candidate = thisTransform->position();
  for (int draw = 0; draw < kMaxDestinationDraws; ++draw) {
    const vec3 c = area->position();
    const vec3 s = area->localScale();
    // Half the side, cut to a whole number: a scale of 25 gives 12, so the offsets are whole units
    // within 12 of the centre.
    const int hx = static_cast<int>(s.x * 0.5f);
    const int hz = static_cast<int>(s.z * 0.5f);
    candidate = vec3(c.x + static_cast<float>(engine::Random::Range(-hx, hx)), c.y,
                     c.z + static_cast<float>(engine::Random::Range(-hz, hz)));
    // The candidate still has the area's height here, so a difference in height between area and
    // animal counts towards the distance. The terrain height is filled in only after the choice.
    if (math::Magnitude(candidate - thisTransform->position()) > kMinDestinationDistance) break;
  }
  // No point far enough after every draw: the last one will do.
  const engine::Terrain* terrain = engine::Terrain::activeTerrain();
  candidate.y = terrain ? terrain->SampleHeight(candidate) : candidate.y;
  targetPosition = candidate;
}

void AnimalAI::GetMovement() {
  GotoNextPoint();
  currentState = engine::Random::Range(0, 2) == 0 ? AnimalStates::walk : AnimalStates::run;
}

void AnimalAI::PlaySound(const std::vector<engine::AudioClipPtr>& sounds, size_t index) {
  engine::AudioSource* source = audioSource.Get();
  // A sound already playing is never cut off, and a list shorter than its animations just leaves
  // the later ones silent.
  if (sounds.empty() || index >= sounds.size() || !sounds[index] || !source || source->isPlaying()) return;
  source->clip = sounds[index];
  source->Play();
}

void AnimalAI::GetRandomAnimation() {
  const int count = static_cast<int>(randomAnimation.size());
  const int a = engine::Random::Range(0, count);
  if (a >= count || !randomAnimation[static_cast<size_t>(a)]) return;
  const std::string& name = randomAnimation[static_cast<size_t>(a)]->name;
  if (engine::Animation* player = anim.Get()) {
    if (engine::AnimationState* s = player->GetState(name)) s->wrapMode = WrapMode::Once;
    player->CrossFade(name);
  }
  // The same index picks clip and sound, so the two lists must be kept in the same order.
  PlaySound(randomSounds, static_cast<size_t>(a));
}

void AnimalAI::SetCombinedAnimation(int index, WrapMode wrapMode) {
  // Recorded before the checks, so the sequence position moves on even when the entry has no clip.
  combinedAnimationIndex = index;
  if (index < 0 || index >= static_cast<int>(combinedAnimation.size()) || !combinedAnimation[static_cast<size_t>(index)]) return;
  const std::string& name = combinedAnimation[static_cast<size_t>(index)]->name;
  if (engine::Animation* player = anim.Get()) {
    if (engine::AnimationState* s = player->GetState(name)) s->wrapMode = wrapMode;
    player->CrossFade(name);
  }
  PlaySound(combinedSounds, static_cast<size_t>(index));
}

WrapMode AnimalAI::ConfiguredWrapMode(int index) {
  engine::Animation* player = anim.Get();
  if (!player || index < 0 || index >= static_cast<int>(combinedAnimation.size()) || !combinedAnimation[static_cast<size_t>(index)]) {
    // Default is neither Once nor Loop, so CheckCombinedAnimation takes the looping branch for a
    // missing clip.
    return WrapMode::Default;
  }
  const engine::AnimationState* s = player->GetState(combinedAnimation[static_cast<size_t>(index)]->name);
  return s ? s->effectiveWrapMode() : WrapMode::Default;
}

void AnimalAI::CheckCombinedAnimation(int index) {
  if (ConfiguredWrapMode(index) == WrapMode::Once) {
    SetCombinedAnimation(index, WrapMode::Once);
    return;
  }
  SetCombinedAnimation(index, WrapMode::Loop);
  // Set only for looping clips: with a combinedWaitInterval of 4 the clip gives way 5 to 9 seconds
  // from now.
  combinedWaitNextTime = Now() + combinedWaitInterval + engine::Random::Range(1.0f, 5.0f);
}

// ---- contacts ----

void AnimalAI::Stand(float now, float wait) {
  currentState = AnimalStates::idle;
  waitNextTime = now + wait;
  // Stops the agent at once; waiting for the next decision would let it walk on until then.
  if (engine::NavMeshAgent* ag = agent.Get()) {
    ag->SetDestination(thisTransform->position());
    ag->speed = 0;
  }
}

void AnimalAI::OnTriggerEnter(engine::Collider& other) {
  hiddenSettled_ = false;
  standingAway_ = false;
  const engine::GameObject* root = other.transform()->root()->gameObject();
  const float now = Now();
  const bool inSequence = currentState == AnimalStates::combined;
  if (root->CompareTag("Animal")) {
    // An animal without this component (a terrain walker, a patroller) is never in a sequence.
    const AnimalAI* them = root->GetComponent<AnimalAI>();
    if (them && them->currentState == AnimalStates::combined) {
      GotoNextPoint();
      currentState = AnimalStates::walk;
    } else if (inSequence) {
      return;
    } else if (thisTransform->position().z < other.transform()->position().z) {
      Stand(now, IdleWait());
    } else {
      GotoNextPoint();
      currentState = AnimalStates::walk;
    }
  } else if (root->CompareTag("Player") && !inSequence) {
    Stand(now, waitInterval);
  }
}
