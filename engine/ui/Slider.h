#pragma once
// A bar whose value (0..1) sets the right anchor of its fill image's RectTransform.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Slider : public Behaviour {
 public:
  Handle<RectTransform> fillRect;
  float value() const { return value_; }
  // Clamped to 0..1; NaN is ignored.
  void SetValue(float value);

 private:
  float value_ = 0;
};

}  // namespace engine
