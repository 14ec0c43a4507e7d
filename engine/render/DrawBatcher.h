#pragma once
// Merges a view's small opaque meshes into world-space batches, one per program and texture.
// A software rasterizer pays more for each draw's state change (its own model matrix and
// colour) than for a small mesh's vertices: an animal of a dozen parts is a dozen state
// changes, where a batch of every animal in view is one. The vertices come out in the GPU's
// layout with the model matrix applied and the material colour multiplied in, so a batch draws
// with no model matrix and a white material colour to the same pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class Texture;

// Position, normal, colour and uv of one vertex, as the GPU reads it.
constexpr int kFloatsPerVertex = 12;
void PackVertex(float* out, const vec3& position, const vec3& normal, const vec4& color, const vec2& uv);

class DrawBatcher {
 public:
  // Meshes of up to this many vertices are merged: above it the vertex work outweighs the
  // state change saved.
  static constexpr size_t kMaxVertices = 300;

  struct Batch {
    std::vector<float> vertices;  // kFloatsPerVertex a vertex
    std::vector<uint32_t> indices;
    int members = 0;
  };
  // One draw in order: an item on its own, or (batch >= 0) a batch drawn in its first
  // member's place, with that member's program and texture.
  struct Step {
    const DrawItem* item;
    int batch = -1;
  };

  // `pointLights`: whether the view has point lights, so items within their reach keep a
  // program of their own. Items must stay alive until the steps are drawn.
  void Build(const std::vector<DrawItem>& items, bool pointLights);
  const std::vector<Step>& steps() const { return steps_; }
  const Batch& batch(int index) const { return batches_[static_cast<size_t>(index)]; }

  static bool Mergeable(const DrawItem& item);

 private:
  struct Key {
    int kind;
    const Texture* texture;
    bool pointLit;
    bool operator==(const Key& other) const {
      return kind == other.kind && texture == other.texture && pointLit == other.pointLit;
    }
  };
  void Append(Batch& batch, const DrawItem& item) const;

  std::vector<Step> steps_;
  std::vector<Batch> batches_;  // kept between frames so their storage is reused
  // Scratch kept between frames: the keys met, their member counts and batches, each item's key.
  std::vector<Key> keys_;
  std::vector<int> members_, batchOfKey_, keyOfItem_;
  int used_ = 0;
};

}  // namespace engine
