/*
 * Drives a level from the menu choice to the exit. StartLevel fills the working enemy list and
 * starts one of two coroutines; both set the shared play state, and Update then calls ReleaseTick
 * while firstEnemyLevel is false, the enemy count is under the density and nextTime has passed.
 * ReleaseTick takes objects from the lists in rotation instead of creating them, and drops health
 * pickups the same way. AwakeInstance must run first, because it resets the counters that index
 * those lists.
 */
#include "game/hunt/InGameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Shader.h"
#include "game/ads/AdvertisingManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameGlobal.h"
#include "game/flow/SceneFlow.h"
#include "game/core/PrefsCodec.h"
#include "game/core/StoredSettings.h"
#include "game/hunt/CardboardReticle.h"
#include "game/hunt/Enemy.h"
#include "game/hunt/FirstEnemy.h"
#include "game/hunt/Health.h"
#include "game/hunt/InGameHUD.h"

using engine::Random;
using engine::Time;
using Enums::GameMode;
using Enums::GameState;
using Enums::SceneType;

namespace {

constexpr int kLastLevel = 7;
constexpr int kSpawnGroupSize = 5;

void SetActive(const engine::Handle<engine::GameObject>& o, bool active) {
  if (engine::GameObject* g = o.Get()) g->SetActive(active);
}

}  // namespace

const InGameManager::ObjectList* InGameManager::EnemyList(int level) const {
  const ObjectList* lists[] = {&enemy0, &enemy1, &enemy2, &enemy3, &enemy4, &enemy5, &enemy6, &enemy7};
  return level >= 0 && level <= kLastLevel ? lists[level] : nullptr;
}

void InGameManager::AwakeInstance() {
  // This scene has no level choice, so play begins at once. The enemy fields keep their defaults,
  // and the scene check in Update keeps ReleaseTick from running on them.
  if (GameGlobal::sceneType == SceneType::faunaria) {
    GameGlobal::gameState = GameState::play;
    return;
  }
  GameGlobal::gameState = GameState::start;
  if (CardboardReticle* r = cardboardReticle.Get()) r->gazeWaitTime = 1.0f;
  firstEnemyScript = firstEnemy ? firstEnemy->GetComponent<FirstEnemy>() : nullptr;
  wayPointIdx = enemyCounter = enemyCount = healthsCounter = 0;
  ShowLocks();
  nextTime = static_cast<float>(Time::time()) + enemyInterval;
  // The default is true, so the introduction is offered until StartGameLevel stores false.
  firstEnemyLevel = PrefsCodec::GetBool(StoredSettings::kFirstEnemyLevel, true);
  // Density follows the level last started in this run, not the one about to be picked.
  enemyDensity = GameGlobal::gameLevel < 5 ? 7 : 8;
  // Normal mode has two fewer enemies out at once: 5 instead of 7 up to level 4, and 6 instead of
  // 8 from level 5 on.
  if (GameGlobal::gameMode == GameMode::normal) enemyDensity -= 2;
  CheckSceneData();
}

void InGameManager::ShowLocks() {
  const engine::Handle<engine::GameObject>* locks[] = {&level2Lock, &level3Lock, &level4Lock, &level5Lock,
                                                        &level6Lock, &level7Lock, &level8Lock};
  // Locks are named from 2 while levels count from 0: n = 2 is the lock at locks[0] and asks about
  // level index 1. Level 0 has no lock object.
  for (int n = 2; n <= 8; ++n) SetActive(*locks[n - 2], !GameGlobal::IsLevelOpen(n - 1));
}

void InGameManager::CheckSceneData() {
  std::string problems;
  // DrawSpawnPoint uses two groups of five and leaves the rest to a third, so eleven is the least
  // that gives each group a point.
  if (enemyPoints.size() < 11) problems += " fewer than 11 spawn points;";
  for (int level = 0; level <= kLastLevel; ++level) {
    if (EnemyList(level)->size() != enemies.size()) {
      problems += " enemy list " + std::to_string(level) + " differs in length from the working list;";
      break;
    }
  }
  if (healths.empty()) problems += " no health pickups;";
  if (!enemyTarget) problems += " no enemy target;";
  if (!healthArea) problems += " no health area;";
  if (!problems.empty()) engine::Log::Warning("Hunt level data:" + problems + " the level plays with what there is.");
}

void InGameManager::Start() {
  if (engine::Application::isDeviceBuild()) {
    AdvertisingManager::DestroyBannerAd();
    StartCoroutine(BannerHideLater());
  }
  engine::Shader::SetGlobalColor("_Wind", Wind);
  engine::Shader::SetGlobalColor("_GrassWind", Wind);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAmbiance();
}

void InGameManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) MainMenu();

  const float t = static_cast<float>(Time::realtimeSinceStartup());
  // The sine runs between -1 and 1, so the wind swings back and forth: about 8.4 s per cycle at
  // 0.75, and half that for the grass. Only x, y and z are scaled; w goes through as set.
  const float a = std::sin(WindFrequency * t);
  const float b = std::sin(GrassWindFrequency * t);
  engine::Shader::SetGlobalColor("_Wind", {Wind.x * a, Wind.y * a, Wind.z * a, Wind.w});
  engine::Shader::SetGlobalColor("_GrassWind", {Wind.x * b, Wind.y * b, Wind.z * b, Wind.w});

  // StartFirstEnemy sets the play state while firstEnemyLevel is still true, so it is that flag
  // which holds the pooled enemies back during the introduction.
  if (GameGlobal::sceneType == SceneType::quarrymark && GameGlobal::gameState == GameState::play && !firstEnemyLevel &&
      enemyCount < enemyDensity && Time::time() > nextTime) {
    ReleaseTick();
  }
}

// Moves on to the next of three point groups before drawing, so that successive spawns come from
// different parts of the list. wayPointIdx starts at 0, so the first draw is from index 5 up, the
// second from index 10 up and the third from index 0 up.
int InGameManager::DrawSpawnPoint() {
  wayPointIdx = wayPointIdx == 0 ? 1 : (wayPointIdx == 1 ? 2 : 0);
  const int count = static_cast<int>(enemyPoints.size());
  int index;
  switch (wayPointIdx) {
    case 1: index = Random::Range(kSpawnGroupSize, 2 * kSpawnGroupSize); break;
    case 2: index = Random::Range(2 * kSpawnGroupSize, count); break;
    default: index = Random::Range(0, kSpawnGroupSize); break;
  }
  // Short spawn data: fold the draw into what exists.
  if (index < 0 || index >= count) index = count > 0 ? std::abs(index) % count : -1;
  return index;
}

void InGameManager::ReleaseTick() {
  nextTime = static_cast<float>(Time::time()) + enemyInterval;
  if (enemies.empty()) return;
  const size_t counter = static_cast<size_t>(enemyCounter);
  // enemyScript can be shorter than enemies, because BuildEnemyList leaves the tail in place when
  // a level's list is short. Such a slot simply passes its turn.
  Enemy* enemy = counter < enemyScript.size() ? enemyScript[counter].Get() : nullptr;
  if (enemy && !enemy->GetIsActive()) {
    const int point = DrawSpawnPoint();
    engine::Transform* spawn = point >= 0 ? enemyPoints[static_cast<size_t>(point)].Get() : nullptr;
    if (spawn && enemyTarget) {
      // Speed grows by 0.17 per level around a random spread. Level 7 gives c = 3.5 + 1.19 = 4.69,
      // so 4.59 to 4.99; level 0 would start at 3.4, which the clamp lifts to 3.5.
      const float c = defaultEnemySpeed + static_cast<float>(GameGlobal::gameLevel) * 0.17f;
      const float speed = std::clamp(Random::Range(c - 0.1f, c + 0.3f), defaultEnemySpeed, defaultEnemySpeed + 3.5f);
      const int damage = GameGlobal::gameLevel < 5 ? 100 : 50;
      // The object is switched on only after Activate has been given its start, target, speed and
      // damage.
      enemy->Activate(spawn->position(), enemyTarget->position(), speed, damage);
      enemy->gameObject()->SetActive(true);
      ++enemyCount;
    }
  }
  // The turn passes on even when nothing was released, so an active or empty slot costs one tick
  // and does not block those behind it. The early return above rules out a modulo by zero.
  enemyCounter = (enemyCounter + 1) % static_cast<int>(enemies.size());
  // The draw happens whether or not this tick released an enemy. Since Update stops calling once
  // the density is reached, no pickups drop then either.
  if (Random::Range(0, 15) == 7) DropHealthPickup();
}

void InGameManager::DropHealthPickup() {
  if (healths.empty()) return;
  engine::GameObject* pickup = healths[static_cast<size_t>(healthsCounter)].Get();
  Health* health = pickup ? pickup->GetComponent<Health>() : nullptr;
  if (health && !health->GetIsActive() && healthArea) {
    const engine::vec3 scale = healthArea->localScale();
    // Offsets are whole units within half the area's size, cut toward zero: a scale of 9 gives
    // limits of -4 and 4. The pickup keeps the area's height.
    const int dx = Random::Range(-static_cast<int>(std::trunc(scale.x / 2)), static_cast<int>(std::trunc(scale.x / 2)));
    const int dz = Random::Range(static_cast<int>(std::trunc(-scale.z / 2)), static_cast<int>(std::trunc(scale.z / 2)));
    pickup->transform()->SetPosition(healthArea->position() + engine::vec3(dx, 0, dz));
    health->SetIsActive(true);
    pickup->SetActive(true);
  }
  // A pickup still lying out is passed over, not moved, and the next call tries the following one.
  healthsCounter = (healthsCounter + 1) % static_cast<int>(healths.size());
}

void InGameManager::StartLevel(int level) {
  GameGlobal::gameLevel = level;
  AudioManager* audio = AudioManager::Instance();
  if (audio) audio->PlayButtonPress();
  // A locked level ends here after the button sound, with the menu canvas and the reticle's wait
  // time unchanged.
  if (!GameGlobal::IsLevelOpen(level)) return;

  if (engine::GameObject* canvas = curvedCanvas.Get()) {
    canvas->SetActive(false);
    engine::Destroy(canvas, 1.0f);
  }
  // Gaze selection took 1 s in the menu, set in AwakeInstance; during play it takes 0.4 s.
  if (CardboardReticle* r = cardboardReticle.Get()) r->gazeWaitTime = 0.4f;
  if (InGameHUD* hud = InGameHUD::Instance()) hud->ShowUI(true);
  BuildEnemyList();
  if (GameGlobal::gameLevel == 0 && firstEnemyLevel) {
    StartCoroutine(StartFirstEnemy());
  } else {
    if (FirstEnemy* f = firstEnemyScript.Get()) f->Deactivate();
    StartCoroutine(StartGameLevel());
  }
}

// Copies the chosen level's list over the working list and caches the Enemy component of each
// entry. A longer list extends enemies; a shorter one leaves the old tail, which has no script
// entry.
void InGameManager::BuildEnemyList() {
  enemyScript.clear();
  const ObjectList* list = EnemyList(GameGlobal::gameLevel);
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    if (i < enemies.size()) {
      enemies[i] = (*list)[i];
    } else {
      enemies.push_back((*list)[i]);
    }
    engine::GameObject* o = enemies[i].Get();
    // A missing object still adds a null entry, so that index i means the same enemy in both
    // lists.
    enemyScript.emplace_back(o ? o->GetComponent<Enemy>() : nullptr);
  }
}

engine::Coroutine InGameManager::StartFirstEnemy() {
  co_await engine::WaitForSeconds(2);
  SetActive(firstEnemy, true);
  GameGlobal::gameState = GameState::play;
}

engine::Coroutine InGameManager::StartGameLevel() {
  co_await engine::WaitForSeconds(3);
  // Clearing the flag opens the release condition in Update, and storing it keeps the introduction
  // from running again in later sessions.
  firstEnemyLevel = false;
  PrefsCodec::SetBool(StoredSettings::kFirstEnemyLevel, false);
  engine::Destroy(firstEnemy.Get(), 5.0f);
  // Restarts the interval, since the time set in AwakeInstance has long passed while the player
  // was choosing.
  nextTime = static_cast<float>(Time::time()) + enemyInterval;
  GameGlobal::gameState = GameState::play;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayStartGame();
  StartCoroutine(EnemyStartSound());
}

engine::Coroutine InGameManager::EnemyStartSound() {
  co_await engine::WaitForSeconds(2);
  AudioManager* audio = AudioManager::Instance();
  if (!audio) co_return;
  switch (GameGlobal::gameLevel) {
    case 0: audio->PlayWolfStart(); break;
    case 1: audio->PlayFoxStart(); break;
    case 2: audio->PlayHyenaStart(); break;
    case 3: audio->PlayBearStart(); break;
    case 4:
    case 5:
    case 6:
    case 7: audio->PlayLionStart(); break;
    default: break;
  }
}

engine::Coroutine InGameManager::BannerHideLater() {
  co_await engine::WaitForSeconds(3);
  AdvertisingManager::DestroyBannerAd();
}

void InGameManager::Leave(const char* sceneName) {
  // Update releases enemies only in the play state, so this stops them while the next scene is
  // being handed over.
  GameGlobal::gameState = GameState::start;
  SceneFlow::HandOver(sceneName, SceneFlow::LoadModeForGameMode());
}

void InGameManager::MainMenu() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->playRandomSound = false;
    audio->StopAmbiance();
    audio->StopAll(true, true);
    // The click comes after StopAll so that it is not cut off with the other sounds.
    audio->PlayButtonClick();
  }
  Leave(SceneFlow::kVRWarning);
}

void InGameManager::RestartGame() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->playRandomSound = false;
    audio->PlayButtonClick();
  }
  Leave(SceneFlow::kPlayQuarrymark);
}
