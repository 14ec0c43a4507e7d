// Trigger calls, step by step: enter, stay, exit, and the ends brought by disabling,
// deactivating and destroying.
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using engine::testing::PhysicsScene;
using engine::testing::TriggerLog;
using Calls = std::vector<std::string>;

namespace {

// A trigger sphere of radius 2 at the origin and a solid box of side 1, each with a log on its
// object. The box starts 10 m away, so nothing touches until a test moves it. The scene is a
// member and so exists before SetUp creates objects in it; the pointers below it own nothing.
class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zone = PhysicsScene::Sphere("zone", {0, 0, 0}, 2, /*trigger=*/true);
    zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
    box = PhysicsScene::Box("box", {10, 0, 0}, vec3(1));
    boxLog = box->gameObject()->AddComponent<TriggerLog>();
  }
  void Step() { scene.engine.Step(0.02); }
  // Only places the box; the contact is found or ended by the next Step.
  void MoveBox(float x) { box->transform()->SetPosition({x, 0, 0}); }

  PhysicsScene scene;
  SphereCollider* zone = nullptr;
  BoxCollider* box = nullptr;
  TriggerLog* zoneLog = nullptr;
  TriggerLog* boxLog = nullptr;
};

// The first Step sees the box far away and logs nothing. The three steps at 2.4 give one Enter and
// two Stays, the first step at 2.6 gives the Exit, and the last one shows that Exit is not
// repeated.
TEST_F(TriggerTest, EnterStayExitOncePerStepOnBothSides) {
  Step();
  MoveBox(2.4f);  // box face at 1.9: inside the sphere's reach
  Step();
  Step();
  Step();
  MoveBox(2.6f);  // face at 2.1: apart (the box's bounds still overlap the sphere's)
  Step();
  Step();
  EXPECT_EQ(zoneLog->calls, (Calls{"Enter:box", "Stay:box", "Stay:box", "Exit:box"}));
  EXPECT_EQ(boxLog->calls, (Calls{"Enter:zone", "Stay:zone", "Stay:zone", "Exit:zone"}));
}

// Only the pairs of what moved are tested again: a pair standing still keeps its contact while
// another comes and goes, and moving the trigger itself ends both.
TEST_F(TriggerTest, AStandingPairKeepsTouchingWhileOthersComeAndGo) {
  MoveBox(2.4f);
  BoxCollider* mover = PhysicsScene::Box("mover", {0, 0, 10}, vec3(1));
  Step();
  mover->transform()->SetPosition({0, 0, -2.4f});
  Step();
  mover->transform()->SetPosition({2.2f, 0, -2.2f});  // apart, its bounds still overlapping the sphere's
  Step();
  Step();
  zone->transform()->SetPosition({0, 20, 0});
  Step();
  EXPECT_EQ(zoneLog->calls, (Calls{"Enter:box", "Stay:box", "Enter:mover", "Stay:box", "Exit:mover", "Stay:box",
                                   "Exit:box"}));
}

// Each call reaches the behaviours that answer it, an answer inherited from a base class
// included, and only while they are enabled.
class EnterOnly : public Behaviour {
 public:
  std::vector<std::string> calls;
  void OnTriggerEnter(Collider& other) override { calls.push_back("Enter:" + other.name()); }
};
class InheritsEnter final : public EnterOnly {};
class ExitOnly final : public Behaviour {
 public:
  std::vector<std::string> calls;
  void OnTriggerExit(Collider& other) override { calls.push_back("Exit:" + other.name()); }
};

TEST_F(TriggerTest, EachCallReachesTheBehavioursThatAnswerItInheritedOrNot) {
  GameObject* o = zone->gameObject();
  auto* inherits = o->AddComponent<InheritsEnter>();
  auto* exits = o->AddComponent<ExitOnly>();
  auto* off = o->AddComponent<TriggerLog>();
  off->SetEnabled(false);
  Step();
  MoveBox(2.4f);
  Step();
  Step();
  MoveBox(5);
  Step();
  EXPECT_EQ(inherits->calls, (Calls{"Enter:box"}));
  EXPECT_EQ(exits->calls, (Calls{"Exit:box"}));
  EXPECT_TRUE(off->calls.empty());
  EXPECT_EQ(zoneLog->calls, (Calls{"Enter:box", "Stay:box", "Exit:box"}));
}

TEST_F(TriggerTest, DisablingDeactivatingOrDestroyingEndsTheContact) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they get the zone and
    // box of the case's own scene as arguments.
    void (*end)(SphereCollider& zone, BoxCollider& box);
    Calls zoneCalls;  // calls the zone gets after the end
    Calls boxCalls;
  };
  // Disabling a collider leaves the log on its object active, so both sides hear the Exit.
  // Deactivating the object silences its log as well, so only the other side does.
  const Case cases[] = {
      {"box collider disabled", [](SphereCollider&, BoxCollider& b) { b.SetEnabled(false); }, {"Exit:box"}, {"Exit:zone"}},
      {"box object deactivated", [](SphereCollider&, BoxCollider& b) { b.gameObject()->SetActive(false); },
       {"Exit:box"}, {}},
      {"zone disabled", [](SphereCollider& z, BoxCollider&) { z.SetEnabled(false); }, {"Exit:box"}, {"Exit:zone"}},
      {"zone object deactivated", [](SphereCollider& z, BoxCollider&) { z.gameObject()->SetActive(false); }, {},
       {"Exit:zone"}},
      // Destruction comes at the end of the frame: the contact lasts until then. A destroyed
      // side's own log goes with it and hears nothing.
      {"box collider destroyed", [](SphereCollider&, BoxCollider& b) { Destroy(&b); }, {"Stay:box", "Exit:box"},
       {"Stay:zone", "Exit:zone"}},
      {"box object destroyed", [](SphereCollider&, BoxCollider& b) { Destroy(b.gameObject()); },
       {"Stay:box", "Exit:box"}, {}},
      {"zone object destroyed", [](SphereCollider& z, BoxCollider&) { Destroy(z.gameObject()); }, {},
       {"Stay:zone", "Exit:zone"}},
      {"box disabled, then destroyed",
       [](SphereCollider&, BoxCollider& b) {
         // Disabling ends the contact before the next step, so there is no Stay, and the
         // destruction that follows must not bring a second Exit.
         b.SetEnabled(false);
         Destroy(b.gameObject());
       },
       {"Exit:box"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene fresh;
    auto* z = PhysicsScene::Sphere("zone", {0, 0, 0}, 2, true);
    auto* zl = z->gameObject()->AddComponent<TriggerLog>();
    auto* b = PhysicsScene::Box("box", {1, 0, 0}, vec3(1));
    auto* bl = b->gameObject()->AddComponent<TriggerLog>();
    // A case may destroy an object together with its log, which would leave the raw pointers
    // dangling. The handles test false then, and the checks below read that as no calls. They hide
    // the fixture's members of the same names.
    Handle<TriggerLog> zoneLog(zl), boxLog(bl);
    fresh.engine.Step(0.02);
    ASSERT_EQ(zl->calls, Calls{"Enter:box"});
    // Drops the Enter calls, so the expected lists hold just what follows the end of the contact.
    zl->calls.clear();
    bl->calls.clear();
    c.end(*z, *b);
    // The first step runs the frame at whose end a pending destruction happens; the second would
    // reveal calls that arrive late or twice.
    fresh.engine.Step(0.02);
    fresh.engine.Step(0.02);
    EXPECT_EQ(zoneLog ? zoneLog->calls : Calls{}, c.zoneCalls);
    EXPECT_EQ(boxLog ? boxLog->calls : Calls{}, c.boxCalls);
    EXPECT_EQ(fresh.world->contactCount(), 0);
  }
}

// The box never moves. Coming back after being disabled has to count as a new Enter, not as a Stay
// of the old contact.
TEST_F(TriggerTest, ReenablingStartsANewContact) {
  MoveBox(1);
  Step();
  box->SetEnabled(false);
  Step();
  box->SetEnabled(true);
  Step();
  EXPECT_EQ(zoneLog->calls, (Calls{"Enter:box", "Exit:box", "Enter:box"}));
}

// The collider sits on a child and the Rigidbody on its parent. Both objects hear about the zone,
// while the zone hears once, under the name of the collider's object and not the body's.
TEST_F(TriggerTest, RigidBodysObjectHearsItsChildColliders) {
  GameObject* animal = PhysicsScene::Object("animal", {0, 0, 5});
  animal->AddComponent<Rigidbody>()->isKinematic = true;
  auto* animalLog = animal->AddComponent<TriggerLog>();
  GameObject* body = GameObject::Create("body", animal->transform());
  body->AddComponent<BoxCollider>();
  auto* bodyLog = body->AddComponent<TriggerLog>();
  animal->transform()->SetPosition({0, 0, 2});
  Step();
  EXPECT_EQ(zoneLog->calls, Calls{"Enter:body"});
  EXPECT_EQ(bodyLog->calls, Calls{"Enter:zone"});
  EXPECT_EQ(animalLog->calls, Calls{"Enter:zone"});
}

// A shared parent without a Rigidbody does not make its children parts of one object, so their
// contact is still reported. The group sits at the origin and leaves the zone where it was.
TEST_F(TriggerTest, SiblingsUnderAGroupStillTouch) {
  GameObject* group = PhysicsScene::Object("Animals", {});
  box->transform()->SetParent(group->transform());
  zone->transform()->SetParent(group->transform());
  MoveBox(1);
  Step();
  EXPECT_EQ(zoneLog->calls, Calls{"Enter:box"});
}

// Two overlaps that must stay silent: the zone with another trigger sphere reaching from x = 0 to
// 2, and the box with a trigger on its own child. The box itself is 10 m from the zone, so any
// call in its log could only come from that child.
TEST_F(TriggerTest, TwoTriggersAndOneObjectsOwnPartsReportNothing) {
  auto* other = PhysicsScene::Sphere("otherZone", {1, 0, 0}, 1, true);
  auto* otherLog = other->gameObject()->AddComponent<TriggerLog>();
  // A trigger sphere on a child of a solid body: the animal's own volume.
  GameObject* child = GameObject::Create("ownVolume", box->transform());
  child->AddComponent<SphereCollider>()->SetIsTrigger(true);
  Step();
  EXPECT_TRUE(zoneLog->calls.empty());
  EXPECT_TRUE(otherLog->calls.empty());
  EXPECT_TRUE(boxLog->calls.empty());
}

// The two never move apart. Turning the zone solid ends the contact with an Exit, and turning it
// back into a trigger begins a new one.
TEST_F(TriggerTest, SwitchingTheTriggerFlagChangesWhatTouches) {
  MoveBox(1);
  Step();
  zone->SetIsTrigger(false);  // two solid static colliders: nothing to report
  Step();
  zone->SetIsTrigger(true);
  Step();
  EXPECT_EQ(zoneLog->calls, (Calls{"Enter:box", "Exit:box", "Enter:box"}));
}

TEST_F(TriggerTest, CharacterControllerWalkingIntoATrigger) {
  // Ground below the zone's reach.
  PhysicsScene::MakeTerrain({-50, -3, -50}, 100, 11, [](float, float) { return 0.0f; });
  // The controller's centre is 1 m above the object, at y = -2, level with the zone's lowest
  // point. Ten moves of 0.5 m are meant to bring it from z = -6 to z = -1.
  GameObject* player = PhysicsScene::Object("player", {0, -3, -6});
  auto* controller = player->AddComponent<CharacterController>([](CharacterController& c) { c.SetCenter({0, 1, 0}); });
  auto* playerLog = player->AddComponent<TriggerLog>();
  Step();
  for (int i = 0; i < 10; ++i) {
    controller->Move({0, 0, 0.5f});
    Step();
  }
  // Calling front() on an empty vector is undefined, so an empty log has to end the test here.
  ASSERT_FALSE(zoneLog->calls.empty());
  EXPECT_EQ(zoneLog->calls.front(), "Enter:player");
  EXPECT_EQ(playerLog->calls.front(), "Enter:zone");
  // The controller is moved anew before each step, yet that must not break the contact and start
  // another.
  EXPECT_EQ(std::count(zoneLog->calls.begin(), zoneLog->calls.end(), "Enter:player"), 1);
}

}  // namespace
