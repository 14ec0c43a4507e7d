/*
 * Keeps a material's parameters in name-value lists searched from the front. Setters overwrite the
 * entry of that name or append one, so a name appears once per list, and getters fall back to a
 * default when it is absent. The shader is held as a pointer to what Shader::Find returns, which
 * must outlive the material.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// The result points into the vector, so it holds only until the next append.
template <typename T>
T* FindValue(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  for (auto& [key, value] : list) {
    if (key == name) return &value;
  }
  return nullptr;
}

template <typename T>
const T* FindValue(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  for (const auto& [key, value] : list) {
    if (key == name) return &value;
  }
  return nullptr;
}

}  // namespace

Material::Material(std::string_view shaderName) : shaderName_(shaderName), shader_(&Shader::Find(shaderName)) {}

void Material::SetShader(std::string_view shaderName) {
  shaderName_ = std::string(shaderName);
  shader_ = &Shader::Find(shaderName);
}

void Material::SetColor(std::string_view name, const vec4& color) {
  // One bad channel rejects the whole colour and leaves the earlier value in place. The log key
  // carries the parameter name, not the material.
  if (!math::IsFinite(color.x) || !math::IsFinite(color.y) || !math::IsFinite(color.z) || !math::IsFinite(color.w)) {
    Log::WarningOnce("material-nan-color-" + std::string(name),
                     "Material colour \"" + std::string(name) + "\" given NaN or infinity; ignored.");
    return;
  }
  if (vec4* c = FindValue(colors_, name)) {
    *c = color;
  } else {
    colors_.emplace_back(std::string(name), color);
  }
}

vec4 Material::GetColor(std::string_view name) const {
  const vec4* c = FindValue(colors_, name);
  return c ? *c : vec4(1);
}

bool Material::HasColor(std::string_view name) const { return FindValue(colors_, name) != nullptr; }

void Material::SetFloat(std::string_view name, float value) {
  if (!math::IsFinite(value)) {
    Log::WarningOnce("material-nan-float-" + std::string(name),
                     "Material float \"" + std::string(name) + "\" given NaN or infinity; ignored.");
    return;
  }
  if (float* f = FindValue(floats_, name)) {
    *f = value;
  } else {
    floats_.emplace_back(std::string(name), value);
  }
}

float Material::GetFloat(std::string_view name) const {
  const float* f = FindValue(floats_, name);
  return f ? *f : 0.0f;
}

bool Material::HasFloat(std::string_view name) const { return FindValue(floats_, name) != nullptr; }

}  // namespace engine
