/*
 * Paints the menu pictures in code, pixel by pixel, instead of loading image files. Each public
 * function hands Paint a shading function that measures the distance from the pixel to simple
 * shapes, turns it into soft coverage with Cover and stacks colours from back to front with Over.
 * Coordinates are in pixels with y growing upwards. A texture is painted on the first call and
 * kept in a static, so every caller shares the same object and a change to it shows everywhere.
 */
#include "content/menus/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Math.h"

using engine::vec2;
using engine::vec3;
using engine::vec4;

namespace content::menus {
namespace {

// Coverage of a shape with a distance field `d` (negative inside), smoothed over `soft` px.
float Cover(float d, float soft = 1.0f) { return std::clamp(0.5f - d / soft, 0.0f, 1.0f); }

// Signed distance to the edge, negative inside. For the button's half size (46, 22) and radius 10,
// the point (50, 0) gives 4 and the centre gives -22. The radius must not exceed the smaller half
// size.
float RoundedBox(vec2 p, vec2 half, float radius) {
  const vec2 q = glm::abs(p) - half + vec2(radius);
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance to the nearest point of the stroke's centre line; callers subtract half the wanted
// width. The ends must differ, since the squared length is the divisor.
float Segment(vec2 p, vec2 a, vec2 b) {
  const vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// Works on colours not multiplied by their alpha, hence the division by a. Half coverage over a
// half-opaque pixel gives alpha 0.75, with the new colour weighing two thirds. The early return
// avoids 0 / 0.
vec4 Over(const vec4& below, const vec3& colour, float alpha) {
  const float a = alpha + below.a * (1 - alpha);
  if (a <= 0) return vec4(0);
  const vec3 c = (colour * alpha + vec3(below) * below.a * (1 - alpha)) / a;
  return {c, a};
}

engine::TexturePtr Paint(int width, int height, const std::function<vec4(vec2)>& shade) {
  auto texture = std::make_shared<engine::Texture>(width, height, vec4(0));
  for (int y = 0; y < height; ++y) {
    // Samples at pixel centres, so shapes placed symmetrically about the middle come out
    // symmetric.
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, shade({x + 0.5f, y + 0.5f}));
  }
  texture->MarkChanged();
  return texture;
}

// The weights 0.6 and 0.4 add up to 1, so the outline stays within amplitude of base.
float Hill(float x, float base, float amplitude, float frequency, float phase) {
  return base + amplitude * (0.6f * std::sin(x * frequency + phase) + 0.4f * std::sin(x * frequency * 2.3f + phase * 1.7f));
}

}  // namespace

engine::TexturePtr DotTexture() {
  static const engine::TexturePtr t = Paint(32, 32, [](vec2 p) {
    // Fully opaque up to 12 px from the centre and clear from 14 px, which leaves a transparent
    // border inside the 32 px square.
    return vec4(1, 1, 1, Cover(glm::length(p - vec2(16)) - 13, 2));
  });
  return t;
}

engine::TexturePtr ButtonTexture() {
  static const engine::TexturePtr t = Paint(96, 48, [](vec2 p) {
    const float d = RoundedBox(p - vec2(48, 24), {46, 22}, 10);
    // A faint top light makes it read as a plate.
    const float light = 0.9f + 0.1f * (p.y / 48);
    return vec4(vec3(light), Cover(d, 1.5f));
  });
  return t;
}

engine::TexturePtr LogoTexture() {
  static const engine::TexturePtr t = Paint(256, 256, [](vec2 p) {
    const vec2 c(128, 128);
    const vec2 q = p - c;
    const float r = glm::length(q);
    vec4 out(0);
    // The disc: an evening sky inside a golden ring.
    const float disc = Cover(r - 118, 1.5f);
    if (disc <= 0) return out;
    // Runs from 0 near the bottom of the disc to 1 near the top, so the orange lies at the horizon
    // and the blue above.
    const float sky = std::clamp((q.y + 110) / 220, 0.0f, 1.0f);
    out = Over(out, glm::mix(vec3(0.98f, 0.62f, 0.32f), vec3(0.17f, 0.26f, 0.45f), sky), disc);
    out = Over(out, vec3(1.0f, 0.86f, 0.55f), Cover(glm::length(q - vec2(38, -8)) - 26, 1.5f) * disc);
    // Two rows of hills.
    const float far = Hill(q.x, -30, 10, 0.035f, 1.0f);
    out = Over(out, vec3(0.22f, 0.36f, 0.32f), Cover(q.y - far, 1.5f) * disc);
    const float nearHill = Hill(q.x, -62, 12, 0.028f, 3.0f);
    out = Over(out, vec3(0.10f, 0.21f, 0.17f), Cover(q.y - nearHill, 1.5f) * disc);
    // Antlers: a trunk and tines on each side.
    float antler = 1e9f;
    // Multiplying by s mirrors x only, giving both antlers from one set of points. Taking the
    // minimum joins all the strokes into one shape, so their overlaps are not blended twice.
    for (float side : {-1.0f, 1.0f}) {
      const vec2 s(side, 1);
      antler = std::min(antler, Segment(q, s * vec2(10, 10), s * vec2(40, 60)));
      antler = std::min(antler, Segment(q, s * vec2(40, 60), s * vec2(52, 92)));
      antler = std::min(antler, Segment(q, s * vec2(22, 28), s * vec2(52, 34)));
      antler = std::min(antler, Segment(q, s * vec2(34, 48), s * vec2(66, 62)));
      antler = std::min(antler, Segment(q, s * vec2(44, 72), s * vec2(72, 90)));
    }
    out = Over(out, vec3(0.99f, 0.95f, 0.86f), Cover(antler - 5, 1.5f) * disc);
    // The ring.
    out = Over(out, vec3(0.93f, 0.74f, 0.36f), Cover(std::abs(r - 114) - 5, 1.5f));
    return out;
  });
  return t;
}

engine::TexturePtr BackdropTexture() {
  static const engine::TexturePtr t = Paint(320, 180, [](vec2 p) {
    const float v = p.y / 180;
    // The exponent below 1 brings the blue in early: halfway up, the mix is already about 0.62.
    vec4 out(glm::mix(vec3(0.93f, 0.55f, 0.32f), vec3(0.10f, 0.16f, 0.30f), std::pow(v, 0.7f)), 1);
    const vec3 layers[] = {{0.30f, 0.34f, 0.40f}, {0.18f, 0.26f, 0.28f}, {0.09f, 0.16f, 0.15f}};
    // Painted from the farthest ridge to the nearest, with base lines at 75, 55 and 35 px, so each
    // darker layer covers the foot of the one behind.
    for (int i = 0; i < 3; ++i) {
      const float h = Hill(p.x, 75.0f - 20.0f * static_cast<float>(i), 10.0f + 4.0f * static_cast<float>(i),
                           0.02f + 0.01f * static_cast<float>(i), 1.3f * static_cast<float>(i));
      out = Over(out, layers[i], Cover(p.y - h, 1.2f));
    }
    return out;
  });
  return t;
}

engine::TexturePtr PhoneTexture() {
  static const engine::TexturePtr t = Paint(160, 200, [](vec2 p) {
    vec4 out(0);
    // The phone, upright, with its screen showing the two eye views.
    const vec2 phone = p - vec2(80, 130);
    out = Over(out, vec3(0.12f, 0.12f, 0.14f), Cover(RoundedBox(phone, {62, 34}, 8)));
    const bool left = phone.x < 0;
    // Measures from the middle of whichever half the pixel is in, so a single circle test draws
    // the disc in both eye views.
    const vec2 eye = phone - vec2(left ? -29 : 29, 0);
    if (RoundedBox(phone, {56, 28}, 4) < 0) {
      out = Over(out, vec3(0.35f, 0.62f, 0.85f), 1);
      out = Over(out, vec3(0.95f, 0.95f, 0.9f), Cover(glm::length(eye) - 12, 1.2f));
    }
    // The viewer below, waiting for it.
    const vec2 viewer = p - vec2(80, 40);
    out = Over(out, vec3(0.55f, 0.42f, 0.30f), Cover(RoundedBox(viewer, {70, 30}, 12)));
    for (float side : {-1.0f, 1.0f}) {
      out = Over(out, vec3(0.15f, 0.12f, 0.10f), Cover(glm::length(viewer - vec2(side * 30, 2)) - 13, 1.2f));
    }
    // An arrow from phone to viewer.
    const float arrow = std::min({Segment(p, {80, 92}, {80, 76}), Segment(p, {80, 74}, {72, 84}), Segment(p, {80, 74}, {88, 84})});
    // With 3 px on each side of its lines the arrow spans y = 71 to 95, just inside the gap
    // between the viewer's top at 70 and the phone's bottom at 96.
    out = Over(out, vec3(1, 0.86f, 0.5f), Cover(arrow - 3, 1.2f));
    return out;
  });
  return t;
}

}  // namespace content::menus
