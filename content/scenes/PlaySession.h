#pragma once
// A play scene on the real engine: physics, navigation, animation, audio on the silent mixer,
// input from a script, settings in a given store, the run's main manager and audio manager, and
// either the null renderer or a drawn one (offscreen, or in a window where there is a display).
// The view is turned by hand, as a player's head would. Tests, benchmarks and the scripted demo
// play the game through it.
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdServiceOptions.h"
#include "engine/ads/AdServices.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Enums.h"

namespace engine {
class Button;
class ScriptedInputSource;
class VrSystem;
class WindowSystem;
}

namespace content {

class PlaySession {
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
    // In VR mode: the VR runtime (head still, no sensors) is started before the scene loads,
    // so the scene is built for the viewer and drawn in stereo through the lens pass.
    bool vr = false;
    // Navigation agents the crowd can hold.
    int maxAgents = 1024;
    // Start the whole game at the splash (StartGame) instead of one play scene; the splash
    // then does the start-up work. Buttons are laid out even without drawing.
    bool fromSplash = false;
    // The consent and ads services of a game started at the splash: where the player seems
    // to be and what fails. A first run's consent form waits for a press (ClickAdButton).
    engine::AdServiceOptions ads;
    // The shared random stream's seed: every session plays alike, whatever ran before it.
    uint64_t seed = 0x5EED;
  };
  PlaySession(Options options, Enums::SceneType sceneType);
  virtual ~PlaySession() = default;

  // Runs frames of kFrame game time; with drawing, each frame is shown (window) or finished
  // (offscreen) before the next, as in the app's loop.
  void Step(int frames = 1);
  void LookAt(const engine::vec3& point);
  void LookAtSky();
  // Turns the view to `rotation` (world). In VR the head pose owns the camera's own rotation,
  // so the player turns on the spot instead (the camera's parent).
  void TurnView(const engine::quat& rotation);
  // In VR mode: the runtime runs and draws in stereo.
  bool vrRunning() const;
  // Writes the last drawn frame (with drawing on); false otherwise.
  bool SaveScreenshot(const std::string& path);

  // The game from its first scene, as the app starts it.
  bool StartGame();
  // Steps until the active scene is `name`; false if it is not within `seconds`.
  bool StepUntilScene(const std::string& name, double seconds = 15);
  // Moves the mouse onto the button named `name` of a screen canvas and clicks it; false
  // when no such button was drawn.
  bool ClickButton(const std::string& name);
  // Clicks (mouse) or taps (finger) the button named `name` of the consent form or the
  // interstitial showing now ("Consent", "Do not consent", "Close"); false when neither shows
  // such a button.
  bool ClickAdButton(const std::string& name);
  bool TapAdButton(const std::string& name);
  bool consentFormShowing() const;
  bool interstitialShowing() const;
  // Presses and releases a key over two frames.
  void PressKey(engine::KeyCode key);
  // Rests the gaze on the object named `name` for `seconds` (or until the scene changes).
  bool GazeAt(const std::string& name, double seconds = 2);

  engine::Engine engine;
  std::shared_ptr<engine::SettingsStore> store;
  engine::ScriptedInputSource* input = nullptr;
  engine::AdServices ads;  // with fromSplash only
  static constexpr double kFrame = 0.02;

 private:
  // The screen rectangle of `button`, as the interface laid it out this frame.
  std::optional<engine::Rect> ScreenRect(const engine::Button* button);
  void Click(const engine::vec2& at);
  void Tap(const engine::vec2& at);
  const engine::Button* AdButton(const std::string& name) const;

  engine::WindowSystem* window_ = nullptr;  // with drawing only
  engine::VrSystem* vr_ = nullptr;          // in VR mode only
};

}  // namespace content
