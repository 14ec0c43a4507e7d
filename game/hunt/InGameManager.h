#pragma once
// Runs a hunt level from the level choice until the scene is left: level locks, the start of a
// level (with the one-time first-enemy introduction), the release of pooled enemies every
// 0.1 s up to the level's density, health pickups, the vegetation wind, and leaving or
// restarting through the loading screen. In the free-roam scene it only sets the play state,
// moves the wind and handles the back key.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/core/SingletonBehaviour.h"

class CardboardReticle;
class Enemy;
class FirstEnemy;

class InGameManager : public SingletonBehaviour<InGameManager> {
 public:
  using ObjectList = std::vector<engine::Handle<engine::GameObject>>;

  engine::Handle<CardboardReticle> cardboardReticle;
  engine::vec4 Wind{0.85f, 0.075f, 0.4f, 0.5f};
  static constexpr float WindFrequency = 0.75f;
  static constexpr float GrassWindFrequency = 1.5f;
  ObjectList enemies;
  ObjectList enemy0;
  ObjectList enemy1;
  ObjectList enemy2;
  ObjectList enemy3;
  ObjectList enemy4;
  ObjectList enemy5;
  ObjectList enemy6;
  ObjectList enemy7;
  std::vector<engine::Handle<Enemy>> enemyScript;
  std::vector<engine::Handle<engine::Transform>> enemyPoints;
  ObjectList healths;
  int healthsCounter = 0;
  engine::Handle<engine::Transform> enemyTarget;
  engine::Handle<engine::GameObject> level2Lock;
  engine::Handle<engine::GameObject> level3Lock;
  engine::Handle<engine::GameObject> level4Lock;
  engine::Handle<engine::GameObject> level5Lock;
  engine::Handle<engine::GameObject> level6Lock;
  engine::Handle<engine::GameObject> level7Lock;
  engine::Handle<engine::GameObject> level8Lock;
  engine::Handle<engine::GameObject> curvedCanvas;
  bool firstEnemyLevel = true;
  engine::Handle<engine::GameObject> firstEnemy;
  engine::Handle<FirstEnemy> firstEnemyScript;
  int enemyDensity = 7;
  int enemyCount = 0;
  int wayPointIdx = 0;
  int enemyCounter = 0;
  static constexpr float enemyInterval = 0.1f;
  float nextTime = 0;
  float defaultEnemySpeed = 3.5f;
  engine::Handle<engine::Transform> healthArea;

  void StartLevel(int level);
  // Begins the waves of the chosen level after 3 s; run by the first enemy when it is shot too.
  engine::Coroutine StartGameLevel();
  void MainMenu();
  void RestartGame();

  // The enemy list of a level index, or null outside 0..7.
  const ObjectList* EnemyList(int level) const;

  void AwakeInstance() override;
  void Start() override;
  void Update() override;

 private:
  void ShowLocks();
  void BuildEnemyList();
  void ReleaseTick();
  void DropHealthPickup();
  int DrawSpawnPoint();
  // Logs, once per scene, what the level data lacks; the level plays with what there is.
  void CheckSceneData();
  void Leave(const char* sceneName);
  engine::Coroutine StartFirstEnemy();
  engine::Coroutine EnemyStartSound();
  engine::Coroutine BannerHideLater();
};
