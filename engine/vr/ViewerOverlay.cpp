/*
 * Computes two button boxes and a divider from the frame size and builds them into one coloured
 * mesh in pixels. Layout sets the boxes and then calls Build, which draws from them; HitTest reads
 * the same boxes, so marks and tap areas move together. Layout therefore has to run before either
 * the mesh or a hit test means anything.
 */
#include "engine/vr/ViewerOverlay.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const vec4 kInk{1, 1, 1, 0.9f};
const vec4 kShadow{0, 0, 0, 0.55f};

// A rectangle of `length` × `thickness` about `centre`, turned by `radians`.
void Bar(Mesh& m, const vec2& centre, float length, float thickness, float radians, const vec4& colour) {
  // Half extents, so the corners lie evenly about the centre and a wider copy grows equally on
  // both sides.
  const vec2 along = vec2(std::cos(radians), std::sin(radians)) * (length / 2);
  const vec2 across = vec2(-std::sin(radians), std::cos(radians)) * (thickness / 2);
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (const vec2& p : {centre - along - across, centre - along + across, centre + along + across, centre + along - across}) {
    m.vertices.emplace_back(p, 0);
    m.colors.push_back(colour);
    m.uv.emplace_back(0.5f, 0.5f);
  }
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Vertices go in pairs, inner at base + 2i and outer just after it. The modulo closes the ring:
// segment 23 joins the pair at base + 46 to the one at base.
void Ring(Mesh& m, const vec2& centre, float inner, float outer, const vec4& colour) {
  constexpr int kSegments = 24;
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i < kSegments; ++i) {
    const float a = static_cast<float>(i) * 2 * math::kPi / kSegments;
    const vec2 d(std::cos(a), std::sin(a));
    m.vertices.emplace_back(centre + d * inner, 0);
    m.vertices.emplace_back(centre + d * outer, 0);
    m.colors.insert(m.colors.end(), 2, colour);
    m.uv.insert(m.uv.end(), 2, vec2(0.5f));
  }
  for (uint32_t i = 0; i < kSegments; ++i) {
    const uint32_t a = base + 2 * i, b = base + 2 * ((i + 1) % kSegments);
    m.triangles.insert(m.triangles.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
}

}  // namespace

ViewerOverlay::ViewerOverlay() : mesh_("ViewerOverlay"), material_(std::make_shared<Material>("UI")) {}

void ViewerOverlay::Layout(int width, int height) {
  // The stored size starts at -1, so a first call with 0 by 0 still goes through.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // A height of 1080 gives 86.4 pixels; 200 would give 16 and is raised to 20, and 1440 would give
  // 115.2 and is cut to 96.
  size_ = std::clamp(static_cast<float>(height) * 0.08f, 20.0f, 96.0f);
  const float margin = size_ * 0.35f;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  close_ = {{margin, h - margin - size_}, {margin + size_, h - margin}};
  settings_ = {{w / 2 - size_ / 2, margin}, {w / 2 + size_ / 2, margin + size_}};
  Build();
}

ViewerOverlay::Hit ViewerOverlay::HitTest(const vec2& pixel) const {
  // The growth equals the layout margin, both 0.35 of the size, so the close button's tap area
  // reaches the frame's corner and the gear's reaches the bottom edge.
  auto grown = [this](const Box& b) { return Box{b.min - vec2(size_ * kTapMargin), b.max + vec2(size_ * kTapMargin)}; };
  // Close is tested first and wins where the grown areas overlap in a narrow frame.
  if (grown(close_).Contains(pixel)) return Hit::Close;
  if (grown(settings_).Contains(pixel)) return Hit::Settings;
  return Hit::None;
}

void ViewerOverlay::Build() {
  mesh_.Clear();
  if (width_ <= 0 || height_ <= 0) return;
  const float s = size_, line = std::max(2.0f, s * 0.09f);
  const vec2 closeCentre = (close_.min + close_.max) / 2.0f;
  const vec2 gearCentre = (settings_.min + settings_.max) / 2.0f;
  // Each mark over a slightly wider dark copy, so it reads on sky and on grass.
  for (const auto& [colour, extra] : {std::pair{kShadow, line}, std::pair{kInk, 0.0f}}) {
    Bar(mesh_, closeCentre, s * 0.8f + extra, line + extra, math::kPi / 4, colour);
    Bar(mesh_, closeCentre, s * 0.8f + extra, line + extra, -math::kPi / 4, colour);
    // Bars take `extra` as a total, half on each side, so the ring moves each of its edges by half
    // to get the same border.
    Ring(mesh_, gearCentre, s * 0.16f - extra / 2, s * 0.32f + extra / 2, colour);
    // Eight teeth, 45 degrees apart, each lying along its own radius. They span 0.30 to 0.46 of
    // the size and so overlap the ring's outer edge at 0.32.
    for (int t = 0; t < 8; ++t) Bar(mesh_, gearCentre + vec2(std::cos(t * math::kPi / 4), std::sin(t * math::kPi / 4)) * (s * 0.38f),
                                    s * 0.16f + extra, s * 0.14f + extra, t * math::kPi / 4, colour);
    // The divider, from above the gear to the top.
    const float bottom = settings_.max.y + s * 0.2f, top = static_cast<float>(height_);
    // The quarter turn makes the bar's length run vertically.
    Bar(mesh_, {static_cast<float>(width_) / 2, (bottom + top) / 2}, top - bottom, line + extra, math::kPi / 2, colour);
  }
  mesh_.RecalculateBounds();
}

}  // namespace engine
