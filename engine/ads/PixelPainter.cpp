/*
 * Draws antialiased shapes into a pixel buffer of four bytes per pixel, row 0 being the bottom.
 * Most shapes hand Shape a bounding box and a signed distance function, negative inside; Shape
 * turns the distance at each pixel's centre into coverage, and Blend mixes the colour over what is
 * there. Later calls therefore paint over earlier ones. Clear alone writes its colour without
 * blending.
 */
#include "engine/ads/PixelPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float RoundedBoxDistance(const vec2& p, const vec2& centre, const vec2& half, float radius) {
  // For a half size of (10, 6) and radius 2, the centre gives q = (-8, -4) and a distance of -4 -
  // 2 = -6, which is how far the nearest side is.
  const vec2 q = glm::abs(p - centre) - half + vec2(radius);
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(const vec2& p, const vec2& a, const vec2& b) {
  const vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // When both ends coincide the segment is a point, and the test avoids dividing by zero.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

void PixelPainter::Blend(int x, int y, const vec4& color, float coverage) {
  const float a = color.a * coverage;
  // Pixels outside the target are dropped here, so callers may pass any position.
  if (a <= 0 || x < 0 || y < 0 || x >= target_.width() || y >= target_.height()) return;
  uint8_t* px = &target_.pixels()[(static_cast<size_t>(y) * target_.width() + x) * 4];
  if (a >= 1) {
    for (int c = 0; c < 4; ++c) px[c] = Byte(color[c]);
    return;
  }
  const float dstA = px[3] / 255.0f;
  // Colours are stored without alpha multiplied in, hence the division by outA below.
  // Half-transparent white over an empty pixel gives outA 0.5 and colour 1 * 0.5 / 0.5 = 1: it
  // stays white instead of turning grey.
  const float outA = a + dstA * (1 - a);
  for (int c = 0; c < 3; ++c) {
    const float dst = px[c] / 255.0f;
    px[c] = Byte(outA > 0 ? (color[c] * a + dst * dstA * (1 - a)) / outA : 0);
  }
  px[3] = Byte(outA);
}

// `solid` is a shortcut that skips the distance function, so it may only hold pixels whose
// coverage would be 1 anyway.
template <typename Sdf>
void PixelPainter::Shape(vec2 min, vec2 max, const vec4& color, float softness, Sdf&& sdf, const Rect& solid) {
  const float edge = std::max(softness, 0.5f);
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x - edge)));
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y - edge)));
  const int x1 = std::min(target_.width() - 1, static_cast<int>(std::ceil(max.x + edge)));
  const int y1 = std::min(target_.height() - 1, static_cast<int>(std::ceil(max.y + edge)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      if (solid.Contains(p)) {
        Blend(x, y, color, 1);
        continue;
      }
      const float d = sdf(p);
      // Coverage is one half on the outline, full from edge / 2 inside it and zero from edge / 2
      // outside. With an edge of 1, a distance of 0.25 gives 0.25.
      const float coverage = std::clamp(0.5f - d / edge, 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, color, coverage);
    }
  }
}

void PixelPainter::Clear(const vec4& color) {
  auto& p = target_.pixels();
  for (size_t i = 0; i + 3 < p.size(); i += 4) {
    for (int c = 0; c < 4; ++c) p[i + c] = Byte(color[c]);
  }
}

void PixelPainter::VerticalGradient(const vec4& bottom, const vec4& top) {
  const int h = target_.height();
  for (int y = 0; y < h; ++y) {
    // A single row takes the bottom colour, which avoids dividing by zero.
    const vec4 c = glm::mix(bottom, top, h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f);
    for (int x = 0; x < target_.width(); ++x) Blend(x, y, c, 1);
  }
}

void PixelPainter::RoundedRect(const vec2& min, const vec2& max, float radius, const vec4& color, float softness) {
  const vec2 centre = (min + max) / 2.0f;
  const vec2 half = (max - min) / 2.0f;
  // A radius beyond half the shorter side is cut to it: 50 on a 100 x 40 box becomes 20, giving
  // fully round ends.
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // Between the rounded corners, away from the edges, every pixel is covered.
  const float edge = std::max(softness, 0.5f) + 1;
  // For a 100 x 60 box at the origin with radius 10 and softness 1, edge is 2 and the band runs
  // from (2, 12) to (98, 48).
  const Rect band{{min.x + edge, min.y + r + edge}, {max.x - edge, max.y - r - edge}};
  Shape(min, max, color, softness, [&](const vec2& p) { return RoundedBoxDistance(p, centre, half, r); }, band);
}

void PixelPainter::Circle(const vec2& centre, float radius, const vec4& color, float softness) {
  Shape(centre - vec2(radius), centre + vec2(radius), color, softness,
        [&](const vec2& p) { return glm::length(p - centre) - radius; });
}

void PixelPainter::Ring(const vec2& centre, float radius, float width, const vec4& color) {
  // `radius` runs to the middle of the stroke: radius 10 and width 4 cover 8 to 12.
  const float outer = radius + width / 2;
  Shape(centre - vec2(outer), centre + vec2(outer), color, 1,
        [&](const vec2& p) { return std::abs(glm::length(p - centre) - radius) - width / 2; });
}

void PixelPainter::Ellipse(const vec2& centre, const vec2& radii, float degrees, const vec4& color) {
  const float angle = glm::radians(degrees);
  const float c = std::cos(angle), s = std::sin(angle);
  // The larger radius in both directions keeps the ellipse inside the box at any angle.
  const float reach = std::max(radii.x, radii.y);
  const float scale = std::min(radii.x, radii.y);
  Shape(centre - vec2(reach), centre + vec2(reach), color, 1, [&](const vec2& p) {
    const vec2 d = p - centre;
    // Turns the point back by the angle, into the ellipse's own axes. Both radii must be above
    // zero, as they divide it.
    const vec2 local(d.x * c + d.y * s, -d.x * s + d.y * c);
    // Distance in the squashed space, brought back to pixels by the smaller radius: close
    // enough for an edge one pixel wide.
    return (glm::length(local / radii) - 1) * scale;
  });
}

// Distance to the segment also rounds the ends, by half the width.
void PixelPainter::Line(const vec2& a, const vec2& b, float width, const vec4& color) {
  const float r = width / 2;
  Shape(glm::min(a, b) - vec2(r), glm::max(a, b) + vec2(r), color, 1,
        [&](const vec2& p) { return SegmentDistance(p, a, b) - r; });
}

void PixelPainter::Polygon(const std::vector<vec2>& corners, const vec4& color) {
  if (corners.size() < 3) return;
  vec2 min = corners[0], max = corners[0];
  for (const vec2& c : corners) {
    min = glm::min(min, c);
    max = glm::max(max, c);
  }
  Shape(min, max, color, 1, [&](const vec2& p) {
    float nearest = 1e30f;
    bool inside = false;
    // `j` trails `i` and starts at the last corner, so the outline closes itself.
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const vec2& a = corners[i];
      const vec2& b = corners[j];
      nearest = std::min(nearest, SegmentDistance(p, a, b));
      // Each edge crossed to the right of the point flips `inside`, so the winding of the corners
      // does not matter. The edge from (0, 0) to (10, 10) is met at x = 5 when p.y is 5, so p.x =
      // 3 flips. Level edges fail the first test and never reach the division.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
  });
}

}  // namespace engine
