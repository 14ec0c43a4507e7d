/*
 * Survives scene changes and adds each frame's time to the advertising timer, even while the game
 * is paused.
 */
#include "game/core/MainManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ads/AdvertisingManager.h"
#include "game/core/GameGlobal.h"

using engine::Time;

float MainManager::SmartRealTime() {
  if (!GameGlobal::IsGamePaused()) return Time::frameDeltaTime();
  // Uses the interval Update has just measured, capped so that a 3 s stall adds only 0.1 s.
  return std::min(realtime, 0.1f);
}

void MainManager::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  lastRealTime = Time::realtimeSinceStartup();
}

void MainManager::Update() {
  // The interval is taken in double, and only then made a float.
  realtime = static_cast<float>(Time::realtimeSinceStartup() - lastRealTime);
  lastRealTime = Time::realtimeSinceStartup();
  AdvertisingManager::timeElapsedSinceLastAds += SmartRealTime();
}
