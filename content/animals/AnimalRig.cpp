/*
 * Builds an animal out of low-poly solids, sized and coloured from its species' numbers. BuildRig
 * runs one builder from the body outwards: each step places a part relative to its parent, shapes
 * its mesh and adds it to the rig. Later steps read the model-space matrices stored by earlier
 * ones, so a parent has to be added before its children. The same matrices let the coat functions
 * colour a face by its place on the whole animal.
 */
#include "content/animals/AnimalRig.h"

#include <cmath>

#include "content/MeshBuilder.h"

namespace content {
namespace {

// The shank angle must stay minus twice the thigh angle. The thigh then leans 15 degrees forward
// and the shank, after inheriting that, 15 degrees back, so two equal halves put the foot straight
// under the hip.
constexpr float kHindUpperRest = -15;  // hind legs stand in a shallow Z: thigh forward,
constexpr float kHindLowerRest = 30;   // shank back
constexpr float kStripeWidth = 0.11f;

// Bands along a part of this length, so stripes have faces to fall on.
int Stacks(const Species& s, float length) {
  // Rounds to the nearest whole band and never goes below one: a striped length of 0.425 gives
  // 0.425 / 0.11 = 3.9, so 4 stacks, while 0.03 still gives 1.
  return s.marking == Marking::Stripes ? std::max(1, static_cast<int>(std::lround(length / kStripeWidth))) : 1;
}

// Smooth value noise on a unit lattice, for patches.
float Noise(const vec3& p) {
  // Blends the hashes of the eight corners of the lattice cell around p. The weight u flattens out
  // at 0 and 1, so neighbouring cells join without a visible crease.
  const vec3 i = glm::floor(p), f = p - i;
  const vec3 u = f * f * (3.0f - 2.0f * f);
  auto h = [&](float x, float y, float z) { return Hash01(i + vec3(x, y, z), 77); };
  const float x00 = glm::mix(h(0, 0, 0), h(1, 0, 0), u.x), x10 = glm::mix(h(0, 1, 0), h(1, 1, 0), u.x);
  const float x01 = glm::mix(h(0, 0, 1), h(1, 0, 1), u.x), x11 = glm::mix(h(0, 1, 1), h(1, 1, 1), u.x);
  return glm::mix(glm::mix(x00, x10, u.y), glm::mix(x01, x11, u.y), u.z);
}

// Coat colour of a face at `where` (a point in the animal's model space, for markings that run
// across parts) with outward normal `normal`.
vec4 CoatAt(const Species& s, const vec3& where, const vec3& normal) {
  vec4 c = s.coat;
  // The normal is in model space, so this means facing more than about 27 degrees below the
  // horizontal, however the part itself is turned.
  const bool underside = normal.y < -0.45f;
  switch (s.marking) {
    case Marking::Belly:
      if (underside) c = s.belly;
      break;
    // The sine changes sign every kStripeWidth, giving 0.11 of dark and then 0.11 of coat along Z.
    // The share of y slants the bands.
    case Marking::Stripes:
      // Bands about two faces wide: the striped parts are built in matching stacks.
      if (std::sin((where.z + where.y * 0.35f) * engine::math::kPi / kStripeWidth) > 0) c = s.dark;
      break;
    case Marking::Reticulated:
      // Large dark patches parted by pale lines: most faces dark, a net of light ones.
      c = Hash01(where, 13) > 0.32f ? s.dark : s.belly;
      break;
    case Marking::Patches:
      // The noise is scaled by body length, so large and small animals get a similar number of
      // patches. At a length of 1.7 the factor is 4.5 / 1.02 = 4.4, which makes a lattice cell
      // about 0.23 across. The belly test comes second and so wins over a patch.
      if (Noise(where * (4.5f / std::max(s.bodyLength * 0.6f, 0.2f))) > 0.6f) c = s.dark;
      if (underside) c = s.belly;
      break;
    case Marking::Spots:
      if (Hash01(where, 5) > 0.78f) c = s.dark;
      break;
    case Marking::Wool:
      return Jitter(s.coat, where, 0.09f, 11);
    case Marking::None:
      if (underside) c = s.belly;
      break;
  }
  return Jitter(c, where, 0.05f, 3);
}

// A face colour function for a part placed by `toModel` (part space → model space).
FaceColour Coat(const Species& s, const mat4& toModel) {
  // The species is captured by reference and must outlive the returned function; the matrix is
  // copied. The normal is rescaled to unit length because toModel may contain a scale, which would
  // upset the threshold in CoatAt.
  return [&s, toModel](const vec3& centre, const vec3& normal) {
    return CoatAt(s, vec3(toModel * vec4(centre, 1)), glm::normalize(mat3(toModel) * normal));
  };
}

// Captures its colour by value and ignores the normal, so it suits pieces whose colour does not
// depend on where they sit on the animal.
FaceColour Flat(const vec4& c, float jitter = 0.04f) {
  return [c, jitter](const vec3& centre, const vec3&) { return Jitter(c, centre, jitter, 9); };
}

// Rotations that stand a +Y solid along other axes.
const vec3 kAlongZ(90, 0, 0);
const vec3 kAlongMinusY(180, 0, 0);

// State shared by the build steps. toModel is indexed by Part, and an entry means something only
// once Add has run for that part.
struct Builder {
  const Species& s;
  AnimalRig rig;
  std::array<mat4, kPartCount> toModel{};

  // Stores the part's matrix for its children and appends it to the rig, which is what keeps
  // parents ahead of children in the list. The parent must have been added already, unless it is
  // Part::Count.
  void Add(Part part, Part parent, const vec3& position, const vec3& rest, const MeshBuilder& mesh) {
    const mat4 parentToModel = parent == Part::Count ? mat4(1) : toModel[static_cast<int>(parent)];
    toModel[static_cast<int>(part)] = parentToModel * Place(position, rest);
    rig.parts.push_back({part, parent, position, rest, mesh.Build(std::string(PartName(part)))});
  }
  // Gives the matrix that Add will store later, because the coat needs it while the mesh is still
  // being shaped. Pass the same parent, position and rest to both, or the markings will be
  // computed for a different place than the part ends up in.
  mat4 ToModel(Part parent, const vec3& position, const vec3& rest) const {
    const mat4 parentToModel = parent == Part::Count ? mat4(1) : toModel[static_cast<int>(parent)];
    return parentToModel * Place(position, rest);
  }

  // The body is pitched by minus the back slope, which lifts the chest when the hind legs are
  // shorter and lowers it when they are longer. Neck, tail and legs inherit that pitch.
  void BuildBody() {
    const vec3 pos(0, s.hipHeight(), 0);
    const vec3 rest(-s.backSlope(), 0, 0);
    const mat4 m = ToModel(Part::Count, pos, rest);
    MeshBuilder b;
    // Poles fore and aft, so the rings run across the body like a coat's bands.
    const mat4 shape = Place(vec3(0), vec3(90, 0, 0), vec3(s.bodyWidth, s.bodyLength, s.bodyDepth) * 0.5f);
    // A striped body 1.4 long gets 12 rings, roughly one per band; eight is the least that is used
    // for any body.
    const int rings = s.marking == Marking::Stripes ? std::max(8, static_cast<int>(s.bodyLength / kStripeWidth)) : 8;
    b.Ellipsoid(shape, rings, 10, Coat(s, m * shape));
    if (s.marking == Marking::Wool) {
      // Lumps of fleece over the back.
      for (int i = 0; i < 3; ++i) {
        // Centres fall at -0.26, 0 and +0.26 body lengths. Each lump reaches 0.26 either way, so
        // neighbours overlap and leave no gap.
        const float z = (static_cast<float>(i) - 1.0f) * s.bodyLength * 0.26f;
        const mat4 lump = Place(vec3(0, s.bodyDepth * 0.16f, z), vec3(0, 0, 0), vec3(s.bodyWidth * 0.5f, s.bodyDepth * 0.36f, s.bodyLength * 0.26f));
        b.Ellipsoid(lump, 4, 7, Coat(s, m * lump));
      }
    }
    Add(Part::Body, Part::Count, pos, rest, b);
  }

  void BuildNeck() {
    const vec3 pos(0, s.bodyDepth * 0.18f, s.bodyLength * 0.38f);
    // neckAngle is the rise above the body's long axis, while the neck solid points along +Y. An
    // angle of 35 therefore becomes a forward tilt of 55 degrees.
    const vec3 rest(90 - s.neckAngle, 0, 0);
    const mat4 m = ToModel(Part::Body, pos, rest);
    MeshBuilder b;
    // The base is sunk into the body to hide the joint, and the same amount is added to the
    // length, so the top still ends at neckLength, where the head is hinged.
    const mat4 base = Place(vec3(0, -s.neckThickness * 0.6f, 0));
    const float neckLength = s.neckLength + s.neckThickness * 0.6f;
    b.Frustum(base, 6, s.neckThickness, s.neckThickness * 0.8f, neckLength, Coat(s, m * base), Stacks(s, neckLength));
    if (Has(s.features, Feature::Mane)) {
      // A crest along the back of the neck (the neck's -Z side faces up and back).
      const mat4 crest = Place(vec3(0, s.neckLength * 0.5f, -s.neckThickness * 0.75f), vec3(0), vec3(s.neckThickness * 0.5f, s.neckLength * 1.05f, s.neckThickness * 0.7f));
      b.Box(crest, vec3(1), Flat(s.accent));
    }
    if (Has(s.features, Feature::BigMane)) {
      const mat4 ruff = Place(vec3(0, s.neckLength * 0.45f, -s.neckThickness * 0.3f), vec3(0), vec3(s.neckThickness * 1.5f, s.neckLength * 0.8f, s.neckThickness * 1.4f));
      b.Ellipsoid(ruff, 5, 9, Flat(s.accent, 0.12f));
    }
    Add(Part::Neck, Part::Body, pos, rest, b);
  }

  void BuildHead() {
    const float h = s.headSize;
    const vec3 pos(0, s.neckLength, 0);
    // The first term undoes the neck's tilt, so the head keeps the same attitude for every
    // neckAngle. For 35 degrees it is -55 + 12 = -43, leaving 12 degrees downward relative to the
    // body.
    const vec3 rest(-(90 - s.neckAngle) + 12, 0, 0);  // nose a little down
    const mat4 m = ToModel(Part::Neck, pos, rest);
    MeshBuilder b;
    // These are radii, so headSize is roughly half the width of the skull; the other head measures
    // are multiples of it.
    const mat4 skull = Place(vec3(0), vec3(0), vec3(h * 0.85f, h * 0.9f, h * 1.05f));
    b.Ellipsoid(skull, 4, 8, Coat(s, m * skull));
    if (Has(s.features, Feature::BigMane)) {
      // The ruff frames the face from behind and moves with the head.
      b.Ellipsoid(Place(vec3(0, h * 0.1f, -h * 0.45f), vec3(0), vec3(h * 1.75f, h * 1.8f, h * 0.9f)), 5, 9, Flat(s.accent, 0.12f));
    }
    const float snoutBase = h * 0.55f;
    if (s.bird()) {
      const mat4 beak = Place(vec3(0, -h * 0.1f, h * 0.8f), kAlongZ);
      b.Frustum(beak, 4, h * 0.35f, 0, s.snoutLength, Flat(s.dark));
      b.Box(Place(vec3(0, h * 0.95f, h * 0.1f)), vec3(h * 0.25f, h * 0.5f, h * 0.9f), Flat(s.accent));
      b.Box(Place(vec3(0, -h * 0.75f, h * 0.55f)), vec3(h * 0.2f, h * 0.5f, h * 0.3f), Flat(s.accent));
    } else {
      const mat4 snout = Place(vec3(0, -h * 0.25f, snoutBase), kAlongZ);
      const float tip = s.snoutLength;
      const Species& sp = s;
      // The callback gets points in the frustum's own space, where y runs from 0 at the skull to
      // tip at the end. That makes the nose test simple, but the coat needs m * snout to get back
      // to model space.
      b.Frustum(snout, 6, h * 0.58f, h * 0.4f, tip, [&sp, tip, m, snout](const vec3& c, const vec3& n) {
        // The last part of the snout is the nose.
        if (c.y > tip * 0.92f) return Jitter(sp.dark, c, 0.04f, 4);
        return CoatAt(sp, vec3(m * snout * vec4(c, 1)), glm::normalize(mat3(m * snout) * n));
      });
      if (Has(s.features, Feature::Snout)) {
        b.Frustum(Place(vec3(0, -h * 0.25f, snoutBase + tip), kAlongZ), 8, h * 0.42f, h * 0.42f, h * 0.12f, Flat(s.dark * 0.3f + s.coat * 0.7f));
      }
      if (Has(s.features, Feature::Trunk)) {
        // Hangs in two sections, the tip curling forward, so it does not read as a fifth leg.
        const float len = s.legLength * 0.8f;
        // For a leg length of 1.5, len is 1.2: the upper section is 0.84 long and the lower one
        // starts at 0.816, just inside it, so the bend shows no gap. The lower is placed relative
        // to the upper, and its -35 turns 168 into 133 degrees, which points down and forward.
        const mat4 upper = Place(vec3(0, -h * 0.35f, snoutBase + tip * 0.5f), vec3(168, 0, 0));
        b.Frustum(upper, 6, h * 0.24f, h * 0.15f, len * 0.7f, Coat(s, m), 3);
        b.Frustum(upper * Place(vec3(0, len * 0.68f, 0), vec3(-35, 0, 0)), 6, h * 0.15f, h * 0.1f, len * 0.32f, Coat(s, m));
      }
      if (Has(s.features, Feature::Tusks)) {
        for (float side : {-1.0f, 1.0f}) {
          b.Frustum(Place(vec3(side * h * 0.35f, -h * 0.55f, snoutBase), vec3(115, 0, -side * 8)), 5, h * 0.09f, 0, h * 1.1f, Flat(s.accent));
        }
      }
    }
    for (float side : {-1.0f, 1.0f}) {
      b.Box(Place(vec3(side * h * 0.72f, h * 0.2f, h * 0.5f)), vec3(h * 0.12f, h * 0.16f, h * 0.16f), Flat(vec4(0.08f, 0.07f, 0.06f, 1), 0));
      if (Has(s.features, Feature::Horns)) {
        // BuildEars uses the same limit of 60 to keep this kind of animal from getting cattle
        // ears, so change the two together.
        const bool ossicones = s.neckAngle > 60;  // giraffe: short stubs
        const mat4 horn = Place(vec3(side * h * 0.45f, h * 0.7f, -h * 0.1f), vec3(-25, 0, -side * (ossicones ? 5.0f : 35.0f)));
        b.Frustum(horn, 5, h * 0.16f, ossicones ? h * 0.12f : 0.0f, h * (ossicones ? 0.7f : 1.1f), Flat(ossicones ? s.dark : s.accent));
      }
      if (Has(s.features, Feature::Antlers)) {
        const mat4 beam = Place(vec3(side * h * 0.4f, h * 0.75f, -h * 0.1f), vec3(-20, 0, -side * 25));
        b.Frustum(beam, 4, h * 0.1f, h * 0.04f, h * 3.0f, Flat(s.accent));
        for (float t : {0.35f, 0.7f}) {
          // Multiplying by beam makes the tines follow its tilt. They branch off at 35% and 70% of
          // its length, so at 0.105 and 0.21 on a beam of 0.3.
          const mat4 tine = beam * Place(vec3(0, h * 3.0f * t, 0), vec3(45, 0, 0));
          b.Frustum(tine, 4, h * 0.07f, 0, h * 1.1f, Flat(s.accent));
        }
      }
    }
    Add(Part::Head, Part::Neck, pos, rest, b);

    // Lower jaw: hinged under the skull, along the snout.
    MeshBuilder jaw;
    // The hinge lies 0.3 head sizes behind the root of the snout, so the extra 0.35 brings the jaw
    // to just past the snout's tip.
    const float jawLength = s.bird() ? s.snoutLength * 0.8f : s.snoutLength + h * 0.35f;
    // The box is shifted forward by half its length, which puts its back edge on the hinge so that
    // the jaw swings open from there.
    jaw.Box(Place(vec3(0, 0, jawLength * 0.5f)), vec3(h * (s.bird() ? 0.3f : 0.8f), h * 0.22f, jawLength), Flat(s.bird() ? s.dark : s.belly * 0.5f + s.coat * 0.5f));
    Add(Part::Jaw, Part::Head, vec3(0, -h * (s.bird() ? 0.3f : 0.62f), h * 0.25f), vec3(0), jaw);
  }

  void BuildEars() {
    // Without ears the rig has no ear parts at all, so Find returns null for them.
    if (s.bird() || s.earLength <= 0) return;
    const float h = s.headSize, e = s.earLength;
    const bool elephant = Has(s.features, Feature::Trunk);
    for (Part part : {Part::EarL, Part::EarR}) {
      const float side = part == Part::EarL ? -1.0f : 1.0f;
      MeshBuilder b;
      vec3 rest(-10, 0, side * 20);
      if (elephant) {
        // Big flat fans that stand clear of the skull.
        b.Ellipsoid(Place(vec3(side * e * 0.12f, -e * 0.3f, -e * 0.3f), vec3(0), vec3(e * 0.06f, e * 0.55f, e * 0.45f)), 3, 8, Coat(s, mat4(1)));
        rest = vec3(0, side * 25, 0);
      } else {
        const vec4 inner = s.belly;
        b.Frustum(Place(vec3(0), vec3(0), vec3(1, 1, 0.3f)), 4, std::min(e * 0.3f, h * 0.4f), 0, e, [&](const vec3& c, const vec3& n) {
          return n.z > 0.3f ? Jitter(inner, c, 0.05f) : Jitter(s.coat, c, 0.05f);
        });
        // These three tests run in order and the last match wins. With e = 0.17 and h = 0.07 the
        // limit is 0.126, so the ears count as long and splay whatever was set before.
        if (Has(s.features, Feature::Horns) && !(s.neckAngle > 60)) rest = vec3(0, 0, side * 75);  // cattle ears stick out
        if (Has(s.features, Feature::Snout)) rest = vec3(40, 0, side * 35);                      // pigs' flop forward
        if (e > h * 1.8f) rest = vec3(-18, 0, side * 28);                                       // long ears splay
      }
      const vec3 pos = elephant ? vec3(side * h * 0.85f, h * 0.35f, -h * 0.35f) : vec3(side * h * 0.5f, h * 0.72f, -h * 0.2f);
      Add(part, Part::Head, pos, rest, b);
    }
  }

  void BuildTail() {
    const vec3 pos(0, s.bodyDepth * 0.25f, -s.bodyLength * 0.47f);
    // The tail is modelled hanging along -Y. An angle of 0 hangs straight down, 90 points
    // backwards, and 150 stands up with a backward lean.
    const vec3 rest(s.tailAngle, 0, 0);
    const mat4 m = ToModel(Part::Body, pos, rest);
    MeshBuilder b;
    const float len = s.tailLength, t = s.tailThickness;
    if (Has(s.features, Feature::BushyTail)) {
      // Here y runs from -1 to 1 over the unit ellipsoid, so -0.6 lies at -0.45 - 0.6 * 0.55 =
      // -0.78 of the length, and the accent covers roughly the last fifth.
      b.Ellipsoid(Place(vec3(0, -len * 0.45f, 0), vec3(0), vec3(t * 1.4f, len * 0.55f, t * 1.4f)), 5, 7, [&](const vec3& c, const vec3&) {
        return Jitter(c.y < -0.6f ? s.accent : s.coat, c, 0.05f);
      });
    } else if (s.bird()) {
      b.Frustum(Place(vec3(0), kAlongMinusY, vec3(0.35f, 1, 1)), 4, t * 2.2f, t * 2.8f, len, Flat(s.coat, 0.08f));
    } else {
      const mat4 shape = Place(vec3(0), kAlongMinusY);
      b.Frustum(shape, 5, t, t * 0.6f, len, Coat(s, m * shape));
      if (Has(s.features, Feature::TailTuft)) {
        b.Ellipsoid(Place(vec3(0, -len, 0), vec3(0), vec3(t * 1.8f, t * 3.0f, t * 1.8f)), 3, 6, Flat(s.dark));
      }
      // The rabbit is picked by its name, not by a feature, so renaming it in the species table
      // would lose the puff.
      if (s.marking == Marking::Wool || s.name == "rabbit") {
        b.Ellipsoid(Place(vec3(0, -len * 0.5f, 0), vec3(0), vec3(t * 1.5f)), 3, 6, Flat(s.name == "rabbit" ? s.accent : s.coat));
      }
      if (Has(s.features, Feature::Mane)) {  // a horse's tail is long hair
        b.Frustum(Place(vec3(0, -len * 0.3f, 0), kAlongMinusY), 5, t * 1.2f, t * 2.0f, len * 0.75f, Flat(s.accent, 0.1f));
      }
    }
    Add(Part::Tail, Part::Body, pos, rest, b);
  }

  void BuildLegs() {
    const float t = s.legThickness;
    struct LegSpec { Part upper, lower; float x; bool front; };
    std::vector<LegSpec> legs;
    if (!s.bird()) {
      legs.push_back({Part::UpperLegFL, Part::LowerLegFL, -1, true});
      legs.push_back({Part::UpperLegFR, Part::LowerLegFR, 1, true});
    }
    legs.push_back({Part::UpperLegHL, Part::LowerLegHL, -1, false});
    legs.push_back({Part::UpperLegHR, Part::LowerLegHR, 1, false});
    for (const LegSpec& leg : legs) {
      const float l = s.legLength * (leg.front ? 1.0f : s.hindLegScale);
      // The height a hind leg loses by standing bent: both halves lean 15 degrees, so it spans l *
      // cos(15). For l = 0.5 that is 0.017, and the hip is lowered by as much to keep the foot on
      // the ground.
      const float hindDrop = l * (1 - std::cos(kHindLowerRest * 0.5f * engine::math::kDeg2Rad));
      const float z = s.bird() ? 0.0f : (leg.front ? 1.0f : -1.0f) * s.bodyLength * 0.32f;
      const bool zigzag = !leg.front && !s.bird();
      const vec3 hip(leg.x * s.bodyWidth * (s.bird() ? 0.22f : 0.3f), -s.bodyDepth * 0.2f - (zigzag ? hindDrop : 0.0f), z);
      // Legs hang plumb whatever the slope of the back.
      const vec3 upperRest((zigzag ? kHindUpperRest : 0.0f) + s.backSlope(), 0, 0);
      const mat4 mu = ToModel(Part::Body, hip, upperRest);
      MeshBuilder upper;
      const float top = t * (s.bird() ? 1.5f : 2.0f);
      // The thigh starts above the hip, inside the body, and is longer by the same amount, so its
      // lower end stays at the knee, half a leg down.
      const mat4 thigh = Place(vec3(0, top, 0), kAlongMinusY);
      if (s.bird()) {
        upper.Ellipsoid(Place(vec3(0, -l * 0.1f, 0), vec3(0), vec3(t * 2.4f, l * 0.35f, t * 2.6f)), 3, 6, Coat(s, mu));
        upper.Frustum(thigh, 4, t * 0.8f, t * 0.7f, l * 0.5f + top, Flat(s.dark));
      } else {
        upper.Frustum(thigh, 6, t * 1.5f, t * 1.05f, l * 0.5f + top, Coat(s, mu * thigh), Stacks(s, l * 0.5f));
      }
      Add(leg.upper, Part::Body, hip, upperRest, upper);

      const vec3 lowerRest(zigzag ? kHindLowerRest : 0.0f, 0, 0);
      // Reads the matrix that Add has just stored for the upper leg, so this cannot move above
      // that call.
      const mat4 ml = ToModel(leg.upper, vec3(0, -l * 0.5f, 0), lowerRest);
      MeshBuilder lower;
      const float lowerLength = l * 0.5f;
      const Species& sp = s;
      // Starting a little above the knee covers the gap that would open when the joint bends; the
      // length grows by the same 0.4 t, so the foot stays where it was.
      const mat4 shank = Place(vec3(0, t * 0.4f, 0), kAlongMinusY);
      lower.Frustum(shank, s.bird() ? 4 : 6, s.bird() ? t * 0.7f : t * 1.05f, s.bird() ? t * 0.6f : t * 0.85f, lowerLength + t * 0.4f,
                    [&sp, lowerLength, ml, shank](const vec3& c, const vec3& n) {
                      // Hooves, paws and feet are dark; the bird's whole shank is.
                      if (sp.bird() || c.y > lowerLength * 0.85f) return Jitter(sp.dark, c, 0.04f, 6);
                      return CoatAt(sp, vec3(ml * shank * vec4(c, 1)), glm::normalize(mat3(ml * shank) * n));
                    }, Stacks(s, lowerLength));
      if (s.bird()) {
        // The foot reaches from 1.5 t behind the shank to 4.5 t in front of it, so it points
        // forward.
        lower.Box(Place(vec3(0, -lowerLength, t * 1.5f)), vec3(t * 4, t * 0.6f, t * 6), Flat(s.dark));
      }
      Add(leg.lower, leg.upper, vec3(0, -l * 0.5f, 0), lowerRest, lower);
    }
  }

  void BuildWings() {
    if (!s.bird()) return;
    for (Part part : {Part::WingL, Part::WingR}) {
      const float side = part == Part::WingL ? -1.0f : 1.0f;
      MeshBuilder b;
      b.Ellipsoid(Place(vec3(side * s.bodyWidth * 0.06f, -s.bodyDepth * 0.12f, -s.bodyLength * 0.12f), vec3(0), vec3(s.bodyWidth * 0.12f, s.bodyDepth * 0.32f, s.bodyLength * 0.42f)), 3, 7, Flat(s.belly, 0.06f));
      // The joint sits at 0.42 of the width, just inside the body's widest half of 0.5, so the
      // wing stays attached as it turns.
      Add(part, Part::Body, vec3(side * s.bodyWidth * 0.42f, s.bodyDepth * 0.12f, 0), vec3(0), b);
    }
  }
};

}  // namespace

// The names must be in the same order as the Part enum. They become the transform names by which
// clips find their parts. Part::Count and other values out of range give an empty string, never
// null.
const char* PartName(Part part) {
  static const char* const names[kPartCount] = {
      "Body",       "Neck",       "Head",       "Jaw",        "EarL",       "EarR",       "Tail",       "UpperLegFL", "LowerLegFL",
      "UpperLegFR", "LowerLegFR", "UpperLegHL", "LowerLegHL", "UpperLegHR", "LowerLegHR", "WingL",      "WingR"};
  const int i = static_cast<int>(part);
  return i >= 0 && i < kPartCount ? names[i] : "";
}

bool AnimalRig::Has(Part part) const { return Find(part) != nullptr; }

// A linear search, with null for a part the species lacks, such as wings on a mammal. The pointer
// refers into parts and is invalid once that vector is changed.
const RigPart* AnimalRig::Find(Part part) const {
  for (const RigPart& p : parts) {
    if (p.part == part) return &p;
  }
  return nullptr;
}

// Every part must have a mesh, since each pointer is followed.
int AnimalRig::triangleCount() const {
  int n = 0;
  for (const RigPart& p : parts) n += p.mesh->triangleCount();
  return n;
}

// The rig keeps a pointer to the species, so pass one that outlives it, such as an entry of
// AllSpecies, and not a temporary. The calls go from parent to child. The move is written out
// because a member of a local is not moved implicitly on return.
AnimalRig BuildRig(const Species& species) {
  Builder b{species, {}, {}};
  b.rig.species = &species;
  b.BuildBody();
  b.BuildNeck();
  b.BuildHead();
  b.BuildEars();
  b.BuildTail();
  b.BuildLegs();
  b.BuildWings();
  return std::move(b.rig);
}

}  // namespace content
