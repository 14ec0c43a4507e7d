// What keeps the simpler animals going: detectable obstacles, the terrain walker's steering and
// balance, and the farm sound area that the player walks into.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "game/animals/AnimalMovement.h"
#include "game/animals/DetectableObject.h"
#include "game/animals/DetectableObjectCreator.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundAreaTrigger.h"

using namespace engine;

namespace {

TEST(DetectableObjectCreator, RadiusCoversTheSolidCollidersInTheObjectsScale) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>();
  struct Case {
    vec3 offset;  // of the child box from the obstacle
    vec3 scale;   // of the obstacle
    float expected;
  } cases[] = {
      {{0, 0, 0}, {1, 1, 1}, 1},          // a 2 m cube at the object: its half size
      {{3, 0, 4}, {1, 1, 1}, 6},          // 5 m away: distance plus half size
      {{0, 0, 0}, {2, 1, 1}, 0.5f},       // scale 2 along x: a 2 m cube measured in units of 2
  };
  for (const Case& c : cases) {
    GameObject* o = GameObject::Create("Rock");
    o->transform()->SetLocalScale(c.scale);
    GameObject* child = GameObject::Create("Part", o->transform());
    child->transform()->SetLocalPosition(c.offset / c.scale);
    child->AddComponent<BoxCollider>()->SetSize(vec3(2) / c.scale);
    GameObject::Create("Trigger", o->transform())->AddComponent<SphereCollider>([](SphereCollider& s) {
      s.SetRadius(50);  // triggers do not count
      s.SetIsTrigger(true);
    });
    o->AddComponent<DetectableObjectCreator>();
    auto* d = o->GetComponent<DetectableObject>();
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->radius(), c.expected, 1e-4f);
    EXPECT_NEAR(d->SquaredRadius(), c.expected * c.expected, 1e-3f);
    EXPECT_EQ(d->Position(), o->transform()->position());
    EXPECT_EQ(d->Collider.Get(), nullptr);  // its own object has none; the child's is not taken
    engine.Step(0.02);
    EXPECT_EQ(o->GetComponent<DetectableObjectCreator>(), nullptr);  // it did its work once
  }
}

TEST(DetectableObjectCreator, ObstacleWithoutSolidCollidersGetsTheSmallestRadiusOrNone) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>();
  LogCapture log;
  GameObject* bare = GameObject::Create("Stump");
  bare->AddComponent<DetectableObjectCreator>();
  EXPECT_EQ(bare->GetComponent<DetectableObject>(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Obstacle Stump has no colliders"), 1);

  GameObject* ghost = GameObject::Create("Ghost");
  ghost->AddComponent<SphereCollider>()->SetIsTrigger(true);
  ghost->AddComponent<DetectableObjectCreator>();
  ASSERT_NE(ghost->GetComponent<DetectableObject>(), nullptr);
  EXPECT_FLOAT_EQ(ghost->GetComponent<DetectableObject>()->radius(), DetectableObject::kMinRadius);
}

TEST(DetectableObject, RadiusIsClampedAndItsSquareKeptInStep) {
  Engine engine;
  auto* d = GameObject::Create("Rock")->AddComponent<DetectableObject>();
  const float big = std::numeric_limits<float>::max();
  struct Case {
    float set, expected;
  } cases[] = {{2, 2}, {0, 0.01f}, {-3, 0.01f}, {std::numeric_limits<float>::quiet_NaN(), 0.01f},
               {std::numeric_limits<float>::infinity(), big}};
  for (const Case& c : cases) {
    d->SetRadius(c.set);
    EXPECT_EQ(d->radius(), c.expected);
    EXPECT_EQ(d->SquaredRadius(), c.expected * c.expected);
  }
}

// A terrain walker on a plain; the area "AnimalWalkableArea1" lies around it.
class Walker : public ::testing::Test {
 protected:
  Walker() {
    engine.AddSystem<PhysicsWorld>();
    GameObject* ground = GameObject::Create("Terrain");
    ground->SetTag("Terrain");
    ground->transform()->SetPosition({-100, 0, -100});
    ground->AddComponent<Terrain>()->SetData(
        TerrainData::Sampled(33, 200, 10, [](int x, int) { return 0.05f + 0.001f * static_cast<float>(x); }));
    ground->AddComponent<TerrainCollider>();
    area = GameObject::Create(AnimalMovement::kWalkableAreaName);
    area->transform()->SetLocalScale({120, 1, 120});
  }
  AnimalMovement* Make(bool withArea = true) {
    if (!withArea) area->SetActive(false);
    GameObject* o = GameObject::Create("Rabbit");
    GameObject::Create("Model", o->transform());
    o->AddComponent<Rigidbody>();
    return o->AddComponent<AnimalMovement>([](AnimalMovement& m) { m.terrainLayerMask = 1; });
  }
  Engine engine;
  GameObject* area = nullptr;
};

TEST_F(Walker, SettlesAtAFixedStepPerFrameAfterEightTenthsOfASecond) {
  AnimalMovement* m = Make();
  m->timeThink = 100000;  // no decisions: keep walking
  m->state = 0;
  m->targetPosition = {0, 0, 500};
  for (int i = 0; i < 40; ++i) engine.Step(0.02);  // 0.8 s
  EXPECT_NEAR(m->velocityZ, 0.2f, 1e-3f);
  const vec3 before = m->transform()->position();
  engine.Step(0.02);
  const vec3 moved = m->transform()->position() - before;
  EXPECT_NEAR(glm::length(vec2(moved.x, moved.z)), 0.05f, 2e-3f);
  // Glued to the ground it walks on, its body kept at rest (velocity cleared, mass 2).
  EXPECT_NEAR(m->transform()->position().y, Terrain::activeTerrain()->SampleHeight(m->transform()->position()), 1e-4f);
  EXPECT_EQ(m->thisRigidbody->velocity, vec3(0));
  EXPECT_FLOAT_EQ(m->thisRigidbody->mass(), 2);
}

TEST_F(Walker, TurnEasesTowardsTheAimPoint) {
  struct Case {
    vec3 aim;
    float start, expected;  // angle before and after one frame
  } cases[] = {
      {{0, 0, 50}, 0.8f, 0.8f * 0.95f},          // straight ahead: decays by 5 %
      {{-50, 0, 0}, 0, -0.025f},                 // to the left: towards -1 by 2.5 %
      {{-50, 0, -50}, 0, 0.025f},                // f below -180, not wrapped: towards +1
  };
  for (const Case& c : cases) {
    AnimalMovement* m = Make();
    m->timeThink = 100000;
    m->state = 1;  // standing: it eases but does not turn
    m->targetPosition = c.aim;
    m->angle = c.start;
    engine.Step(0.02);
    EXPECT_NEAR(m->angle, c.expected, 1e-4f);
    engine::Destroy(m->gameObject());
    engine.Step(0.02);
  }
}

TEST_F(Walker, DestinationsAreFarAndAWalkerWithoutAreaStands) {
  AnimalMovement* m = Make();
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(m->GotoNextPoint());
    EXPECT_GT(glm::length(m->targetPosition - m->transform()->position()), AnimalMovement::kMinDestinationDistance);
  }
  area->transform()->SetLocalScale({4, 1, 4});  // nothing farther than 20 in it
  EXPECT_FALSE(m->GotoNextPoint());
  AnimalMovement* lost = Make(false);
  engine.Step(0.02);
  EXPECT_EQ(lost->state, 1);
}

TEST_F(Walker, LeansBackWithinTwentyFiveDegrees) {
  struct Case {
    float angle;
    float expected;
  } cases[] = {{0, 0}, {30, -30}, {330, 30}, {180, 180}, {-30, 30}, {720, 0}};
  for (const Case& c : cases) EXPECT_NEAR(AnimalMovement::SignedToZero(c.angle), c.expected, 1e-4f) << c.angle;
}

TEST_F(Walker, AvoidsWhatItTouchesButNotTheTerrain) {
  AnimalMovement* m = Make();
  m->targetPosition = {0, 0, 50};
  GameObject* rock = GameObject::Create("Rock");
  rock->transform()->SetPosition({2, 0.5f, 0});
  auto* box = rock->AddComponent<BoxCollider>();
  m->OnTriggerEnter(*box);
  EXPECT_GT(glm::length(m->collisionDir), 10.0f);  // 20 times the rock's face normal, plus the way on
  EXPECT_LT(m->collisionDir.x, 0);                 // away from the rock
  m->OnTriggerExit(*Terrain::activeTerrain()->GetComponent<TerrainCollider>());
  EXPECT_EQ(m->collisionDir, vec3(0));  // any collider leaving clears it
  m->OnTriggerEnter(*Terrain::activeTerrain()->GetComponent<TerrainCollider>());
  EXPECT_EQ(m->collisionDir, vec3(0));
}

TEST(SoundAreaTrigger, ThePlayerInsideTheFarmHearsTheFarm) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>();
  AudioManager* audio = GameObject::Create("Audio")->AddComponent<AudioManager>();
  GameObject* farm = GameObject::Create("Farm");
  farm->AddComponent<SphereCollider>([](SphereCollider& s) {
    s.SetRadius(10);
    s.SetIsTrigger(true);
  });
  farm->AddComponent<SoundAreaTrigger>();
  GameObject* player = GameObject::Create("Player");
  player->SetTag("Player");
  player->transform()->SetPosition({30, 0, 0});
  player->AddComponent<CharacterController>();
  GameObject* cow = GameObject::Create("Cow");
  cow->transform()->SetPosition({30, 0, 0});
  cow->AddComponent<BoxCollider>();

  auto physicsStep = [&] { engine.StepFrames(2, 0.02); };
  physicsStep();
  EXPECT_FALSE(audio->isFarm);
  cow->transform()->SetPosition({0, 0, 2});  // not the player: ignored
  physicsStep();
  EXPECT_FALSE(audio->isFarm);
  player->transform()->SetPosition({2, 0, 0});
  physicsStep();
  EXPECT_TRUE(audio->isFarm);
  cow->transform()->SetPosition({30, 0, 0});
  physicsStep();
  EXPECT_TRUE(audio->isFarm);
  player->transform()->SetPosition({-30, 0, 0});
  physicsStep();
  EXPECT_FALSE(audio->isFarm);
}

}  // namespace
