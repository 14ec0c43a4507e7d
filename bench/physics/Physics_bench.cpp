// Ray casts over a 256 m terrain with 1,000 capsules, through our world and through Bullet
// directly on the same scene.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/physics/BenchScene.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Times 1,000 ray casts per iteration over a terrain dotted with capsules, once through our
// physics world and once through a Bullet world that mirrors it. Each benchmark builds a World
// first, then draws its rays from the same seeded random stream, so the two engines get identical
// scenes and rays. The Bullet benchmarks copy the terrain heights and capsule positions out of
// that World before timing. Setup stays outside the measured loops, and both runners report the
// same two counters, so results can be compared side by side.
constexpr int kRays = 1000;
constexpr int kCapsules = 1000;
constexpr int kGroundLayer = 10;

struct Ray {
  vec3 origin, direction;
};

// Near-horizontal rays from 1.5 m above the ground.
std::vector<Ray> LevelRays(const Terrain& t) {
  std::vector<Ray> rays;
  for (int i = 0; i < kRays; ++i) {
    vec3 o(Random::Range(5.0f, 251.0f), 0, Random::Range(5.0f, 251.0f));
    o.y = t.SampleHeight(o) + 1.5f;
    // The heading is uniform around the circle, and the small y is a slope: over 50 m a ray drops
    // about 4 m at -0.08 and climbs about 1 m at 0.02. A start near the edge can send the ray off
    // the terrain, so some may hit nothing.
    const float a = Random::Range(0.0f, 2 * math::kPi);
    rays.push_back({o, glm::normalize(vec3(std::sin(a), Random::Range(-0.08f, 0.02f), std::cos(a)))});
  }
  return rays;
}

// Straight down from 1 m above the ground, as an animal's ground aligner casts.
std::vector<Ray> DownRays(const Terrain& t) {
  std::vector<Ray> rays;
  for (int i = 0; i < kRays; ++i) {
    vec3 o(Random::Range(1.0f, 255.0f), 0, Random::Range(1.0f, 255.0f));
    o.y = t.SampleHeight(o) + 1;
    rays.push_back({o, math::kDown});
  }
  return rays;
}

struct World {
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem<PhysicsWorld>();
  Terrain* terrain;
  std::vector<vec3> capsules;

  World() {
    // A fixed seed makes repeated runs comparable. The rays continue this stream after the
    // capsules, so an extra draw in here changes them too.
    Random::InitState(42);
    terrain = bench::MakeHills();
    terrain->gameObject()->SetLayer(kGroundLayer);
    for (int i = 0; i < kCapsules; ++i) {
      vec3 p(Random::Range(2.0f, 254.0f), 0, Random::Range(2.0f, 254.0f));
      // The centre sits half the capsule's 2 m height above the ground, so its lower end is level
      // with the terrain there.
      p.y = terrain->SampleHeight(p) + 1;
      capsules.push_back(p);
      GameObject* o = GameObject::Create("capsule");
      o->transform()->SetPosition(p);
      o->AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
        c.SetRadius(0.5f);
        c.SetHeight(2);
      });
    }
    engine.Step(0.02);
  }
};

void RunOurs(benchmark::State& state, const std::vector<Ray>& rays, int mask, float length) {
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : rays) {
      RaycastHit hit;
      hits += Physics::Raycast(r.origin, r.direction, hit, length, mask);
    }
  }
  // Hits add up over all iterations; dividing by their number gives hits per batch, which is per
  // 1,000 only while kRays is 1000.
  state.counters["hits_per_1000"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  // A rate divides rays by elapsed time and the inversion turns that into seconds per ray: 10
  // iterations in 5 ms are 10,000 rays, or 0.5 µs each.
  state.counters["s_per_ray"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRays, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One iteration: 1,000 ray casts of 50 m, near-horizontal, through our world.
void BM_Raycast(benchmark::State& state) {
  World w;
  const auto rays = LevelRays(*w.terrain);
  RunOurs(state, rays, Physics::kDefaultRaycastLayers, 50);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

// One iteration: 1,000 rays of 50 m straight down against the ground layer.
void BM_RaycastDown(benchmark::State& state) {
  World w;
  const auto rays = DownRays(*w.terrain);
  // The mask 1 << 10 leaves only the terrain's layer, so the capsules are filtered out.
  RunOurs(state, rays, 1 << kGroundLayer, 50);
}
BENCHMARK(BM_RaycastDown)->Unit(benchmark::kMicrosecond);

// The same scenes in Bullet alone: its height field and capsules, its closest-hit ray test.
struct BulletWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<float> heights;
  std::unique_ptr<btHeightfieldTerrainShape> field;
  // Bullet's height excludes the round ends: 1 + 2 × 0.5 gives the same 2 m as our capsules.
  btCapsuleShape capsule{0.5f, 1};
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  explicit BulletWorld(const World& w) {
    const TerrainData& d = w.terrain->terrainData();
    // Heights are scaled to metres here. Bullet keeps a pointer to this buffer instead of copying
    // it, so it must be filled before the shape is made and not resized later.
    for (float h : d.heights) heights.push_back(h * d.heightScale);
    field = std::make_unique<btHeightfieldTerrainShape>(d.resolution, d.resolution, heights.data(), 1,
                                                        w.terrain->minHeight(), w.terrain->maxHeight(), 1, PHY_FLOAT, true);
    field->setLocalScaling(btVector3(d.cellX(), 1, d.cellZ()));
    const vec3 c = w.terrain->bounds().center;
    // Bullet centres a height field on its own extents and height range, so it goes at the middle
    // of the terrain's bounds, not at its corner.
    Add(field.get(), c);
    for (const vec3& p : w.capsules) Add(&capsule, p);
  }
  void Add(btCollisionShape* shape, const vec3& at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    // Adding computes the object's bounding box from its shape and transform, so both must be set
    // first.
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
};

void RunBullet(benchmark::State& state, BulletWorld& b, const std::vector<Ray>& rays, float length) {
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : rays) {
      // Bullet takes end points instead of a direction and length; directions are unit vectors, so
      // this is exactly length metres away.
      const vec3 to = r.origin + r.direction * length;
      const btVector3 from(r.origin.x, r.origin.y, r.origin.z), end(to.x, to.y, to.z);
      btCollisionWorld::ClosestRayResultCallback hit(from, end);
      b.world.rayTest(from, end, hit);
      hits += hit.hasHit();
    }
  }
  state.counters["hits_per_1000"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["s_per_ray"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRays, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RaycastBullet(benchmark::State& state) {
  World w;
  BulletWorld b(w);
  const auto rays = LevelRays(*w.terrain);
  RunBullet(state, b, rays, 50);
}
BENCHMARK(BM_RaycastBullet)->Unit(benchmark::kMicrosecond);

void BM_RaycastDownBullet(benchmark::State& state) {
  World w;
  BulletWorld b(w);
  const auto rays = DownRays(*w.terrain);
  RunBullet(state, b, rays, 50);
}
BENCHMARK(BM_RaycastDownBullet)->Unit(benchmark::kMicrosecond);

}  // namespace


