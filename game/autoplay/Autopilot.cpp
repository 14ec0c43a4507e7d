/*
 * Runs a plan one task at a time: each Poll compares the current scene with the task's, begins the
 * task when they match and lets one of three pilots act through the shared hands. A menu task ends
 * when its pilot reports it; a task also ends when its scene goes away after it has played there,
 * except a won hunt level that is to be played again. Flush passes the frame's input on to the
 * caller's event list.
 */
#include "game/autoplay/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/autoplay/PilotSight.h"

using Kind = PilotTask::Kind;

// An empty plan is replaced, so that plan_[task_] in Poll has an element to read.
Autopilot::Autopilot(std::vector<PilotTask> plan) : plan_(std::move(plan)) {
  if (plan_.empty()) plan_ = WholeGamePlan();
}

std::vector<PilotTask> Autopilot::WholeGamePlan() {
  return {
      {Kind::OpenSettings},
      {Kind::SwitchVrMode},
      {Kind::SwitchVrMode},
      {Kind::CloseSettings},
      {Kind::Play},
      {Kind::ChooseQuarrymark},
      {Kind::WinHuntLevel, 0, "btnRestart"},
      {Kind::LoseHuntLevel, 1, "btnMenu"},
      {Kind::ChooseFaunaria},
      {Kind::RoamToFarmAndBack},
      {Kind::BackToMenu},
      {Kind::ExitGame},
  };
}

int Autopilot::rounds() const {
  const engine::Engine* engine = engine::Engine::Current();
  // Quitting cuts the last task off before NextTask can count the round, so it is added here.
  const bool quitting = engine && engine->quitRequested() && begun_ && task_ + 1 == plan_.size() &&
                        plan_[task_].kind == Kind::ExitGame;
  return rounds_ + (quitting ? 1 : 0);
}

void Autopilot::Say(const std::string& what) {
  if (what == doing_) return;
  doing_ = what;
  engine::Log::Info("Autopilot: " + what + ".");
}

void Autopilot::NextTask() {
  ++tasksDone_;
  if (++task_ >= plan_.size()) {
    task_ = 0;
    ++rounds_;
  }
  scenePlayed_ = false;
  begun_ = false;
}

void Autopilot::Poll(std::vector<engine::InputEvent>& events) {
  const PilotTask& task = plan_[task_];
  const std::string scene = PilotSight::SceneName();
  if (scene != task.Scene()) {
    // The task's scene went: a task that leaves its scene is done (unless it goes again).
    if (scenePlayed_ && !(task.kind == Kind::WinHuntLevel && hunt_.again())) {
      NextTask();
    } else if (scenePlayed_) {
      // The same task goes again: with both flags cleared it begins afresh once its scene is back.
      scenePlayed_ = false;
      begun_ = false;
    }
    // Inputs are let go while the scene is away, so nothing stays held into the next one.
    hands_.ReleaseAll();
    hands_.Flush(events);
    // For the label only: the log has said what comes next.
    if (!begun_) doing_ = "waiting for " + std::string(plan_[task_].Scene());
    return;
  }
  if (!begun_) {
    begun_ = true;
    taskStarted_ = engine::Time::time();
    warnedSlow_ = false;
    menus_.Begin(task);
    hunt_.Begin(task);
    roam_.Begin(task);
    Say(task.Describe());
  }
  scenePlayed_ = true;
  if (!warnedSlow_ && engine::Time::time() - taskStarted_ > task.Budget()) {
    warnedSlow_ = true;
    engine::Log::Warning("Autopilot: " + task.Describe() + " has taken over " +
                         std::to_string(static_cast<int>(task.Budget())) + " s of game time.");
  }
  switch (task.kind) {
    case Kind::WinHuntLevel:
    case Kind::LoseHuntLevel:
      hunt_.Play(task, hands_);
      if (!hunt_.doing().empty()) Say(hunt_.doing());
      break;
    case Kind::RoamToFarmAndBack:
      roam_.Play(task, hands_);
      if (!roam_.doing().empty()) Say(roam_.doing());
      break;
    default:
      // A finished menu task moves on even with its scene still up. Its last inputs are flushed
      // first, and the next task waits for the next Poll.
      if (menus_.Play(task, hands_)) {
        hands_.Flush(events);
        scenePlayed_ = false;
        NextTask();
        return;
      }
  }
  hands_.Flush(events);
}
