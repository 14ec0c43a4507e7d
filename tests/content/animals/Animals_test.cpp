/*
 * Checks the animals built from the species table: their clips, rigs, colliders and finished game
 * objects. Most tests walk all species, fetch the shared model from the content library, and look
 * up clips and part tracks by name with two small helpers. Two measuring functions turn a track's
 * keys into one figure, which is compared with a threshold in degrees or a share of the leg
 * length. The later tests build real objects inside an engine and also cover unknown names, which
 * must be logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "content/ContentLibrary.h"
#include "content/animals/AnimalClips.h"
#include "content/animals/AnimalFactory.h"
#include "content/animals/AnimalRig.h"
#include "content/animals/Bestiary.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::WrapMode;

// Returns a pointer into the model, which keeps ownership, or null when the clip is absent.
// Callers use the null to prove that a species lacks a clip.
const engine::AnimationClip* ClipOf(const AnimalModel& model, std::string_view name) {
  for (const auto& c : model.clips) {
    if (c->name == name) return c.get();
  }
  return nullptr;
}

// Tracks name their target by string, so the part is matched through its name. Null means the clip
// leaves that part alone.
const engine::TransformTrack* TrackOf(const engine::AnimationClip& clip, Part part) {
  for (const auto& t : clip.tracks) {
    if (t.target == PartName(part)) return &t;
  }
  return nullptr;
}

// Largest angle, in degrees, between any two keys of a track.
float RotationRange(const engine::TransformTrack& track) {
  // Every pair is compared, not just each key with the first: a leg swinging from -20 to +20
  // degrees around a first key at 0 measures 40, not 20.
  float most = 0;
  for (const auto& a : track.rotation) {
    for (const auto& b : track.rotation) most = std::max(most, engine::math::Angle(a.value, b.value));
  }
  return most;
}

// Measures the farthest distance from the first key, so movement to both sides counts only the
// larger side. A track without position keys gives 0, because front() is only reached inside the
// loop.
float PositionRange(const engine::TransformTrack& track) {
  float most = 0;
  for (const auto& k : track.position) most = std::max(most, glm::distance(track.position.front().value, k.value));
  return most;
}

// The clips each game component asks for, with the wrap modes they rely on.
struct Needed {
  const char* clip;
  WrapMode wrap;
  // False in either of these flags means the clip must be absent from that group, not merely
  // optional.
  bool predators;
  bool freeRoam;
};
// Predators need six of these clips and the free-roam animals eleven; only the first five are
// shared.
const Needed kNeeded[] = {
    {"idle", WrapMode::Loop, true, true},         {"idle1", WrapMode::Loop, true, true},
    {"walk", WrapMode::Loop, true, true},         {"run", WrapMode::Loop, true, true},
    {"death", WrapMode::ClampForever, true, true}, {"runBite", WrapMode::Once, true, false},
    {"lookAround", WrapMode::Once, false, true},  {"graze", WrapMode::Once, false, true},
    {"scratch", WrapMode::Once, false, true},     {"lieDown", WrapMode::Once, false, true},
    {"sleep", WrapMode::Loop, false, true},       {"getUp", WrapMode::Once, false, true},
};

TEST(Species, TableHasTheFivePredatorsAndEnoughFreeRoamAnimalsWithNames) {
  EXPECT_EQ(PredatorNames(), (std::vector<std::string>{"wolf", "fox", "hyena", "lion", "bear"}));
  const auto freeRoam = FreeRoamNames();
  int birds = 0, quadrupeds = 0;
  // The conditional picks one of the two counters as an lvalue, and the increment then applies to
  // that one.
  for (const auto& name : freeRoam) (FindSpecies(name)->bird() ? birds : quadrupeds)++;
  EXPECT_GE(quadrupeds, 8);
  EXPECT_EQ(birds, 1);
  std::set<std::string> display;
  for (const Species& s : AllSpecies()) {
    EXPECT_FALSE(s.displayName.empty()) << s.name;
    // The insert reports false for a name already in the set, so two species sharing a display
    // name fail here.
    EXPECT_TRUE(display.insert(s.displayName).second) << s.displayName;
    EXPECT_GT(s.runSpeed, s.walkSpeed) << s.name;
  }
}

TEST(Species, UnknownNameIsLoggedAndFindsNothing) {
  engine::LogCapture log;
  EXPECT_EQ(FindSpecies("dragon"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "dragon"), 1);
}

TEST(AnimalClips, EverySpeciesHasEveryClipItsUsersNeedWithTheirWrapModes) {
  for (const Species& s : AllSpecies()) {
    const AnimalModel* model = ContentLibrary::Get().Animal(s.name);
    ASSERT_NE(model, nullptr);
    for (const Needed& n : kNeeded) {
      // A species is either a predator or free-roam, so one flag picks the column of the table
      // that applies to it.
      const bool wanted = s.predator ? n.predators : n.freeRoam;
      const engine::AnimationClip* clip = ClipOf(*model, n.clip);
      if (!wanted) {
        EXPECT_EQ(clip, nullptr) << s.name << " " << n.clip;
        continue;
      }
      // Stops the test here, since the next checks read through the pointer.
      ASSERT_NE(clip, nullptr) << s.name << " lacks " << n.clip;
      EXPECT_EQ(clip->wrapMode, n.wrap) << s.name << " " << n.clip;
      EXPECT_GT(clip->length, 0.1f) << s.name << " " << n.clip;
    }
    EXPECT_EQ(IdleVariationNames(s).size(), s.predator ? 0u : 3u);
    // The order matters in this comparison: lying down, then sleeping, then getting up.
    EXPECT_EQ(SequenceNames(s), s.predator ? std::vector<std::string>{} : (std::vector<std::string>{"lieDown", "sleep", "getUp"}));
  }
}

// The parts each clip exists to move, and by at least how many degrees.
struct Moves {
  const char* clip;
  std::vector<Part> parts;
  // A strict lower bound that each listed part must pass on its own; one part's large swing does
  // not make up for another's small one.
  float degrees;
};

TEST(AnimalClips, EachClipMovesThePartsItIsAbout) {
  const std::vector<Part> legs{Part::UpperLegHL, Part::LowerLegHL, Part::UpperLegHR, Part::LowerLegHR,
                               Part::UpperLegFL, Part::LowerLegFL, Part::UpperLegFR, Part::LowerLegFR};
  const std::vector<Moves> table{
      {"idle", {Part::Tail}, 4},           {"idle1", {Part::Neck, Part::Head}, 15}, {"walk", legs, 10},
      {"run", legs, 20},                   {"death", {Part::Body}, 60},             {"runBite", {Part::Jaw}, 20},
      {"lookAround", {Part::Neck, Part::Head}, 20}, {"graze", {Part::Neck, Part::Head}, 30},
      {"scratch", {Part::UpperLegHR, Part::Neck}, 30}, {"lieDown", {Part::UpperLegFL, Part::LowerLegHL}, 60},
      {"getUp", {Part::UpperLegFL, Part::LowerLegHL}, 60},
  };
  for (const Species& s : AllSpecies()) {
    const AnimalModel& model = *ContentLibrary::Get().Animal(s.name);
    for (const auto& clip : model.clips) {
      // Every track drives a part that this rig has.
      for (const auto& track : clip->tracks) {
        // Tracks find their part by name, so a misspelt or missing part would otherwise show only
        // as a limb that stays still.
        EXPECT_TRUE(std::any_of(model.rig.parts.begin(), model.rig.parts.end(), [&](const RigPart& p) { return track.target == PartName(p.part); }))
            << s.name << " " << clip->name << " " << track.target;
      }
    }
    for (const Moves& m : table) {
      const engine::AnimationClip* clip = ClipOf(model, m.clip);
      // Predators have no grazing and free-roam animals no bite; whether a clip should exist is
      // settled by the test above.
      if (!clip) continue;
      for (Part part : m.parts) {
        if (!model.rig.Has(part)) continue;  // the bird's front legs
        const engine::TransformTrack* track = TrackOf(*clip, part);
        ASSERT_NE(track, nullptr) << s.name << " " << m.clip << " " << PartName(part);
        EXPECT_GT(RotationRange(*track), m.degrees) << s.name << " " << m.clip << " " << PartName(part);
      }
    }
    // Gaits bob the body; lying down lowers it by most of the leg length.
    for (const char* name : {"walk", "run"}) EXPECT_GT(PositionRange(*TrackOf(*ClipOf(model, name), Part::Body)), 0.01f * s.legLength) << s.name << name;
    // Only free-roam animals lie down. With legs 1 m long, the body must move more than 0.6 m from
    // its first key.
    if (const auto* lie = ClipOf(model, "lieDown")) {
      EXPECT_GT(PositionRange(*TrackOf(*lie, Part::Body)), 0.6f * s.legLength) << s.name;
    }
  }
}

TEST(AnimalClips, LoopingClipsEndOnTheirFirstPose) {
  for (const Species& s : AllSpecies()) {
    for (const auto& clip : ContentLibrary::Get().Animal(s.name)->clips) {
      // The bite plays once but is held to the same rule as the loops: it must end in the pose it
      // began with.
      const bool periodic = clip->wrapMode == WrapMode::Loop || clip->name == "runBite";
      if (!periodic) continue;
      for (const auto& track : clip->tracks) {
        // The last key has to sit exactly at the clip's end; a matching pose that came earlier
        // would not prove that the end joins the start.
        EXPECT_FLOAT_EQ(track.rotation.back().time, clip->length);
        EXPECT_LT(engine::math::Angle(track.rotation.front().value, track.rotation.back().value), 1e-3f) << s.name << " " << clip->name << " " << track.target;
        // Tracks that only rotate have no position keys, and front() on an empty list is
        // undefined.
        if (!track.position.empty()) {
          EXPECT_EQ(track.position.front().value, track.position.back().value) << s.name << " " << clip->name;
        }
      }
    }
  }
}

TEST(AnimalClips, GaitsAreTimedForTheSpeciesSpeedsAndLegsKeepTheirPhase) {
  for (const Species& s : AllSpecies()) {
    const AnimalModel& model = *ContentLibrary::Get().Animal(s.name);
    const auto* walk = ClipOf(model, "walk");
    const auto* run = ClipOf(model, "run");
    // One cycle covers one stride at the species' speed, so feet do not slide.
    EXPECT_NEAR(WalkStride(s) / walk->length, s.walkSpeed, 1e-3f) << s.name;
    // Stride divided by clip length is the ground speed: a 3 m stride in 0.5 s gives 6 m/s.
    EXPECT_NEAR(RunStride(s) / run->length, s.runSpeed, 1e-3f) << s.name;
    EXPECT_LT(run->length, walk->length) << s.name;
    // Left and right hind legs are half a cycle apart in the walk.
    const auto* left = TrackOf(*walk, Part::UpperLegHL);
    const auto* right = TrackOf(*walk, Part::UpperLegHR);
    // The samples stop at 0.4 so that the right leg's time, half a cycle later, is at most 0.9 of
    // the clip and never needs wrapping.
    for (float f : {0.0f, 0.2f, 0.4f}) {
      const engine::quat l = engine::SampleKeys(left->rotation, f * walk->length, engine::math::kIdentity);
      const engine::quat r = engine::SampleKeys(right->rotation, (f + 0.5f) * walk->length, engine::math::kIdentity);
      EXPECT_LT(engine::math::Angle(l, r), 1.5f) << s.name << " at " << f;
    }
  }
}

TEST(AnimalRig, FeetStandOnTheGroundAndCollidersFitTheBody) {
  for (const Species& s : AllSpecies()) {
    engine::Engine engine;
    engine::GameObject* animal = CreateAnimal(s.name);
    std::vector<engine::MeshRenderer*> renderers;
    animal->GetComponentsInChildren(renderers, true);
    ASSERT_FALSE(renderers.empty());
    // Starts from a real renderer's box; an empty box at the origin would pull the origin into the
    // result.
    engine::Bounds b = renderers.front()->worldBounds();
    for (auto* r : renderers) {
      b.Encapsulate(r->worldBounds().min());
      b.Encapsulate(r->worldBounds().max());
    }
    // The tolerance grows with the animal: legs of 1 m allow 0.10 m, legs of 0.25 m only 0.04 m.
    EXPECT_NEAR(b.min().y, 0.0f, 0.02f + 0.08f * s.legLength) << s.name << ": feet off the ground";
    EXPECT_GT(b.size().y, 0.2f) << s.name;
    EXPECT_LT(b.size().y, 6.0f) << s.name;
    const auto* capsule = animal->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->direction(), 2);
    const engine::Bounds c = capsule->bounds();
    EXPECT_TRUE(b.Contains(c.center)) << s.name;
    EXPECT_GT(capsule->radius(), 0.05f) << s.name;
    // The capsule may be up to 5 % longer than the visible body, but no taller than it.
    EXPECT_LE(c.size().z, b.size().z * 1.05f) << s.name;
    EXPECT_LE(c.size().y, b.size().y) << s.name;
    EXPECT_GE(c.min().y, -0.01f) << s.name << ": collider in the ground";
    EXPECT_LT(ContentLibrary::Get().Animal(s.name)->rig.triangleCount(), 1500) << s.name;
  }
}

TEST(AnimalFactory, MakesARootNamedForTheHudWithTheAnimationOnItsFirstChild) {
  engine::Engine engine;
  engine.AddSystem<engine::AnimationSystem>();
  engine::GameObject* zebra = CreateAnimal("zebra", engine::vec3(3, 0, 4), 90);
  EXPECT_EQ(zebra->name(), "Zebra");
  EXPECT_EQ(zebra->transform()->position(), engine::vec3(3, 0, 4));
  ASSERT_GT(zebra->transform()->childCount(), 0);
  auto* animation = zebra->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animation>();
  ASSERT_NE(animation, nullptr);
  for (const std::string& clip : ClipNames(*FindSpecies("zebra"))) EXPECT_NE(animation->GetState(clip), nullptr) << clip;

  // Playing the walk turns the legs.
  engine::Transform* leg = zebra->transform()->FindDeep("UpperLegFL");
  ASSERT_NE(leg, nullptr);
  engine.Step(0.02);
  animation->Play("walk");
  engine.Step(0.01);
  // The reference pose is taken a moment after the walk starts, so the angle measured below comes
  // from the walk itself and not from the change out of the earlier pose.
  const engine::quat before = leg->localRotation();
  engine.Step(animation->GetState("walk")->length() * 0.4);
  EXPECT_GT(engine::math::Angle(before, leg->localRotation()), 10.0f);
}

TEST(AnimalFactory, UnknownSpeciesIsLoggedAndShownAsAMagentaStandIn) {
  engine::Engine engine;
  engine::LogCapture log;
  engine::GameObject* stand = CreateAnimal("unicorn");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "unicorn"), 1);
  EXPECT_EQ(stand->name(), "unicorn");
  auto* renderer = stand->GetComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sharedMaterial()->color(), engine::vec4(1, 0, 1, 1));
  // The placeholder also carries an Animation with a run state, so code that looks up that clip
  // still finds one.
  EXPECT_NE(stand->GetComponentInChildren<engine::Animation>()->GetState("run"), nullptr);
}

TEST(ContentLibraryClips, UnknownClipIsLoggedAndAnsweredWithIdle) {
  engine::LogCapture log;
  auto clip = ContentLibrary::Get().Clip("wolf", "fly");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "idle");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "fly"), 1);
  EXPECT_EQ(ContentLibrary::Get().Clip("wolf", "runBite")->name, "runBite");
  // The fallback to idle covers unknown clips of a known species; an unknown species yields null,
  // which callers must handle.
  EXPECT_EQ(ContentLibrary::Get().Clip("griffin", "run"), nullptr);
}

}  // namespace
}  // namespace content
