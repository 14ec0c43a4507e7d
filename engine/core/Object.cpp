/*
 * Gives each object a slot and a generation, so that a stale handle can be told from a live one.
 * Slots are reused through a free list.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  // Starts at 1 because a generation of 0 marks an empty handle.
  uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& table = Table();
  if (table.free.empty()) {
    slot_ = static_cast<uint32_t>(table.slots.size());
    table.slots.push_back({});
  } else {
    slot_ = table.free.back();
    table.free.pop_back();
  }
  Slot& s = table.slots[slot_];
  s.object = this;
  generation_ = s.generation;
}

Object::~Object() {
  SlotTable& table = Table();
  Slot& s = table.slots[slot_];
  s.object = nullptr;
  // Outdates existing handles before the slot is reused: after slot 3, generation 1 dies, its next
  // owner gets generation 2, and a handle holding (3, 1) resolves to null.
  ++s.generation;
  table.free.push_back(slot_);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  const SlotTable& table = Table();
  if (slot >= table.slots.size()) return nullptr;
  const Slot& s = table.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
