#include "game/autoplay/HuntPilot.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/autoplay/PilotSight.h"
#include "game/hunt/CurvedUIButton.h"
#include "game/hunt/Enemy.h"
#include "game/hunt/FirstEnemy.h"

using engine::GameObject;
using engine::vec3;
using Kind = PilotTask::Kind;

void HuntPilot::Begin(const PilotTask& /*task*/) {
  again_ = false;
  outcomeSaid_ = false;
  target_ = {};
  doing_.clear();
}

void HuntPilot::Fire(bool onTarget, PilotHands& hands) {
  // Hand-held, the fire key shoots without waiting for the dwell; in the viewer the dwell does.
  const double now = engine::Time::unscaledTime();
  if (!onTarget || now < nextFire_) return;
  hands.Tap(engine::KeyCode::F);
  nextFire_ = now + kFireInterval;
}

void HuntPilot::Play(const PilotTask& task, PilotHands& hands) { Aim(task, hands); }

void HuntPilot::Aim(const PilotTask& task, PilotHands& hands) {
  const std::string level = std::to_string(task.level + 1);
  const vec3 eye = PilotSight::EyePosition();
  if (GameObject* panel = PilotSight::FindShown("GameOverPanel")) {
    const bool won = PilotSight::TextOf(*panel).find("COMPLETED") != std::string::npos;
    again_ = task.kind == Kind::WinHuntLevel && !won;
    const std::string button = again_ ? "btnRestart" : task.button;
    if (!outcomeSaid_) {
      engine::Log::Info(std::string("Autopilot: level ") + level + (won ? " won" : " lost") +
                        (again_ ? "; playing it again." : "; resting on " + button + "."));
      outcomeSaid_ = true;
    }
    doing_ = "resting on " + button;
    if (GameObject* target = PilotSight::FindShown(button, panel)) hands.Look(PilotSight::BodyOf(*target), 1);
    return;
  }
  engine::Engine* engine = engine::Engine::Current();
  // The level canvas is up: rest on the level's button.
  if (PilotSight::Shown(GameObject::FindWithTag("CurvedCanvas"))) {
    for (const CurvedUIButton* button : engine->FindObjectsOfType<CurvedUIButton>()) {
      if (button->level != task.level) continue;
      doing_ = "choosing level " + level;
      hands.Look(PilotSight::BodyOf(*button->gameObject()), 1);
      return;
    }
    return;
  }
  if (task.kind == Kind::LoseHuntLevel) {
    doing_ = "losing level " + level + " on purpose";
    hands.Look(eye + vec3(0, 10, 2));  // the sky, where nothing is to be shot
    return;
  }
  doing_ = "hunting on level " + level;
  // The first enemy before anything else, then the nearest living predator.
  for (const FirstEnemy* first : engine->FindObjectsOfType<FirstEnemy>()) {
    if (!first->GetIsDead() && PilotSight::Shown(first->gameObject())) {
      Fire(hands.Look(PilotSight::BodyOf(*first->gameObject()), 1), hands);
      return;
    }
  }
  // The one it aims at stays its target until it falls, unless another comes much nearer:
  // each new target starts the dwell again.
  const auto alive = [](const GameObject* o) {
    const Enemy* e = o ? o->GetComponent<Enemy>() : nullptr;
    return e && e->GetIsActive() && !e->GetIsDead() && PilotSight::Shown(o);
  };
  const auto distance = [&](const GameObject* o) { return engine::math::Magnitude(PilotSight::BodyOf(*o) - eye); };
  GameObject* target = alive(target_.Get()) ? target_.Get() : nullptr;
  float nearest = std::numeric_limits<float>::max();
  GameObject* closest = nullptr;
  for (const Enemy* enemy : engine->FindObjectsOfType<Enemy>()) {
    if (!alive(enemy->gameObject())) continue;
    const float d = distance(enemy->gameObject());
    if (d < nearest) {
      nearest = d;
      closest = enemy->gameObject();
    }
  }
  if (!target || (closest && nearest < kCloseIn && distance(target) > kCloseIn + 4)) target = closest;
  target_ = engine::Handle<GameObject>(target);
  // Nobody yet: ahead, where they come from.
  const bool onTarget = hands.Look(target ? PilotSight::BodyOf(*target) : eye + vec3(0, 0, 10), 1);
  Fire(target && onTarget, hands);
}
