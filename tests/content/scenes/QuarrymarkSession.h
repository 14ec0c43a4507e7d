#pragma once
// The real hunt scene on the real engine, headless (physics, navigation, animation, audio on
// the silent mixer, input from a script, settings in memory, the null renderer), with a
// player who aims the view by hand.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/store/SettingsStore.h"

class Enemy;

class QuarrymarkSession {
 public:
  // Settings survive from one session to the next when the same store is passed in.
  explicit QuarrymarkSession(std::shared_ptr<engine::SettingsStore> store = nullptr);

  void Load();
  void Step(int frames = 1);
  // Turns the camera to look at a world point, as a player's head would.
  void LookAt(const engine::vec3& point);
  void LookAtSky();
  engine::vec3 LevelButton(int level) const;
  // The nearest living released enemy, or null.
  Enemy* NearestEnemy() const;
  engine::vec3 BodyOf(const engine::GameObject& animal) const;

  engine::Engine engine;
  std::shared_ptr<engine::SettingsStore> store;
  static constexpr double kFrame = 0.02;
};
