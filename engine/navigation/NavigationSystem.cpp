/*
 * Turns the terrain and obstacle footprints into a mesh, then moves the listed agents over it once
 * per Step. Bake passes fresh or cached data to Load, which replaces mesh and crowd together and
 * leaves the agents to rejoin on the next Step. Step has three phases: it prepares each agent,
 * updates the crowd, then copies positions and facing back to the objects. Agents with inCrowd off
 * take WalkAlone and PlanWay instead, which still use the crowd's query and filter. The shared
 * state is crowdIndex_ (-1 while outside the crowd) and placed_, the last position written, by
 * which a move made by hand is recognised.
 */
#include "engine/navigation/NavigationSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/IndexedList.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Terrain.h"

namespace engine {
namespace {

// How far from a point the mesh is searched: near first, then wider.
constexpr float kNearSearch[3] = {2, 4, 2};
// The three numbers are half extents, so this box reaches 25 m to each side and 50 m up and down.
constexpr float kWideSearch[3] = {25, 50, 25};
constexpr float kTallSearch[3] = {0.5f, 30, 0.5f};  // straight above and below
// The crowd's obstacle-avoidance parameter sets.
constexpr unsigned char kHighAvoidance = 0;
constexpr unsigned char kLowAvoidance = 1;

// Detour reports success with a zero ref when the box holds no polygon, so both are tested. It
// picks polygons by their bounds, and the nearest point on one can lie outside the box; the last
// check turns such a point down. ref and onMesh mean something only when this returns true.
bool Nearest(const dtCrowd& crowd, const vec3& p, const float* extents, dtPolyRef& ref, vec3& onMesh) {
  const dtNavMeshQuery* q = const_cast<dtCrowd&>(crowd).getNavMeshQuery();
  float nearest[3];
  ref = 0;
  if (dtStatusFailed(q->findNearestPoly(&p.x, extents, crowd.getFilter(0), &ref, nearest)) || !ref) return false;
  onMesh = {nearest[0], nearest[1], nearest[2]};
  return NavMesh::WithinBox(p, onMesh, vec3(extents[0], extents[1], extents[2]));
}

}  // namespace

NavigationSystem::NavigationSystem(NavMeshBuildSettings settings, int maxAgents)
    : settings_(settings), maxAgents_(std::max(1, maxAgents)) {
  // Agents enabled before this system existed are listed here; they enter the crowd on the first
  // Step that has one.
  if (Engine* engine = Engine::Current()) {
    for (NavMeshAgent* a : engine->FindObjectsOfType<NavMeshAgent>()) {
      if (a->isActiveAndEnabled()) Add(*a);
    }
  }
}

NavigationSystem::~NavigationSystem() {
  // Agents can outlive the system, so their pointer back to it is cleared. The crowd goes here,
  // ahead of mesh_, because it points into the mesh.
  for (NavMeshAgent* a : agents_) {
    a->system_ = nullptr;
    a->crowdIndex_ = -1;
  }
  dtFreeCrowd(crowd_);
}

NavigationSystem* NavigationSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<NavigationSystem>() : nullptr;
}

void NavigationSystem::OnSceneLoaded(Scene& scene) { Bake(scene.name()); }

void NavigationSystem::OnSceneUnloaded(const Scene&) {
  // Its agents are gone; the next scene brings its own mesh.
  if (agents_.empty()) Load(nullptr);
}

void NavigationSystem::OnUpdate() { Step(Time::deltaTime()); }

// A cache entry counts only while its hash still matches the terrain, obstacles and settings; a
// changed scene bakes again and replaces the entry under the same key. An empty key is never
// stored, so it bakes on each call. A null result is not stored either, so the next call tries
// again.
bool NavigationSystem::Bake(const std::string& cacheKey) {
  const Terrain* terrain = Terrain::activeTerrain();
  if (!terrain) {
    Load(nullptr);
    return false;
  }
  std::vector<Bounds> obstacles;
  if (Engine* engine = Engine::Current()) {
    for (const NavMeshObstacle* o : engine->FindObjectsOfType<NavMeshObstacle>()) {
      for (const Bounds& b : o->Footprints()) obstacles.push_back(b);
    }
  }
  const uint64_t hash = NavMeshBaker::HashInputs(*terrain, obstacles, settings_);
  auto cached = cache_.find(cacheKey);
  if (cached != cache_.end() && cached->second->inputHash == hash) {
    Load(cached->second);
    return true;
  }
  ++bakeCount_;
  std::shared_ptr<const NavMeshData> data = NavMeshBaker::Bake(*terrain, obstacles, settings_);
  if (data && !cacheKey.empty()) cache_[cacheKey] = data;
  Load(data);
  return mesh_ != nullptr;
}

// The indices belong to the old crowd and must be dropped before it is freed, or a later Leave
// would remove a stranger from the new one. The crowd is freed before the mesh it points to. Null
// data stops there, with neither mesh nor crowd.
void NavigationSystem::Load(std::shared_ptr<const NavMeshData> data) {
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  mesh_.reset();
  if (!data) return;
  mesh_ = std::make_unique<NavMesh>(std::move(data));
  if (!mesh_->valid()) return;
  crowd_ = dtAllocCrowd();
  // The crowd sizes its own mesh searches from the radius given to init, so the widest listed
  // agent counts. With settings at 0.5 and one agent at 0.8, init gets 1.6. A NaN radius loses the
  // comparison and is passed over.
  float widest = settings_.agentRadius;
  for (const NavMeshAgent* a : agents_) widest = std::max(widest, a->radius);
  if (!crowd_->init(maxAgents_, std::max(widest, 0.1f) * 2, mesh_->detour())) {
    Log::Error("The navigation crowd could not be made; agents do not move.");
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  // Detour's default sampling for the watched agents, a single coarse pass for the others.
  dtObstacleAvoidanceParams low = *crowd_->getObstacleAvoidanceParams(kHighAvoidance);
  // low is a copy, so these changes leave the parameters in the kHighAvoidance slot as they were.
  low.adaptiveDivs = 5;
  low.adaptiveRings = 1;
  low.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(kLowAvoidance, &low);
}

// Only lists the agent; Step joins it to the crowd, so this works before a mesh is loaded. An
// agent that already has a system is left alone.
void NavigationSystem::Add(NavMeshAgent& agent) {
  if (agent.system_) return;
  agent.system_ = this;
  agent.crowdIndex_ = -1;
  AddIndexed(agents_, &agent, ListedAt);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
  if (agent.system_ != this) return;
  Leave(agent);
  agent.system_ = nullptr;
  RemoveIndexed(agents_, &agent, ListedAt);
}

int& NavigationSystem::ListedAt(NavMeshAgent* a) { return a->listedAt_; }

// The destination is kept, so Join can ask for it again. Calling this for an agent outside the
// crowd does no harm.
void NavigationSystem::Leave(NavMeshAgent& agent) {
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
}

void NavigationSystem::ApplyParameters(NavMeshAgent& a, bool force) {
  // Values are made finite and clamped before they are compared with the applied ones. A raw NaN
  // never equals itself and would send the parameters to the crowd on every step.
  const float speed = std::isfinite(a.speed) ? std::max(0.0f, a.speed) : 0.0f;
  const float acceleration = std::isfinite(a.acceleration) ? std::max(0.0f, a.acceleration) : 0.0f;
  const float radius = std::isfinite(a.radius) ? std::max(0.05f, a.radius) : settings_.agentRadius;
  const float height = std::isfinite(a.height) ? std::max(0.1f, a.height) : settings_.agentHeight;
  // Nothing to plan for an agent that stands.
  const NavMeshAgent::Avoidance avoidance = speed > 0 ? a.obstacleAvoidance : NavMeshAgent::Avoidance::None;
  if (!force && speed == a.appliedSpeed_ && acceleration == a.appliedAcceleration_ && radius == a.appliedRadius_ &&
      height == a.appliedHeight_ && avoidance == a.appliedAvoidance_) {
    return;
  }
  a.appliedSpeed_ = speed;
  a.appliedAcceleration_ = acceleration;
  a.appliedRadius_ = radius;
  a.appliedHeight_ = height;
  a.appliedAvoidance_ = avoidance;
  // An index of 0 or more implies a live crowd, since Load resets the indices whenever it drops
  // one; crowd_ needs no test of its own below.
  if (a.crowdIndex_ < 0) return;
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.maxSpeed = speed;
  p.pathOptimizationRange = radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS;
  // The ranges scale with the radius: at 0.5 m, High looks 6 m around, Low 3 m and None 2 m.
  // separationWeight takes effect only under High, the one case that sets the separation flag.
  switch (avoidance) {
    case NavMeshAgent::Avoidance::High:
      p.updateFlags |= DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
      p.obstacleAvoidanceType = kHighAvoidance;
      p.collisionQueryRange = radius * 12;
      break;
    case NavMeshAgent::Avoidance::Low:
      p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
      p.obstacleAvoidanceType = kLowAvoidance;
      p.collisionQueryRange = radius * 6;
      break;
    case NavMeshAgent::Avoidance::None: p.collisionQueryRange = radius * 4; break;
  }
  crowd_->updateAgentParameters(a.crowdIndex_, &p);
}

void NavigationSystem::Join(NavMeshAgent& agent) {
  if (!crowd_) return;
  const vec3 at = agent.transform()->position();
  dtPolyRef ref;
  vec3 onMesh;
  if (!Nearest(*crowd_, at, kNearSearch, ref, onMesh)) {
    Log::WarningOnce("agent-off-mesh", "Navigation agent \"" + agent.name() +
                                           "\" is not on the walkable mesh; it waits there until it is placed on it.");
    return;
  }
  // Radius and height are enough to enter the crowd; the agent's own values follow through the
  // forced ApplyParameters below, which must not be skipped even if they equal those applied
  // before.
  dtCrowdAgentParams p{};
  p.radius = settings_.agentRadius;
  p.height = settings_.agentHeight;
  const int index = crowd_->addAgent(&onMesh.x, &p);
  if (index < 0) {
    Log::WarningOnce("crowd-full", "The navigation crowd is full; further agents do not move.");
    return;
  }
  agent.crowdIndex_ = index;
  agent.parked_ = false;
  agent.ForgetWay();
  // placed_ and the transform get the same point. If they differed by more than 1 mm, Step would
  // take it for a move by hand and rejoin the agent each time.
  agent.placed_ = onMesh;
  agent.transform()->SetPosition(onMesh);
  ApplyParameters(agent, true);
  // A new crowd agent has no target, so one set earlier is marked pending and Step requests it.
  if (agent.hasDestination_) agent.targetPending_ = true;
}

// The crowd keeps its own position for an agent, so a jump means leaving and joining again. The
// object stays at the given position even when joining fails and this returns false.
bool NavigationSystem::Place(NavMeshAgent& agent, const vec3& position) {
  Leave(agent);
  agent.transform()->SetPosition(position);
  Join(agent);
  return agent.crowdIndex_ >= 0;
}

bool NavigationSystem::RequestTarget(NavMeshAgent& agent, const vec3& target) {
  // requested_ holds the point as given and destination_ the point on the mesh. Comparing with the
  // former lets a caller repeat the same target each frame without a new search or a new path.
  if (agent.hasDestination_ && target == agent.requested_) return true;
  if (crowd_) {
    dtPolyRef ref;
    vec3 onMesh;
    if (!Nearest(*crowd_, target, kNearSearch, ref, onMesh) && !Nearest(*crowd_, target, kWideSearch, ref, onMesh)) {
      Log::WarningOnce("agent-target-off-mesh", "Navigation agent \"" + agent.name() +
                                                    "\" was sent to a point with no walkable mesh near it; it keeps its course.");
      return false;
    }
    agent.destination_ = onMesh;
  } else {
    agent.destination_ = target;  // taken up once the agent is on a mesh
  }
  agent.requested_ = target;
  agent.hasDestination_ = true;
  agent.targetPending_ = true;
  return true;
}

bool NavigationSystem::SamplePosition(const vec3& point, float maxDistance, vec3& onMesh) const {
  return mesh_ && mesh_->SamplePosition(point, maxDistance, onMesh);
}

// Outside the crowd: along the corners of a path found once, at full speed.
void NavigationSystem::WalkAlone(NavMeshAgent& a, float dt) {
  Transform* t = a.transform();
  const vec3 from = t->position();
  // Cleared first, so each early return below reports an agent at rest.
  a.aloneVelocity_ = vec3(0);
  // A new destination, or moved by hand: a new way from here.
  if (a.targetPending_ || glm::length(from - a.placed_) > 1e-3f) {
    a.targetPending_ = false;
    a.wayPlanned_ = false;
  }
  a.placed_ = from;
  const float speed = std::isfinite(a.speed) ? std::max(0.0f, a.speed) : 0.0f;
  if (!a.hasDestination_ || speed <= 0 || dt <= 0) return;
  if (a.stoppingDistance > 0 && a.remainingDistance() <= a.stoppingDistance) return;
  if (!a.wayPlanned_) PlanWay(a, from);
  vec3 p = from;
  // The step is a distance spent along the corners: at speed 3 and dt 0.1 it is 0.3 m; a corner
  // 0.1 m away uses up 0.1, and the other 0.2 goes towards the next one. A corner at zero distance
  // is simply consumed, so the division by d never meets 0.
  float left = speed * dt;
  while (left > 0 && a.wayNext_ < a.way_.size()) {
    const vec3 corner = a.way_[a.wayNext_];
    const float d = glm::length(corner - p);
    if (d <= left) {
      p = corner;
      left -= d;
      ++a.wayNext_;
    } else {
      p += (corner - p) * (left / d);
      left = 0;
    }
  }
  // The search stopped short of the destination: look on from where the way ended.
  if (a.wayNext_ >= a.way_.size() && a.wayPartial_) a.wayPlanned_ = false;
  if (p == from) return;
  // The corners lie on the mesh, but a straight line between two far apart ones cuts through a
  // hill or floats over a hollow: the point goes onto the mesh above or below it.
  dtPolyRef ref;
  vec3 onMesh;
  // Only the height is taken from the mesh; x and z keep the progress just made.
  if (Nearest(*crowd_, p, kTallSearch, ref, onMesh)) p.y = onMesh.y;
  const vec3 flat(p.x - from.x, 0, p.z - from.z);
  a.aloneVelocity_ = flat / dt;  // over the ground, as the crowd's is
  t->SetPosition(p);
  if (a.updateRotation && glm::length(flat) > 1e-4f) {
    t->SetRotation(math::RotateTowards(t->rotation(), math::LookRotation(flat), a.angularSpeed * dt));
  }
  a.placed_ = p;
}

void NavigationSystem::PlanWay(NavMeshAgent& a, const vec3& from) {
  constexpr int kMaxPolys = 256;
  constexpr int kMaxCorners = 32;
  a.ForgetWay();
  // Set before the search, so a failed one is not repeated each step.
  a.wayPlanned_ = true;
  dtNavMeshQuery* query = mesh_ ? mesh_->query() : nullptr;
  dtPolyRef start, end;
  vec3 s, e;
  if (!query || !Nearest(*crowd_, from, kNearSearch, start, s) || !Nearest(*crowd_, a.destination_, kNearSearch, end, e)) {
    return;  // off the mesh: it stands until it is placed on it or sent elsewhere
  }
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  if (dtStatusFailed(query->findPath(start, end, &s.x, &e.x, crowd_->getFilter(0), polys, &count, kMaxPolys)) ||
      count == 0) {
    return;
  }
  vec3 goal = e;
  // When the end cannot be reached, or the path outgrows kMaxPolys, findPath gives the way to the
  // polygon it found nearest to it. The goal then becomes the closest point on that polygon.
  bool partial = polys[count - 1] != end;
  if (partial) query->closestPointOnPoly(polys[count - 1], &e.x, &goal.x, nullptr);
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  query->findStraightPath(&s.x, &goal.x, polys, count, corners, nullptr, nullptr, &cornerCount, kMaxCorners);
  for (int i = 0; i < cornerCount; ++i) a.way_.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  // More corners than were asked for: the rest are found from the last one.
  if (cornerCount == kMaxCorners && glm::length(a.way_.back() - goal) > 1e-3f) partial = true;
  // A way that gets nowhere is not looked for again until something changes.
  a.wayPartial_ = partial && !a.way_.empty() && glm::length(a.way_.back() - from) > 1e-2f;
}

void NavigationSystem::Step(float dt) {
  if (!crowd_) {
    if (!agents_.empty()) {
      Log::WarningOnce("navigation-no-mesh", "Navigation agents are enabled but there is no walkable mesh; they do not move.");
    }
    return;
  }
  for (NavMeshAgent* a : agents_) {
    if (!a->inCrowd) {
      if (a->crowdIndex_ >= 0) {
        // Taking over the current position keeps WalkAlone from reading it as a move by hand.
        a->placed_ = a->transform()->position();
        Leave(*a);
      }
      WalkAlone(*a, dt);
      continue;
    }
    if (a->crowdIndex_ >= 0 && glm::length(a->transform()->position() - a->placed_) > 1e-3f) {
      Leave(*a);  // moved by hand: start again from there
    }
    if (a->crowdIndex_ < 0) Join(*a);
    // Still off the mesh or the crowd is full; Join is tried again on the next step.
    if (a->crowdIndex_ < 0) continue;
    ApplyParameters(*a, false);
    // A standing agent's path is dropped from the crowd, which would look for its corners every
    // step; it is asked for again once the agent may move.
    if (a->appliedSpeed_ <= 0) {
      if (!a->parked_ && a->hasDestination_) {
        crowd_->resetMoveTarget(a->crowdIndex_);
        a->parked_ = true;
      }
    } else if (a->parked_) {
      a->parked_ = false;
      a->targetPending_ = a->hasDestination_;
    }
    if (a->targetPending_ && !a->parked_) {
      a->targetPending_ = false;
      dtPolyRef ref;
      vec3 onMesh;
      if (Nearest(*crowd_, a->destination_, kNearSearch, ref, onMesh)) crowd_->requestMoveTarget(a->crowdIndex_, ref, &onMesh.x);
    }
    if (a->hasDestination_ && a->stoppingDistance > 0 && a->remainingDistance() <= a->stoppingDistance) {
      crowd_->resetMoveTarget(a->crowdIndex_);
      dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
      // Dropping the target alone would let the agent slide on while it slows at its acceleration;
      // with zero velocity it stops at once.
      std::fill(ag->vel, ag->vel + 3, 0.0f);
      std::fill(ag->dvel, ag->dvel + 3, 0.0f);
    }
  }
  if (dt > 0) crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_) {
    // Skips those that walked alone, already moved above, and those that could not join.
    if (a->crowdIndex_ < 0) continue;
    const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
    const vec3 p(ag->npos[0], ag->npos[1], ag->npos[2]);
    Transform* t = a->transform();
    // A standing agent leaves its object untouched, so nothing downstream sees a move.
    if (p != a->placed_) t->SetPosition(p);
    a->placed_ = p;
    const vec3 flat(ag->vel[0], 0, ag->vel[2]);
    // Below 0.1 m/s the direction is mostly jitter from neighbours, so the facing is kept.
    if (a->updateRotation && glm::length(flat) > 0.1f && dt > 0) {
      t->SetRotation(math::RotateTowards(t->rotation(), math::LookRotation(flat), a->angularSpeed * dt));
    }
  }
}

}  // namespace engine
