#pragma once
// Base of everything a handle can point at (game objects and components). Each live object
// owns one slot of a process-wide table; destroying it bumps the slot's generation so every
// handle to it reads empty from then on.
#include <cstdint>
#include <vector>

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
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    return IsLive(slot, generation) ? Slots().objects[slot] : nullptr;
  }
  // Whether the object that had `slot` and `generation` still lives. Handles ask this on every
  // use, so the generations are kept on their own, packed tight: thousands of handles resolved
  // a frame touch a few cache lines of them instead of one each.
  static bool IsLive(uint32_t slot, uint32_t generation) {
    const SlotTable& table = Slots();
    return slot < table.generations.size() && table.generations[slot] == generation;
  }

 private:
  struct SlotTable {
    std::vector<uint32_t> generations;
    std::vector<Object*> objects;
    std::vector<uint32_t> free;
  };
  static SlotTable& Slots() { return table_; }
  static inline SlotTable table_;

  uint32_t slot_;
  uint32_t generation_;
};

}  // namespace engine
