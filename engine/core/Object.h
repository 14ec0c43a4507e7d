#pragma once
// Base of everything a handle can point at (game objects and components). Each live object
// owns one slot of a process-wide table; destroying it bumps the slot's generation so every
// handle to it reads empty from then on.
#include <cstdint>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

  // The live object in `slot` with `generation`, or nullptr.
  static Object* Resolve(uint32_t slot, uint32_t generation);

 private:
  uint32_t slot_;
  uint32_t generation_;
};

}  // namespace engine
