#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PairCache.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RayGrid.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

struct PhysicsBody {
  Collider* collider = nullptr;
  Handle<Collider> handle;
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  bool inWorld = false;
  bool isTerrain = false;  // ray casts ask it directly
  bool trigger = false;    // the collider's, as it was put in the world
  vec3 scale{1};
  // The collider's rigid body, looked up again when bodies come or go or the collider is
  // moved to another parent.
  Rigidbody* attached = nullptr;
  const Transform* parent = nullptr;
  int gridId = -1;  // in the ray grid
  // Order of addition to the world: trigger calls go out in this order, the same in every run
  // (addresses differ from run to run, and a replay must make the same calls in turn).
  uint64_t serial = 0;
  int index = -1;   // in the world's list of bodies
  // The number of contact passes begun when it was last placed in the world.
  uint64_t placedAt = 0;
};

namespace {

btVector3 Bt(const vec3& v) { return {v.x, v.y, v.z}; }
vec3 Vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

btTransform PoseOf(const Collider& c, const vec3& origin) {
  const quat q = c.shapeRotation();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(origin));
}

PhysicsBody* BodyOf(const btCollisionObject* o) { return static_cast<PhysicsBody*>(o->getUserPointer()); }

// Parts of one thing: colliders of one object, of an object and its descendants, or of one
// rigid body. They never touch each other.
bool SameThing(const PhysicsBody& a, const PhysicsBody& b) {
  const Transform* ta = a.collider->transform();
  const Transform* tb = b.collider->transform();
  return ta->IsChildOf(tb) || tb->IsChildOf(ta) || (a.attached && a.attached == b.attached);
}

bool LayerIn(const Collider& c, int mask) { return (mask >> c.layer()) & 1; }

// Every pair the filter lets through is worth a narrow-phase test, whatever Bullet thinks of
// static objects.
class Dispatcher final : public btCollisionDispatcher {
 public:
  explicit Dispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(&Dispatcher::Near);
  }
  bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }
  bool needsResponse(const btCollisionObject*, const btCollisionObject*) override { return false; }

  uint64_t passes = 0;  // contact passes begun

 private:
  // A pair already tested whose two sides have not been placed since the last pass keeps its
  // contacts as they are: testing it again would find the same. Most of a herd stands still.
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto& self = static_cast<const Dispatcher&>(dispatcher);
    const PhysicsBody* a = BodyOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (pair.m_algorithm && a->placedAt + 1 < self.passes && b->placedAt + 1 < self.passes) return;
    defaultNearCallback(pair, dispatcher, info);
  }
};

// Pairs worth testing: a trigger with a solid collider, or anything with a rigid body's
// collider. Two triggers, and parts of one object tree, are never paired.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsBody* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (SameThing(*a, *b)) return false;
    if (a->trigger && b->trigger) return false;
    if (a->trigger || b->trigger) return true;
    return a->attached || b->attached;
  }
};

// The serials ride along: sorting hundreds of contacts a step reads no body.
struct Pair {
  PhysicsBody* a;
  PhysicsBody* b;
  uint64_t serialA, serialB;
  Pair(PhysicsBody* x, PhysicsBody* y) : a(x), b(y), serialA(x->serial), serialB(y->serial) {}
  bool operator<(const Pair& o) const { return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB; }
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

// Skips triggers and the moving controller's own parts.
bool Blocks(const btCollisionObject* o, const PhysicsBody& self) {
  const PhysicsBody* b = BodyOf(o);
  return b && !b->trigger && !SameThing(*b, self);
}

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const PhysicsBody& s, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
  }
  const PhysicsBody& self;
};

struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const btCollisionObject* o, const PhysicsBody& s) : own(o), self(s) {}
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
  const PhysicsBody& self;
  float deepest = 0;
  vec3 push{0};
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher{&configuration};
  PairCache pairs;
  btDbvtBroadphase broadphase{&pairs};
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  PairFilter filter;
  RayGrid grid;

  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  // Bodies by the transform they follow (an object may carry several colliders), and the
  // transforms that moved since the last sync.
  std::unordered_map<Transform*, std::vector<PhysicsBody*>> byTransform;
  std::vector<Transform*> moved, syncing;
  std::vector<Rigidbody*> rigidbodies;
  std::vector<PhysicsBody*> terrains;
  std::vector<Pair> contacts;  // touching trigger pairs of the last step, sorted
  uint64_t nextSerial = 0;
  std::vector<std::pair<Handle<Collider>, Handle<Collider>>> pendingExits;
  int churn = 0;  // colliders added or removed since the last sync

  Impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // A moving collider's box in the tree is stretched ahead by a quarter of its size, so a
    // walking animal is put back into the tree, and its new pairs looked for, every dozen steps
    // or so rather than every other one. Pairs are only candidates: what touches is still
    // decided shape against shape.
    broadphase.setVelocityPrediction(0.5f);
    world.setForceUpdateAllAabbs(false);
  }

  void Insert(PhysicsBody& b) {
    const Collider& c = *b.collider;
    b.scale = c.transform()->lossyScale();
    b.parent = c.transform()->parent();
    b.attached = c.attachedRigidbody();
    b.trigger = c.isTrigger();
    b.shape = c.CreateShape();
    if (!b.shape) return;
    b.object.setCollisionShape(b.shape.get());
    b.object.setWorldTransform(PoseOf(c, c.shapeOrigin()));
    b.object.setUserPointer(&b);
    b.placedAt = dispatcher.passes;
    // We update boxes ourselves when something moved; a sleeping object is left alone.
    b.object.forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(&b.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    ++churn;
    if (!b.isTerrain) b.gridId = grid.Insert(&b, c.bounds());
  }

  void Extract(PhysicsBody& b) {
    if (b.inWorld) {
      world.removeCollisionObject(&b.object);
      ++churn;
    }
    if (b.gridId >= 0) grid.Remove(b.gridId);
    b.gridId = -1;
    b.inWorld = false;
    b.object.setCollisionShape(nullptr);
    b.shape.reset();
  }

  void Place(PhysicsBody& b) {
    const Collider& c = *b.collider;
    if (c.transform()->lossyScale() != b.scale || c.transform()->parent() != b.parent) {
      Extract(b);
      Insert(b);
      return;
    }
    if (!b.inWorld) return;
    b.placedAt = dispatcher.passes;
    b.object.setWorldTransform(PoseOf(c, c.shapeOrigin()));
    world.updateSingleAabb(&b.object);
    if (b.gridId >= 0) grid.Update(b.gridId, c.bounds());
  }

  void Sync() {
    // Many colliders came or went at once (a scene was built): rebuild the trees whole. The
    // steady trickle of animals leaving and entering the view is left to Bullet's own
    // refinement: a whole rebuild costs as much as hundreds of steps.
    if (churn > 16 && churn * 10 > static_cast<int>(bodies.size())) broadphase.optimize();
    churn = 0;
    if (moved.empty()) return;
    syncing.swap(moved);
    for (Transform* t : syncing) {
      const auto it = byTransform.find(t);
      if (it != byTransform.end()) {
        for (PhysicsBody* b : it->second) Place(*b);
      }
    }
    // Cleared only now: a transform listed twice (moved again while listed) is placed again,
    // which changes nothing.
    for (Transform* t : syncing) t->ClearChanged();
    syncing.clear();
  }

  void Follow(PhysicsBody& b) {
    Transform* t = b.collider->transform();
    std::vector<PhysicsBody*>& list = byTransform[t];
    list.push_back(&b);
    if (list.size() == 1) t->WatchChanges(&moved);
  }

  void Unfollow(PhysicsBody& b) {
    Transform* t = b.collider->transform();
    const auto it = byTransform.find(t);
    if (it == byTransform.end()) return;
    std::erase(it->second, &b);
    if (it->second.empty()) {
      t->WatchChanges(nullptr);
      byTransform.erase(it);
    }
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
    ++dispatcher.passes;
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
      if (a->trigger || b->trigger) {
        touching.push_back(a->serial < b->serial ? Pair{a, b} : Pair{b, a});
        continue;
      }
      const btManifoldPoint& p = m->getContactPoint(deepest);
      Separate(*a, *b, Vec(p.m_normalWorldOnB), -p.getDistance());
    }
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  }

  // `normal` points from b towards a.
  static void Separate(const PhysicsBody& a, const PhysicsBody& b, const vec3& normal, float depth) {
    if (depth <= 0) return;
    Rigidbody* ra = a.attached;
    Rigidbody* rb = b.attached;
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
    Send(events);
  }

  // The calls may enable, disable or move anything; each looks its colliders up afresh.
  // Objects being destroyed get no calls.
  static void Send(const std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& e : events) {
      if (Collider* a = e.a.Get(); a && e.b && !a->gameObject()->isDestroying()) Deliver(*a, *e.b.Get(), e.call);
      if (Collider* b = e.b.Get(); b && e.a && !b->gameObject()->isDestroying()) Deliver(*b, *e.a.Get(), e.call);
    }
  }

  // A collider about to be freed cannot wait for the next step to end its contacts: the
  // other side gets its exit now.
  void EndContactsNow(const Collider& collider) {
    std::vector<TriggerEvent> events;
    std::erase_if(pendingExits, [&](const auto& exit) {
      if (exit.first.Get() != &collider && exit.second.Get() != &collider) return false;
      events.push_back({exit.first, exit.second, TriggerCall::Exit});
      return true;
    });
    Send(events);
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
    impl_->Unfollow(*b);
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
  body->serial = impl_->nextSerial++;
  body->isTerrain = dynamic_cast<TerrainCollider*>(&collider) != nullptr;
  if (body->isTerrain) impl_->terrains.push_back(body.get());
  collider.world_ = this;
  collider.body_ = body.get();
  impl_->Insert(*body);
  impl_->Follow(*body);
  body->index = static_cast<int>(impl_->bodies.size());
  impl_->bodies.push_back(std::move(body));
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  PhysicsBody* body = collider.body_;
  impl_->EndContacts(body);
  impl_->Extract(*body);
  collider.world_ = nullptr;
  collider.body_ = nullptr;
  impl_->Unfollow(*body);
  std::erase(impl_->terrains, body);
  // Animals leaving the view take their colliders out by the hundred: no search.
  auto& bodies = impl_->bodies;
  const int i = body->index;
  std::swap(bodies[i], bodies.back());
  bodies[i]->index = i;
  bodies.pop_back();
}

void PhysicsWorld::EndContactsNow(Collider& collider) {
  Remove(collider);
  impl_->EndContactsNow(collider);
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

  const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                            (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
  float best = maxDistance;
  PhysicsBody* hitBody = nullptr;
  vec3 hitNormal{0};
  auto test = [&](PhysicsBody* body, float within) {
    const Collider& c = *body->collider;
    float t;
    vec3 n;
    if (body->inWorld && LayerIn(c, layerMask) && (withTriggers || !body->trigger) &&
        c.IntersectRay(origin, dir, within, t, n) && t < within) {
      hitBody = body;
      hitNormal = n;
      return t;
    }
    return within;
  };
  // Terrains first, straight from their height fields: a ground hit shortens the ray before
  // the grid of the other colliders is walked.
  for (PhysicsBody* terrain : impl_->terrains) best = test(terrain, best);
  impl_->grid.Walk(origin, dir, best, [&](void* owner, float within) {
    return best = test(static_cast<PhysicsBody*>(owner), within);
  });
  if (!hitBody) return false;

  Collider* c = hitBody->collider;
  hit.collider = c;
  hit.rigidbody = hitBody->attached;
  hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
  hit.distance = best;
  hit.point = origin + dir * best;
  hit.normal = hitNormal;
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
  vec3 contact{0};  // where the last sweep that hit touched
  auto sweep = [&](const vec3& from, const vec3& to, vec3& normal) {
    if (glm::length(to - from) < 1e-6f) return 1.0f;
    SweepCallback cb(*body, Bt(from), Bt(to));
    impl_->world.convexSweepTest(shape, btTransform(upright, Bt(from)), btTransform(upright, Bt(to)), cb, 0);
    if (!cb.hasHit()) return 1.0f;
    normal = Vec(cb.m_hitNormalWorld);
    contact = Vec(cb.m_hitPointWorld);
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
    PenetrationCallback cb(&body->object, *body);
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
      // The capsule's round bottom can rest on the edge of a ledge higher than the step, and
      // the normal there is the edge's, not the ground's: judge the height of the contact and
      // the surface just beyond it.
      const float feet = pos.y - controller.worldHalfSegment() - controller.worldRadius();
      const vec3 beyond = contact + math::SafeNormalize(left) * 0.01f;
      RaycastHit ledge;
      const bool lowEnough = contact.y - feet <= controller.stepOffset + 1e-3f;
      const bool walkableTop = Raycast(vec3(beyond.x, contact.y + 0.05f, beyond.z), math::kDown, ledge, 0.1f,
                                       Physics::kAllLayers, QueryTriggerInteraction::Ignore)
                                   ? ledge.normal.y >= walkable
                                   : downN.y >= walkable;
      if (ground && lowEnough && walkableTop && glm::length(moved) > 1e-4f) {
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
