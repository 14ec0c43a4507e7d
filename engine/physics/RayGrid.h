#pragma once
// Colliders filed by the ground cells (x, z) their boxes cover, for ray casts: a ray visits
// the cells under it in order and tests only what it finds there, stopping once the cells lie
// beyond its nearest hit. Boxes too wide to file are tested by every ray.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/physics/GridWalk.h"

namespace engine {

class RayGrid {
 public:
  explicit RayGrid(float cellSize = 8) : cellSize_(cellSize) {}

  int Insert(void* owner, const Bounds& box);
  void Update(int id, const Bounds& box);
  void Remove(int id);

  // Calls `test(owner, best)` once for every owner the ray (unit direction) may meet within
  // `best`; `test` returns the nearest hit distance so far.
  template <typename Test>
  void Walk(const vec3& origin, const vec3& direction, float best, Test&& test);

 private:
  struct Item {
    void* owner = nullptr;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells covered; empty when wide or free
    bool wide = false;
    uint32_t visit = 0;
  };
  static uint64_t Key(int x, int z) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(z); }
  void File(int id, const Bounds& box);
  void Unfile(int id);

  float cellSize_;
  std::vector<Item> items_;
  std::vector<int> free_;
  std::vector<int> wide_;
  std::unordered_map<uint64_t, std::vector<int>> cells_;
  int minX_ = 0, minZ_ = 0, maxX_ = -1, maxZ_ = -1;  // every cell ever filed lies in here
  uint32_t visit_ = 0;
};

template <typename Test>
void RayGrid::Walk(const vec3& origin, const vec3& direction, float best, Test&& test) {
  if (++visit_ == 0) {
    for (Item& item : items_) item.visit = 0;
    visit_ = 1;
  }
  for (int id : wide_) best = test(items_[id].owner, best);
  if (maxX_ < minX_) return;

  // The part of the ray over the filed cells.
  const float lo[2] = {minX_ * cellSize_, minZ_ * cellSize_};
  const float hi[2] = {(maxX_ + 1) * cellSize_, (maxZ_ + 1) * cellSize_};
  const float o[2] = {origin.x, origin.z}, d[2] = {direction.x, direction.z};
  float tEnter = 0, tExit = best;
  for (int i = 0; i < 2; ++i) {
    if (d[i] == 0) {
      if (o[i] < lo[i] || o[i] >= hi[i]) return;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
  }
  if (tEnter > tExit) return;

  GridWalk walk(origin, direction, tEnter, cellSize_, cellSize_, minX_, maxX_, minZ_, maxZ_);
  while (walk.cellEnter() <= std::min(tExit, best)) {
    if (auto it = cells_.find(Key(walk.x(), walk.z())); it != cells_.end()) {
      for (int id : it->second) {
        Item& item = items_[id];
        if (item.visit == visit_) continue;
        item.visit = visit_;
        best = test(item.owner, best);
      }
    }
    if (!walk.Next()) break;
  }
}

}  // namespace engine
