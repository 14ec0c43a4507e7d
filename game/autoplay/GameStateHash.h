#pragma once
// The digest of the game's state after a frame, in parts, so a replay that goes another way
// says what went another way first:
//   scene    the active scene and the scene the game means to load next
//   objects  every object of the active and the kept scene: names, tags, layers, active
//            flags, positions, rotations, scales
//   rng      where the game's random sequence stands
//   game     the game-wide state (health, game state, level, open levels, mode, ...) and
//            the hunt's score
//   time     game time, real time since start-up and the frame count
#include "engine/input/InputRecording.h"

class GameStateHash {
 public:
  static engine::StateDigest Digest();
  // The names of the parts of `a` that differ from `b`, comma-separated; empty when equal.
  static std::string Differences(const engine::StateDigest& a, const engine::StateDigest& b);
};
