#pragma once
// The clips of an animal, generated for its rig and timed for its species' speeds:
//
//   "idle"  "idle1"                       loops: breathing, ears and tail; looking about
//   "walk"  "run"                         loops: one gait cycle, legs in phase, body bob
//   "death"                               falls onto its side and stays there
//   "runBite"                             predators: two run cycles with a snapping lunge; once,
//                                         so a hunter notices when it ends and bites again
//   "lookAround" "graze" "scratch"        free-roam idle variations (once)
//   "lieDown" "sleep" "getUp"             free-roam sequence: once, loop, once
//
// Every clip keys every part of the rig, so cross-fades between any two blend cleanly.
#include <string>
#include <vector>

#include "content/animals/AnimalRig.h"
#include "engine/animation/AnimationClip.h"

namespace content {

std::vector<engine::AnimationClipPtr> BuildClips(const AnimalRig& rig);

// The clip names a species has, in the order BuildClips makes them.
std::vector<std::string> ClipNames(const Species& species);
// For the navigating animals' arrays: idle variations, and the sequence in playing order.
std::vector<std::string> IdleVariationNames(const Species& species);
std::vector<std::string> SequenceNames(const Species& species);

// Ground distance covered in one cycle of the walk and the run.
float WalkStride(const Species& species);
float RunStride(const Species& species);

}  // namespace content
