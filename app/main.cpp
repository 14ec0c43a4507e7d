// The game executable: sets up the engine, opens the first scene and runs the frame loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "content/SceneCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/MainManager.h"

namespace {

struct Options {
  int frames = 180;  // a short run until there is a window to close
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      o.frames = std::max(1, std::atoi(argv[++i]));
    } else {
      engine::Log::Warning(std::string("Unknown option ") + argv[i] + " ignored.");
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  engine::Engine engine(std::make_unique<engine::RealClock>());
  content::RegisterScenes(engine);

  // The smart real-time clock lives from the first scene on.
  engine::GameObject::Create("MainManager")->AddComponent<MainManager>();
  engine.LoadScene(content::kFirstScene);

  engine::Log::Info(std::string("No window yet: running scene \"") + content::kFirstScene + "\" headless for " +
                    std::to_string(options.frames) + " frames.");
  const auto frameTime = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < options.frames && !engine.quitRequested(); ++i) {
    engine.RunFrame();
    next += frameTime;
    std::this_thread::sleep_until(next);
  }
  engine.Quit();
  engine::Log::Info("Ran " + std::to_string(options.frames) + " frames in scene \"" + engine.activeScene().name() +
                    "\"; quit cleanly.");
  return 0;
}
