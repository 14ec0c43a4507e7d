// The free-roam scene end to end, and its navigating animals on it: what the scene holds, the
// view and distance switches, animals stopping for the player and for each other, the farm
// calls inside the meadow, the reticle naming animals, walking by keys and the back key.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/landscape/TerrainGenerator.h"
#include "content/scenes/PlayFaunaria.h"
#include "content/scenes/PlaySession.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/animals/Animal.h"
#include "game/animals/AnimalAI.h"
#include "game/animals/AnimalGait.h"
#include "game/animals/AnimalMovement.h"
#include "game/animals/DetectableObject.h"
#include "game/animals/DetectableObjectCreator.h"
#include "game/animals/NavMeshRotation.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameGlobal.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/Player.h"

using namespace engine;
using Enums::AnimalStates;

namespace {

// Loads the free-roam scene afresh for each test and keeps hold of its player and main camera. The
// helpers split a viewpoint in two: StandAt moves the player, Look turns only the camera. Tests
// often set an animal's state or timers by hand and then step the session, to reach a situation
// without waiting for chance to bring it about.
class Faunaria : public ::testing::Test {
 protected:
  Faunaria() : s({}, Enums::SceneType::faunaria) {
    s.engine.LoadScene(content::kPlayFaunaria);
    // The load is carried out while stepping, so the lookups below have to come after it.
    s.Step(2);
    player = s.engine.FindObjectOfType<Player>();
    camera = Camera::main()->transform();
  }
  std::vector<AnimalAI*> Navigating() const { return s.engine.FindObjectsOfType<AnimalAI>(); }
  float Ground(float x, float z) const { return Terrain::activeTerrain()->SampleHeight({x, 0, z}); }
  // Puts the player at (x, z), looking at a point.
  void StandAt(float x, float z) { player->transform()->SetPosition({x, Ground(x, z), z}); }
  void Look(const vec3& point) { camera->LookAt(point); }
  // The animal nearest to a point, with the player 8 m from it, looking at it.
  AnimalAI* Watch(AnimalAI* a) {
    const vec3 p = a->transform()->position();
    // The player moves first, because Look aims from wherever the camera is at that moment. The
    // offset of 8 and 1 puts the player sqrt(65), about 8.06 m, away on the ground plane.
    StandAt(p.x - 8, p.z - 1);
    Look(p + vec3(0, 0.5f, 0));
    s.Step(6);  // a decision tick shows it
    return a;
  }
  content::PlaySession s;
  // Both pointers belong to the scene loaded in the constructor. A test that loads a scene again
  // must not use them afterwards, nor any animals it collected before.
  Player* player = nullptr;
  Transform* camera = nullptr;
};

TEST_F(Faunaria, TheSceneHoldsThreeKindsOfAnimalsObstaclesAndABakedMesh) {
  const auto navigating = Navigating();
  const auto walkers = s.engine.FindObjectsOfType<AnimalMovement>();
  const auto patrols = s.engine.FindObjectsOfType<Animal>();
  // Lower bounds rather than exact counts, so the scene can gain animals without breaking the
  // test.
  EXPECT_GE(navigating.size() + walkers.size() + patrols.size(), 40u);
  EXPECT_GE(patrols.size(), 2u);
  EXPECT_FALSE(walkers.empty());
  std::set<std::string> species;
  for (GameObject* o : GameObject::FindGameObjectsWithTag("Animal")) species.insert(o->name());
  EXPECT_GE(species.size(), 8u);
  for (AnimalAI* a : navigating) {
    EXPECT_FALSE(a->randomAnimation.empty());
    EXPECT_GE(a->combinedAnimation.size(), 2u);
    EXPECT_TRUE(a->animalWalkableArea && a->player && a->mainCameraTransform && a->triggerCollider);
    // Every clip the animal asks for is one its animation player holds.
    for (const auto& clip : a->randomAnimation) EXPECT_NE(a->anim->GetState(clip->name), nullptr);
    for (const auto& clip : a->combinedAnimation) EXPECT_NE(a->anim->GetState(clip->name), nullptr);
    for (const std::string* pose : {&a->idlePose, &a->walkPose, &a->runPose}) EXPECT_NE(a->anim->GetState(*pose), nullptr);
  }
  for (const Animal* p : patrols) EXPECT_GE(p->waypoint.size(), 4u);
  EXPECT_GT(s.engine.FindObjectsOfType<DetectableObject>().size(), 50u);
  // The detectable objects must be there while no creator is found any more.
  EXPECT_TRUE(s.engine.FindObjectsOfType<DetectableObjectCreator>().empty());
  ASSERT_NE(GameObject::Find("AnimalWalkableArea1"), nullptr);

  NavigationSystem* nav = NavigationSystem::Current();
  ASSERT_TRUE(nav->navMesh() && nav->navMesh()->valid());
  const int bakes = nav->bakeCount();
  s.engine.LoadScene(content::kPlayFaunaria);  // again: the cached mesh serves
  s.Step(2);
  EXPECT_EQ(nav->bakeCount(), bakes);
  EXPECT_EQ(GameGlobal::gameState, Enums::GameState::play);
}

TEST_F(Faunaria, AnAnimalOutOfViewIsHiddenInTheSamePhysicsStepAndKeepsWalking) {
  AnimalAI* a = Watch(Navigating().front());
  ASSERT_TRUE(a->IsShown());
  // State and destination are set by hand so that the animal is certainly under way when the
  // camera turns.
  a->currentState = AnimalStates::walk;
  a->GotoNextPoint();
  s.Step(10);
  const vec3 before = a->transform()->position();
  // Aims at the animal's position mirrored through the camera: an animal 8 m ahead along x gives a
  // point 8 m behind. The single step after it is the point of the test, as hiding may not wait
  // for a later decision tick.
  Look(camera->position() - (a->transform()->position() - camera->position()));  // turn round
  s.Step(1);
  EXPECT_FALSE(a->IsShown());
  EXPECT_FALSE(a->triggerCollider->enabled());
  EXPECT_FALSE(a->navMeshRotation->enabled());
  s.Step(25);
  EXPECT_EQ(a->currentState, AnimalStates::walk);
  EXPECT_GT(glm::length(a->transform()->position() - before), 0.3f);  // its agent walks on, unseen
}

// Hidden, an animal is switched off once and then left alone; what may still change is
// looked at again: a walker walks on alone, outside the crowd, and leaves it for good when it
// comes to stand unseen; one shown and hidden again is switched off again.
TEST_F(Faunaria, AHiddenWalkerLeavesTheCrowdWhenItStandsAndEveryHidingSwitchesItOff) {
  AnimalAI* a = Watch(Navigating().front());
  a->currentState = AnimalStates::walk;
  a->GotoNextPoint();
  s.Step(10);
  const vec3 p = a->transform()->position();
  auto lookAway = [&] {
    Look(camera->position() - (a->transform()->position() - camera->position()));
    s.Step(3);
  };
  lookAway();
  ASSERT_FALSE(a->IsShown());
  EXPECT_TRUE(a->agent->enabled());  // walking on unseen
  EXPECT_FALSE(a->agent->isOnNavMesh());  // alone, outside the crowd
  // Seen from beyond 70 m it ends up hidden, and its decisions make it stand.
  StandAt(p.x - 75, p.z);
  Look(a->transform()->position());
  s.Step(12);
  ASSERT_FALSE(a->IsShown());
  EXPECT_EQ(a->currentState, AnimalStates::idle);
  lookAway();
  EXPECT_FALSE(a->agent->enabled());

  StandAt(p.x - 20, p.z);
  Look(a->transform()->position());
  s.Step(6);
  ASSERT_TRUE(a->IsShown());
  EXPECT_TRUE(a->agent->enabled());
  EXPECT_TRUE(a->agent->isOnNavMesh());
  lookAway();
  EXPECT_FALSE(a->IsShown());
  EXPECT_FALSE(a->triggerCollider->enabled());
  EXPECT_FALSE(a->navMeshRotation->enabled());
  EXPECT_FALSE(a->anim->enabled());
  EXPECT_FALSE(a->agent->enabled());
}

// Only a walker on its way stays in the crowd unseen: not one hidden before it ever walked
// (its agent still has its configured speed), nor one that has reached its destination.
TEST_F(Faunaria, AHiddenAnimalWithNowhereLeftToGoLeavesTheCrowd) {
  int neverWalked = 0;
  for (AnimalAI* a : Navigating()) {
    // Hidden from the first step, before any decision gave it a destination.
    if (a->IsShown() || a->agent->speed <= 0 || a->agent->remainingDistance() > 0) continue;
    ++neverWalked;
    EXPECT_FALSE(a->agent->enabled());
  }
  EXPECT_GT(neverWalked, 0);

  AnimalAI* a = Watch(Navigating().front());
  vec3 target;
  ASSERT_TRUE(NavigationSystem::Current()->SamplePosition(a->transform()->position() + vec3(6, 0, 0), 2, target));
  a->targetPosition = target;
  a->currentState = AnimalStates::walk;
  s.Step(4);  // a tick sends it on its way
  ASSERT_GT(a->agent->speed, 0);
  Look(camera->position() - (a->transform()->position() - camera->position()));
  s.Step(2);
  ASSERT_FALSE(a->IsShown());
  EXPECT_TRUE(a->agent->enabled());
  for (int i = 0; i < 600 && a->agent->enabled(); ++i) s.Step();
  EXPECT_FALSE(a->agent->enabled());
  // It walked all the way there unseen before it left.
  const vec3 p = a->transform()->position();
  EXPECT_LT(glm::length(vec3(p.x - target.x, 0, p.z - target.z)), 0.3f);
  EXPECT_EQ(a->currentState, AnimalStates::walk);
}

// A walker plans its way round the others in full only near the player; farther off, by the
// cheaper plan. Beyond the acting radius, where it is held standing, it is not
// in the crowd at all, and it comes back to it (and to walking) as the player nears.
TEST_F(Faunaria, AWalkerAvoidsOthersInFullOnlyNearThePlayer) {
  AnimalAI* a = Watch(Navigating().front());
  const vec3 p = a->transform()->position();
  struct Case {
    float distance;
    NavMeshAgent::Avoidance avoidance;
    bool inCrowd;
  } cases[] = {{10, NavMeshAgent::Avoidance::High, true},
               {35, NavMeshAgent::Avoidance::Low, true},
               {60, NavMeshAgent::Avoidance::Low, false},
               {20, NavMeshAgent::Avoidance::High, true}};
  for (const Case& c : cases) {
    StandAt(p.x - c.distance, p.z);
    Look(a->transform()->position());
    s.Step(4);
    ASSERT_TRUE(a->IsShown()) << c.distance;
    EXPECT_EQ(a->agent->obstacleAvoidance, c.avoidance) << c.distance;
    EXPECT_EQ(a->agent->enabled(), c.inCrowd) << c.distance;
    EXPECT_EQ(a->agent->isOnNavMesh(), c.inCrowd) << c.distance;
  }
  // Back near the player it is sent on its way again.
  a->currentState = AnimalStates::walk;
  a->GotoNextPoint();
  const vec3 before = a->transform()->position();
  s.Step(30);
  EXPECT_GT(glm::length(a->transform()->position() - before), 0.3f);
  // Unseen, it walks on alone, outside the crowd.
  Look(camera->position() - (a->transform()->position() - camera->position()));
  s.Step(1);
  EXPECT_TRUE(a->agent->enabled());
  EXPECT_FALSE(a->agent->inCrowd);
  EXPECT_FALSE(a->agent->isOnNavMesh());
}

// Unseen, an animal's gait is off with the rest of its parts; shown again after walking on
// unseen, its first frame measures no ground speed from where it was hidden, and its model is
// set back on the ground.
TEST_F(Faunaria, AHiddenAnimalsGaitIsOffAndResumesWithoutAJump) {
  AnimalAI* a = Watch(Navigating().front());
  AnimalGait* gait = a->GetComponent<AnimalGait>();
  ASSERT_NE(gait, nullptr);
  a->currentState = AnimalStates::walk;
  a->GotoNextPoint();
  s.Step(10);
  ASSERT_TRUE(gait->enabled());
  const float walking = gait->groundSpeed();
  const vec3 eye = camera->position();
  Look(eye - (a->transform()->position() - eye));
  s.Step(1);
  EXPECT_FALSE(gait->enabled());
  const vec3 hiddenAt = a->transform()->position();
  s.Step(100);  // two seconds walking on unseen
  ASSERT_GT(glm::length(a->transform()->position() - hiddenAt), 1.0f);
  StandAt(a->transform()->position().x - 8, a->transform()->position().z - 1);
  Look(a->transform()->position());
  for (int i = 0; i < 6 && !a->IsShown(); ++i) s.Step();
  ASSERT_TRUE(a->IsShown());
  EXPECT_TRUE(gait->enabled());
  EXPECT_LE(gait->groundSpeed(), walking * 3 + 0.5f);
  const vec3 p = a->transform()->position();
  const vec3 model = a->transform()->Find("Model")->position();
  EXPECT_NEAR(model.y, Ground(p.x, p.z), 0.05f);
}

TEST_F(Faunaria, TheViewTestKeepsWhatLiesWithinSeventyDegreesOfTheView) {
  AnimalAI* a = Watch(Navigating().front());
  const vec3 eye = camera->position();
  const vec3 p = a->transform()->position();
  const vec3 to = glm::normalize(p - eye);
  struct Case {
    float off;  // degrees between the view and the way to the animal
    bool shown;
  } cases[] = {{0, true}, {69, true}, {71, false}, {180, false}, {60, true}};
  for (const Case& c : cases) {
    // Tilts the view away from the animal about a horizontal axis. The cases at 69 and 71 degrees
    // bracket the limit of 70, and the last one, at 60, checks that an animal hidden at 180 is
    // shown again. The direction is measured once, so the animal has to stay where it is
    // throughout.
    camera->SetRotation(math::AngleAxis(c.off, glm::normalize(glm::cross(to, math::kUp))) * math::LookRotation(to));
    s.Step(6);
    EXPECT_EQ(a->IsShown(), c.shown) << c.off;
  }
}

TEST_F(Faunaria, DistanceDecidesWhetherAnAnimalIsDrawnAndWhetherItActs) {
  AnimalAI* a = Watch(Navigating().front());
  const vec3 p = a->transform()->position();
  auto from = [&](float distance) {
    StandAt(p.x - distance, p.z);
    Look(p);
    s.Step(4);
  };
  from(60);
  EXPECT_TRUE(a->IsShown());
  s.Step(300);  // long past any idle wait: still standing at 60 m
  EXPECT_EQ(a->currentState, AnimalStates::idle);
  from(75);
  EXPECT_FALSE(a->IsShown());
  // Standing out there, its decisions only push the wait on, and one that a meeting sets
  // walking is stood still again at the next.
  s.Step(120);
  EXPECT_NEAR(a->waitNextTime, Time::time() + AnimalAI::waitInterval, 0.1f);
  AnimalAI* behind = nullptr;  // met from the smaller z, it walks off
  for (AnimalAI* b : Navigating()) {
    if (b->transform()->position().z < p.z) behind = b;
  }
  ASSERT_NE(behind, nullptr);
  a->OnTriggerEnter(*behind->triggerCollider);
  ASSERT_EQ(a->currentState, AnimalStates::walk);
  s.Step(6);
  EXPECT_EQ(a->currentState, AnimalStates::idle);
  EXPECT_FALSE(a->agent->enabled());
  EXPECT_EQ(a->agent->speed, 0);
  from(30);
  EXPECT_TRUE(a->IsShown());
  const float came = static_cast<float>(Time::time());
  EXPECT_NEAR(a->waitNextTime, came + AnimalAI::waitInterval, 0.2f);  // last set without the random part
  while (a->currentState == AnimalStates::idle && Time::time() < came + 5) s.Step();
  EXPECT_NE(a->currentState, AnimalStates::idle);
  EXPECT_NEAR(Time::time(), came + 3, 0.2f);
}

TEST_F(Faunaria, AnimalsStopForThePlayerAndOfTwoThatMeetTheOneWithTheSmallerZStops) {
  auto animals = Navigating();
  AnimalAI* a = Watch(animals[0]);
  a->currentState = AnimalStates::walk;
  a->GotoNextPoint();
  s.Step(3);
  // The player walks up to it, looking at it.
  const vec3 body = a->triggerCollider->bounds().center;
  // Places the player 0.8 short of the body's centre so that the contact arises from stepping the
  // physics. The later cases call OnTriggerEnter directly, with no step between, so nothing else
  // can change the states being checked.
  StandAt(body.x - 0.8f, body.z);
  Look(body);
  s.Step(2);
  EXPECT_EQ(a->currentState, AnimalStates::idle);
  EXPECT_EQ(a->agent->speed, 0);
  EXPECT_TRUE(player->isSlowWalk);  // and the player slows down against it

  // In the middle of a sequence the player does not interrupt it.
  a->currentState = AnimalStates::combined;
  a->SetCombinedAnimation(0, WrapMode::Once);
  a->OnTriggerEnter(*player->GetComponent<Collider>());
  EXPECT_EQ(a->currentState, AnimalStates::combined);

  // Two animals meet.
  AnimalAI* b = animals[1];
  StandAt(-100, -100);
  a->currentState = b->currentState = AnimalStates::walk;
  const vec3 pa = a->transform()->position();
  // With a at z = 10, b would stand at 10.5: a has the smaller z and goes idle, while b keeps
  // walking towards a new target. Both handlers are called, as each animal decides only for
  // itself.
  b->transform()->SetPosition(pa + vec3(0, 0, 0.5f));  // b has the greater z
  const vec3 bTarget = b->targetPosition;
  a->OnTriggerEnter(*b->triggerCollider);
  b->OnTriggerEnter(*a->triggerCollider);
  EXPECT_EQ(a->currentState, AnimalStates::idle);
  EXPECT_EQ(b->currentState, AnimalStates::walk);
  EXPECT_NE(b->targetPosition, bTarget);  // off to a new point

  // One whose partner is in a sequence walks off, even from its own sequence.
  a->currentState = AnimalStates::combined;
  b->currentState = AnimalStates::combined;
  // Unlike the player above, a partner that is itself in a sequence does break this animal's
  // sequence.
  b->OnTriggerEnter(*a->triggerCollider);
  EXPECT_EQ(b->currentState, AnimalStates::walk);
}

TEST_F(Faunaria, DestinationsAreWholeUnitsOfTheAreaFarEnoughOrTheLastDraw) {
  AnimalAI* a = Navigating().front();
  Transform* area = a->animalWalkableArea.Get();
  const vec3 c = area->position();
  // Destinations are drawn at random, so one draw would prove little.
  for (int i = 0; i < 30; ++i) {
    a->GotoNextPoint();
    const vec3 t = a->targetPosition;
    // An offset equal to its own rounding is a whole number: 7 passes, 7.5 does not.
    EXPECT_EQ(t.x - c.x, std::round(t.x - c.x));
    EXPECT_EQ(t.z - c.z, std::round(t.z - c.z));
    // Uses the area's height instead of the target's, which follows the ground, so the distance is
    // compared as if the target lay at the level of the area.
    EXPECT_GT(glm::length(vec3(t.x, c.y, t.z) - a->transform()->position()), AnimalAI::kMinDestinationDistance);
    EXPECT_NEAR(t.y, Ground(t.x, t.z), 1e-3f);
  }
  area->SetLocalScale({1.5f, 1, 1.5f});  // below 2: the centre line only, and nothing far enough
  // The call must still return when no draw can be far enough; it then settles for the last one,
  // here the centre itself.
  a->GotoNextPoint();
  EXPECT_EQ(a->targetPosition.x, c.x);
  EXPECT_EQ(a->targetPosition.z, c.z);
}

TEST_F(Faunaria, AnIdleVariationLeadsOnToASequenceOrAWalk) {
  AnimalAI* a = Watch(Navigating().front());
  // Ends the idle wait at once.
  a->waitNextTime = 0;
  std::set<AnimalStates> seen;
  for (int i = 0; i < 4000 && seen.size() < 4; ++i) {
    // The player is put back beside the animal before every step, since one that walks out of
    // range or view would be hidden or stop acting.
    StandAt(a->transform()->position().x - 8, a->transform()->position().z - 1);
    Look(a->transform()->position());
    s.Step();
    seen.insert(a->currentState);
    // The dead state serves here only as a marker for a sequence seen with its sound playing. It
    // counts towards the four entries that end the loop early.
    if (a->currentState == AnimalStates::combined && a->audioSource->isPlaying()) seen.insert(AnimalStates::dead);
  }
  EXPECT_TRUE(seen.count(AnimalStates::random));
  EXPECT_TRUE(seen.count(AnimalStates::walk) || seen.count(AnimalStates::run));
}

TEST_F(Faunaria, ThePlayerWalksIntoTheMeadowAndHearsTheFarm) {
  AudioManager* audio = AudioManager::Instance();
  ASSERT_TRUE(audio->playRandomSound);
  EXPECT_FALSE(audio->isFarm);
  // Makes the next random sound due at once. Outside the meadow it must come from the jungle
  // source.
  audio->nextTime = 0;
  s.Step(2);
  EXPECT_TRUE(audio->jungleSoundSource->isPlaying());

  const vec2 meadow = content::TerrainLayout::kMeadowCentre;
  // Through the gate, facing the meadow, by the W key.
  const vec2 gate = meadow + glm::normalize(-meadow) * 36.0f;
  StandAt(gate.x, gate.y);
  // The point looked at has the camera's own height, which keeps the view level for walking.
  Look(vec3(meadow.x, camera->position().y, meadow.y));
  s.input->Push(InputEvent::Key(KeyCode::W, true));
  for (int i = 0; i < 600 && !audio->isFarm; ++i) s.Step();
  s.input->Push(InputEvent::Key(KeyCode::W, false));
  ASSERT_TRUE(audio->isFarm);
  // The walk began 36 from the centre, so being within 34 shows that the key really moved the
  // player inwards.
  EXPECT_LT(glm::distance(vec2(player->transform()->position().x, player->transform()->position().z), meadow), 34.0f);
  // Stopped first, so that the check below can only pass on a newly started call.
  audio->farmSoundSource->Stop();
  audio->nextTime = 0;
  s.Step(2);
  EXPECT_TRUE(audio->farmSoundSource->isPlaying());
}

TEST_F(Faunaria, TheReticleNamesTheAnimalLookedAt) {
  AnimalAI* a = Watch(Navigating().front());
  a->currentState = AnimalStates::idle;
  // Pushes the next decision far into the future, so the animal does not wander out from under the
  // reticle.
  a->waitNextTime = 1e9f;
  Look(a->triggerCollider->bounds().center);
  s.Step(3);
  const Text* message = InGameHUD::Instance()->txtMessage.Get();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, a->gameObject()->name());
  camera->SetRotation(math::Euler(-80, 0, 0));
  s.Step(2);
  EXPECT_EQ(message->text, "");
}

TEST_F(Faunaria, TheBackKeyLeavesForTheModeSelectionThroughTheLoadingScreen) {
  s.input->Push(InputEvent::Key(KeyCode::Escape, true));
  s.Step(2);
  // The destination is already recorded here, although the loading screen opens first and reads it
  // from there.
  EXPECT_EQ(GameGlobal::sceneName, "VRWarning");
  EXPECT_EQ(GameGlobal::sceneLoadMode, Enums::SceneLoadMode::normal);
  EXPECT_FALSE(AudioManager::Instance()->playRandomSound);
  EXPECT_TRUE(s.StepUntilScene("LoadingScene", 1));
}

TEST_F(Faunaria, SimpleAnimalsKeepToTheGroundAndThePatrolsGoRound) {
  auto walkers = s.engine.FindObjectsOfType<AnimalMovement>();
  auto patrols = s.engine.FindObjectsOfType<Animal>();
  std::vector<int> start;
  // Waypoints and positions are noted before stepping and compared by index afterwards, so the
  // vectors must keep their order.
  for (const Animal* p : patrols) start.push_back(p->currentWaypoint);
  std::vector<vec3> from;
  for (const AnimalMovement* w : walkers) from.push_back(w->transform()->position());
  s.Step(500);
  bool moved = false;
  for (size_t i = 0; i < walkers.size(); ++i) {
    const vec3 p = walkers[i]->transform()->position();
    EXPECT_NEAR(p.y, Ground(p.x, p.z), 0.02f);
    // One walker that has gone more than a unit is enough, whereas the ground check applies to
    // each of them.
    moved = moved || glm::distance(p, from[i]) > 1;
  }
  EXPECT_TRUE(moved);
  // A patrol back at its starting waypoint would fail as well, so 500 steps must cover at least
  // one leg without ending on a full round.
  for (size_t i = 0; i < patrols.size(); ++i) EXPECT_NE(patrols[i]->currentWaypoint, start[i]);
}

}  // namespace
