/*
 * Stands a panel in the world, finds which row the gaze ray meets, and reports a choice by dwell
 * or tap. Open fixes the panel's transform once, so the head can then move relative to it. While
 * the panel stays open, Update tests the ray, advances the dwell and rebuilds both meshes, and
 * Collect hands them over with the same transform. RowAt and Build each derive the rows from the
 * panel's top edge, so a change to the row layout has to be made in both.
 */
#include "engine/vr/ViewerChooser.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/Font.h"
#include "engine/vr/ViewerProfile.h"

namespace engine {
namespace {

constexpr float kTextMetres = 0.075f;  // glyph height at the font's bake size
constexpr int kChooserOrder = 30000;   // over the scene's own canvases

// The base index is taken before the corners are appended, so the triangles point at this quad's
// own vertices. Corners run lower left, upper left, upper right, lower right.
void Quad(Mesh& m, const vec2& min, const vec2& max, const vec2& uvMin, const vec2& uvMax, const vec4& colour, float z) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {vec3(min.x, min.y, z), vec3(min.x, max.y, z), vec3(max.x, max.y, z), vec3(max.x, min.y, z)});
  m.uv.insert(m.uv.end(), {uvMin, vec2(uvMin.x, uvMax.y), uvMax, vec2(uvMax.x, uvMin.y)});
  m.colors.insert(m.colors.end(), 4, colour);
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

ViewerChooser::ViewerChooser()
    : font_(Font::Default()),
      panel_("ViewerChooserPanel"),
      text_("ViewerChooserText"),
      panelMaterial_(std::make_shared<Material>("UI")),
      textMaterial_(std::make_shared<Material>("UI")) {
  textMaterial_->mainTexture = font_->atlas();
}

ViewerChooser::~ViewerChooser() = default;

int ViewerChooser::rowCount() const { return static_cast<int>(BuiltInViewers().size()) + 1; }

void ViewerChooser::Open(const vec3& eye, const quat& head, const std::string& current) {
  vec3 forward = head * vec3(0, 0, 1);
  forward.y = 0;
  // Dropping y keeps the panel upright. Looking straight up or down leaves almost no horizontal
  // part to normalise, so world +z is used instead.
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : vec3(0, 0, 1);
  const quat facing = math::LookRotation(forward);
  model_ = glm::translate(mat4(1), eye + forward * kDistance) * glm::mat4_cast(facing);
  current_ = current;
  hovered_ = -1;
  dwell_ = 0;
  open_ = true;
  Build();
}

int ViewerChooser::RowAt(const vec3& eye, const vec3& direction) const {
  const mat4 toLocal = glm::inverse(model_);
  const vec3 o = vec3(toLocal * vec4(eye, 1)), d = vec3(toLocal * vec4(direction, 0));
  if (d.z <= 1e-5f) return -1;  // looking away from the panel
  const vec3 hit = o + d * (-o.z / d.z);
  if (std::fabs(hit.x) > kWidth / 2) return -1;
  // Row 0 sits just under the title, centred on the panel's middle as a whole.
  const float top = static_cast<float>(rowCount()) * kRowHeight / 2;
  // With three viewers there are four rows and top is 0.34: a hit at y = 0.1 gives 0.24 / 0.17 =
  // 1.41, so row 1. Flooring sends a hit just above the rows to -1, where truncation would give
  // row 0.
  const int row = static_cast<int>(std::floor((top - hit.y) / kRowHeight));
  return row >= 0 && row < rowCount() ? row : -1;
}

ViewerChooser::Outcome ViewerChooser::Update(const vec3& eye, const vec3& direction, bool tapped, float dt) {
  Outcome outcome;
  if (!open_) return outcome;
  const int row = RowAt(eye, direction);
  // The frame that enters a row adds no time, and leaving the panel also clears the dwell.
  if (row != hovered_) {
    hovered_ = row;
    dwell_ = 0;
  } else if (row >= 0) {
    dwell_ += std::max(dt, 0.0f);
  }
  if (row >= 0 && (tapped || dwell_ >= kDwellSeconds)) {
    const auto& viewers = BuiltInViewers();
    // The last row has no viewer behind it, so it closes the panel with `chosen` left empty.
    if (row < static_cast<int>(viewers.size())) outcome.chosen = viewers[static_cast<size_t>(row)].name;
    outcome.closed = true;
    open_ = false;
    return outcome;
  }
  Build();
  return outcome;
}

void ViewerChooser::Build() {
  panel_.Clear();
  text_.Clear();
  const float rows = static_cast<float>(rowCount());
  const float top = rows * kRowHeight / 2, half = kWidth / 2;
  // The board, with the title above the rows.
  Quad(panel_, {-half - 0.04f, -top - 0.04f}, {half + 0.04f, top + kRowHeight + 0.06f}, vec2(0.5f), vec2(0.5f),
       {0.06f, 0.08f, 0.1f, 0.92f}, 0.002f);
  // Metres per font unit, applied to glyph corners and line widths alike.
  const float scale = kTextMetres / Font::kBakeSize;
  auto write = [&](const std::string& line, float baseline, const vec4& colour) {
    float pen = 0;
    const float left = -font_->Width(line) * scale / 2;
    for (char c : line) {
      const GlyphQuad g = font_->Glyph(c, pen);
      Quad(text_, vec2(left, baseline) + g.min * scale, vec2(left, baseline) + g.max * scale, g.uvMin, g.uvMax, colour, 0);
    }
  };
  write("CHOOSE YOUR VIEWER", top + kRowHeight * 0.3f, {1, 0.86f, 0.45f, 1});
  const auto& viewers = BuiltInViewers();
  for (int row = 0; row < rowCount(); ++row) {
    // Layers come nearer to the wearer as z falls: board 0.002, row 0.001, dwell bar 0.0005, text
    // 0.
    const float rowTop = top - static_cast<float>(row) * kRowHeight;
    const bool hovered = row == hovered_;
    const vec4 fill = hovered ? vec4(0.22f, 0.42f, 0.3f, 0.95f) : vec4(0.14f, 0.18f, 0.22f, 0.9f);
    Quad(panel_, {-half, rowTop - kRowHeight + 0.015f}, {half, rowTop - 0.015f}, vec2(0.5f), vec2(0.5f), fill, 0.001f);
    if (hovered) {
      // The dwell fills the row's foot from left to right.
      const float done = std::clamp(dwell_ / kDwellSeconds, 0.0f, 1.0f);
      // After 0.75 s of 1.5 the bar is half done and ends at x = 0, the row's middle.
      Quad(panel_, {-half, rowTop - kRowHeight + 0.015f}, {-half + kWidth * done, rowTop - kRowHeight + 0.03f}, vec2(0.5f),
           vec2(0.5f), {0.5f, 1, 0.6f, 1}, 0.0005f);
    }
    const bool isViewer = row < static_cast<int>(viewers.size());
    std::string label = isViewer ? viewers[static_cast<size_t>(row)].displayName : "Keep the current viewer";
    if (isViewer && viewers[static_cast<size_t>(row)].name == current_) label += "  (current)";
    write(label, rowTop - kRowHeight * 0.68f, {1, 1, 1, 1});
  }
  panel_.RecalculateBounds();
  text_.RecalculateBounds();
}

void ViewerChooser::Collect(std::vector<DrawItem>& world) const {
  if (!open_) return;
  // The items point at this object's meshes and materials, so it must outlive their use. Text
  // takes the next order up from the panel.
  world.push_back({&panel_, panelMaterial_.get(), model_, kChooserOrder, 0});
  world.push_back({&text_, textMaterial_.get(), model_, kChooserOrder + 1, 0});
}

}  // namespace engine
