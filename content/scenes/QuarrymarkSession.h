#pragma once
// The real hunt scene on the real engine without a window: physics, navigation, animation,
// audio on the silent mixer, input from a script, settings in a given store, and either the
// null renderer or an offscreen one. The view is turned by hand, as a player's head would.
// Tests, benchmarks and the scripted demo play the game through it.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Math.h"
#include "engine/store/SettingsStore.h"

class Enemy;

namespace content {

class QuarrymarkSession {
 public:
  struct Options {
    // Settings survive from one session to the next when the same store is passed in.
    std::shared_ptr<engine::SettingsStore> store;
    // Draw offscreen at this size (0: no drawing).
    int renderWidth = 0;
    int renderHeight = 0;
    // Start the whole game at the splash (StartGame) instead of the hunt alone; the splash
    // then does the start-up work. Buttons are laid out even without drawing.
    bool fromSplash = false;
  };
  QuarrymarkSession();
  explicit QuarrymarkSession(Options options);

  void Load();
  void Step(int frames = 1);
  void LookAt(const engine::vec3& point);
  void LookAtSky();
  engine::vec3 LevelButton(int level) const;
  // The nearest living released enemy, or null.
  Enemy* NearestEnemy() const;
  engine::vec3 BodyOf(const engine::GameObject& animal) const;
  // One frame of a player who aims at the first enemy or the nearest predator, else the sky.
  void HuntStep();
  // Rests the gaze on a level button until the level starts; false if it never did.
  bool ChooseLevel(int level, double seconds = 3);
  // Writes the last drawn frame (with drawing on); false otherwise.
  bool SaveScreenshot(const std::string& path);

  // The game from its first scene, as the app starts it.
  bool StartGame();
  // Steps until the active scene is `name`; false if it is not within `seconds`.
  bool StepUntilScene(const std::string& name, double seconds = 15);
  // Moves the mouse onto the button named `name` of a screen canvas and clicks it; false
  // when no such button was drawn.
  bool ClickButton(const std::string& name);
  // Presses and releases a key over two frames.
  void PressKey(engine::KeyCode key);
  // Rests the gaze on the object named `name` for `seconds` (or until the scene changes).
  bool GazeAt(const std::string& name, double seconds = 2);

  engine::Engine engine;
  std::shared_ptr<engine::SettingsStore> store;
  engine::ScriptedInputSource* input = nullptr;
  static constexpr double kFrame = 0.02;
};

}  // namespace content
