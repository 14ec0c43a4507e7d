#pragma once
// The real hunt scene on the real engine: physics, navigation, animation, audio on the silent
// mixer, input from a script, settings in a given store, and either the null renderer or a
// drawn one (offscreen, or in a window where there is a display). The view is turned by hand,
// as a player's head would. Tests, benchmarks and the scripted demo play the game through it.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/store/SettingsStore.h"

class Enemy;
namespace engine {
class WindowSystem;
}

namespace content {

class QuarrymarkSession {
 public:
  struct Options {
    // Settings survive from one session to the next when the same store is passed in.
    std::shared_ptr<engine::SettingsStore> store;
    // Draw at this size (0: no drawing), offscreen unless `window`.
    int renderWidth = 0;
    int renderHeight = 0;
    // Draw into an SDL window and show each frame, as the app does (falls back on offscreen
    // without a display).
    bool window = false;
    // Draw through OpenGL ES 3.0, the phone's API, instead of desktop OpenGL.
    bool es = false;
    // The 3D scene's resolution follows the frame time (the interface stays at full size).
    bool dynamicResolution = false;
  };
  QuarrymarkSession();
  explicit QuarrymarkSession(Options options);

  void Load();
  // Runs frames of kFrame game time; with drawing, each frame is shown (window) or finished
  // (offscreen) before the next, as in the app's loop.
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

  engine::Engine engine;
  std::shared_ptr<engine::SettingsStore> store;
  static constexpr double kFrame = 0.02;

 private:
  engine::WindowSystem* window_ = nullptr;  // with drawing only
};

}  // namespace content
