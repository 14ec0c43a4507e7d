/*
 * Holds a fixed table of shader properties and the process-wide colour and float parameters.
 * Materials' shader names are resolved by a search of the table, kinds by a direct index into it.
 * The parameters live in two separate maps, so a colour and a float may share a name, and nothing
 * here locks them.
 */
#include "engine/render/Shader.h"

#include <map>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Rows must stand in the order of ShaderKind, because Get uses the kind as the index. The flags
// are transparent, additive, depthTest and lit.
constexpr ShaderInfo kShaders[] = {
    {ShaderKind::Lit, "Lit", false, false, true, true},
    {ShaderKind::LitFlat, "LitFlat", false, false, true, true},
    {ShaderKind::Unlit, "Unlit", false, false, true, false},
    {ShaderKind::Transparent, "Transparent", true, false, true, false},
    {ShaderKind::Additive, "Additive", true, true, true, false},
    {ShaderKind::Overlay, "Overlay", true, false, false, false},
    {ShaderKind::Vegetation, "Vegetation", false, false, true, true},
    {ShaderKind::Grass, "Grass", false, false, true, true},
    {ShaderKind::Reticle, "Reticle", true, false, false, false},
    {ShaderKind::Particles, "Particles", true, false, true, false},
    {ShaderKind::UI, "UI", true, false, true, false},
};
// Catches a kind added without its row; the order of the rows is not checked.
static_assert(std::size(kShaders) == static_cast<size_t>(ShaderKind::Count));

struct Globals {
  // std::less<> lets a string_view be looked up without building a string.
  std::map<std::string, vec4, std::less<>> colors;
  std::map<std::string, float, std::less<>> floats;
};

// Created on first use, so it is ready even for calls made during static initialisation.
Globals& GlobalState() {
  static Globals g;
  return g;
}

}  // namespace

const ShaderInfo& Shader::Find(std::string_view name) {
  for (const ShaderInfo& s : kShaders) {
    if (name == s.name) return s;
  }
  // The name is part of the log key, so each unknown name gets its own warning.
  Log::WarningOnce("shader-unknown-" + std::string(name),
                   "Unknown shader \"" + std::string(name) + "\"; drawing it as \"Unlit\".");
  return Get(ShaderKind::Unlit);
}

const ShaderInfo& Shader::Get(ShaderKind kind) { return kShaders[static_cast<size_t>(kind)]; }

void Shader::SetGlobalColor(std::string_view name, const vec4& color) {
  auto& colors = GlobalState().colors;
  auto it = colors.find(name);
  if (it == colors.end()) {
    colors.emplace(std::string(name), color);
  } else {
    it->second = color;
  }
}

vec4 Shader::GetGlobalColor(std::string_view name) {
  const auto& colors = GlobalState().colors;
  auto it = colors.find(name);
  return it == colors.end() ? vec4(0) : it->second;
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
  auto& floats = GlobalState().floats;
  auto it = floats.find(name);
  if (it == floats.end()) {
    floats.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

float Shader::GetGlobalFloat(std::string_view name) {
  const auto& floats = GlobalState().floats;
  auto it = floats.find(name);
  return it == floats.end() ? 0.0f : it->second;
}

}  // namespace engine
