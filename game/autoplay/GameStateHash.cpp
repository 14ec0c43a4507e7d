/*
 * Condenses the game's state into five named hashes, so that two runs can be compared and a
 * difference traced to one part. Each helper feeds a fresh StateHash in a fixed order, Digest
 * gathers the values, and Differences matches two digests by part name. Adding, dropping or
 * reordering an Add changes the hash of its part, so digests recorded earlier would no longer
 * match.
 */
#include "game/autoplay/GameStateHash.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/StateHash.h"
#include "engine/core/Time.h"
#include "game/core/GameGlobal.h"
#include "game/hunt/InGameHUD.h"

using engine::StateHash;

namespace {

uint64_t SceneHash(engine::Engine& engine) {
  StateHash h;
  h.Add(engine.activeScene().name());
  h.Add(engine.loadPending());
  h.Add(GameGlobal::sceneName);
  h.Add(static_cast<int32_t>(GameGlobal::sceneLoadMode));
  return h.value();
}

uint64_t ObjectsHash(engine::Engine& engine) {
  StateHash h;
  h.AddScene(engine.activeScene());
  h.AddScene(engine.persistentScene());
  return h.value();
}

uint64_t RandomHash() {
  StateHash h;
  for (const uint32_t word : engine::Random::state()) h.Add(word);
  return h.value();
}

uint64_t GameHash(engine::Engine& engine) {
  StateHash h;
  h.Add(static_cast<int32_t>(GameGlobal::gameState));
  h.Add(static_cast<int32_t>(GameGlobal::gameMode));
  h.Add(static_cast<int32_t>(GameGlobal::gameController));
  h.Add(static_cast<int32_t>(GameGlobal::sceneType));
  h.Add(GameGlobal::gameStartCounter);
  h.Add(GameGlobal::gameLevel);
  h.Add(GameGlobal::health);
  h.Add(GameGlobal::scoreMax);
  h.Add(GameGlobal::showRateMessage);
  for (const int32_t level : GameGlobal::levels) h.Add(level);
  // Looked up, not asked for through Instance(), which would make one where there is none.
  const InGameHUD* hud = engine.FindObjectOfType<InGameHUD>(true);
  // -1 tells a missing HUD from a hunt whose score is 0.
  h.Add(hud ? hud->score : -1);
  return h.value();
}

uint64_t TimeHash() {
  StateHash h;
  h.Add(engine::Time::time());
  h.Add(engine::Time::realtimeSinceStartup());
  // The time scale counts too, so a changed game speed shows even while the clocks still agree.
  h.Add(engine::Time::timeScale());
  h.Add(engine::Time::frameCount());
  return h.value();
}

}  // namespace

engine::StateDigest GameStateHash::Digest() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return {};
  return {{"scene", SceneHash(*engine)},
          {"objects", ObjectsHash(*engine)},
          {"rng", RandomHash()},
          {"game", GameHash(*engine)},
          {"time", TimeHash()}};
}

std::string GameStateHash::Differences(const engine::StateDigest& a, const engine::StateDigest& b) {
  std::string out;
  for (const auto& [part, value] : a) {
    // Stays false for a part that `b` lacks, which is then listed as different; parts found only
    // in `b` are not listed.
    bool same = false;
    for (const auto& [otherPart, otherValue] : b) {
      if (otherPart == part) same = otherValue == value;
    }
    if (!same) out += (out.empty() ? "" : ", ") + part;
  }
  return out;
}
