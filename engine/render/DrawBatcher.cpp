/*
 * Turns a view's draw list into steps in two passes. The first counts the mergeable items under
 * each key of shader kind, main texture and point lighting; the second gives items without a
 * partner their own step and appends the rest to their key's batch, transformed to world space.
 * Steps point into the caller's list, so it must not be resized while they are in use.
 */
#include "engine/render/DrawBatcher.h"

#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

void PackVertex(float* out, const vec3& position, const vec3& normal, const vec4& color, const vec2& uv) {
  std::memcpy(out, &position, 3 * sizeof(float));
  std::memcpy(out + 3, &normal, 3 * sizeof(float));
  std::memcpy(out + 6, &color, 4 * sizeof(float));
  std::memcpy(out + 10, &uv, 2 * sizeof(float));
}

bool DrawBatcher::Mergeable(const DrawItem& item) {
  const ShaderInfo& shader = item.material->shader();
  // A merged item is drawn early, in its batch's first place, so its result must not depend on
  // draw order.
  if (shader.transparent || !shader.depthTest) return false;
  // Kinds whose vertex stage uses the model matrix for the world position and normal only.
  switch (shader.kind) {
    case ShaderKind::Lit:
    case ShaderKind::LitFlat:
    case ShaderKind::Unlit:
    case ShaderKind::Vegetation:
    case ShaderKind::Grass: break;
    default: return false;
  }
  return !item.mesh->triangles.empty() && item.mesh->vertices.size() <= kMaxVertices;
}

void DrawBatcher::Build(const std::vector<DrawItem>& items, bool pointLights) {
  steps_.clear();
  keys_.clear();
  used_ = 0;
  // First the members each key would have: a key with one member is drawn as it is.
  members_.clear();
  keyOfItem_.assign(items.size(), -1);
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (!Mergeable(item)) continue;
    const Key key{static_cast<int>(item.material->shader().kind), item.material->mainTexture.get(),
                  pointLights && item.pointLit};
    size_t k = 0;
    while (k < keys_.size() && !(keys_[k] == key)) ++k;
    if (k == keys_.size()) {
      keys_.push_back(key);
      members_.push_back(0);
    }
    ++members_[k];
    keyOfItem_[i] = static_cast<int>(k);
  }
  batchOfKey_.assign(keys_.size(), -1);
  for (size_t i = 0; i < items.size(); ++i) {
    const int k = keyOfItem_[i];
    // For items with keys A, B, A the counts are 2 and 1: the steps are batch 0, then the B item
    // alone, and the last A only adds to batch 0.
    if (k < 0 || members_[static_cast<size_t>(k)] < 2) {
      steps_.push_back({&items[i]});
      continue;
    }
    int& b = batchOfKey_[static_cast<size_t>(k)];
    if (b < 0) {
      b = used_++;
      // Batches from earlier builds stay in the vector, so those from used_ on hold stale geometry
      // that no step refers to.
      if (static_cast<size_t>(b) == batches_.size()) batches_.emplace_back();
      Batch& fresh = batches_[static_cast<size_t>(b)];
      fresh.vertices.clear();
      fresh.indices.clear();
      fresh.members = 0;
      steps_.push_back({&items[i], b});
    }
    Append(batches_[static_cast<size_t>(b)], items[i]);
  }
}

void DrawBatcher::Append(Batch& batch, const DrawItem& item) const {
  const Mesh& mesh = *item.mesh;
  const mat4& model = item.model;
  const mat3 turn(model);
  const vec4 tint = item.material->GetColor("_Color");
  // Taken before the resize, as the offset for this mesh's indices: after 24 vertices (288 floats)
  // base is 24, and index 3 becomes 27.
  const auto base = static_cast<uint32_t>(batch.vertices.size() / kFloatsPerVertex);
  const size_t n = mesh.vertices.size();
  batch.vertices.resize(batch.vertices.size() + n * kFloatsPerVertex);
  float* out = &batch.vertices[static_cast<size_t>(base) * kFloatsPerVertex];
  for (size_t i = 0; i < n; ++i, out += kFloatsPerVertex) {
    const vec3 normal = mesh.normals.empty() ? vec3(0, 1, 0) : mesh.normals[i];
    const vec4 color = mesh.colors.empty() ? vec4(1) : mesh.colors[i];
    const vec2 uv = mesh.uv.empty() ? vec2(0) : mesh.uv[i];
    PackVertex(out, vec3(model * vec4(mesh.vertices[i], 1)), turn * normal, color * tint, uv);
  }
  batch.indices.reserve(batch.indices.size() + mesh.triangles.size());
  for (uint32_t index : mesh.triangles) batch.indices.push_back(base + index);
  ++batch.members;
}

}  // namespace engine
