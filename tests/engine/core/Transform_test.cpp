// Hierarchy and world/local pose.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Checks how a transform's local values, its parent chain and its world pose stay consistent
// through moves, reparenting, activation and destruction. The tests share a fixture with one
// parent and one child in a live engine, change one end of the chain and read the other. Expected
// poses are worked out by hand or rebuilt from local values, then compared here within 1e-4 per
// component, because rotations leave small rounding errors.
void ExpectVec(const vec3& a, const vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Members are built in the order declared: the engine comes before the objects, and parent before
// child, whose creation takes it as an argument. Reordering them breaks the setup.
struct TransformTest : ::testing::Test {
  Engine engine;
  Transform* parent = GameObject::Create("parent")->transform();
  Transform* child = GameObject::Create("child", parent)->transform();
};

TEST_F(TransformTest, WorldFollowsParentMoves) {
  child->SetLocalPosition({0, 0, 2});
  parent->SetPosition({1, 0, 0});
  parent->SetRotation(math::Euler(0, 90, 0));
  // The quarter turn about Y carries the child's +Z offset onto +X: 1 + 2 = 3. With the scale of 2
  // below, the offset becomes 4 and x becomes 5.
  ExpectVec(child->position(), {3, 0, 0});
  ExpectVec(child->forward(), math::kRight);
  parent->SetLocalScale(vec3(2));
  ExpectVec(child->position(), {5, 0, 0});
  child->SetPosition({1, 0, 4});
  // The world offset from the parent is (0, 0, 4); undoing the turn gives (-4, 0, 0), and undoing
  // the scale of 2 gives (-2, 0, 0).
  ExpectVec(child->localPosition(), {-2, 0, 0});
  ExpectVec(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});
}

// The world matrix is kept between calls: it must follow a move anywhere up the hierarchy,
// and stay the true product where a rotated child sits under a non-uniform scale.
TEST_F(TransformTest, WorldMatrixFollowsEveryAncestorAndShears) {
  Transform* grandchild = GameObject::Create("grandchild", child)->transform();
  // Rebuilds a local matrix from the current values, scale first, then rotation, then translation,
  // so the expected product does not depend on the matrix the transform keeps.
  auto local = [](const Transform* t) {
    return glm::translate(mat4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
           glm::scale(mat4(1), t->localScale());
  };
  auto expectProduct = [&] {
    const mat4 expected = local(parent) * local(child) * local(grandchild);
    const mat4 actual = grandchild->localToWorldMatrix();
    for (int c = 0; c < 4; ++c) ExpectVec(vec3(actual[c]), vec3(expected[c]));
  };
  // Uneven scale above a rotated child produces shear, which no single position, rotation and
  // scale can express.
  parent->SetLocalScale({1, 3, 1});
  child->SetLocalEulerAngles({0, 0, 30});
  grandchild->SetLocalPosition({1, 1, 0});
  expectProduct();
  parent->SetPosition({4, 0, 0});  // after the matrix was read
  expectProduct();
  child->SetLocalEulerAngles({0, 0, 60});
  expectProduct();
  grandchild->SetParent(parent, false);
  // Only the parent is left above it: (1, 1, 0) scaled by (1, 3, 1) and moved by 4 lands on (5, 3,
  // 0).
  ExpectVec(vec3(grandchild->localToWorldMatrix()[3]), vec3(local(parent) * vec4(1, 1, 0, 1)));
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValues) {
  parent->SetPosition({10, 0, 0});
  auto* other = GameObject::Create("other")->transform();
  other->SetLocalPosition({0, 5, 0});
  child->SetLocalPosition({1, 0, 0});
  child->SetParent(other, true);
  ExpectVec(child->position(), {11, 0, 0});
  // Keeping the world pose rewrites the local one: (11, 0, 0) minus the new parent's (0, 5, 0).
  ExpectVec(child->localPosition(), {11, -5, 0});
  child->SetParent(parent, false);
  ExpectVec(child->localPosition(), {11, -5, 0});
  ExpectVec(child->position(), {21, -5, 0});
  EXPECT_EQ(parent->childCount(), 1);
  EXPECT_EQ(other->childCount(), 0);
}

TEST_F(TransformTest, RefusesCyclesAndNonFiniteValues) {
  LogCapture log;
  parent->SetParent(child);
  EXPECT_EQ(parent->parent(), nullptr);
  parent->SetPosition({1, 2, 3});
  parent->SetPosition({NAN, 0, 0});
  // One NaN component refuses the whole vector; y and z are not taken from it either.
  ExpectVec(parent->position(), {1, 2, 3});
  EXPECT_EQ(log.Count(LogLevel::Error, "descendant"), 1);
}

TEST_F(TransformTest, MovingAndTurning) {
  parent->SetRotation(math::Euler(0, 90, 0));
  parent->Translate({0, 0, 1});  // own forward is +X
  ExpectVec(parent->position(), {1, 0, 0});
  parent->Translate({0, 0, 1}, Space::World);
  ExpectVec(parent->position(), {1, 0, 1});
  parent->Rotate({0, 90, 0});
  ExpectVec(parent->forward(), math::kBack);
  parent->LookAt({1, 0, 5});
  ExpectVec(parent->forward(), math::kForward);
  parent->SetPosition({0, 0, 0});
  parent->SetRotation(math::kIdentity);
  // A half turn about the vertical line through x = 1 carries the origin to the opposite side, x =
  // 2.
  parent->RotateAround({1, 0, 0}, math::kUp, 180);
  ExpectVec(parent->position(), {2, 0, 0});
}

TEST_F(TransformTest, ActivationFollowsTheHierarchy) {
  parent->gameObject()->SetActive(false);
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // The child's own flag is untouched by the parent's, which is why detaching it below is enough
  // to make it active again.
  EXPECT_TRUE(child->gameObject()->activeSelf());
  child->SetParent(nullptr);
  EXPECT_TRUE(child->gameObject()->activeInHierarchy());
  EXPECT_EQ(parent->root(), parent);
  EXPECT_EQ(GameObject::Find("child"), child->gameObject());
}

TEST_F(TransformTest, HandlesReadEmptyAfterDestruction) {
  Handle<GameObject> h(child->gameObject());
  Handle<Transform> t(child);
  Destroy(parent->gameObject());
  EXPECT_TRUE(h);  // still there until the frame ends
  // Finishing a frame carries out the destruction, and the child goes with its parent.
  engine.Step(0.02);
  EXPECT_FALSE(h);
  EXPECT_FALSE(t);
  // A new object reusing the memory slot is not mistaken for the old one.
  auto* fresh = GameObject::Create("fresh");
  EXPECT_NE(h.Get(), fresh);
}

}  // namespace
