#pragma once
// A 64-bit digest of values, for telling whether two runs reached the same state (replays
// compare one per frame). FNV-1a over the values' bytes: cheap, and any change of a bit in
// a value changes the digest. Floats hash by their bits, except that -0 hashes as 0 and every
// NaN as one NaN, so equal-comparing states give equal digests.
#include <cstdint>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class Scene;

class StateHash {
 public:
  void Add(const void* bytes, size_t size);
  void Add(std::string_view text);
  void Add(int64_t value) { Add(&value, sizeof value); }
  void Add(uint64_t value) { Add(&value, sizeof value); }
  void Add(int32_t value) { Add(static_cast<int64_t>(value)); }
  void Add(uint32_t value) { Add(static_cast<uint64_t>(value)); }
  void Add(bool value) { Add(static_cast<int64_t>(value)); }
  void Add(float value);
  void Add(double value);
  void Add(const vec3& v);
  void Add(const quat& q);
  // Every object of the scene in creation order: name, tag, layer, whether it is active, and
  // its local position, rotation and scale.
  void AddScene(const Scene& scene);

  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
