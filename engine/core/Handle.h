#pragma once
// A checked reference to a game object or component: reads as empty once its target is
// destroyed. Hold these, never raw pointers, in anything that lives across frames.
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) {
      target_ = target;
      slot_ = target->slot();
      generation_ = target->generation();
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  // The pointer is kept beside the slot, so a use reads only the slot's generation.
  T* Get() const { return generation_ != 0 && Object::IsLive(slot_, generation_) ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Handle(); }
  // The pointer kept, unchecked: only for asking memory ahead, never to be used.
  const T* Peek() const { return target_; }

 private:
  T* target_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 never names a live object
};

}  // namespace engine
