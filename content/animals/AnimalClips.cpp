/*
 * Computes the animation clips of an animal from sine waves and keyed poses. Recipes chooses the
 * clips for a species and gives each a function from the clip's fraction 0..1 to a Pose, which
 * holds offsets from the rest pose. Bake samples that function and adds the offsets to the rig's
 * rest values to make one track per part. ClipNames reads the same recipes, while
 * IdleVariationNames and SequenceNames list names by hand and must follow any change to Recipes.
 */
#include "content/animals/AnimalClips.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content {
namespace {

using engine::WrapMode;
constexpr float kTau = 2 * engine::math::kPi;

// Angles (degrees) added to each part's rest rotation, and the body's offset from its rest place.
struct Pose {
  std::array<vec3, kPartCount> angle{};
  vec3 body{0};

  vec3& operator[](Part p) { return angle[static_cast<size_t>(p)]; }
  const vec3& operator[](Part p) const { return angle[static_cast<size_t>(p)]; }
};

// t may leave 0..1: idle1 passes a sine, and at -1 the neck's 28 degrees to one side become 28 to
// the other.
Pose Mix(const Pose& a, const Pose& b, float t) {
  Pose p;
  for (int i = 0; i < kPartCount; ++i) p.angle[i] = glm::mix(a.angle[i], b.angle[i], t);
  p.body = glm::mix(a.body, b.body, t);
  return p;
}

Pose Plus(Pose a, const Pose& b) {
  for (int i = 0; i < kPartCount; ++i) a.angle[i] += b.angle[i];
  a.body += b.body;
  return a;
}

// Expects 0..1. The slope is zero at both ends, so motion starts and stops gently: 0.25 gives
// 0.16, 0.5 gives 0.5.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Poses at given fractions of the clip, eased between.
struct Keyed {
  // Needs at least one key, in rising order of fraction. Times outside the keys hold the nearest
  // pose; between keys at 0.3 and 1, t = 0.65 is half way.
  std::vector<std::pair<float, Pose>> keys;
  Pose operator()(float t) const {
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].first) {
        const float span = keys[i].first - keys[i - 1].first;
        const float f = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
        return Mix(keys[i - 1].second, keys[i].second, Smooth(f));
      }
    }
    return keys.back().second;
  }
};

struct Leg {
  Part upper, lower;
  float offset;  // phase within the cycle
  bool front;
};

struct Gait {
  float stride;
  float duty;  // share of the cycle a foot is on the ground
  bool run;
};

std::vector<Leg> LegsOf(const Species& s, bool run) {
  if (s.bird()) return {{Part::UpperLegHL, Part::LowerLegHL, 0.0f, false}, {Part::UpperLegHR, Part::LowerLegHR, 0.5f, false}};
  // Walk: the lateral sequence of four-beat walkers (hind left, fore left, hind right, fore
  // right). Run: a rotary gallop; the elephant ambles in the walk's order instead.
  if (!run || Has(s.features, Feature::Trunk)) {
    return {{Part::UpperLegHL, Part::LowerLegHL, 0.0f, false},
            {Part::UpperLegFL, Part::LowerLegFL, 0.25f, true},
            {Part::UpperLegHR, Part::LowerLegHR, 0.5f, false},
            {Part::UpperLegFR, Part::LowerLegFR, 0.75f, true}};
  }
  return {{Part::UpperLegHL, Part::LowerLegHL, 0.0f, false},
          {Part::UpperLegHR, Part::LowerLegHR, 0.1f, false},
          {Part::UpperLegFR, Part::LowerLegFR, 0.5f, true},
          {Part::UpperLegFL, Part::LowerLegFL, 0.6f, true}};
}

// Swing that makes a foot on the ground cover its share of the stride.
float SwingAmplitude(const Species& s, const Gait& g) {
  // A foot on the ground travels stride × duty while the leg turns from -swing to +swing, so half
  // that path over the leg length is the sine of the swing. Leg 1, stride 1.3 and duty 0.65 give
  // 0.42, or 25 degrees.
  const float reach = g.stride * g.duty / (2 * s.legLength);
  // The 0.95 keeps asin within its domain for long strides; the 50 then caps the angle itself.
  return std::min(std::asin(std::min(reach, 0.95f)) * engine::math::kRad2Deg, 50.0f);
}

// Each wave runs a whole number of times per cycle, so phase 0 and phase 1 give the same pose and
// the clip loops without a jump.
Pose GaitPose(const Species& s, const Gait& g, float phase) {
  Pose p;
  const float swing = SwingAmplitude(s, g);
  const float flex = g.run ? 75.0f : 45.0f;
  for (const Leg& leg : LegsOf(s, g.run)) {
    // At a = 0 the leg is halfway through its push. From a quarter to three quarters of the cycle
    // the cosine is negative: the upper leg comes forward and the lower one folds.
    const float a = kTau * (phase - leg.offset);
    // Positive turns the leg back: the foot on the ground pushes while the angle grows.
    p[leg.upper].x = swing * std::sin(a);
    // The lower leg folds while the foot travels forward through the air.
    p[leg.lower].x = flex * std::max(0.0f, -std::cos(a)) * (leg.front ? 1.0f : 0.8f);
  }
  const float l = s.legLength;
  if (g.run) {
    const float a = kTau * phase;
    p.body.y = 0.07f * l * std::sin(a);
    p[Part::Body].x = 5 * std::sin(a + 1.2f);
    p[Part::Neck].x = 7 * std::sin(a + 2.4f);
    p[Part::Head].x = -5 * std::sin(a + 2.4f);
    p[Part::Tail].x = 25 + 6 * std::sin(a);
    p[Part::EarL].x = p[Part::EarR].x = -25;
    p[Part::Jaw].x = 8;
    p[Part::WingL].z = -20 - 20 * std::sin(2 * a);
    p[Part::WingR].z = 20 + 20 * std::sin(2 * a);
  } else {
    const float a = kTau * phase;
    p.body.y = -0.025f * l * std::cos(2 * a);
    p[Part::Body].z = 1.5f * std::sin(a);
    p[Part::Neck].x = 4 * std::sin(2 * a);
    p[Part::Head].x = -3 * std::sin(2 * a);
    p[Part::Tail].y = 8 * std::sin(a);
    p[Part::WingL].z = -4 * std::sin(2 * a);
    p[Part::WingR].z = 4 * std::sin(2 * a);
  }
  if (s.bird()) {
    // Birds bob the head back and forth in step.
    p[Part::Neck].x += 10 * std::sin(kTau * phase * 2);
    // Turns against the neck by the same 10 degrees to offset its tilt; += and -= keep the gait's
    // own motion underneath.
    p[Part::Head].x -= 10 * std::sin(kTau * phase * 2);
  }
  return p;
}

Gait WalkGait(const Species& s) { return {WalkStride(s), 0.65f, false}; }
Gait RunGait(const Species& s) { return {RunStride(s), 0.4f, true}; }

Pose Breathing(const Species& s, float phase, float amount = 1) {
  Pose p;
  const float a = kTau * phase;
  p.body.y = 0.012f * s.bodyDepth * std::sin(a) * amount;
  p[Part::Neck].x = 1.5f * std::sin(a) * amount;
  p[Part::Tail].y = 7 * std::sin(a);
  p[Part::Tail].x = 3 * std::sin(2 * a);
  // An ear flick in the middle of the breath.
  const float flick = std::exp(-std::pow((phase - 0.55f) * 14, 2.0f));
  // The flick is a narrow bell around 0.55 that has faded to almost nothing at 0 and 1, so it
  // leaves no seam in a loop.
  p[Part::EarL].z = -18 * flick;
  p[Part::EarR].z = 6 * flick;
  return p;
}

// Folded legs and a lowered body; used by the lie-down sequence.
Pose Lying(const Species& s, bool frontOnly) {
  Pose p;
  // Leg length 1 gives a drop of 0.8; with frontOnly a four-legged body sinks 0.45 of that, 0.36,
  // and tips forward over the folded front legs.
  const float drop = s.legLength * 0.8f;
  if (s.bird()) {
    p[Part::UpperLegHL].x = p[Part::UpperLegHR].x = -60;
    p[Part::LowerLegHL].x = p[Part::LowerLegHR].x = 120;
    p.body.y = -drop;
    return p;
  }
  p[Part::UpperLegFL].x = p[Part::UpperLegFR].x = 75;
  p[Part::LowerLegFL].x = p[Part::LowerLegFR].x = -150;
  if (frontOnly) {
    p.body.y = -drop * 0.45f;
    p[Part::Body].x = 14;
    p[Part::Neck].x = -10;
    return p;
  }
  p[Part::UpperLegHL].x = p[Part::UpperLegHR].x = -55;
  p[Part::LowerLegHL].x = p[Part::LowerLegHR].x = 120;
  p.body.y = -drop;
  p[Part::Tail].x = -s.tailAngle * 0.5f;
  return p;
}

Pose Dead(const Species& s) {
  Pose p;
  // Rolled onto the left side, the body's flank on the ground.
  p[Part::Body].z = 82;
  // Brings the body's centre to half its width above the ground: a hip height of 1.2 and a width
  // of 0.4 move it down by 1.0.
  p.body.y = -(s.hipHeight() - s.bodyWidth * 0.5f);
  p.body.x = -s.bodyDepth * 0.15f;
  for (Part leg : {Part::UpperLegFL, Part::UpperLegFR}) p[leg].x = -18;
  for (Part leg : {Part::UpperLegHL, Part::UpperLegHR}) p[leg].x = 22;
  p[Part::UpperLegFR].x = -30;
  p[Part::LowerLegFL].x = p[Part::LowerLegFR].x = 20;
  p[Part::Neck].x = 25;
  p[Part::Neck].z = -15;
  p[Part::Head].x = 15;
  p[Part::Jaw].x = 12;
  p[Part::Tail].x = 60 - s.tailAngle;
  p[Part::EarL].x = p[Part::EarR].x = -20;
  p[Part::WingL].z = -30;
  p[Part::WingR].z = 40;
  return p;
}

// `side` runs from -1 to 1. Zero still turns the ears by 8, so LookTo(0) is not the rest pose.
Pose LookTo(float side) {
  Pose p;
  p[Part::Neck].y = 28 * side;
  p[Part::Head].y = 22 * side;
  p[Part::Head].z = -6 * side;
  p[Part::EarL].x = p[Part::EarR].x = 8;
  return p;
}

Pose Grazing(const Species& s, float chew) {
  Pose p;
  // Head to the ground: the neck swings down, long-legged short-necked animals tip forward.
  p[Part::Neck].x = s.neckAngle + 45;
  p[Part::Head].x = 35;
  p[Part::Body].x = s.neckLength < s.legLength * 0.7f ? 10.0f : 3.0f;
  p[Part::Jaw].x = 10 * chew;
  p[Part::Tail].y = 10 * chew;
  if (s.bird()) p[Part::Jaw].x = 0;
  return p;
}

Pose Scratching(float stroke) {
  Pose p;
  p[Part::UpperLegHR].x = -55;
  p[Part::LowerLegHR].x = 50 + 18 * stroke;
  p[Part::Neck].y = 45;
  p[Part::Neck].x = 12;
  p[Part::Head].y = 30;
  p[Part::Head].x = 10 + 6 * stroke;
  p[Part::Body].z = -4;
  p[Part::EarR].x = -15;
  return p;
}

struct ClipRecipe {
  std::string name;
  float length;
  WrapMode wrap;
  bool periodic;  // the last key repeats the first exactly
  std::function<Pose(float t)> pose;  // t in 0..1 over the clip
};

engine::AnimationClipPtr Bake(const AnimalRig& rig, const ClipRecipe& recipe) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = recipe.name;
  clip->wrapMode = recipe.wrap;
  // Twenty samples a second, but at least 16: a 3-second clip gets 60 steps, a 0.5-second run
  // cycle 16 instead of 10.
  const int samples = std::max(16, static_cast<int>(std::ceil(recipe.length * 20)));
  std::vector<Pose> poses(static_cast<size_t>(samples) + 1);
  for (int i = 0; i <= samples; ++i) poses[static_cast<size_t>(i)] = recipe.pose(static_cast<float>(i) / static_cast<float>(samples));
  // Sines at a full turn are not exactly zero in floating point; copying the first pose closes the
  // loop exactly. Clips that end in another pose must not be marked periodic.
  if (recipe.periodic) poses.back() = poses.front();
  for (const RigPart& part : rig.parts) {
    engine::TransformTrack track;
    track.target = PartName(part.part);
    for (int i = 0; i <= samples; ++i) {
      const Pose& p = poses[static_cast<size_t>(i)];
      const float time = recipe.length * static_cast<float>(i) / static_cast<float>(samples);
      track.rotation.push_back({time, engine::math::Euler(part.restEuler + p[part.part])});
      // Only the body is moved; other parts get rotation keys alone.
      if (part.part == Part::Body) track.position.push_back({time, part.localPosition + p.body});
    }
    clip->tracks.push_back(std::move(track));
  }
  clip->length = recipe.length;
  return clip;
}

// The pose functions keep a reference to s, so the species has to outlive the returned recipes.
std::vector<ClipRecipe> Recipes(const Species& s) {
  const Gait walk = WalkGait(s), run = RunGait(s);
  // Stride over speed makes the steps match the ground covered at the animal's own pace; speeds
  // must not be zero.
  const float walkCycle = walk.stride / s.walkSpeed;
  const float runCycle = run.stride / s.runSpeed;
  std::vector<ClipRecipe> specs{
      {"idle", 3.0f, WrapMode::Loop, true, [&s](float t) { return Breathing(s, t); }},
      {"idle1", 4.0f, WrapMode::Loop, true,
       [&s](float t) { return Plus(Breathing(s, t), Mix(LookTo(0), LookTo(1), std::sin(kTau * t))); }},
      {"walk", walkCycle, WrapMode::Loop, true, [&s, walk](float t) { return GaitPose(s, walk, t); }},
      {"run", runCycle, WrapMode::Loop, true, [&s, run](float t) { return GaitPose(s, run, t); }},
      {"death", 1.4f, WrapMode::ClampForever, false, [&s](float t) {
         Pose stagger = Lying(s, true);
         stagger.body.y *= 0.6f;
         return Keyed{{{0, Pose{}}, {0.3f, stagger}, {1, Dead(s)}}}(t);
       }},
  };
  if (s.predator) {
    specs.push_back({"runBite", runCycle * 2, WrapMode::Once, true, [&s, run](float t) {
                       // The clip spans two run cycles, so t = 0.75 is the middle of the second.
                       // The sine is positive in the first half of each, which gives two snaps per
                       // clip.
                       const float cycle = std::fmod(t * 2, 1.0f);
                       Pose p = GaitPose(s, run, cycle);
                       const float snap = std::max(0.0f, std::sin(kTau * cycle));
                       p[Part::Jaw].x += 32 * snap;
                       p[Part::Head].x -= 14 * snap;
                       p[Part::Neck].x -= 8 * snap;
                       p[Part::EarL].x = p[Part::EarR].x = -35;
                       return p;
                     }});
    // Predators stop here, which is why their idle and sequence lists are empty.
    return specs;
  }
  specs.push_back({"lookAround", 3.5f, WrapMode::Once, false, [](float t) {
                     return Keyed{{{0, LookTo(0)}, {0.25f, LookTo(-1)}, {0.45f, LookTo(-1)}, {0.7f, LookTo(1)}, {0.85f, LookTo(1)}, {1, LookTo(0)}}}(t);
                   }});
  specs.push_back({"graze", 5.0f, WrapMode::Once, false, [&s](float t) {
                     const float chew = std::sin(kTau * t * 9) * (t > 0.2f && t < 0.8f ? 1.0f : 0.0f);
                     // Goes down over the first fifth and up over the last: at t = 0.1 Smooth(0.5)
                     // gives half. Chewing is limited to the time between.
                     const float down = t < 0.2f ? Smooth(t / 0.2f) : (t > 0.8f ? Smooth((1 - t) / 0.2f) : 1.0f);
                     return Mix(Pose{}, Grazing(s, chew), down);
                   }});
  specs.push_back({"scratch", 3.0f, WrapMode::Once, false, [](float t) {
                     const float stroke = std::sin(kTau * t * 7);
                     const float up = t < 0.2f ? Smooth(t / 0.2f) : (t > 0.8f ? Smooth((1 - t) / 0.2f) : 1.0f);
                     return Mix(Pose{}, Scratching(stroke), up);
                   }});
  specs.push_back({"lieDown", 1.6f, WrapMode::Once, false,
                   [&s](float t) { return Keyed{{{0, Pose{}}, {0.45f, Lying(s, true)}, {1, Lying(s, false)}}}(t); }});
  specs.push_back({"sleep", 3.0f, WrapMode::Loop, true, [&s](float t) {
                     Pose p = Plus(Lying(s, false), Breathing(s, t, 1.6f));
                     p[Part::Neck].x += 28;
                     p[Part::Head].x += 18;
                     p[Part::EarL].x = p[Part::EarR].x = 15;
                     return p;
                   }});
  // The first key repeats the 28 and 18 degrees that sleep adds to neck and head, so change them
  // together or the switch between the clips jumps.
  specs.push_back({"getUp", 1.6f, WrapMode::Once, false, [&s](float t) {
                     Pose start = Lying(s, false);
                     start[Part::Neck].x += 28;
                     start[Part::Head].x += 18;
                     return Keyed{{{0, start}, {0.15f, Lying(s, false)}, {0.6f, Lying(s, true)}, {1, Pose{}}}}(t);
                   }});
  return specs;
}

}  // namespace

float WalkStride(const Species& s) { return std::max(s.legLength * 1.3f, s.walkSpeed * 0.45f); }
float RunStride(const Species& s) { return std::max(s.legLength * 2.8f, s.runSpeed * 0.28f); }

std::vector<engine::AnimationClipPtr> BuildClips(const AnimalRig& rig) {
  std::vector<engine::AnimationClipPtr> clips;
  for (const ClipRecipe& recipe : Recipes(*rig.species)) clips.push_back(Bake(rig, recipe));
  return clips;
}

std::vector<std::string> ClipNames(const Species& species) {
  std::vector<std::string> names;
  // Builds the recipes but runs no pose function, so asking for names costs no baking.
  for (const ClipRecipe& recipe : Recipes(species)) names.push_back(recipe.name);
  return names;
}

std::vector<std::string> IdleVariationNames(const Species& species) {
  if (species.predator) return {};
  return {"lookAround", "graze", "scratch"};
}

std::vector<std::string> SequenceNames(const Species& species) {
  if (species.predator) return {};
  return {"lieDown", "sleep", "getUp"};
}

}  // namespace content
