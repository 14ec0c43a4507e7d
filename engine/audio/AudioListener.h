#pragma once
// The ears of the scene: sounds are heard from this object's position and orientation. Put
// one on the main camera.
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioListener final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioSystem* system_ = nullptr;
};

}  // namespace engine
