#pragma once
// Steps a ray through the cells of a grid over the x-z plane in the order it crosses them
// (cell (i, j) spans [i·cellX, (i+1)·cellX) × [j·cellZ, (j+1)·cellZ)). Shared by the terrain's
// own ray test and the collider grid of ray casts.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Math.h"

namespace engine {

class GridWalk {
 public:
  // Starts in the cell the ray is at for `tEnter`, clamped into [minX, maxX] × [minZ, maxZ].
  GridWalk(const vec3& origin, const vec3& direction, float tEnter, float cellX, float cellZ, int minX, int maxX,
           int minZ, int maxZ)
      : minX_(minX), maxX_(maxX), minZ_(minZ), maxZ_(maxZ), cellEnter_(tEnter) {
    const float inf = std::numeric_limits<float>::infinity();
    cx_ = std::clamp(static_cast<int>(std::floor((origin.x + direction.x * tEnter) / cellX)), minX, maxX);
    cz_ = std::clamp(static_cast<int>(std::floor((origin.z + direction.z * tEnter) / cellZ)), minZ, maxZ);
    stepX_ = direction.x > 0 ? 1 : -1;
    stepZ_ = direction.z > 0 ? 1 : -1;
    deltaX_ = direction.x != 0 ? cellX / std::abs(direction.x) : inf;
    deltaZ_ = direction.z != 0 ? cellZ / std::abs(direction.z) : inf;
    nextX_ = direction.x != 0 ? ((cx_ + (stepX_ > 0 ? 1 : 0)) * cellX - origin.x) / direction.x : inf;
    nextZ_ = direction.z != 0 ? ((cz_ + (stepZ_ > 0 ? 1 : 0)) * cellZ - origin.z) / direction.z : inf;
  }

  int x() const { return cx_; }
  int z() const { return cz_; }
  // Ray parameters where the current cell is entered and left.
  float cellEnter() const { return cellEnter_; }
  float cellExit() const { return std::min(nextX_, nextZ_); }

  // Moves into the next cell; false once the ray has left the grid.
  bool Next() {
    if (nextX_ < nextZ_) {
      cx_ += stepX_;
      cellEnter_ = nextX_;
      nextX_ += deltaX_;
    } else {
      cz_ += stepZ_;
      cellEnter_ = nextZ_;
      nextZ_ += deltaZ_;
    }
    return cx_ >= minX_ && cx_ <= maxX_ && cz_ >= minZ_ && cz_ <= maxZ_ &&
           cellEnter_ != std::numeric_limits<float>::infinity();
  }

 private:
  int minX_, maxX_, minZ_, maxZ_;
  int cx_ = 0, cz_ = 0, stepX_ = 1, stepZ_ = 1;
  float deltaX_ = 0, deltaZ_ = 0, nextX_ = 0, nextZ_ = 0;
  float cellEnter_;
};

}  // namespace engine
