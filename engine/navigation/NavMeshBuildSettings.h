#pragma once
// How the walkable mesh is baked: the agent it is made for and the grid it is sampled on.
namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float agentClimb = 0.4f;  // highest ledge an agent steps up
  float agentSlope = 45;    // steepest walkable ground, degrees
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float tileSize = 32;  // metres; tiles bake in parallel
  int threads = 0;      // 0: one per core the process may run on
};

}  // namespace engine
