/*
 * Paints the two advert pictures from flat shapes, back to front, with later shapes covering
 * earlier ones. Both painters build a Design that turns coordinates of a 640-wide layout into
 * texture pixels, then pass it to the helpers for ridges, trees and animals. Y grows upwards, so a
 * larger y is higher in the picture. Nothing is random, so the same size gives the same picture.
 */
#include "content/ads/HouseAdArt.h"

#include <cmath>
#include <vector>

#include "engine/ads/PixelPainter.h"

using engine::PixelPainter;
using engine::vec2;
using engine::vec4;

namespace content {
namespace {

// Shapes are placed on a 640 × 360 design and scaled to the texture.
struct Design {
  PixelPainter& p;
  // Taken from the width alone: a 1280-pixel texture gives 2, so At(320, 180) lands on (640, 360).
  // Lengths such as radii and line widths must be multiplied by it separately.
  float s;
  vec2 At(float x, float y) const { return vec2(x, y) * s; }
};

// A ridge line across the picture from sums of waves, filled down to the bottom.
void Hills(const Design& d, float base, float a1, float f1, float a2, float f2, float phase, const vec4& color) {
  // The outline starts and ends ten units outside the picture, so neither its sides nor its bottom
  // edge show. Its height stays within a1 + a2 of the base: 170 with waves of 12 and 6 runs
  // between 152 and 188.
  std::vector<vec2> corners{d.At(-10, -10)};
  for (float x = -10; x <= 650; x += 6) {
    const float y = base + a1 * std::sin(x * f1 + phase) + a2 * std::sin(x * f2 + phase * 1.7f);
    corners.push_back(d.At(x, y));
  }
  corners.push_back(d.At(650, -10));
  d.p.Polygon(corners, color);
}

void Conifer(const Design& d, float x, float ground, float height, const vec4& color) {
  d.p.Line(d.At(x, ground), d.At(x, ground + height * 0.25f), 3 * d.s, color);
  // Tiers start at 0.18, 0.42 and 0.66 of the height and are 0.42 tall, so neighbours overlap and
  // the tip ends at 1.08 of `height`. The half widths shrink from 0.34 to 0.18.
  for (int tier = 0; tier < 3; ++tier) {
    const float bottom = ground + height * (0.18f + 0.24f * static_cast<float>(tier));
    const float half = height * (0.34f - 0.08f * static_cast<float>(tier));
    d.p.Polygon({d.At(x - half, bottom), d.At(x + half, bottom), d.At(x, bottom + height * 0.42f)}, color);
  }
}

// A four-legged animal seen from the side, facing right (`facing` 1) or left (-1). Sizes are
// design pixels; angles are degrees up from the facing direction.
struct Beast {
  float length = 60, height = 22;
  float legLength = 26, legWidth = 4.5f;
  float neckLength = 22, neckDegrees = 50, neckWidth = 11;
  float headLength = 20, headHeight = 10, headDegrees = -25;
  float earSize = 6;
  float tailLength = 12, tailDegrees = 200, tailWidth = 4;
  bool antlers = false;
  float stride = 0;  // 0 standing, up to 1 running
};

void PaintBeast(const Design& d, const vec2& centre, float facing, float scale, const Beast& b, const vec4& color) {
  // Lengths passed to the painter need both factors in k, while `at` applies just the animal's
  // scale because Design::At brings in the other. Both `at` and `dir` mirror x by facing, so a
  // Beast needs no second set of angles to look left. The centre is the middle of the body:
  // standing hooves are height / 2 + legLength below it, which for the stag is (11 + 30) × 1.25,
  // about 51 units.
  const float k = scale * d.s;
  auto at = [&](float dx, float dy) { return d.At(centre.x + facing * dx * scale, centre.y + dy * scale); };
  auto dir = [&](float degrees, float length) {
    const float r = glm::radians(degrees);
    return vec2(facing * std::cos(r), std::sin(r)) * length * k;
  };
  auto degreesOf = [](const vec2& v) { return glm::degrees(std::atan2(v.y, v.x)); };
  auto across = [](const vec2& v) { return glm::normalize(vec2(-v.y, v.x)); };

  // The far legs first and a touch lighter, so the near ones read in front.
  const vec4 far(glm::mix(engine::vec3(color), engine::vec3(1), 0.14f), color.a);
  for (int side = 1; side >= 0; --side) {
    for (int pair = 0; pair < 2; ++pair) {
      const bool front = pair == 0;
      // The far legs sit three units nearer the tail, so they show beside the near ones even when
      // standing.
      const float x = (front ? b.length * 0.30f : -b.length * 0.32f) - static_cast<float>(side) * 3;
      // The two sign factors make diagonal legs swing together. With stride 0.9 and legs of 22 a
      // hoof moves 0.9 × 22 × 0.55, about 11 units, from its standing place.
      const float swing = b.stride * (side == 0 ? 1.0f : -1.0f) * (front ? 1.0f : -1.0f) * b.legLength * 0.55f;
      const vec2 top = at(x, -b.height * 0.05f);
      // Hind legs bend back at the hock.
      const vec2 knee = at(x + swing * 0.5f + (front ? 0.0f : -3.0f), -b.height * 0.5f - b.legLength * 0.45f);
      const vec2 hoof = at(x + swing, -b.height * 0.5f - b.legLength);
      const vec4& c = side == 0 ? color : far;
      d.p.Line(top, knee, b.legWidth * 1.3f * k, c);
      d.p.Line(knee, hoof, b.legWidth * 0.8f * k, c);
    }
  }
  // Deep chest, round haunch, the barrel between.
  d.p.Ellipse(at(b.length * 0.2f, b.height * 0.06f), vec2(b.length * 0.3f, b.height * 0.56f) * k, facing * 8, color);
  d.p.Ellipse(at(-b.length * 0.26f, b.height * 0.02f), vec2(b.length * 0.28f, b.height * 0.48f) * k, 0, color);
  d.p.Ellipse(at(0, 0), vec2(b.length * 0.46f, b.height * 0.42f) * k, 0, color);
  // A tail as long and as bushy as the animal has.
  const vec2 tailRoot = at(-b.length * 0.5f, b.height * 0.22f);
  const vec2 tailEnd = tailRoot + dir(b.tailDegrees, b.tailLength);
  d.p.Ellipse((tailRoot + tailEnd) / 2.0f, vec2(b.tailLength * 0.55f, b.tailWidth * 0.5f) * k, degreesOf(tailEnd - tailRoot),
              color);
  // The neck narrows from the shoulders to the head.
  const vec2 neckRoot = at(b.length * 0.34f, b.height * 0.2f);
  const vec2 neckTop = neckRoot + dir(b.neckDegrees, b.neckLength);
  // `across` normalises its argument, so neckLength must not be zero.
  const vec2 side = across(neckTop - neckRoot);
  const float base = b.neckWidth * 0.5f * k, narrow = b.neckWidth * 0.32f * k;
  d.p.Polygon({neckRoot + side * base, neckTop + side * narrow, neckTop - side * narrow, neckRoot - side * base}, color);
  // Head and muzzle along the head's line, ears up from its back.
  const vec2 headLine = dir(b.headDegrees, 1) / k;
  const float headAngle = degreesOf(headLine);
  // headLine has length one because k was divided out of it, so offsets along it can be written as
  // shares of headLength.
  const vec2 head = neckTop + headLine * (b.headLength * 0.22f * k);
  d.p.Ellipse(head, vec2(b.headLength * 0.36f, b.headHeight * 0.5f) * k, headAngle, color);
  d.p.Ellipse(neckTop + headLine * (b.headLength * 0.6f * k), vec2(b.headLength * 0.3f, b.headHeight * 0.3f) * k, headAngle,
              color);
  vec2 up = across(headLine);
  // For an animal facing right the perpendicular already points up; facing left it points down,
  // and without the flip the ears would hang under the jaw.
  if (up.y < 0) up = -up;
  const vec2 earBase = head + up * (b.headHeight * 0.35f * k) - headLine * (b.headLength * 0.12f * k);
  const float e = b.earSize * k;
  d.p.Polygon({earBase - headLine * (e * 0.45f), earBase + headLine * (e * 0.35f), earBase + up * (e * 1.4f) - headLine * (e * 0.5f)},
              color);
  if (b.antlers) {
    const float w = 1.7f * k;
    const vec2 root = earBase + headLine * (e * 0.3f);
    // The beam leans back 12 degrees from upright, and three tines leave it at 0.4, 0.7 and 0.9 of
    // its length, pointing forward, back and forward.
    const vec2 tip = root + dir(102, 22);
    d.p.Line(root, tip, w, color);
    d.p.Line(root + (tip - root) * 0.4f, root + (tip - root) * 0.4f + dir(35, 10), w, color);
    d.p.Line(root + (tip - root) * 0.7f, root + (tip - root) * 0.7f + dir(150, 9), w, color);
    d.p.Line(root + (tip - root) * 0.9f, root + (tip - root) * 0.9f + dir(60, 6), w, color);
  }
}

}  // namespace

engine::TexturePtr PaintFaunariaArt(int width, int height) {
  return engine::PaintTexture(width, height, [&](PixelPainter& p) {
    const Design d{p, static_cast<float>(width) / 640.0f};
    p.VerticalGradient({0.99f, 0.90f, 0.70f, 1}, {0.40f, 0.68f, 0.93f, 1});
    p.Circle(d.At(470, 262), 90 * d.s, {1, 0.95f, 0.72f, 0.35f}, 60 * d.s);
    p.Circle(d.At(470, 262), 30 * d.s, {1, 0.97f, 0.84f, 1});
    for (const vec2& c : {vec2(120, 300), vec2(146, 312), vec2(172, 302), vec2(196, 296)}) {
      p.Circle(d.At(c.x, c.y), 17 * d.s, {1, 1, 1, 0.85f});
    }
    p.RoundedRect(d.At(104, 284), d.At(214, 300), 8 * d.s, {1, 1, 1, 0.85f});
    // Far mountains, then three rows of hills.
    p.Polygon({d.At(-10, 150), d.At(90, 228), d.At(150, 196), d.At(240, 250), d.At(330, 190), d.At(420, 226),
               d.At(520, 180), d.At(650, 232), d.At(650, 150)},
              {0.60f, 0.71f, 0.82f, 1});
    Hills(d, 170, 12, 0.012f, 6, 0.031f, 0.4f, {0.56f, 0.76f, 0.50f, 1});
    Hills(d, 128, 16, 0.009f, 7, 0.027f, 2.1f, {0.38f, 0.63f, 0.34f, 1});
    for (const float x : {40.0f, 62.0f, 84.0f, 540.0f, 566.0f, 600.0f, 622.0f}) {
      // Repeats the first wave of the middle row of hills without its smaller second one, so the
      // trees roughly follow that ridge; the 6 lowers the trunks towards the slope. Change both
      // together. The remainder varies the height: x = 84 gives 58, 40 gives 50 and 62 gives 42.
      Conifer(d, x, 128 + 16 * std::sin(x * 0.009f + 2.1f) - 6, 58 - static_cast<float>(static_cast<int>(x) % 3) * 8,
              {0.15f, 0.38f, 0.22f, 1});
    }
    Hills(d, 66, 10, 0.010f, 5, 0.035f, 4.0f, {0.26f, 0.52f, 0.27f, 1});
    for (int i = 0; i < 26; ++i) {
      // Multiplying by 97 and 53 and taking remainders scatters the flowers without a random
      // source: i = 7 gives x = 20 + 79 and y = 18 + 11.
      const float x = 20 + static_cast<float>(i * 97 % 600);
      const float y = 18 + static_cast<float>(i * 53 % 40);
      p.Circle(d.At(x, y), 2.2f * d.s, i % 3 == 0 ? vec4(1, 1, 1, 0.9f) : vec4(1, 0.86f, 0.3f, 0.95f));
    }
    // A stag and a grazing fawn in the front meadow; birds over the valley.
    const vec4 deer{0.42f, 0.25f, 0.13f, 1};
    Beast stag;
    stag.antlers = true;
    stag.legLength = 30;
    stag.tailLength = 6;
    stag.tailDegrees = 120;
    PaintBeast(d, {250, 100}, 1, 1.25f, stag, deer);
    // Copied after the stag is set up, so the fawn takes over its legs and tail; the downward neck
    // and head angles make it graze.
    Beast fawn = stag;
    fawn.antlers = false;
    fawn.neckDegrees = -40;
    fawn.headDegrees = -70;
    PaintBeast(d, {360, 84}, -1, 0.8f, fawn, {0.55f, 0.34f, 0.18f, 1});
    for (const vec2& b : {vec2(372, 298), vec2(398, 312), vec2(420, 296)}) {
      p.Line(d.At(b.x - 7, b.y + 4), d.At(b.x, b.y), 2 * d.s, {0.2f, 0.25f, 0.3f, 0.9f});
      p.Line(d.At(b.x, b.y), d.At(b.x + 7, b.y + 4), 2 * d.s, {0.2f, 0.25f, 0.3f, 0.9f});
    }
  });
}

engine::TexturePtr PaintQuarrymarkArt(int width, int height) {
  return engine::PaintTexture(width, height, [&](PixelPainter& p) {
    const Design d{p, static_cast<float>(width) / 640.0f};
    p.VerticalGradient({0.98f, 0.50f, 0.22f, 1}, {0.17f, 0.08f, 0.25f, 1});
    for (int i = 0; i < 18; ++i) {
      const float x = static_cast<float>(i * 149 % 640);
      const float y = 250 + static_cast<float>(i * 67 % 105);
      p.Circle(d.At(x, y), (i % 4 == 0 ? 1.6f : 1.0f) * d.s, {1, 0.95f, 0.9f, 0.7f});
    }
    p.Circle(d.At(440, 150), 130 * d.s, {1, 0.55f, 0.28f, 0.35f}, 90 * d.s);
    p.Circle(d.At(440, 150), 52 * d.s, {1, 0.80f, 0.50f, 1});
    Hills(d, 150, 14, 0.011f, 8, 0.029f, 1.2f, {0.45f, 0.16f, 0.24f, 1});
    Hills(d, 108, 12, 0.008f, 6, 0.033f, 3.3f, {0.25f, 0.09f, 0.16f, 1});
    Hills(d, 50, 8, 0.012f, 4, 0.040f, 5.1f, {0.11f, 0.04f, 0.08f, 1});
    // The lookout rock with a howling wolf against the sun.
    const vec4 shadow{0.07f, 0.02f, 0.05f, 1};
    p.Polygon({d.At(90, 40), d.At(120, 126), d.At(168, 150), d.At(250, 158), d.At(300, 136), d.At(330, 60),
               d.At(330, 40)},
              shadow);
    Beast wolf;
    wolf.length = 56;
    wolf.height = 21;
    wolf.legLength = 22;
    wolf.legWidth = 5;
    wolf.neckLength = 16;
    wolf.neckDegrees = 58;
    wolf.neckWidth = 15;
    wolf.headDegrees = 68;
    wolf.headLength = 22;
    wolf.headHeight = 11;
    wolf.earSize = 7;
    wolf.tailLength = 26;
    wolf.tailDegrees = 215;
    wolf.tailWidth = 9;
    // The hooves come to about y = 151, a little below the rock's top edge there, and the shared
    // colour hides the overlap.
    PaintBeast(d, {215, 188}, 1, 1.15f, wolf, shadow);
    // Two of the pack on the run below, one of them under the gaze ring.
    Beast runner = wolf;
    runner.neckDegrees = 22;
    runner.headDegrees = -12;
    runner.tailDegrees = 190;
    runner.stride = 0.9f;
    PaintBeast(d, {560, 70}, -1, 0.75f, runner, shadow);
    PaintBeast(d, {470, 50}, -1, 1.0f, runner, shadow);
    // The ring is 15 units ahead of and 12 above the centre of the larger runner, so it must be
    // moved along with that animal.
    p.Ring(d.At(455, 62), 30 * d.s, 5 * d.s, {0.95f, 0.20f, 0.16f, 0.95f});
    p.Circle(d.At(455, 62), 3.5f * d.s, {0.95f, 0.20f, 0.16f, 0.95f});
  });
}

}  // namespace content
