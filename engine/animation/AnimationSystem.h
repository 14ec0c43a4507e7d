#pragma once
// Advances every enabled Animation once per frame, after the behaviours' Update.
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animation;

class AnimationSystem : public EngineSystem {
 public:
  static AnimationSystem* Find();
  void Register(Animation* animation);
  void Unregister(Animation* animation);
  void OnUpdate() override;
  int animatedLastFrame() const { return animated_; }

 private:
  static int& ListedAt(Animation* a);
  std::vector<Animation*> animations_;
  int animated_ = 0;
};

}  // namespace engine
