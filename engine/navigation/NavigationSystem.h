#pragma once
// Navigation on Recast/Detour: the walkable mesh of the active terrain (with NavMeshObstacle
// footprints cut out) is baked when a scene loads, and kept per scene so that loading the same
// scene again, with the same terrain and obstacles, does not bake again. Agents walk on it in a
// Detour crowd stepped every frame. Add it to the engine
// (`engine.AddSystem<NavigationSystem>()`); agents find it themselves.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"

class dtCrowd;

namespace engine {

class NavMesh;
class NavMeshAgent;

class NavigationSystem final : public EngineSystem {
 public:
  explicit NavigationSystem(NavMeshBuildSettings settings = {}, int maxAgents = 1024);
  ~NavigationSystem() override;

  static NavigationSystem* Current();

  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloaded(const Scene& scene) override;
  void OnUpdate() override;

  // Bakes the active terrain and the obstacles now, or takes the bake cached under
  // `cacheKey` when its inputs are unchanged. False when there is no walkable mesh.
  bool Bake(const std::string& cacheKey);
  // One crowd update of `dt` seconds: agents join, steer, move and place their objects.
  void Step(float dt);

  const NavMesh* navMesh() const { return mesh_.get(); }
  const NavMeshBuildSettings& settings() const { return settings_; }
  int bakeCount() const { return bakeCount_; }  // real bakes, not cache hits
  // The nearest mesh point within `maxDistance`.
  bool SamplePosition(const vec3& point, float maxDistance, vec3& onMesh) const;

  // Bookkeeping for the agents.
  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  bool RequestTarget(NavMeshAgent& agent, const vec3& target);
  bool Place(NavMeshAgent& agent, const vec3& position);
  dtCrowd* crowd() const { return crowd_; }

 private:
  void Load(std::shared_ptr<const NavMeshData> data);
  void Join(NavMeshAgent& agent);
  void Leave(NavMeshAgent& agent);
  void ApplyParameters(NavMeshAgent& agent, bool force);
  static int& ListedAt(NavMeshAgent* a);
  void WalkAlone(NavMeshAgent& agent, float dt);
  void PlanWay(NavMeshAgent& agent, const vec3& from);

  NavMeshBuildSettings settings_;
  int maxAgents_;
  std::map<std::string, std::shared_ptr<const NavMeshData>, std::less<>> cache_;
  std::unique_ptr<NavMesh> mesh_;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavMeshAgent*> agents_;
  int bakeCount_ = 0;
};

}  // namespace engine
