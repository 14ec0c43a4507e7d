#pragma once
// Keeps an animal's feet honest while it is drawn: the walk or run clip that is playing runs at
// the rate its ground speed calls for (so the feet do not slide, whatever moves the animal:
// an agent slowed by a crowd, a frame-counted step, a patrol), and with `keepOnGround` the model
// is lifted or lowered onto the terrain under the animal (a navigation mesh only follows the
// ground to within a few centimetres). Does nothing while the animation player is off.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Animation;
}

class AnimalGait : public engine::Behaviour {
 public:
  engine::Handle<engine::Animation> anim;
  engine::Handle<engine::Transform> model;  // the child that carries the animal's parts
  std::string walkPose = "walk";
  std::string runPose = "run";
  float walkGroundSpeed = 1;  // metres per second each clip is timed for at speed 1
  float runGroundSpeed = 3;
  bool keepOnGround = false;
  // Fastest clip rate it sets, as a multiple of the clip's own.
  static constexpr float kMaxRate = 3;

  // The ground speed measured over the last frame, metres per second.
  float groundSpeed() const { return groundSpeed_; }

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::vec3 last_{0};
  float groundSpeed_ = 0;
  // Just switched on (an animal shown again): its last position is from before it was off,
  // so the first frame measures no speed.
  bool resumed_ = false;
  int walkHint_ = -1, runHint_ = -1;  // where the gait clips' states were found
};
