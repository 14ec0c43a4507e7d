#include "game/autoplay/Autopilot.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/autoplay/GazeSteering.h"
#include "game/hunt/CurvedUIButton.h"
#include "game/hunt/Enemy.h"
#include "game/hunt/FirstEnemy.h"

using engine::GameObject;
using engine::InputEvent;
using engine::vec3;

namespace {

// The middle of what a player aims at: the body's collider, else the object's place.
vec3 BodyOf(const GameObject& object) {
  const auto* collider = object.GetComponent<engine::Collider>();
  return collider ? collider->bounds().center : object.transform()->position();
}

bool Shown(const GameObject* object) { return object && object->activeInHierarchy() && !object->isDestroying(); }

}  // namespace

Autopilot::Autopilot(std::vector<Task> plan) : plan_(std::move(plan)) {
  if (plan_.empty()) plan_ = HuntPlan();
}

std::vector<Autopilot::Task> Autopilot::HuntPlan() {
  return {{Task::Kind::WinHuntLevel, 0, "btnRestart"}, {Task::Kind::LoseHuntLevel, 1, "btnRestart"}};
}

void Autopilot::Say(const std::string& what) {
  if (what == doing_) return;
  doing_ = what;
  engine::Log::Info("Autopilot: " + what + ".");
}

void Autopilot::NextTask() {
  stage_ = Stage::ChooseLevel;
  endPanel_ = {};
  if (++task_ < plan_.size()) return;
  task_ = 0;
  ++rounds_;
}

void Autopilot::Poll(std::vector<InputEvent>& events) {
  const engine::Camera* camera = engine::Camera::main();
  vec3 point;
  if (!camera || !Aim(point)) return;
  // The right button stays down: every motion is a drag of the virtual gyroscope.
  if (!holding_) {
    events.push_back(InputEvent::MouseButton(1, true));
    holding_ = true;
  }
  const engine::Transform* eye = camera->transform();
  const float maxDegrees = kTurnDegreesPerSecond * engine::Time::unscaledDeltaTime();
  const engine::vec2 drag = GazeSteering::Drag(eye->forward(), point - eye->position(), maxDegrees);
  if (drag == engine::vec2(0)) return;
  const engine::vec2 middle(static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2);
  events.push_back(InputEvent::MouseMotion(middle, drag));
}

bool Autopilot::Aim(vec3& point) {
  const engine::Engine* engine = engine::Engine::Current();
  if (!engine) return false;
  const Task& task = plan_[task_];
  return AimInHunt(task, point);
}

bool Autopilot::AimInHunt(const Task& task, vec3& point) {
  const vec3 eye = engine::Camera::main()->transform()->position();
  GameObject* panel = GameObject::Find("GameOverPanel");
  if (Shown(panel)) {
    stage_ = Stage::EndPanel;
    endPanel_ = engine::Handle<GameObject>(panel);
    GameObject* button = panel->transform()->Find(task.button) ? panel->transform()->Find(task.button)->gameObject() : nullptr;
    if (!button) return false;
    Say("resting on " + task.button);
    point = BodyOf(*button);
    return true;
  }
  if (stage_ == Stage::EndPanel) {
    // The panel went with its scene: the button was pressed and the next scene is here.
    if (!endPanel_) NextTask();
    return false;
  }
  // The level canvas is up: rest on the level's button.
  GameObject* canvas = GameObject::FindWithTag("CurvedCanvas");
  if (Shown(canvas)) {
    stage_ = Stage::ChooseLevel;
    for (const CurvedUIButton* button : engine::Engine::Current()->FindObjectsOfType<CurvedUIButton>()) {
      if (button->level != task.level) continue;
      Say("choosing level " + std::to_string(task.level + 1));
      point = BodyOf(*button->gameObject());
      return true;
    }
    return false;
  }
  stage_ = Stage::Play;
  if (task.kind == Task::Kind::LoseHuntLevel) {
    Say("losing level " + std::to_string(task.level + 1) + " on purpose");
    point = eye + vec3(0, 10, 2);  // the sky, where nothing is to be shot
    return true;
  }
  Say("hunting on level " + std::to_string(task.level + 1));
  // The first enemy before anything else, then the nearest living predator.
  for (const FirstEnemy* first : engine::Engine::Current()->FindObjectsOfType<FirstEnemy>()) {
    if (!first->GetIsDead()) {
      point = BodyOf(*first->gameObject());
      return true;
    }
  }
  float nearest = std::numeric_limits<float>::max();
  bool found = false;
  for (const Enemy* enemy : engine::Engine::Current()->FindObjectsOfType<Enemy>()) {
    if (!enemy->GetIsActive() || enemy->GetIsDead()) continue;
    const vec3 body = BodyOf(*enemy->gameObject());
    const float d = engine::math::Magnitude(body - eye);
    if (d < nearest) {
      nearest = d;
      point = body;
      found = true;
    }
  }
  if (!found) point = eye + vec3(0, 0, 10);  // ahead, where they come from
  return true;
}
