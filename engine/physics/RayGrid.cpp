/*
 * Files boxes under hashed x-z cells and keeps what is needed to take them out again. An id is an
 * index into items_, and a removed id goes on free_ for the next Insert, so callers must drop it
 * after Remove. File records the cell range in the item and Unfile walks that same range, so the
 * two must stay paired.
 */
#include "engine/physics/RayGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kWidestFiled = 16;  // cells a side; wider boxes are tested by every ray

}  // namespace

int RayGrid::Insert(void* owner, const Bounds& box) {
  int id;
  if (free_.empty()) {
    id = static_cast<int>(items_.size());
    items_.emplace_back();
  } else {
    id = free_.back();
    free_.pop_back();
  }
  items_[id] = Item{owner};
  File(id, box);
  return id;
}

void RayGrid::Update(int id, const Bounds& box) {
  const Item& item = items_[id];
  const vec3 lo = box.min(), hi = box.max();
  const int x0 = static_cast<int>(std::floor(lo.x / cellSize_)), x1 = static_cast<int>(std::floor(hi.x / cellSize_));
  const int z0 = static_cast<int>(std::floor(lo.z / cellSize_)), z1 = static_cast<int>(std::floor(hi.z / cellSize_));
  // Movement inside the same cells costs nothing: with 8-unit cells, a box going from 1..6 to 2..7
  // still covers cell 0. A wide item has no stored range to compare, so it is filed afresh.
  if (!item.wide && x0 == item.x0 && x1 == item.x1 && z0 == item.z0 && z1 == item.z1) return;
  Unfile(id);
  File(id, box);
}

void RayGrid::Remove(int id) {
  Unfile(id);
  items_[id] = Item{};
  free_.push_back(id);
}

void RayGrid::File(int id, const Bounds& box) {
  Item& item = items_[id];
  const vec3 lo = box.min(), hi = box.max();
  const bool finite = std::isfinite(lo.x) && std::isfinite(lo.z) && std::isfinite(hi.x) && std::isfinite(hi.z);
  const float span = std::max(hi.x - lo.x, hi.z - lo.z);
  // With 8-unit cells, a side over 128 goes to the wide list. The position limit keeps cell
  // indices well within int.
  if (!finite || span > kWidestFiled * cellSize_ || std::abs(lo.x) > 1e6f || std::abs(lo.z) > 1e6f) {
    item.wide = true;
    wide_.push_back(id);
    return;
  }
  item.wide = false;
  item.x0 = static_cast<int>(std::floor(lo.x / cellSize_));
  item.x1 = static_cast<int>(std::floor(hi.x / cellSize_));
  item.z0 = static_cast<int>(std::floor(lo.z / cellSize_));
  item.z1 = static_cast<int>(std::floor(hi.z / cellSize_));
  for (int x = item.x0; x <= item.x1; ++x) {
    for (int z = item.z0; z <= item.z1; ++z) cells_[Key(x, z)].push_back(id);
  }
  // A maximum below the minimum means nothing was filed yet. Afterwards the range only grows, as
  // Unfile never shrinks it.
  if (maxX_ < minX_) {
    minX_ = item.x0, maxX_ = item.x1, minZ_ = item.z0, maxZ_ = item.z1;
  } else {
    minX_ = std::min(minX_, item.x0), maxX_ = std::max(maxX_, item.x1);
    minZ_ = std::min(minZ_, item.z0), maxZ_ = std::max(maxZ_, item.z1);
  }
}

void RayGrid::Unfile(int id) {
  Item& item = items_[id];
  if (item.wide) {
    std::erase(wide_, id);
    item.wide = false;
    return;
  }
  for (int x = item.x0; x <= item.x1; ++x) {
    for (int z = item.z0; z <= item.z1; ++z) {
      auto it = cells_.find(Key(x, z));
      if (it == cells_.end()) continue;
      std::erase(it->second, id);  // the cell stays, for whoever walks in next
    }
  }
  // Leaves an empty range, so unfiling again touches no cell.
  item.x1 = item.x0 - 1;
}

}  // namespace engine
