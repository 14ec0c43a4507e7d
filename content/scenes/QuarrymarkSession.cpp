/*
 * Plays the hunt scene by gaze: the helpers find a target, turn the view to it and step a frame,
 * leaving the game to react. Load comes first, since the rest look up the scene's manager and
 * level canvas and otherwise get null or the origin.
 */
#include "content/scenes/QuarrymarkSession.h"

#include "content/scenes/PlayQuarrymark.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/hunt/Enemy.h"
#include "game/hunt/FirstEnemy.h"
#include "game/hunt/InGameManager.h"

using namespace engine;

namespace content {
namespace {

Camera* MainCamera() { return Camera::main(); }

}  // namespace

QuarrymarkSession::QuarrymarkSession() : QuarrymarkSession(Options{}) {}

QuarrymarkSession::QuarrymarkSession(Options options) : PlaySession(std::move(options), Enums::SceneType::quarrymark) {}

void QuarrymarkSession::Load() {
  engine.LoadScene(content::kPlayQuarrymark);
  // A load can stay pending until the engine steps, so frames run before callers look for objects.
  Step(2);
}

vec3 QuarrymarkSession::LevelButton(int level) const {
  GameObject* canvas = GameObject::FindWithTag("CurvedCanvas");
  // Levels count from 0 but the buttons from 1: level 0 is "Level1".
  Transform* button = canvas ? canvas->transform()->Find("Level" + std::to_string(level + 1)) : nullptr;
  return button ? button->position() : vec3(0);
}

vec3 QuarrymarkSession::BodyOf(const GameObject& animal) const {
  const auto* collider = animal.GetComponent<Collider>();
  // The middle of the collider, as an object's origin need not lie within its body.
  return collider ? collider->bounds().center : animal.transform()->position();
}

Enemy* QuarrymarkSession::NearestEnemy() const {
  InGameManager* manager = InGameManager::Instance();
  if (!manager) return nullptr;
  Enemy* best = nullptr;
  float bestDistance = 1e9f;
  // Without a camera, distances are measured from the world origin.
  const vec3 eye = MainCamera() ? MainCamera()->transform()->position() : vec3(0);
  for (const auto& handle : manager->enemyScript) {
    Enemy* e = handle.Get();
    // Skips empty handles, pooled enemies not yet released, and the dead.
    if (!e || !e->GetIsActive() || e->GetIsDead()) continue;
    const float d = math::Magnitude(e->thisTransform->position() - eye);
    if (d < bestDistance) {
      bestDistance = d;
      best = e;
    }
  }
  return best;
}

void QuarrymarkSession::HuntStep() {
  InGameManager* manager = InGameManager::Instance();
  FirstEnemy* first = manager ? manager->firstEnemyScript.Get() : nullptr;
  if (first && !first->GetIsDead() && first->gameObject()->activeInHierarchy()) {
    LookAt(BodyOf(*first->gameObject()));
  } else if (Enemy* e = NearestEnemy()) {
    LookAt(BodyOf(*e->gameObject()));
  } else {
    LookAtSky();
  }
  Step();
}

bool QuarrymarkSession::ChooseLevel(int level, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
    LookAt(LevelButton(level));
    Step();
    InGameManager* m = InGameManager::Instance();
    // The level canvas going inactive is taken as the start, so if it is already hidden this
    // returns true after one frame.
    if (m && m->curvedCanvas && !m->curvedCanvas->activeSelf()) return true;
  }
  return false;
}

}  // namespace content
