/*
 * Holds the table of animal species and answers questions about it. The table is built on first
 * use and shared from then on, so lookups can hand out plain pointers to its entries, and the name
 * lists are filtered from it in table order. The geometry helpers at the end derive the stance of
 * the body from the stored proportions. The rig builder relies on them using the same hip offsets
 * as its legs.
 */
#include "content/animals/Bestiary.h"

#include <algorithm>
#include <cmath>

#include "content/MeshBuilder.h"
#include "engine/core/Log.h"

namespace content {
namespace {

// The table fills these by position and they are all floats, so reordering the fields would
// silently give every animal wrong proportions. Keep them in step with the column headings in
// BuildTable.
struct Shape {
  float bodyLength, bodyDepth, bodyWidth, legLength, legThickness;
  float neckLength, neckThickness, neckAngle, headSize, snoutLength, earLength;
  float tailLength, tailThickness, tailAngle;
};

// Copies the shape and the remaining arguments into a Species. Most of these share a type with
// their neighbours, so the compiler will not notice two colours or the two speeds being swapped.
// hindLegScale is relative to the front legs, and 1 gives a level back.
Species Make(std::string name, std::string display, bool predator, const Shape& s, vec4 coat, vec4 belly, vec4 dark,
             vec4 accent, Marking marking, Feature features, float walk, float run, float hindLegScale = 1) {
  Species sp;
  sp.name = std::move(name);
  sp.displayName = std::move(display);
  sp.predator = predator;
  sp.bodyLength = s.bodyLength;
  sp.bodyDepth = s.bodyDepth;
  sp.bodyWidth = s.bodyWidth;
  sp.legLength = s.legLength;
  sp.legThickness = s.legThickness;
  sp.neckLength = s.neckLength;
  sp.neckThickness = s.neckThickness;
  sp.neckAngle = s.neckAngle;
  sp.headSize = s.headSize;
  sp.snoutLength = s.snoutLength;
  sp.earLength = s.earLength;
  sp.tailLength = s.tailLength;
  sp.tailThickness = s.tailThickness;
  sp.tailAngle = s.tailAngle;
  sp.coat = coat;
  sp.belly = belly;
  sp.dark = dark;
  sp.accent = accent;
  sp.marking = marking;
  sp.features = features;
  sp.walkSpeed = walk;
  sp.runSpeed = run;
  sp.hindLegScale = hindLegScale;
  return sp;
}

// Each row gives the proportions, then coat, belly, dark and accent colours, marking, features,
// walking and running speed, and the hind leg scale where it is not 1. Some values also switch
// parts: an ear length of 0 leaves the ears out, and a neck angle above 60 turns horns into stubs.
// The "wolf" row must stay, since CreateAnimal falls back on it.
std::vector<Species> BuildTable() {
  using F = Feature;
  using M = Marking;
  // Free-roam animals run at three times their walking speed, as the navigating animals do.
  // clang-format off
  return {
    //                                          body L  depth  width  leg   legT   neck  neckT  nAng  head  snout  ear   tail  tailT  tAng
    Make("wolf", "Wolf", true,         {1.00f, 0.36f, 0.30f, 0.50f, 0.050f, 0.28f, 0.11f, 35, 0.11f, 0.16f, 0.10f, 0.42f, 0.050f, 30},
         Rgb(122, 120, 114), Rgb(204, 200, 190), Rgb(48, 46, 44), Rgb(92, 90, 86), M::Belly, F::None, 1.4f, 4.5f),
    Make("fox", "Fox", true,           {0.65f, 0.24f, 0.20f, 0.30f, 0.035f, 0.18f, 0.07f, 35, 0.08f, 0.12f, 0.09f, 0.42f, 0.060f, 60},
         Rgb(214, 110, 40), Rgb(246, 240, 230), Rgb(40, 30, 26), Rgb(250, 248, 244), M::Belly, F::BushyTail, 1.2f, 4.2f),
    Make("hyena", "Hyena", true,       {1.00f, 0.42f, 0.32f, 0.55f, 0.060f, 0.30f, 0.13f, 30, 0.13f, 0.13f, 0.09f, 0.30f, 0.040f, 20},
         Rgb(176, 150, 104), Rgb(198, 178, 132), Rgb(58, 44, 32), Rgb(90, 70, 50), M::Spots, F::None, 1.3f, 4.3f, 0.78f),
    Make("lion", "Lion", true,         {1.50f, 0.55f, 0.45f, 0.70f, 0.090f, 0.30f, 0.18f, 30, 0.18f, 0.16f, 0.07f, 0.80f, 0.040f, 25},
         Rgb(204, 162, 92), Rgb(224, 198, 142), Rgb(60, 40, 25), Rgb(130, 74, 32), M::Belly, F::BigMane | F::TailTuft, 1.3f, 4.6f),
    Make("bear", "Bear", true,         {1.50f, 0.75f, 0.65f, 0.60f, 0.130f, 0.25f, 0.24f, 15, 0.20f, 0.16f, 0.07f, 0.10f, 0.060f, 40},
         Rgb(96, 64, 40), Rgb(112, 80, 54), Rgb(38, 27, 20), Rgb(150, 118, 84), M::None, F::None, 1.1f, 4.0f),
    Make("deer", "Deer", false,        {1.20f, 0.45f, 0.34f, 0.85f, 0.050f, 0.50f, 0.10f, 55, 0.10f, 0.16f, 0.12f, 0.12f, 0.050f, 150},
         Rgb(170, 112, 64), Rgb(238, 228, 208), Rgb(40, 32, 28), Rgb(214, 196, 160), M::Belly, F::Antlers, 1.3f, 3.9f),
    Make("horse", "Horse", false,      {1.60f, 0.65f, 0.50f, 1.00f, 0.080f, 0.75f, 0.17f, 50, 0.13f, 0.32f, 0.10f, 0.70f, 0.070f, 20},
         Rgb(124, 76, 44), Rgb(132, 84, 52), Rgb(30, 24, 22), Rgb(38, 30, 28), M::None, F::Mane, 1.5f, 4.5f),
    Make("cow", "Cow", false,          {1.70f, 0.80f, 0.65f, 0.75f, 0.100f, 0.35f, 0.26f, 25, 0.16f, 0.22f, 0.12f, 0.70f, 0.040f, 8},
         Rgb(242, 238, 230), Rgb(236, 230, 222), Rgb(42, 38, 36), Rgb(226, 214, 184), M::Patches, F::Horns | F::TailTuft, 1.0f, 3.0f),
    Make("sheep", "Sheep", false,      {1.00f, 0.55f, 0.50f, 0.45f, 0.045f, 0.20f, 0.14f, 35, 0.10f, 0.12f, 0.08f, 0.15f, 0.050f, 20},
         Rgb(238, 234, 220), Rgb(222, 216, 200), Rgb(46, 42, 42), Rgb(60, 56, 54), M::Wool, F::None, 0.9f, 2.7f),
    Make("pig", "Pig", false,          {1.00f, 0.50f, 0.45f, 0.32f, 0.070f, 0.12f, 0.20f, 10, 0.15f, 0.12f, 0.09f, 0.12f, 0.020f, 140},
         Rgb(242, 178, 170), Rgb(234, 162, 158), Rgb(176, 104, 104), Rgb(250, 194, 188), M::None, F::Snout, 0.8f, 2.4f),
    Make("goat", "Goat", false,        {0.90f, 0.40f, 0.30f, 0.55f, 0.045f, 0.30f, 0.09f, 50, 0.09f, 0.15f, 0.09f, 0.10f, 0.030f, 160},
         Rgb(198, 180, 152), Rgb(160, 140, 116), Rgb(52, 46, 40), Rgb(112, 102, 92), M::Belly, F::Horns, 1.0f, 3.0f),
    Make("rabbit", "Rabbit", false,    {0.36f, 0.20f, 0.17f, 0.11f, 0.028f, 0.06f, 0.06f, 45, 0.07f, 0.05f, 0.17f, 0.04f, 0.040f, 120},
         Rgb(152, 128, 104), Rgb(232, 226, 216), Rgb(62, 52, 46), Rgb(250, 250, 248), M::Belly, F::None, 0.7f, 2.1f, 1.6f),
    Make("zebra", "Zebra", false,      {1.40f, 0.60f, 0.45f, 0.85f, 0.070f, 0.60f, 0.15f, 50, 0.12f, 0.28f, 0.11f, 0.55f, 0.040f, 15},
         Rgb(240, 240, 236), Rgb(244, 244, 240), Rgb(28, 28, 30), Rgb(32, 32, 34), M::Stripes, F::Mane, 1.4f, 4.2f),
    Make("elephant", "Elephant", false, {2.60f, 1.50f, 1.30f, 1.50f, 0.250f, 0.25f, 0.50f, 10, 0.45f, 0.10f, 0.60f, 0.80f, 0.050f, 10},
         Rgb(142, 138, 134), Rgb(130, 126, 122), Rgb(92, 88, 86), Rgb(240, 234, 220), M::None, F::Trunk | F::Tusks | F::TailTuft, 1.2f, 3.6f),
    Make("giraffe", "Giraffe", false,  {1.60f, 0.75f, 0.55f, 1.70f, 0.080f, 1.80f, 0.14f, 68, 0.13f, 0.25f, 0.10f, 0.80f, 0.040f, 10},
         Rgb(232, 190, 120), Rgb(238, 214, 160), Rgb(150, 84, 40), Rgb(96, 60, 36), M::Reticulated, F::Horns | F::TailTuft, 1.4f, 4.2f),
    Make("chicken", "Chicken", false,  {0.32f, 0.28f, 0.22f, 0.18f, 0.020f, 0.10f, 0.06f, 70, 0.06f, 0.05f, 0.00f, 0.16f, 0.050f, 150},
         Rgb(246, 242, 232), Rgb(236, 230, 218), Rgb(232, 172, 44), Rgb(214, 34, 30), M::None, F::Beak, 0.6f, 1.8f),
  };
  // clang-format on
}

}  // namespace

// The static is initialised once, even if several threads make the first call together. It is
// const and never resized, so pointers to its entries stay valid until the program shuts down.
const std::vector<Species>& AllSpecies() {
  static const std::vector<Species> table = BuildTable();
  return table;
}

// Matches the whole name exactly, including case, so "Wolf" is not found. Callers must be ready
// for null.
const Species* FindSpecies(std::string_view name) {
  const auto& all = AllSpecies();
  auto it = std::find_if(all.begin(), all.end(), [&](const Species& s) { return s.name == name; });
  if (it != all.end()) return &*it;
  std::string known;
  for (const Species& s : all) known += (known.empty() ? "" : ", ") + s.name;
  // The key includes the requested name, so a second misspelling is reported separately from the
  // first.
  engine::Log::ErrorOnce("species-" + std::string(name),
                         "There is no animal species \"" + std::string(name) + "\"; the known ones are " + known + ".");
  return nullptr;
}

// Together with FreeRoamNames this splits the table by a single flag, so a new species lands in
// exactly one of the two lists.
std::vector<std::string> PredatorNames() {
  std::vector<std::string> names;
  for (const Species& s : AllSpecies()) {
    if (s.predator) names.push_back(s.name);
  }
  return names;
}

std::vector<std::string> FreeRoamNames() {
  std::vector<std::string> names;
  for (const Species& s : AllSpecies()) {
    if (!s.predator) names.push_back(s.name);
  }
  return names;
}

float Species::backSlope() const {
  // Hips sit 0.32 body lengths fore and aft of the centre.
  const float drop = legLength * (1 - hindLegScale);
  return std::asin(std::clamp(drop / (0.64f * bodyLength), -0.5f, 0.5f)) * engine::math::kRad2Deg;
}

// The height of the body's centre above the ground. The front hips lie 0.2 depths below the centre
// and 0.32 lengths ahead of it; turning that offset by the slope and solving for hips at legLength
// gives this sum. With no slope, a leg of 0.5 and a depth of 0.36 it is 0.572.
float Species::hipHeight() const {
  const float a = backSlope() * engine::math::kDeg2Rad;
  return legLength + bodyDepth * 0.2f * std::cos(a) - bodyLength * 0.32f * std::sin(a);
}

BodyCollider BodyColliderOf(const Species& s) {
  const float radius = std::max(s.bodyDepth, s.bodyWidth) * 0.5f;
  // Body plus two head sizes, but never less than the diameter, since a capsule cannot be shorter
  // than its two round ends. A length of 1 and a head of 0.11 give 1.22.
  const float height = std::max(s.bodyLength + s.headSize * 2, radius * 2);
  // The centre is moved slightly forward to make room for the head.
  return {vec3(0, s.hipHeight(), s.bodyLength * 0.05f), radius, height};
}

}  // namespace content
