/*
 * Folds values into one running 64-bit digest, byte by byte. Every overload ends in the raw-bytes
 * Add, after bringing its value to one fixed form. The digest depends on order, so two runs
 * compare equal only if they add the same values in the same sequence.
 */
#include "engine/core/StateHash.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

void StateHash::Add(const void* bytes, size_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) {
    hash_ ^= b[i];
    hash_ *= 0x100000001b3ull;
  }
}

void StateHash::Add(std::string_view text) {
  // The length goes in first so that neighbouring texts cannot run together: "ab" then "c" differs
  // from "a" then "bc".
  Add(static_cast<uint64_t>(text.size()));
  Add(text.data(), text.size());
}

void StateHash::Add(float value) {
  // The test is true for -0 as well, whose sign bit would otherwise change the digest.
  if (value == 0) value = 0;  // -0 as 0
  if (std::isnan(value)) value = std::numeric_limits<float>::quiet_NaN();
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Add(bits);
}

void StateHash::Add(double value) {
  if (value == 0) value = 0;
  if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Add(bits);
}

void StateHash::Add(const vec3& v) {
  Add(v.x);
  Add(v.y);
  Add(v.z);
}

void StateHash::Add(const quat& q) {
  Add(q.w);
  Add(q.x);
  Add(q.y);
  Add(q.z);
}

void StateHash::AddScene(const Scene& scene) {
  Add(scene.name());
  for (const auto& object : scene.objects()) {
    // Objects being destroyed are left out, while inactive ones are hashed along with their own
    // active flag.
    if (object->isDestroying()) continue;
    Add(object->name());
    Add(object->tag());
    Add(static_cast<int32_t>(object->layer()));
    Add(object->activeSelf());
    const Transform* t = object->transform();
    Add(t->localPosition());
    Add(t->localRotation());
    Add(t->localScale());
  }
}

}  // namespace engine
