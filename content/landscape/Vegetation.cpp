/*
 * Decides where plants, rocks and fence posts stand, then bakes them into a few meshes per map
 * area. ScatterVegetation draws random candidates, tests each against its SiteAt values and
 * returns placements with the fence posts last and in order round the circle. MergeVegetation
 * copies a prebuilt model for each placement into the builder of its area, shader and distance
 * band, and adds rails between neighbouring posts. Random draws come from sequential streams, so
 * adding, removing or reordering a draw changes everything drawn after it.
 */
#include "content/landscape/Vegetation.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "content/MeshBuilder.h"
#include "content/landscape/TerrainGenerator.h"
#include "engine/core/Random.h"

namespace content {
namespace {

using L = TerrainLayout;
constexpr int kVariants = 4;
constexpr int kAreas = 8;  // merge areas a side: small enough for views to cull most of them

// Plants whose area lies farther than this are drawn with fewer faces; grass is left out past
// its own distance (a tuft there is a few pixels tall, soon under the fog).
constexpr float kDetailDistance = 50, kGrassDistance = 45;

// How finely a model is cut. Both levels draw the same random numbers, so a plant keeps its
// size, shape and colours from one level to the other.
struct Detail {
  int trunkSides, coneSides, rings, segments;
  bool trimmings;  // berries and blossoms
};
constexpr Detail kNear{5, 7, 3, 6, true}, kFar{3, 5, 2, 5, false};

const vec4 kBark = Rgb(110, 78, 52), kPineGreen = Rgb(52, 104, 62), kPineLight = Rgb(68, 122, 70);
const vec4 kOakGreen = Rgb(90, 148, 58), kOakLight = Rgb(116, 166, 66), kBirchBark = Rgb(226, 222, 210);
const vec4 kBirchGreen = Rgb(150, 188, 82), kBushGreen = Rgb(78, 128, 56), kGrassGreen = Rgb(118, 170, 66);
const vec4 kRock = Rgb(138, 134, 126), kWood = Rgb(136, 98, 62);

// Blends by the normal: a face pointing down is dark, a vertical one halfway, one pointing up
// light. The colours are captured by value because Birch and Bush pass temporaries.
FaceColour Leafy(const vec4& dark, const vec4& light) {
  // Faces turned to the sky catch more light: a painted, sunlit crown.
  return [dark, light](const vec3& c, const vec3& n) { return Jitter(glm::mix(dark, light, glm::clamp(n.y * 0.5f + 0.5f, 0.0f, 1.0f)), c, 0.06f, 31); };
}

MeshBuilder Pine(engine::RandomStream& r, const Detail& d) {
  MeshBuilder b;
  b.bendPerMetre = 0.025f;
  const float height = r.Range(5.5f, 8.0f);
  b.Frustum(Place(vec3(0)), d.trunkSides, 0.22f, 0.14f, height * 0.3f, MeshBuilder::Solid(kBark), 1, false);
  const int tiers = 3;
  for (int i = 0; i < tiers; ++i) {
    const float t = static_cast<float>(i) / tiers;
    // The tiers start at 0.2, 0.44 and 0.68 of the height and are 0.42, 0.40 and 0.38 of it tall.
    // Each starts below the tip of the one beneath, so no gap shows, and the 0.3 trunk ends inside
    // the first.
    const float base = height * (0.2f + 0.24f * static_cast<float>(i));
    const float radius = (1.9f - 0.45f * static_cast<float>(i)) * r.Range(0.9f, 1.1f);
    b.Frustum(Place(vec3(0, base, 0), vec3(0, r.Range(0.0f, 60.0f), 0)), d.coneSides, radius, 0, height * (0.42f - 0.06f * t), Leafy(kPineGreen, kPineLight), 1, i == 0);
  }
  return b;
}

MeshBuilder Oak(engine::RandomStream& r, const Detail& d) {
  MeshBuilder b;
  b.bendPerMetre = 0.025f;
  const float trunk = r.Range(1.8f, 2.4f);
  b.Frustum(Place(vec3(0)), d.trunkSides, 0.3f, 0.2f, trunk + 0.8f, MeshBuilder::Solid(kBark), 1, false);
  for (int i = 0; i < 3; ++i) {
    // Steps of 2.1 radians spread three crown lobes over a full turn; the random part, at most 1
    // radian, is too small for two lobes to swap places.
    const float a = static_cast<float>(i) * 2.1f + r.Range(0.0f, 1.0f);
    const vec3 centre(std::cos(a) * 0.9f, trunk + 1.4f + r.Range(0.0f, 0.8f), std::sin(a) * 0.9f);
    const float s = r.Range(1.3f, 1.8f);
    b.Ellipsoid(Place(centre, vec3(0, r.Range(0.0f, 90.0f), 0), vec3(s, s * 0.85f, s)), d.rings, d.segments, Leafy(kOakGreen, kOakLight));
  }
  return b;
}

MeshBuilder Birch(engine::RandomStream& r, const Detail& d) {
  MeshBuilder b;
  b.bendPerMetre = 0.03f;
  const float height = r.Range(5.0f, 6.5f);
  b.Frustum(Place(vec3(0)), d.trunkSides, 0.14f, 0.09f, height * 0.8f, [](const vec3& c, const vec3&) {
    // Dark marks on the white bark.
    return Hash01(c, 8) > 0.7f ? Rgb(60, 58, 54) : Jitter(kBirchBark, c, 0.04f);
  }, 1, false);
  b.Ellipsoid(Place(vec3(0, height * 0.68f, 0), vec3(0, r.Range(0.0f, 90.0f), 0), vec3(1.1f, height * 0.3f, 1.1f)), d.rings + 1, d.segments, Leafy(kBirchGreen, kBirchGreen * 1.12f));
  return b;
}

MeshBuilder Bush(engine::RandomStream& r, const Detail& d) {
  MeshBuilder b;
  b.bendPerMetre = 0.06f;
  const int blobs = r.Range(2, 4);
  for (int i = 0; i < blobs; ++i) {
    const vec3 centre(r.Range(-0.5f, 0.5f), r.Range(0.35f, 0.55f), r.Range(-0.5f, 0.5f));
    const float s = r.Range(0.5f, 0.8f);
    b.Ellipsoid(Place(centre, vec3(0), vec3(s, s * 0.8f, s)), d.rings, d.segments, Leafy(kBushGreen, kBushGreen * 1.25f));
  }
  if (r.value() < 0.4f) {
    // Berries or blossoms on some.
    const vec4 dots = r.value() < 0.5f ? Rgb(196, 40, 52) : Rgb(246, 236, 150);
    for (int i = 0; i < 3; ++i) {
      const float a = r.Range(0.0f, 6.28f);
      const float y = r.Range(0.5f, 0.9f);
      // The angle and height are drawn even when the box is left out. BuildModels passes the same
      // stream on to Rock and Grass, so skipping draws here would make the near and far models
      // differ.
      if (d.trimmings) b.Box(Place(vec3(std::cos(a) * 0.55f, y, std::sin(a) * 0.55f)), vec3(0.1f), MeshBuilder::Solid(dots));
    }
  }
  return b;
}

// Takes no Detail, as rocks keep one shape at every distance. Moss can appear only on faces that
// point mostly upwards, where n.y exceeds 0.6.
MeshBuilder Rock(engine::RandomStream& r) {
  MeshBuilder b;
  const uint32_t seed = r.NextUInt();
  b.Boulder(Place(vec3(0, 0.25f, 0), vec3(r.Range(0.0f, 40.0f), 0, 0), vec3(1.0f, r.Range(0.5f, 0.8f), r.Range(0.8f, 1.2f))), seed, 0.25f,
            [](const vec3& c, const vec3& n) {
              const vec4 moss = Rgb(110, 132, 80);
              return Jitter(n.y > 0.6f && Hash01(c, 2) > 0.5f ? moss : kRock, c, 0.08f, 12);
            });
  return b;
}

MeshBuilder Grass(engine::RandomStream& r) {
  MeshBuilder b;
  b.bendPerMetre = 0.3f;
  const int blades = 3;
  for (int i = 0; i < blades; ++i) {
    const float a = static_cast<float>(i) * 2.1f + r.Range(0.0f, 0.8f);
    const vec3 dir(std::cos(a), 0, std::sin(a));
    // A quarter turn from dir in the ground plane, so the blade's foot, 0.14 m wide, runs across
    // the direction in which its tip leans.
    const vec3 side(-dir.z, 0, dir.x);
    const float h = r.Range(0.35f, 0.6f);
    const vec3 base = dir * 0.06f;
    const vec4 c = Jitter(kGrassGreen, vec3(a, h, 0), 0.12f);
    // One-sided: the blades of a tuft face three ways, so some always face the eye.
    b.Triangle(base - side * 0.07f, base + side * 0.07f, base + dir * 0.22f + vec3(0, h, 0), c, base - dir);
  }
  return b;
}

MeshBuilder Post() {
  MeshBuilder b;
  b.Box(Place(vec3(0, 0.5f, 0)), vec3(0.14f, 1.1f, 0.14f), [](const vec3& c, const vec3& n) { return Jitter(n.y > 0.5f ? kWood * 0.8f : kWood, c, 0.06f); });
  return b;
}

using Models = std::array<std::array<MeshBuilder, kVariants>, static_cast<size_t>(PlantKind::Count)>;

// Each variant has its own fixed seed, 1000 to 1003, independent of the landscape's seed. One
// stream runs through all the kinds in turn, so the order of these calls is part of the result,
// and an extra draw in Pine would reshape every later kind that uses the stream.
Models BuildModels(const Detail& d) {
  Models models;
  for (int v = 0; v < kVariants; ++v) {
    engine::RandomStream r(1000 + static_cast<uint64_t>(v));
    models[static_cast<size_t>(PlantKind::Pine)][v] = Pine(r, d);
    models[static_cast<size_t>(PlantKind::Oak)][v] = Oak(r, d);
    models[static_cast<size_t>(PlantKind::Birch)][v] = Birch(r, d);
    models[static_cast<size_t>(PlantKind::Bush)][v] = Bush(r, d);
    models[static_cast<size_t>(PlantKind::Rock)][v] = Rock(r);
    models[static_cast<size_t>(PlantKind::Grass)][v] = Grass(r);
    models[static_cast<size_t>(PlantKind::FencePost)][v] = Post();
  }
  return models;
}

struct Site {
  float radius;   // from the world centre
  float meadow;   // distance from the meadow's centre
  float slope;    // 1 - normal.y
  float height;
};

// Reads the ground at p itself, before place() clamps it, so a candidate in the outermost 3 m is
// judged where it was drawn and not where it ends up.
Site SiteAt(const engine::TerrainData& d, vec2 p) {
  return {glm::length(p), glm::distance(p, L::kMeadowCentre), 1 - SurfaceNormal(d, p.x, p.y).y, SurfaceHeight(d, p.x, p.y)};
}

}  // namespace

// The name is also part of the merge key in MergeVegetation: kinds that share a shader, such as
// rocks and posts, can end up in one mesh.
const char* ShaderOf(PlantKind kind) {
  switch (kind) {
    case PlantKind::Grass: return "Grass";
    case PlantKind::Rock:
    case PlantKind::FencePost: return "LitFlat";
    default: return "Vegetation";
  }
}

std::vector<Placement> ScatterVegetation(const engine::TerrainData& d, uint32_t seed) {
  engine::RandomStream r(seed);
  std::vector<Placement> out;
  const float half = L::kSize / 2;
  auto place = [&](PlantKind kind, vec2 p, float scale) {
    // Keeps everything within ±125 m; candidates drawn in the outer 3 m move onto that line.
    p = ClampInside(p, 3);
    // The braces fix the order of the draws: heading first, then variant. Only accepted candidates
    // reach this point, so a changed chance also shifts the stream for all that follows.
    out.push_back({kind, vec3(p.x, SurfaceHeight(d, p.x, p.y), p.y), r.Range(0.0f, 360.0f), scale, static_cast<uint32_t>(r.Range(0, kVariants))});
  };
  auto candidate = [&] { return vec2(r.Range(-half, half), r.Range(-half, half)); };
  const float fenceRadius = L::kMeadowRadius + 1;

  for (int i = 0; i < 2600; ++i) {
    const vec2 p = candidate();
    const Site s = SiteAt(d, p);
    if (s.meadow < fenceRadius + 3) continue;
    // No trees stand within 22 m of the world centre, few out to 42 m, and beyond that about one
    // candidate in three takes root. Steep ground cuts 0.32 to 0.096.
    float chance = s.radius < 22 ? 0.0f : (s.radius < L::kPlayRadius ? 0.05f : 0.32f);
    if (s.slope > 0.3f) chance *= 0.3f;
    // Rejecting on >= means that a chance of 0 never lets a tree through, even on a draw of 0.
    if (r.value() >= chance) continue;
    const float pick = r.value();
    PlantKind kind = PlantKind::Oak;
    // High or steep ground is tested first and gets mostly pines. Birches appear only on the
    // remaining ground: half of the trees within 56 m of the meadow's centre or 52 m of the world
    // centre, a fifth elsewhere.
    if (s.height > 13 || s.slope > 0.25f) {
      kind = pick < 0.8f ? PlantKind::Pine : PlantKind::Oak;
    } else if (s.meadow < fenceRadius + 25 || s.radius < L::kPlayRadius + 10) {
      kind = pick < 0.5f ? PlantKind::Birch : PlantKind::Oak;
    } else {
      kind = pick < 0.3f ? PlantKind::Pine : (pick < 0.8f ? PlantKind::Oak : PlantKind::Birch);
    }
    place(kind, p, r.Range(0.8f, 1.2f));
  }
  for (int i = 0; i < 1400; ++i) {
    const vec2 p = candidate();
    const Site s = SiteAt(d, p);
    if (s.meadow < fenceRadius + 1.5f || s.radius < 10) continue;
    const float chance = (s.radius < L::kPlayRadius ? 0.1f : 0.2f) * (s.slope > 0.3f ? 0.4f : 1.0f);
    if (r.value() < chance) place(PlantKind::Bush, p, r.Range(0.7f, 1.3f));
  }
  for (int i = 0; i < 1200; ++i) {
    const vec2 p = candidate();
    const Site s = SiteAt(d, p);
    if (s.meadow < fenceRadius + 1 || s.radius < 12) continue;
    // Rocks favour slopes: flat ground gives 0.04, a slope of 0.3 gives 0.4, and the cap of 0.6 is
    // reached near 0.47.
    const float chance = std::min(0.04f + s.slope * 1.2f, 0.6f);
    if (r.value() < chance) place(PlantKind::Rock, p, r.Range(0.5f, 1.6f) * (s.slope > 0.25f ? 1.6f : 1.0f));
  }
  for (int i = 0; i < 3200; ++i) {
    const vec2 p = candidate();
    const Site s = SiteAt(d, p);
    if (s.slope > 0.25f) continue;
    // Grass is the only kind scattered inside the fence; the loops for trees, bushes and rocks all
    // skip that circle.
    const bool inside = s.meadow < fenceRadius - 0.5f;
    const float chance = inside ? 0.75f : (s.radius < L::kPlayRadius ? 0.5f : 0.12f);
    if (r.value() < chance) place(PlantKind::Grass, p, r.Range(0.8f, 1.3f));
  }
  // The fence around the meadow, with a gate facing the play area.
  const vec2 toCentre = glm::normalize(-L::kMeadowCentre);
  const float gate = std::atan2(toCentre.y, toCentre.x);
  const int posts = static_cast<int>(2 * engine::math::kPi * fenceRadius / 2.6f);
  for (int i = 0; i < posts; ++i) {
    // The circle is cut into two more steps than there are posts, and the row starts and ends 1.5
    // steps from the gate's direction. With 74 posts and 76 steps of about 2.6 m, the opening is
    // three steps, some 7.7 m.
    const float a = gate + 2 * engine::math::kPi * (static_cast<float>(i) + 1.5f) / static_cast<float>(posts + 2);
    const vec2 p = L::kMeadowCentre + vec2(std::cos(a), std::sin(a)) * fenceRadius;
    place(PlantKind::FencePost, p, 1);
    // Replaces the random heading so the post turns with the circle. place() has just appended it,
    // so back() is this post.
    out.back().heading = -a * engine::math::kRad2Deg;
  }
  return out;
}

std::vector<VegetationMesh> MergeVegetation(const std::vector<Placement>& placements) {
  // Built once, on the first call, and reused by later ones.
  static const Models nearModels = BuildModels(kNear), farModels = BuildModels(kFar);
  // Which distances a kind's merged mesh covers: rocks and the fence at every distance, plants
  // near in full and far simplified, grass only near.
  enum class Band { All, Near, Far, Grass };
  struct Range {
    float min, max;
  };
  auto rangeOf = [](Band band) {
    switch (band) {
      case Band::Near: return Range{0, kDetailDistance};
      case Band::Far: return Range{kDetailDistance, kNoLimit};
      case Band::Grass: return Range{0, kGrassDistance};
      default: return Range{0, kNoLimit};
    }
  };
  std::map<std::tuple<int, std::string, Band>, MeshBuilder> merged;
  auto areaOf = [](const vec3& p) {
    // Areas are 32 m wide: x = 10 gives 138 / 32, so column 4. The clamp keeps a position on the
    // far border, which would give 8, in the last column.
    const int ax = std::clamp(static_cast<int>((p.x - L::kOrigin.x) / (L::kSize / kAreas)), 0, kAreas - 1);
    const int az = std::clamp(static_cast<int>((p.z - L::kOrigin.z) / (L::kSize / kAreas)), 0, kAreas - 1);
    return az * kAreas + ax;
  };
  const Placement* previousPost = nullptr;
  for (const Placement& p : placements) {
    // Sink a little so no plant floats over a slope.
    const mat4 m = Place(p.position - vec3(0, 0.08f * p.scale, 0), vec3(0, p.heading, 0), vec3(p.scale));
    const int area = areaOf(p.position);
    const size_t kind = static_cast<size_t>(p.kind);
    const uint32_t variant = p.variant % kVariants;
    if (p.kind == PlantKind::Grass) {
      merged[{area, ShaderOf(p.kind), Band::Grass}].Append(nearModels[kind][variant], m);
      continue;
    }
    if (p.kind != PlantKind::Rock && p.kind != PlantKind::FencePost) {
      // Each plant is stored twice with the same matrix, once per level. The two ranges meet at
      // kDetailDistance, so one level takes over where the other stops.
      merged[{area, ShaderOf(p.kind), Band::Near}].Append(nearModels[kind][variant], m);
      merged[{area, ShaderOf(p.kind), Band::Far}].Append(farModels[kind][variant], m);
      continue;
    }
    MeshBuilder& target = merged[{area, ShaderOf(p.kind), Band::All}];
    target.Append(nearModels[kind][variant], m);
    if (p.kind == PlantKind::FencePost) {
      // Neighbouring posts stand about 2.6 m apart and pass this test. The gate stays open because
      // the last post is never compared with the first, and at over 7 m it would fail anyway.
      if (previousPost && glm::distance(previousPost->position, p.position) < 4) {
        const vec3 a = previousPost->position, b = p.position;
        const vec3 mid = (a + b) * 0.5f;
        const vec3 along = b - a;
        const float yaw = std::atan2(along.x, along.z) * engine::math::kRad2Deg;
        // A positive turn about x tips the rail's +z end down, so a climbing rail needs a negative
        // pitch: a rise of 0.26 m over 2.6 m gives about -5.7 degrees.
        const float pitch = -std::atan2(along.y, glm::length(vec2(along.x, along.z))) * engine::math::kRad2Deg;
        for (float y : {0.45f, 0.85f}) {
          // The extra 0.1 m runs each rail 5 cm past the post centres, closing the corners. The
          // rails are already in world space and so are added directly, to the mesh of the later
          // post's area.
          target.Box(Place(mid + vec3(0, y, 0), vec3(pitch, yaw, 0)), vec3(0.06f, 0.1f, glm::length(along) + 0.1f),
                     [](const vec3& c, const vec3&) { return Jitter(kWood, c, 0.06f); });
        }
      }
      // Keeps the element's address, which is valid only because p is a reference into placements
      // and not a copy.
      previousPost = &p;
    }
  }
  // Indexed by Band, so the order must follow the enum. All and Grass may share an empty suffix
  // because their shader names already differ.
  static const char* const kBandNames[] = {"", "Near", "Far", ""};
  std::vector<VegetationMesh> out;
  for (const auto& [key, builder] : merged) {
    const auto& [area, shader, band] = key;
    const Range range = rangeOf(band);
    out.push_back({shader, builder.Build(shader + "Area" + std::to_string(area) + kBandNames[static_cast<int>(band)]),
                   range.min, range.max});
  }
  return out;
}

}  // namespace content
