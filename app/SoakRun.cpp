/*
 * Plays whole games one after another in a single process and turns the outcome into an exit
 * status. RunSoak picks the data folder and hands the database path to one Soak object, whose Run
 * calls Round until a limit, a failure or an outside stop ends it. Each Round builds its own
 * GameServices and tears them down on return; the process figures of a finished game are read
 * after that. The scene count, the last reported minute and the stop flag live in Soak and carry
 * over from round to round.
 */
#include "app/SoakRun.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/GameServices.h"
#include "app/SoakMonitor.h"
#include "content/SceneCatalog.h"
#include "engine/core/Log.h"
#include "engine/platform/ProcessStats.h"
#include "engine/store/SettingsService.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/autoplay/Autopilot.h"
#include "game/autoplay/AutopilotLabel.h"
#include "game/core/GameGlobal.h"
#include "game/flow/SceneFlow.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 30;
// A round that has not ended after this much game time is stuck.
constexpr double kRoundLimit = 40 * 60;

int OpenLevels() {
  int open = 0;
  for (const int32_t level : GameGlobal::levels) open += level != 0 ? 1 : 0;
  return open;
}

// A fresh folder under the system's temporary one; empty when none can be made.
fs::path MakeDataFolder() {
  // mkdtemp replaces the X's in place, so the pattern has to be a writable string; afterwards it
  // holds the real path.
  std::string pattern = (fs::temp_directory_path() / "faunaria-soak-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

class Soak {
 public:
  explicit Soak(const AppOptions& options) : options_(options), start_(WallClock::now()) {}

  int Run(const fs::path& store) {
    engine::Log::Info("Soak: " + std::to_string(options_.soakMinutes) + " minutes" +
                      (options_.soakLoads > 0 ? " or " + std::to_string(options_.soakLoads) + " scene loads" : "") +
                      " on the store " + store.string() + ".");
    while (!TimeUp()) {
      // The round's services are gone once Round returns, so the figures read below show what a
      // finished game leaves behind in the process. A failed round ends the soak at once, without
      // a verdict.
      const RoundEnd end = Round(store);
      if (end == RoundEnd::Failed) return 1;
      // A round cut short by the clock is not measured: its game was still running.
      if (end == RoundEnd::Played) monitor_.RoundEnded(engine::ProcessStats::Read());
    }
    const SoakMonitor::Verdict verdict = monitor_.Judge();
    engine::Log::Info("Soak: " + std::to_string(monitor_.rounds()) + " rounds, " + std::to_string(scenesLoaded_) +
                      " scenes loaded; " + verdict.text + ".");
    return verdict.ok ? 0 : 1;
  }

 private:
  int Minutes() const {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(WallClock::now() - start_).count());
  }
  bool TimeUp() const {
    // Minutes are rounded down, so a limit of 2 is reached at 120 s. Zero soakLoads switches the
    // load limit off, while zero soakMinutes ends the soak before its first round.
    return stopped_ || Minutes() >= options_.soakMinutes || (options_.soakLoads > 0 && scenesLoaded_ >= options_.soakLoads);
  }
  void MaybeReport() {
    const int minute = Minutes();
    // Minute 0 prints nothing, and if a single frame lasts from minute 2 into minute 4, only 4 is
    // reported.
    if (minute <= reported_) return;
    reported_ = minute;
    engine::Log::Info(SoakMonitor::MinuteLine(minute, monitor_.rounds(), scenesLoaded_, engine::ProcessStats::Read()));
  }

  enum class RoundEnd { Played, TimeUp, Failed };

  // One game from the splash to the autopilot's exit.
  RoundEnd Round(const fs::path& path) {
    std::string whyNot;
    std::unique_ptr<engine::SettingsStore> store = engine::SqliteSettingsStore::Open(path, &whyNot);
    if (!store) {
      engine::Log::Error("Soak: the store " + path.string() + " did not open: " + whyNot + ".");
      return RoundEnd::Failed;
    }
    ServiceOptions setup;
    setup.window = options_.window;
    setup.window.offscreen = true;
    setup.window.vsync = false;
    if (!options_.sizeGiven) {
      setup.window.width = 480;
      setup.window.height = 270;
    }
    setup.platform = false;
    setup.silent = true;
    // Game time moves only through the Advance calls below, while the soak's limits and reports
    // use the wall clock.
    setup.clock = std::make_unique<engine::ManualClock>();
    setup.store = std::move(store);
    auto pilot = std::make_unique<Autopilot>(Autopilot::WholeGamePlan());
    // Taken before the pilot is moved away, because the loop still reads its progress afterwards.
    const Autopilot* watched = pilot.get();
    setup.input = std::move(pilot);
    GameServices services(std::move(setup));
    if (services.unusable()) return RoundEnd::Failed;
    AutopilotLabel::Create(watched);
    // Rounds differ but follow from the given seed: seed 7 with two rounds counted gives 9.
    const uint64_t seed = options_.seed.value_or(1) + static_cast<uint64_t>(monitor_.rounds());
    if (!services.StartGame(content::kFirstScene, seed)) return RoundEnd::Failed;

    engine::Engine& engine = services.engine();
    std::string scene;
    // A count of open levels cannot be negative, so -1 makes the first check after the menu log
    // the opening line, even with no level open.
    int levels = -1;
    bool menuSeen = false;
    double played = 0;
    while (!engine.quitRequested()) {
      engine.manualClock()->Advance(kFrame);
      services.RunFrame();
      played += kFrame;
      // A scene counts when the active name changes between frames, so a reload under the same
      // name adds nothing.
      if (engine.activeScene().name() != scene) {
        scene = engine.activeScene().name();
        ++scenesLoaded_;
      }
      // The splash has read the store by the time the menu is up; then every change to the
      // open levels has been written before the frame ended.
      menuSeen = menuSeen || scene == SceneFlow::kMainMenu;
      if (menuSeen && OpenLevels() != levels) {
        engine::Log::Info(std::string(levels < 0 ? "Soak: the store opened; levels open: " : "Soak: stored; levels open: ") +
                          std::to_string(OpenLevels()) + ".");
        levels = OpenLevels();
      }
      MaybeReport();
      // Tested before the stuck check, so a round past both limits ends as out of time, not as
      // failed.
      if (TimeUp()) return RoundEnd::TimeUp;
      // 2400 s of game time is about 72,000 frames.
      if (played > kRoundLimit) {
        engine::Log::Error("Soak: the autopilot is stuck (" + watched->doing() + ") in \"" + scene + "\".");
        return RoundEnd::Failed;
      }
    }
    const bool roundDone = watched->rounds() > 0;
    engine.Quit();
    // Asked to stop from outside (a signal, a closed window): the soak ends with this round.
    if (!roundDone) {
      engine::Log::Info("Soak: the game was asked to quit from outside; the soak ends.");
      stopped_ = true;
      return RoundEnd::TimeUp;
    }
    return RoundEnd::Played;
  }

  const AppOptions& options_;
  const WallClock::time_point start_;
  SoakMonitor monitor_;
  int64_t scenesLoaded_ = 0;
  int reported_ = 0;
  bool stopped_ = false;
};

}  // namespace

int RunSoak(const AppOptions& options) {
  const bool ownFolder = options.soakStore.empty();
  const fs::path folder = ownFolder ? MakeDataFolder() : fs::path(options.soakStore);
  std::error_code ec;
  // create_directories also returns false for a folder that already exists, as one from mkdtemp
  // does; only a set error code means failure.
  if (folder.empty() || (!fs::create_directories(folder, ec) && ec)) {
    engine::Log::Error("Soak: no data folder to keep the store in.");
    return 1;
  }
  const int status = Soak(options).Run(folder / "settings.db");
  // Only the folder made here is deleted, after failed runs too; a folder named by the caller
  // stays. An error in deleting does not change the status.
  if (ownFolder) fs::remove_all(folder, ec);
  return status;
}

}  // namespace app
