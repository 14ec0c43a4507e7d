#pragma once
// How many point lights light a pixel, how many samples smooth the edges, and whether small
// meshes are drawn merged.
namespace engine {

struct QualitySettings {
  static constexpr int kMaxPixelLights = 4;
  // Point lights per view, nearest first; 0 leaves only the directional light. Clamped to
  // 0..kMaxPixelLights when drawing.
  static inline int pixelLightCount = 4;
  // Samples per pixel: 0 (off), 2, 4 or 8; other values round down to one of these.
  static inline int antiAliasing = 0;
  // Small opaque meshes of a view drawn as a few merged batches instead of one draw each (the
  // same pixels, far fewer state changes).
  static inline bool dynamicBatching = true;
};

}  // namespace engine
