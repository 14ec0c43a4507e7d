#pragma once
// A shader (by name, see Shader.h) with named colour and float parameters and an optional
// texture. Plain data: content code fills it; renderers share one or own a copy.
// Unset colours read as white, unset floats as 0.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string_view shaderName = "Lit");

  const std::string& shaderName() const { return shaderName_; }
  const ShaderInfo& shader() const { return *shader_; }
  void SetShader(std::string_view shaderName);

  void SetColor(std::string_view name, const vec4& color);
  vec4 GetColor(std::string_view name) const;
  bool HasColor(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasFloat(std::string_view name) const;

  // "_Color", the main colour.
  vec4 color() const { return GetColor("_Color"); }
  void SetColor(const vec4& c) { SetColor("_Color", c); }

  TexturePtr mainTexture;

 private:
  std::string shaderName_;
  const ShaderInfo* shader_;
  std::vector<std::pair<std::string, vec4>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
