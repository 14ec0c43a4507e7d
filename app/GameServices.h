#pragma once
// The engine with every service the game uses, set up one way for every kind of run: a player
// in a window, a recorded run, a replay, the autopilot, a soak run and the tests that drive
// them. What differs between them is chosen here: the clock, the input source, the store,
// whether anything is drawn, and whether the operating system is reached (a replay opens no
// web pages).
#include <memory>
#include <string>

#include "engine/ads/AdServiceOptions.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSource.h"
#include "engine/store/SettingsStore.h"
#include "engine/vr/VrSystem.h"
#include "engine/window/WindowSystem.h"

namespace engine {
class InputRecorder;
class InputSystem;
class RenderSystem;
class SdlInputSource;
}  // namespace engine

namespace app {

struct ServiceOptions {
  engine::WindowOptions window;
  // No window, no GL, the silent mixer: nothing is drawn or heard (tests, fast replays).
  bool headless = false;
  // The 3D scene at this fixed share of the window; 0: a share that follows the frame time.
  float sceneScale = 0;
  // The real clock when null.
  std::unique_ptr<engine::Clock> clock;
  // The player's settings file when null.
  std::unique_ptr<engine::SettingsStore> store;
  // The devices when null (SDL; nothing when headless).
  std::unique_ptr<engine::InputSource> input;
  // When set, every input the game reads is written to it (it outlives the services).
  engine::InputRecorder* recorder = nullptr;
  // False: the operating system is left alone (no web pages, no screen saver changes).
  bool platform = true;
  // The silent mixer even where a sound device exists.
  bool silent = false;
  engine::VrOptions vr;
  // VR mode from the start (--mode vr): the phone in a viewer.
  bool vrMode = false;
  // Consent and adverts as a player meets them; `resetConsent` forgets the stored answer first.
  // Off for runs without a person, which would wait at the consent form.
  bool adverts = false;
  engine::AdServiceOptions ads;
  bool resetConsent = false;
};

class GameServices {
 public:
  explicit GameServices(ServiceOptions options);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  // A display exists but gives no GL: the app should end with an error.
  bool unusable() const { return unusable_; }

  // The game from `scene` (the splash unless told otherwise) as the app starts it, with the
  // frame-time overlay; the scene loads at the end of the first frame. The run's random
  // sequence starts from `seed`. False for an unknown scene.
  bool StartGame(const std::string& scene, uint64_t seed);

  // One frame on the engine's clock, then shown (a window) or finished (offscreen).
  void RunFrame();
  // A manual clock set to `reading`, then one frame: how a replay runs.
  void RunFrameAt(double reading);

  engine::Engine& engine() { return *engine_; }
  engine::WindowSystem* window() const { return window_; }
  engine::RenderSystem* render() const { return render_; }
  engine::InputSystem* input() const { return input_; }
  engine::VrSystem* vr() const { return vr_; }

  // A seed no earlier run had, for runs not told one.
  static uint64_t FreshSeed();

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::WindowSystem* window_ = nullptr;
  engine::RenderSystem* render_ = nullptr;
  engine::InputSystem* input_ = nullptr;
  engine::VrSystem* vr_ = nullptr;
  bool unusable_ = false;
  bool vrMode_ = false;
};

}  // namespace app
