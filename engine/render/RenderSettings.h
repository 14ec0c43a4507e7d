#pragma once
// Scene-wide look: ambient light, sky colours and fog.
#include "engine/math/Math.h"
#include "engine/render/QualitySettings.h"

namespace engine {

struct RenderSettings {
  static inline vec4 ambientLight{0.35f, 0.38f, 0.42f, 1};
  static inline vec4 skyZenith{0.25f, 0.45f, 0.8f, 1};
  static inline vec4 skyHorizon{0.75f, 0.85f, 0.95f, 1};
  static inline vec4 skyGround{0.4f, 0.38f, 0.33f, 1};
  static inline bool fog = false;
  static inline vec4 fogColor{0.7f, 0.8f, 0.9f, 1};
  static inline float fogStartDistance = 40;
  static inline float fogEndDistance = 300;
};

}  // namespace engine
