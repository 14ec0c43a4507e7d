/*
 * Turns a bare animal from CreateAnimal into one of three kinds that differ in what moves them: a
 * navigation agent with an AI, a physics body with AnimalMovement, or a route of waypoints. Each
 * kind is tagged, put on the animal layer and given its movement components, then a gait fed with
 * the species' walk and run speeds. The animation is reached through the child named "Model". The
 * first two kinds leave the first idle to their own component, while the patroller has "run" as
 * its default clip.
 */
#include "content/scenes/FaunariaAnimals.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/ContentLibrary.h"
#include "content/animals/AnimalClips.h"
#include "content/animals/AnimalFactory.h"
#include "content/animals/Bestiary.h"
#include "content/audio/SoundLibrary.h"
#include "content/audio/SoundNames.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/animals/Animal.h"
#include "game/animals/AnimalAI.h"
#include "game/animals/AnimalGait.h"
#include "game/animals/AnimalMovement.h"
#include "game/animals/NavMeshRotation.h"
#include "game/hunt/Player.h"

using namespace engine;

namespace content {
namespace {

// An unknown name gets the wolf's figures, so "wolf" must stay in the bestiary: its result is
// dereferenced without a check.
const Species& SpeciesOf(std::string_view name) {
  const Species* s = FindSpecies(name);
  return s ? *s : *FindSpecies("wolf");
}

GameObject* Tagged(GameObject* o) {
  o->SetTag("Animal");
  o->SetLayer(kAnimalLayer);
  return o;
}

// Null when there is no "Model" child or it has no Animation, so callers must allow for that.
Animation* AnimationOf(GameObject* animal) {
  Transform* model = animal->transform()->Find("Model");
  return model ? model->GetComponent<Animation>() : nullptr;
}

// The animal's own component queues the idle; nothing else may be playing before it, or the
// queued idle would wait behind a loop and then never let "nothing is playing" come true.
Animation* QueuedIdleOf(GameObject* animal) {
  Animation* a = AnimationOf(animal);
  if (a) a->playAutomatically = false;
  return a;
}

// Needs the "Model" child to exist already, so it has to come after CreateAnimal.
void AddGait(GameObject* animal, const Species& s, bool keepOnGround) {
  animal->AddComponent<AnimalGait>([&](AnimalGait& g) {
    g.anim = AnimationOf(animal);
    g.model = animal->transform()->Find("Model");
    g.walkGroundSpeed = s.walkSpeed;
    g.runGroundSpeed = s.runSpeed;
    g.keepOnGround = keepOnGround;
  });
}

// Keeps the order of the names, because the AI's sounds are listed to match the clips by position.
std::vector<AnimationClipPtr> Clips(std::string_view species, const std::vector<std::string>& names) {
  std::vector<AnimationClipPtr> clips;
  for (const std::string& n : names) clips.push_back(ContentLibrary::Get().Clip(species, n));
  return clips;
}

}  // namespace

GameObject* CreateNavigatingAnimal(std::string_view species, const vec3& position, float heading, const RoamWorld& world) {
  const Species& s = SpeciesOf(species);
  GameObject* o = Tagged(CreateAnimal(species, position, heading));
  o->AddComponent<NavMeshAgent>([&](NavMeshAgent& a) {
    a.speed = s.walkSpeed;
    a.acceleration = 6;
    a.angularSpeed = 240;
    // Follows the body's width within limits: a width of 0.5 gives 0.3, while 0.2 would give 0.12
    // and is raised to 0.15.
    a.radius = std::clamp(s.bodyWidth * 0.6f, 0.15f, 0.9f);
    a.height = s.hipHeight() + s.bodyDepth;
  });
  // The field takes a bit mask, not a layer number, hence the shift.
  o->AddComponent<NavMeshRotation>()->groundLayer = 1 << kGroundLayer;
  o->AddComponent<AudioSource>([](AudioSource& a) {
    a.spatial = true;
    a.minDistance = 3;
    a.maxDistance = 60;
  });

  const auto library = SoundLibrary::Shared();
  const std::vector<std::string_view> calls = sounds::IdleSoundsOf(s.name);
  // Wraps round when a species has few calls: with a single one, call(1) is the same as call(0).
  // The empty check comes first, since the modulo would otherwise divide by zero; such a species
  // gets null entries and the lists keep their length.
  auto call = [&](size_t i) { return calls.empty() ? nullptr : library->Get(calls[i % calls.size()]); };
  o->AddComponent<AnimalAI>([&](AnimalAI& ai) {
    ai.player = world.player;
    ai.mainCameraTransform = world.camera;
    ai.animalWalkableArea = world.area;
    ai.anim = QueuedIdleOf(o);
    // The run is three times the walk, as the species' clips are timed.
    ai.walkAnimationSpeed = 1;
    ai.runAnimationSpeed = 1;
    ai.randomAnimation = Clips(species, IdleVariationNames(s));
    ai.combinedAnimation = Clips(species, SequenceNames(s));
    // lookAround, graze, scratch; lieDown, sleep, getUp.
    ai.randomSounds = {call(0), library->Get(sounds::kGrazeMunch), call(1)};
    ai.combinedSounds = {library->Get(sounds::kLieDown), library->Get(sounds::kSleepBreath), call(0)};
  });
  AddGait(o, s, true);
  return o;
}

GameObject* CreateTerrainWalker(std::string_view species, const vec3& position, float heading) {
  const Species& s = SpeciesOf(species);
  GameObject* o = Tagged(CreateAnimal(species, position, heading));
  // Keeps physics from tipping the animal over.
  o->AddComponent<Rigidbody>([](Rigidbody& r) { r.freezeRotation = true; });
  const BodyCollider body = BodyColliderOf(s);
  o->AddComponent<SphereCollider>([&](SphereCollider& c) {
    c.SetCenter(body.center);
    // The trigger reaches 0.6 past half the body's height: a body 1 m high gets a radius of 1.1.
    // As a trigger it reports overlaps but doesn't push anything.
    c.SetRadius(body.height * 0.5f + 0.6f);
    c.SetIsTrigger(true);
  });
  // Called only to switch off automatic play; the returned pointer isn't needed.
  QueuedIdleOf(o);
  o->AddComponent<AnimalMovement>([&](AnimalMovement& m) {
    m.speed = 0.15f;
    m.terrainLayerMask = 1 << kGroundLayer;
    m.runPose = "run";
  });
  AddGait(o, s, false);
  return o;
}

GameObject* CreatePatroller(std::string_view species, Transform* route) {
  const Species& s = SpeciesOf(species);
  // Starts on the route's first waypoint, or at the origin when the route is null or has no
  // children.
  const vec3 start = route && route->childCount() > 0 ? route->GetChild(0)->position() : vec3(0);
  GameObject* o = Tagged(CreateAnimal(species, start));
  // Automatic play is left as CreateAnimal set it, unlike in the other two kinds.
  if (Animation* a = AnimationOf(o)) a->clip = ContentLibrary::Get().Clip(species, "run");
  o->AddComponent<Animal>([&](Animal& a) { a.wayPoints = route; });
  AddGait(o, s, false);
  return o;
}

}  // namespace content
