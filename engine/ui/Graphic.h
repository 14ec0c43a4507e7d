#pragma once
// Base of interface elements drawn by a canvas, in hierarchy order (later children on top):
// a colour and the enabled flag of a behaviour.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine {

class Graphic : public Behaviour {
 public:
  vec4 color{1};
  // The elements below this one are drawn with their alpha multiplied by this one's, so a
  // picture made of parts (a logo and its lettering) fades as one.
  bool fadesChildren = false;
};

}  // namespace engine
