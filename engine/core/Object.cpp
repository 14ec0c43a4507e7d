/*
 * Takes the most recently freed slot, or appends one at generation 1. A reused slot keeps its
 * raised generation, so a handle (3, 1) does not match the next owner, (3, 2).
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() {
  SlotTable& table = Slots();
  if (table.free.empty()) {
    slot_ = static_cast<uint32_t>(table.generations.size());
    table.generations.push_back(1);
    table.objects.push_back(nullptr);
  } else {
    slot_ = table.free.back();
    table.free.pop_back();
  }
  table.objects[slot_] = this;
  generation_ = table.generations[slot_];
}

Object::~Object() {
  SlotTable& table = Slots();
  table.objects[slot_] = nullptr;
  ++table.generations[slot_];
  table.free.push_back(slot_);
}

}  // namespace engine
