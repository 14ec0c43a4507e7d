#pragma once
// A headless engine with the VR runtime fed by simulated sensors, the null renderer, a
// memory store and a main camera: the same runtime a phone runs, without a screen to show it.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsService.h"
#include "engine/vr/VrSystem.h"
#include "game/core/GameGlobal.h"

namespace vrtest {

struct VrWorld {
  explicit VrWorld(bool failInitialisation = false) {
    GameGlobal::RestoreStartValues();
    engine::Log::ResetOnce();
    engine::Screen::SetSize(1920, 1080);
    engine::VrOptions options;
    options.failInitialisation = failInitialisation;
    auto sensors = std::make_unique<engine::SimulatedHeadSensors>();
    this->sensors = sensors.get();
    vr = engine.AddSystem<engine::VrSystem>(std::move(sensors), options);
    render = engine.AddSystem<engine::RenderSystem>();
    engine.AddSystem<engine::InputSystem>(std::make_unique<engine::ScriptedInputSource>());
    engine.AddSystem<engine::SettingsService>(std::make_unique<engine::MemorySettingsStore>());
    engine.RegisterScene("LoadingScene", [](engine::Scene& s) { s.CreateGameObject("Loading"); });
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
  }

  // Switches VR on as the splash would find it: initialised, subsystems running.
  void StartVr() {
    auto op = vr->InitializeLoader();
    while (!op->isDone) engine.Step(0.02);
    vr->StartSubsystems();
  }
  void Frames(int n) { engine.StepFrames(n, 0.02); }
  void Seconds(float s) { engine.StepFrames(static_cast<int>(s / 0.02f + 0.5f), 0.02); }

  engine::Engine engine;
  engine::VrSystem* vr = nullptr;
  engine::SimulatedHeadSensors* sensors = nullptr;
  engine::RenderSystem* render = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace vrtest
