// The pair cache that knows each proxy's partners must hold exactly the pairs Bullet's own
// cache holds, through objects coming, moving and leaving.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/PairCache.h"

using engine::PairCache;

namespace {

using PairSet = std::set<std::pair<int, int>>;

int Id(const btBroadphaseProxy* p) { return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex(); }

PairSet Pairs(btOverlappingPairCache& cache) {
  PairSet pairs;
  for (int i = 0; i < cache.getNumOverlappingPairs(); ++i) {
    const btBroadphasePair& p = cache.getOverlappingPairArray()[i];
    pairs.insert(std::minmax(Id(p.m_pProxy0), Id(p.m_pProxy1)));
  }
  return pairs;
}

// A collision world over a given pair cache, with spheres along a line.
struct World {
  explicit World(btOverlappingPairCache* cache) : broadphase(cache) {}
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  btSphereShape sphere{1};
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  void Add(int id, float x) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&sphere);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0, 0)));
    o->setUserIndex(id);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
  btCollisionObject* Find(int id) {
    for (auto& o : objects) {
      if (o->getUserIndex() == id) return o.get();
    }
    return nullptr;
  }
  void Move(int id, float x) {
    btCollisionObject* o = Find(id);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0, 0)));
    world.updateSingleAabb(o);
  }
  void Remove(int id) {
    btCollisionObject* o = Find(id);
    world.removeCollisionObject(o);
    std::erase_if(objects, [o](const auto& p) { return p.get() == o; });
  }
  void Step() { world.performDiscreteCollisionDetection(); }
};

TEST(PairCache, HoldsTheSamePairsAsBulletsOwnCacheThroughComingMovingAndLeaving) {
  btHashedOverlappingPairCache reference;
  PairCache partners;
  World a(&reference);
  World b(&partners);
  auto both = [&](auto&& op) {
    op(a);
    op(b);
    a.Step();
    b.Step();
  };
  // A tight row: each sphere overlaps its neighbours within two units.
  for (int i = 0; i < 12; ++i) both([i](World& w) { w.Add(i, static_cast<float>(i) * 0.9f); });
  ASSERT_GT(Pairs(reference).size(), 11u);
  EXPECT_EQ(Pairs(partners), Pairs(reference));

  both([](World& w) { w.Remove(5); });  // from the middle of the row
  EXPECT_EQ(Pairs(partners), Pairs(reference));
  both([](World& w) { w.Move(0, 30); });  // away from everything
  EXPECT_EQ(Pairs(partners), Pairs(reference));
  both([](World& w) { w.Move(0, 4.5f); });  // into the gap left
  EXPECT_EQ(Pairs(partners), Pairs(reference));
  both([](World& w) { w.Add(20, 4.4f); });
  both([](World& w) { w.Remove(0); });
  both([](World& w) { w.Remove(11); });  // an end of the row
  EXPECT_EQ(Pairs(partners), Pairs(reference));

  // Every proxy's partners are exactly the pairs that name it.
  for (const auto& o : b.objects) {
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    std::set<int> listed;
    for (btBroadphaseProxy* p : partners.partners(proxy)) listed.insert(Id(p));
    std::set<int> expected;
    for (const auto& [x, y] : Pairs(partners)) {
      if (x == Id(proxy)) expected.insert(y);
      if (y == Id(proxy)) expected.insert(x);
    }
    EXPECT_EQ(listed, expected) << "object " << Id(proxy);
  }

  // The last one out leaves no pair and no partner behind.
  for (int id : {1, 2, 3, 4, 6, 7, 8, 9, 10, 20}) both([id](World& w) { w.Remove(id); });
  EXPECT_EQ(partners.getNumOverlappingPairs(), 0);
  EXPECT_TRUE(b.objects.empty());
}

}  // namespace
