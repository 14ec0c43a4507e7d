#pragma once
// The animals of both play modes: proportions, colours, markings, gait speeds and the name the
// HUD shows. One table; the rig, the clips and the colliders are all derived from it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace content {

using engine::vec3;
using engine::vec4;

enum class Marking {
  None,
  Stripes,   // zebra: dark bands across body, neck and legs
  Patches,   // cow: large irregular patches
  Spots,     // hyena: small dark spots
  Reticulated,  // giraffe: dark patches in a net of pale lines
  Wool,      // sheep: lumpy pale fleece
  Belly,     // deer, fox: pale underside
};

enum class Feature : unsigned {
  None = 0,
  Mane = 1u << 0,      // along the top of the neck (horse, zebra)
  BigMane = 1u << 1,   // a ruff around head and neck (lion)
  Horns = 1u << 2,     // cow, goat
  Antlers = 1u << 3,   // deer
  Trunk = 1u << 4,     // elephant
  Tusks = 1u << 5,
  Snout = 1u << 6,     // pig: flat disc nose
  Beak = 1u << 7,      // bird: beak, comb and wings instead of ears and front legs
  BushyTail = 1u << 8, // fox
  TailTuft = 1u << 9,  // lion, cow, elephant
};
constexpr Feature operator|(Feature a, Feature b) { return static_cast<Feature>(static_cast<unsigned>(a) | static_cast<unsigned>(b)); }
constexpr bool Has(Feature set, Feature f) { return (static_cast<unsigned>(set) & static_cast<unsigned>(f)) != 0; }

struct Species {
  std::string name;         // key: "wolf"
  std::string displayName;  // what the HUD shows: "Wolf"
  bool predator = false;

  // Sizes in metres. The body is an ellipsoid of this length, depth and width; legs reach from
  // the hips to the ground.
  float bodyLength = 1;
  float bodyDepth = 0.4f;
  float bodyWidth = 0.35f;
  float legLength = 0.5f;
  float hindLegScale = 1;  // hind legs this much of the front ones: the back slopes (hyena)
  float legThickness = 0.06f;
  float neckLength = 0.3f;
  float neckThickness = 0.1f;
  float neckAngle = 40;  // degrees above the horizontal
  float headSize = 0.12f;   // radius of the skull
  float snoutLength = 0.15f;
  float earLength = 0.1f;
  float tailLength = 0.35f;
  float tailThickness = 0.04f;
  float tailAngle = 35;  // degrees from hanging straight down, towards the back

  vec4 coat;
  vec4 belly;
  vec4 dark;    // nose, hooves or paws, markings
  vec4 accent;  // mane, horns, beak
  Marking marking = Marking::None;
  Feature features = Feature::None;

  // Ground speeds the gaits are timed for, metres per second.
  float walkSpeed = 1;
  float runSpeed = 3;

  bool bird() const { return Has(features, Feature::Beak); }
  // Nose-up pitch of the body at rest, degrees, that lets shorter hind legs reach the ground.
  float backSlope() const;
  // Height of the body's centre above the ground at rest.
  float hipHeight() const;
};

// Every species, predators first.
const std::vector<Species>& AllSpecies();
// Null (logged) for a name that is not in the table.
const Species* FindSpecies(std::string_view name);
// The names of the predators and of the free-roam animals, in table order.
std::vector<std::string> PredatorNames();
std::vector<std::string> FreeRoamNames();

// The capsule the reticle and the triggers meet: along the body (z), in the animal's own space.
struct BodyCollider {
  vec3 center;
  float radius;
  float height;  // end to end, along z
};
BodyCollider BodyColliderOf(const Species& species);

}  // namespace content
