#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct PhysicsBody {
  Collider* collider = nullptr;
  Handle<Collider> handle;
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  bool inWorld = false;
  vec3 scale{1};
};

namespace {

btVector3 Bt(const vec3& v) { return {v.x, v.y, v.z}; }
vec3 Vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

btTransform PoseOf(const Collider& c, const vec3& origin) {
  const quat q = c.shapeRotation();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(origin));
}

PhysicsBody* BodyOf(const btCollisionObject* o) { return static_cast<PhysicsBody*>(o->getUserPointer()); }

const Transform* RootOf(const Collider& c) { return c.transform()->root(); }

bool LayerIn(const Collider& c, int mask) { return (mask >> c.gameObject()->layer()) & 1; }

// Every pair the filter lets through is worth a narrow-phase test, whatever Bullet thinks of
// static objects.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }
  bool needsResponse(const btCollisionObject*, const btCollisionObject*) override { return false; }
};

// Pairs worth testing: a trigger with a solid collider, or anything with a rigid body's
// collider. Two triggers, and parts of one object tree, are never paired.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsBody* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    const Collider& ca = *a->collider;
    const Collider& cb = *b->collider;
    if (RootOf(ca) == RootOf(cb)) return false;
    if (ca.isTrigger() && cb.isTrigger()) return false;
    if (ca.isTrigger() || cb.isTrigger()) return true;
    return ca.attachedRigidbody() || cb.attachedRigidbody();
  }
};

struct Pair {
  PhysicsBody* a;
  PhysicsBody* b;
  bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
};

enum class TriggerCall { Enter, Stay, Exit };

struct TriggerEvent {
  Handle<Collider> a;
  Handle<Collider> b;
  TriggerCall call;
};

void Send(GameObject* to, Collider& other, TriggerCall call) {
  switch (call) {
    case TriggerCall::Enter: to->SendTriggerEnter(other); break;
    case TriggerCall::Stay: to->SendTriggerStay(other); break;
    case TriggerCall::Exit: to->SendTriggerExit(other); break;
  }
}

// The collider's object, then its rigid body's object when that is another one.
void Deliver(Collider& self, Collider& other, TriggerCall call) {
  GameObject* own = self.gameObject();
  Rigidbody* body = self.attachedRigidbody();
  Send(own, other, call);
  if (body && body->gameObject() != own) Send(body->gameObject(), other, call);
}

// Skips the moving controller's own tree and triggers.
bool Blocks(const btCollisionObject* o, const Collider& self) {
  const PhysicsBody* b = BodyOf(o);
  return b && !b->collider->isTrigger() && RootOf(*b->collider) != RootOf(self);
}

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const Collider& s, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
  }
  const Collider& self;
};

struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const btCollisionObject* o, const Collider& s) : own(o), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -cp.getDistance();
    if (depth <= 0) return 0;
    // The normal points from the second object towards the first.
    const vec3 n = Vec(cp.m_normalWorldOnB) * (w0->getCollisionObject() == own ? 1.0f : -1.0f);
    if (depth > deepest) deepest = depth, push = n * depth;
    return 0;
  }
  const btCollisionObject* own;
  const Collider& self;
  float deepest = 0;
  vec3 push{0};
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  PairFilter filter;

  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::vector<Rigidbody*> rigidbodies;
  std::vector<Pair> contacts;  // touching trigger pairs of the last step, sorted
  std::vector<std::pair<Handle<Collider>, Handle<Collider>>> pendingExits;
  uint64_t syncedChanges = ~0ull;

  Impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
  }

  void Insert(PhysicsBody& b) {
    const Collider& c = *b.collider;
    b.scale = c.transform()->lossyScale();
    b.shape = c.CreateShape();
    if (!b.shape) return;
    b.object.setCollisionShape(b.shape.get());
    b.object.setWorldTransform(PoseOf(c, c.shapeOrigin()));
    b.object.setUserPointer(&b);
    // We update boxes ourselves when something moved; a sleeping object is left alone.
    b.object.forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(&b.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
  }

  void Extract(PhysicsBody& b) {
    if (b.inWorld) world.removeCollisionObject(&b.object);
    b.inWorld = false;
    b.object.setCollisionShape(nullptr);
    b.shape.reset();
  }

  void Place(PhysicsBody& b) {
    const Collider& c = *b.collider;
    if (c.transform()->lossyScale() != b.scale) {
      Extract(b);
      Insert(b);
      return;
    }
    if (!b.inWorld) return;
    b.object.setWorldTransform(PoseOf(c, c.shapeOrigin()));
    world.updateSingleAabb(&b.object);
  }

  void Sync() {
    if (Transform::changeCount() == syncedChanges) return;
    for (auto& b : bodies) {
      if (b->collider->transform()->hasChanged()) Place(*b);
    }
    for (auto& b : bodies) b->collider->transform()->ClearChanged();
    syncedChanges = Transform::changeCount();
  }

  void EndContacts(PhysicsBody* b) {
    std::erase_if(contacts, [&](const Pair& p) {
      if (p.a != b && p.b != b) return false;
      pendingExits.emplace_back(p.a->handle, p.b->handle);
      return true;
    });
  }

  void Integrate(float dt) {
    for (Rigidbody* rb : rigidbodies) {
      if (rb->isKinematic) continue;
      if (!math::IsFinite(rb->velocity) || !math::IsFinite(rb->angularVelocity)) {
        Log::WarningOnce("rigidbody-velocity", "A rigid body had a non-finite velocity; it was stopped.");
        rb->velocity = rb->angularVelocity = vec3(0);
        continue;
      }
      Transform* t = rb->transform();
      if (rb->velocity != vec3(0)) t->SetPosition(t->position() + rb->velocity * dt);
      const float spin = glm::length(rb->angularVelocity);
      if (!rb->freezeRotation && spin > 0) {
        t->SetRotation(glm::angleAxis(spin * dt, rb->angularVelocity / spin) * t->rotation());
      }
    }
  }

  // One positional correction per touching solid pair; triggers are gathered.
  void Collide(std::vector<Pair>& touching) {
    world.computeOverlappingPairs();
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(), &dispatcher);
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      int deepest = -1;
      for (int k = 0; k < m->getNumContacts(); ++k) {
        if (m->getContactPoint(k).getDistance() <= 1e-4f &&
            (deepest < 0 || m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance())) {
          deepest = k;
        }
      }
      if (deepest < 0) continue;
      PhysicsBody* a = BodyOf(m->getBody0());
      PhysicsBody* b = BodyOf(m->getBody1());
      if (a->collider->isTrigger() || b->collider->isTrigger()) {
        touching.push_back(a < b ? Pair{a, b} : Pair{b, a});
        continue;
      }
      const btManifoldPoint& p = m->getContactPoint(deepest);
      Separate(*a->collider, *b->collider, Vec(p.m_normalWorldOnB), -p.getDistance());
    }
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  }

  // `normal` points from b towards a.
  static void Separate(Collider& a, Collider& b, const vec3& normal, float depth) {
    if (depth <= 0) return;
    Rigidbody* ra = a.attachedRigidbody();
    Rigidbody* rb = b.attachedRigidbody();
    const float ia = ra && !ra->isKinematic ? 1 / ra->mass() : 0;
    const float ib = rb && !rb->isKinematic ? 1 / rb->mass() : 0;
    if (ia + ib <= 0 || ra == rb) return;
    auto shift = [](Rigidbody* body, const vec3& n, float distance) {
      Transform* t = body->transform();
      t->SetPosition(t->position() + n * distance);
      const float into = glm::dot(body->velocity, n);
      if (into < 0) body->velocity -= n * into;
    };
    if (ia > 0) shift(ra, normal, depth * ia / (ia + ib));
    if (ib > 0) shift(rb, -normal, depth * ib / (ia + ib));
  }

  void DeliverTriggers(std::vector<Pair>& touching) {
    std::vector<TriggerEvent> events;
    for (const auto& [a, b] : pendingExits) events.push_back({a, b, TriggerCall::Exit});
    pendingExits.clear();
    for (const Pair& p : touching) {
      const bool known = std::binary_search(contacts.begin(), contacts.end(), p);
      events.push_back({p.a->handle, p.b->handle, known ? TriggerCall::Stay : TriggerCall::Enter});
    }
    for (const Pair& p : contacts) {
      if (!std::binary_search(touching.begin(), touching.end(), p)) {
        events.push_back({p.a->handle, p.b->handle, TriggerCall::Exit});
      }
    }
    contacts.swap(touching);
    // The calls may enable, disable or move anything; each looks its colliders up afresh.
    for (const TriggerEvent& e : events) {
      if (Collider* a = e.a.Get(); a && e.b) Deliver(*a, *e.b.Get(), e.call);
      if (Collider* b = e.b.Get(); b && e.a) Deliver(*b, *e.a.Get(), e.call);
    }
  }

  PhysicsBody* Find(Collider& c) {
    for (auto& b : bodies) {
      if (b->collider == &c) return b.get();
    }
    return nullptr;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  // Components that came alive before the world join it now.
  if (Engine* engine = Engine::Current()) {
    for (Collider* c : engine->FindObjectsOfType<Collider>()) {
      if (c->isActiveAndEnabled()) Add(*c);
    }
    for (Rigidbody* r : engine->FindObjectsOfType<Rigidbody>()) {
      if (r->isActiveAndEnabled()) Add(*r);
    }
  }
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& b : impl_->bodies) {
    impl_->Extract(*b);
    b->collider->world_ = nullptr;
    b->collider->body_ = nullptr;
  }
  for (Rigidbody* r : impl_->rigidbodies) r->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::contactCount() const { return static_cast<int>(impl_->contacts.size()); }

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_) return;
  auto body = std::make_unique<PhysicsBody>();
  body->collider = &collider;
  body->handle = &collider;
  collider.world_ = this;
  collider.body_ = body.get();
  impl_->Insert(*body);
  impl_->bodies.push_back(std::move(body));
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  PhysicsBody* body = collider.body_;
  impl_->EndContacts(body);
  impl_->Extract(*body);
  collider.world_ = nullptr;
  collider.body_ = nullptr;
  std::erase_if(impl_->bodies, [&](const auto& b) { return b.get() == body; });
}

void PhysicsWorld::Rebuild(Collider& collider) {
  if (collider.world_ != this) return;
  impl_->Extract(*collider.body_);
  impl_->Insert(*collider.body_);
}

void PhysicsWorld::RefreshFilter(Collider& collider) { Rebuild(collider); }

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.world_) return;
  body.world_ = this;
  impl_->rigidbodies.push_back(&body);
  // Its colliders now pair with static ones.
  for (auto& b : impl_->bodies) {
    if (b->collider->transform()->IsChildOf(body.transform())) Rebuild(*b->collider);
  }
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.world_ != this) return;
  body.world_ = nullptr;
  std::erase(impl_->rigidbodies, &body);
  for (auto& b : impl_->bodies) {
    if (b->collider->transform()->IsChildOf(body.transform())) Rebuild(*b->collider);
  }
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::OnPhysicsStep(float fixedDeltaTime) {
  impl_->Sync();
  impl_->Integrate(fixedDeltaTime);
  impl_->Sync();
  std::vector<Pair> touching;
  impl_->Collide(touching);
  impl_->Sync();
  impl_->DeliverTriggers(touching);
}

namespace {

struct RayCallback final : btBroadphaseRayCallback {
  vec3 origin, direction;
  int mask;
  bool triggers;
  float best;
  PhysicsBody* hitBody = nullptr;
  vec3 hitNormal{0};

  bool process(const btBroadphaseProxy* proxy) override {
    const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    const Collider& c = *body->collider;
    if (!LayerIn(c, mask) || (!triggers && c.isTrigger())) return true;
    float t;
    vec3 n;
    if (c.IntersectRay(origin, direction, best, t, n) && t < best) {
      best = t;
      hitNormal = n;
      hitBody = const_cast<PhysicsBody*>(body);
      m_lambda_max = t;
    }
    return true;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  if (!math::IsFinite(origin) || !std::isfinite(length) || length <= 0 || std::isnan(maxDistance)) {
    Log::WarningOnce("raycast-bad-ray", "A ray cast was given a NaN origin, a zero or non-finite direction or a "
                                        "NaN length; it hits nothing.");
    return false;
  }
  if (maxDistance <= 0) return false;
  impl_->Sync();
  const vec3 dir = direction / length;

  // An unlimited ray ends just past the farthest corner of everything there is.
  btVector3 lo, hi;
  impl_->broadphase.getBroadphaseAabb(lo, hi);
  float reach = 1;
  for (int corner = 0; corner < 8; ++corner) {
    const vec3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z());
    reach = std::max(reach, glm::length(p - origin) + 1);
  }
  const float extent = std::min(maxDistance, reach);

  RayCallback callback;
  callback.origin = origin;
  callback.direction = dir;
  callback.mask = layerMask;
  callback.triggers = triggers == QueryTriggerInteraction::Collide ||
                      (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
  callback.best = extent;
  for (int i = 0; i < 3; ++i) {
    callback.m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
    callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0;
  }
  callback.m_lambda_max = extent;
  impl_->broadphase.rayTest(Bt(origin), Bt(origin + dir * extent), callback);
  if (!callback.hitBody) return false;

  Collider* c = callback.hitBody->collider;
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
  hit.distance = callback.best;
  hit.point = origin + dir * callback.best;
  hit.normal = callback.hitNormal;
  return true;
}

int PhysicsWorld::MoveCharacter(CharacterController& controller, const vec3& motion) {
  impl_->Sync();
  Transform* t = controller.transform();
  PhysicsBody* body = controller.body_;
  if (!body || !body->inWorld) {
    // Without a shape there is nothing to collide.
    t->SetPosition(t->position() + motion);
    return CharacterController::kNone;
  }
  const auto* shape = static_cast<const btConvexShape*>(body->shape.get());
  const btQuaternion upright = btQuaternion::getIdentity();
  const vec3 start = controller.shapeOrigin();
  vec3 pos = start;

  auto placeAt = [&](const vec3& p) {
    body->object.setWorldTransform(btTransform(upright, Bt(p)));
  };
  // Sweeps the capsule; returns the fraction of the way it can go and the surface normal.
  auto sweep = [&](const vec3& from, const vec3& to, vec3& normal) {
    if (glm::length(to - from) < 1e-6f) return 1.0f;
    SweepCallback cb(controller, Bt(from), Bt(to));
    impl_->world.convexSweepTest(shape, btTransform(upright, Bt(from)), btTransform(upright, Bt(to)), cb, 0);
    if (!cb.hasHit()) return 1.0f;
    normal = Vec(cb.m_hitNormalWorld);
    return static_cast<float>(cb.m_closestHitFraction);
  };
  // Moves as far along `delta` as the capsule fits, a skin short of what it meets.
  const float skin = std::max(controller.skinWidth, 1e-3f);
  auto advance = [&](vec3& p, const vec3& delta, vec3& normal) {
    const float len = glm::length(delta);
    const float f = sweep(p, p + delta, normal);
    if (f >= 1) {
      p += delta;
      return false;
    }
    p += delta * std::max(0.0f, f - skin / len);
    return true;
  };

  // Out of whatever it was left overlapping (a collider moved into it).
  for (int i = 0; i < 3; ++i) {
    placeAt(pos);
    PenetrationCallback cb(&body->object, controller);
    impl_->world.contactTest(&body->object, cb);
    if (cb.deepest <= 0) break;
    pos += cb.push;
  }

  int flags = CharacterController::kNone;
  const float walkable = std::cos(glm::clamp(controller.slopeLimit, 0.0f, 90.0f) * math::kDeg2Rad) - 1e-4f;
  vec3 remaining(motion.x, 0, motion.z);
  bool stepped = false;
  for (int iteration = 0; iteration < 4 && glm::length(remaining) > 1e-6f; ++iteration) {
    vec3 n;
    const vec3 before = pos;
    if (!advance(pos, remaining, n)) {
      remaining = vec3(0);
      break;
    }
    const float done = glm::length(pos - before) / glm::length(remaining);
    vec3 left = remaining * (1 - std::min(done, 1.0f));
    if (n.y >= walkable) {
      // Up a slope it may climb: follow the surface.
      remaining = left - n * glm::dot(left, n);
      continue;
    }
    if (!stepped && controller.stepOffset > 0 && n.y > -walkable) {
      // A ledge: up by the step, across, and back down onto walkable ground.
      stepped = true;
      vec3 lifted = pos, upN, acrossN, downN;
      advance(lifted, vec3(0, controller.stepOffset, 0), upN);
      vec3 across = lifted;
      advance(across, left, acrossN);
      vec3 landed = across;
      const bool ground = advance(landed, vec3(0, -(lifted.y - pos.y) - skin, 0), downN);
      const vec3 moved(across.x - pos.x, 0, across.z - pos.z);
      if (ground && downN.y >= walkable && glm::length(moved) > 1e-4f) {
        pos = landed;
        remaining = left - moved;
        if (glm::dot(remaining, left) <= 0) remaining = vec3(0);
        continue;
      }
    }
    flags |= CharacterController::kSides;
    const vec3 wall = math::SafeNormalize(vec3(n.x, 0, n.z));
    if (wall == vec3(0)) break;
    remaining = left - wall * glm::dot(left, wall);
    remaining.y = 0;
  }

  if (motion.y != 0) {
    vec3 n;
    if (advance(pos, vec3(0, motion.y, 0), n)) {
      flags |= motion.y < 0 ? CharacterController::kBelow : CharacterController::kAbove;
    }
  }

  t->SetPosition(t->position() + (pos - start));
  impl_->Sync();
  return flags;
}

GameObject* RaycastHit::gameObject() const { return transform ? transform->gameObject() : nullptr; }

bool Physics::Raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    Log::WarningOnce("physics-no-world-query", "A ray cast was made without a PhysicsWorld in the engine; it hits nothing.");
    return false;
  }
  return world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const vec3& origin, const vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

}  // namespace engine
