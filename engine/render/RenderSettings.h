#pragma once
// Scene-wide look: ambient light, sky colours and fog. Quality settings: how many point
// lights light a pixel and how many samples smooth the edges.
#include "engine/math/Math.h"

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

struct QualitySettings {
  static constexpr int kMaxPixelLights = 4;
  // Point lights per view, nearest first; 0 leaves only the directional light. Clamped to
  // 0..kMaxPixelLights when drawing.
  static inline int pixelLightCount = 4;
  // Samples per pixel: 0 (off), 2, 4 or 8; other values round down to one of these.
  static inline int antiAliasing = 0;
};

}  // namespace engine
