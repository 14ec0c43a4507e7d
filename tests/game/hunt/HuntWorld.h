#pragma once
// A small hunt level built from the game's components on the real engine, headless: the
// player rig with HUD and reticle, pooled enemies on every level list, spawn points, pickups,
// level buttons and locks, the first enemy on its waypoints, and the end panel. No art.
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsService.h"
#include "game/audio/AudioManager.h"
#include "game/hunt/CardboardReticle.h"
#include "game/hunt/Enemy.h"
#include "game/hunt/FirstEnemy.h"
#include "game/hunt/Health.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/InGameManager.h"
#include "game/hunt/Player.h"

class HuntWorld {
 public:
  static constexpr int kEnemiesPerLevel = 4;
  static constexpr int kSpawnPoints = 11;

  HuntWorld();

  // Loads the hunt scene and runs its first frame.
  void Load();
  void Run(double seconds, double dt = 0.02);
  // Points the reticle (through the camera) at a world point.
  void Aim(const engine::vec3& point);
  void AimAtSky();
  void PressFire(bool down);

  engine::Engine engine;
  engine::ScriptedInputSource* input = nullptr;
  engine::SettingsStore* store = nullptr;

  // Filled by the scene builder.
  InGameManager* manager = nullptr;
  CardboardReticle* reticle = nullptr;
  Player* player = nullptr;
  InGameHUD* hud = nullptr;
  AudioManager* audio = nullptr;
  FirstEnemy* first = nullptr;
  engine::Transform* camera = nullptr;
  std::array<std::vector<Enemy*>, 8> enemies;
  std::vector<Health*> pickups;
  std::vector<engine::GameObject*> buttons;  // gaze targets of levels 1..8
  std::vector<engine::GameObject*> locks;    // levels 2..8
  engine::GameObject* btnMenu = nullptr;
  engine::GameObject* btnRestart = nullptr;
  engine::Text* txtScore = nullptr;
  engine::Text* txtHealth = nullptr;
  engine::Text* txtMessage = nullptr;
  engine::Text* txtGameOver = nullptr;
  engine::Text* txtRestart = nullptr;

 private:
  void Build();
};
