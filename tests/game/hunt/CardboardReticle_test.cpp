// The gaze: dwell in real time on level buttons, shots at enemies and pickups, the gamepad's
// rate limit in game time, the end buttons, and the ring's size and distance.
#include <gtest/gtest.h>

#include "HuntWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameGlobal.h"
#include "game/hunt/InGameManager.h"
#include "game/core/PrefsCodec.h"

using namespace engine;

namespace {

vec3 ButtonPoint(HuntWorld& w, int level) { return w.buttons[static_cast<size_t>(level)]->transform()->position(); }

vec4 RingColour(HuntWorld& w) { return w.reticle->_reticleMaterial->GetColor("_Color"); }

// Level 1 in play, without the introduction and with no predator released.
void StartWithoutPredators(HuntWorld& w) {
  PrefsCodec::SetBool("FirstEnemyLevel", false);
  w.Load();
  w.manager->StartLevel(0);
  w.manager->enemyDensity = 0;
  w.Run(3.1);
}

TEST(Reticle, DwellStartsAnOpenLevelOncePerVisit) {
  HuntWorld world;
  PrefsCodec::SetBool("FirstEnemyLevel", false);
  world.Load();
  world.Aim(ButtonPoint(world, 0));
  world.Run(0.5);
  EXPECT_EQ(RingColour(world), vec4(0, 1, 0, 1));
  EXPECT_TRUE(world.manager->curvedCanvas->activeSelf());
  world.Run(0.6);
  EXPECT_FALSE(world.manager->curvedCanvas->activeSelf());
  EXPECT_TRUE(world.audio->buttonPressSource->isPlaying());
}

TEST(Reticle, ADwellIsTimedRightAfterALongUptime) {
  HuntWorld world;
  PrefsCodec::SetBool("FirstEnemyLevel", false);
  // 194 days up: a float of the real time moves in steps of 2 s there.
  world.engine.manualClock()->Advance(16777216.5);
  world.Load();
  world.Aim(ButtonPoint(world, 0));
  world.Run(0.7);
  EXPECT_TRUE(world.manager->curvedCanvas->activeSelf());
  world.Run(0.4);
  EXPECT_FALSE(world.manager->curvedCanvas->activeSelf());
}

TEST(Reticle, StayingOnALockedButtonPressesItOnceAndLookingBackAgain) {
  HuntWorld world;
  world.Load();
  int presses = 0;
  auto countPresses = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
      const bool before = world.audio->buttonPressSource->isPlaying();
      world.engine.Step(0.02);
      if (!before && world.audio->buttonPressSource->isPlaying()) ++presses;
    }
  };
  world.Aim(ButtonPoint(world, 3));  // locked: it only clicks
  countPresses(3);
  EXPECT_EQ(presses, 1);
  world.AimAtSky();
  countPresses(0.2);
  world.Aim(ButtonPoint(world, 3));
  countPresses(1.2);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(GameGlobal::gameLevel, 3);
}

TEST(Reticle, MovingBetweenButtonsShrinksOneAndGrowsTheOther) {
  HuntWorld world;
  world.Load();
  Transform* first = world.buttons[1]->transform()->parent();
  Transform* second = world.buttons[2]->transform()->parent();
  world.Aim(ButtonPoint(world, 1));
  world.Run(0.5);
  EXPECT_NEAR(first->localScale().x, 1.2f, 1e-4f);
  world.Aim(ButtonPoint(world, 2));
  world.Run(0.5);
  EXPECT_NEAR(first->localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(second->localScale().x, 1.2f, 1e-4f);
  EXPECT_NEAR(second->localScale().y, 1.1f, 1e-4f);
}

TEST(Reticle, DwellingOnAnEnemyShootsItEveryFourTenths) {
  HuntWorld world;
  PrefsCodec::SetBool("FirstEnemyLevel", false);
  GameGlobal::levels = std::vector<int32_t>(9, 1);
  world.Load();
  world.manager->StartLevel(5);  // two shots per kill
  world.manager->enemyDensity = 1;
  world.Run(3.15);
  Enemy* e = world.enemies[5][0];
  ASSERT_TRUE(e->GetIsActive());
  e->thisTransform->SetPosition({0, 1, 15});
  e->targetPosition = vec3(0, 1, 0);
  e->speed = 0;
  world.Aim(e->thisTransform->position());
  world.Run(0.38);
  EXPECT_EQ(e->health, 100);
  world.Run(0.06);
  EXPECT_EQ(e->health, 50);  // first shot just past 0.4 s
  world.Run(0.42);
  EXPECT_TRUE(e->GetIsDead());
  world.Run(0.5);
  EXPECT_EQ(e->health, 0);  // not shot again
}

TEST(Reticle, APickupIsCollectedWithoutAShot) {
  HuntWorld world;
  StartWithoutPredators(world);
  Health* h = world.pickups[0];
  h->gameObject()->SetActive(true);
  h->SetIsActive(true);
  h->thisTransform->SetPosition({0, 1.6f, 6});
  h->fallDownDirection = vec3(0);
  GameGlobal::health = 50;
  world.Aim({0, 1.6f, 6});
  world.Run(0.5);
  EXPECT_EQ(GameGlobal::health, 75);
  EXPECT_FALSE(h->gameObject()->activeSelf());
  EXPECT_FALSE(world.audio->gunFireSource->isPlaying());
}

TEST(Reticle, AColliderUnderARigidBodyIsOneSteadyTarget) {
  HuntWorld world;
  StartWithoutPredators(world);
  // A pickup whose body is a rigid body on the root and whose collider sits on a child.
  GameObject* root = GameObject::Create("FloatingHealth");
  root->SetTag("Health");
  root->transform()->SetPosition({0, 1.6f, 6});
  Health* health = root->AddComponent<Health>();  // hides its object until dropped
  health->fallDownDirection = vec3(0);
  root->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* box = GameObject::Create("Box", root->transform());
  box->SetTag("Health");
  box->SetLayer(CardboardReticle::_RETICLE_INTERACTION_DEFAULT_LAYER);
  box->AddComponent<BoxCollider>();
  health->SetIsActive(true);
  root->SetActive(true);
  GameGlobal::health = 50;
  world.Aim({0, 1.6f, 6});
  world.Run(0.6);
  EXPECT_EQ(GameGlobal::health, 75);  // the dwell ran its course and collected it
}

TEST(Reticle, GamepadFiresOncePerFourTenthsOfGameTime) {
  HuntWorld world;
  GameGlobal::gameController = Enums::GameController::gamepad;
  world.Load();
  GameGlobal::gameState = Enums::GameState::play;
  world.Aim(ButtonPoint(world, 0));  // a target that is no shoot target: a free shot
  world.Run(0.1);
  int shots = 0;
  for (int press = 0; press < 2; ++press) {
    world.PressFire(true);
    world.engine.Step(0.02);
    shots += world.audio->gunFireSource->isPlaying() ? 1 : 0;
    world.PressFire(false);
    world.Run(0.3);  // the gun sound (0.2 s) has ended; the second press is within 0.4 s
  }
  EXPECT_EQ(shots, 1);
  world.Run(0.2);
  world.PressFire(true);
  world.engine.Step(0.02);
  EXPECT_TRUE(world.audio->gunFireSource->isPlaying());
}

TEST(Reticle, TheSkyClearsTheTarget) {
  HuntWorld world;
  world.Load();
  world.Aim(ButtonPoint(world, 0));
  world.Run(0.1);
  world.AimAtSky();
  world.Run(0.1);
  EXPECT_FALSE(world.reticle->_gazedAtObject);
  EXPECT_EQ(RingColour(world), vec4(1, 0, 0, 1));
  EXPECT_FALSE(world.player->isShooting);
  EXPECT_FLOAT_EQ(world.reticle->_reticleDistanceInMeters, 20);
}

// Ground on a layer the gaze rests on without acting: the ring lies on it at its idle size.
GameObject* LandscapeGround(HuntWorld& w) {
  constexpr int kLandscape = 9;
  GameObject* ground = GameObject::Create("Ground");
  ground->SetLayer(kLandscape);
  ground->transform()->SetPosition(vec3(0, -0.5f, 0));
  ground->AddComponent<BoxCollider>()->SetSize(vec3(200, 1, 200));
  w.reticle->ReticleLandscapeLayerMask = 1 << kLandscape;
  return ground;
}

TEST(Reticle, TheGazeRestsOnTheLandscapeWithoutActingOnIt) {
  HuntWorld world;
  world.Load();
  LandscapeGround(world);
  Transform* button = world.buttons[1]->transform()->parent();
  world.Aim(ButtonPoint(world, 1));
  world.Run(0.5);
  ASSERT_NEAR(button->localScale().x, 1.2f, 1e-4f);
  // Straight from the button onto the ground: the button shrinks, the ring turns red and small.
  const vec3 eye = world.camera->position();
  world.Aim(eye + vec3(0, -1, 4));
  world.Run(0.5);
  EXPECT_NEAR(button->localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(RingColour(world), vec4(1, 0, 0, 1));
  EXPECT_NEAR(world.reticle->_reticleDistanceInMeters, eye.y * std::sqrt(17.0f), 0.05f);
  EXPECT_FLOAT_EQ(world.reticle->_reticleInnerAngle, 0);

  // During a level the gamepad fires free shots at it.
  GameGlobal::gameController = Enums::GameController::gamepad;
  GameGlobal::gameState = Enums::GameState::play;
  world.Run(0.5);
  world.PressFire(true);
  world.engine.Step(0.02);
  EXPECT_TRUE(world.audio->gunFireSource->isPlaying());
  EXPECT_TRUE(world.player->isShooting);
}

TEST(Reticle, RingDiametersFollowTheirTargetsAtTheHitDistance) {
  HuntWorld world;
  world.Load();
  world.Aim(ButtonPoint(world, 3));  // locked: the canvas stays after the dwell
  world.Run(2);
  const Material* m = world.reticle->_reticleMaterial;
  const float distance = m->GetFloat("_DistanceInMeters");
  // The face of the fourth button, half a metre to the left and 5 m ahead.
  EXPECT_GT(distance, 4.9f);
  EXPECT_LT(distance, 5.05f);
  EXPECT_NEAR(m->GetFloat("_InnerDiameter"), distance * 2 * std::tan(1.5f * 0.017453292f / 2), 1e-4f);
  EXPECT_NEAR(m->GetFloat("_OuterDiameter"), distance * 2 * std::tan(2.0f * 0.017453292f / 2), 1e-4f);

  world.reticle->SetParams(0.1f, false);
  EXPECT_FLOAT_EQ(world.reticle->_reticleDistanceInMeters, 0.45f);
}

TEST(Reticle, ATargetWithoutItsComponentIsLeftAlone) {
  HuntWorld world;
  StartWithoutPredators(world);
  // Tagged and layered as an enemy, but with no enemy behaviour on it.
  GameObject* impostor = GameObject::Create("Impostor");
  impostor->SetTag("Enemy");
  impostor->SetLayer(CardboardReticle::_RETICLE_INTERACTION_DEFAULT_LAYER);
  impostor->transform()->SetPosition({0, 1.6f, 8});
  impostor->AddComponent<BoxCollider>();
  world.Aim({0, 1.6f, 8});
  world.Run(1);
  EXPECT_EQ(world.reticle->_gazedAtObject.Get(), impostor);
  EXPECT_FALSE(world.audio->gunFireSource->isPlaying());
  EXPECT_EQ(world.hud->score, 0);
}

TEST(Reticle, EndButtonsRestartOrGoToTheMenu) {
  HuntWorld world;
  world.Load();
  GameGlobal::gameState = Enums::GameState::play;
  GameGlobal::health = 10;
  world.player->Damage();  // game over: the panel appears in front of the view
  ASSERT_TRUE(world.btnRestart->activeInHierarchy());
  world.Aim(world.btnRestart->transform()->position());
  world.Run(1.2);
  EXPECT_EQ(GameGlobal::sceneName, "PlayQuarrymark");
  EXPECT_EQ(GameGlobal::gameState, Enums::GameState::start);
}

}  // namespace

TEST(Reticle, HandHeldTheFireButtonPressesWithoutWaitingForTheDwell) {
  for (bool fire : {false, true}) {
    HuntWorld world;
    GameGlobal::gameController = Enums::GameController::manual;
    world.Load();
    world.Aim(ButtonPoint(world, 0));
    world.Run(0.1);
    if (fire) world.PressFire(true);
    world.Run(0.3);  // well inside the 1 s dwell
    InGameManager* m = InGameManager::Instance();
    EXPECT_EQ(!m->curvedCanvas->activeSelf(), fire) << (fire ? "fired" : "only looked");
  }
}
