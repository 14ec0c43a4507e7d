// A run recorded through the app's own set-up replays to the same state, frame for frame;
// a recording changed by one event is caught at that frame, not before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "app/GameServices.h"
#include "app/RunRecorder.h"
#include "app/RunReplayer.h"
#include "content/SceneCatalog.h"
#include "engine/core/Random.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/text/Base64.h"
#include "game/autoplay/Autopilot.h"
#include "game/core/GameGlobal.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The stored form of the open levels: a type byte, then each level as 4 bytes, low byte first.
std::string StoredLevels(const std::vector<int32_t>& levels) {
  std::vector<uint8_t> block{1};
  for (const int32_t level : levels) {
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(static_cast<uint32_t>(level) >> shift));
  }
  return engine::Base64::Encode(block);
}

// One recording for the suite: the autopilot from the splash through the menus into the hunt,
// on frames of uneven length as a real clock gives them, on a store where level 2 is open and
// the game has started before.
class RecordReplay : public ::testing::Test {
 protected:
  static constexpr int kFrames = 1100;

  static void SetUpTestSuite() {
    path_ = fs::temp_directory_path() / ("faunaria-record-" + std::to_string(::getpid()) + ".rec");
    std::string error;
    auto recorder = RunRecorder::Create(path_.string(), 1234, error);
    ASSERT_TRUE(recorder) << error;
    recorder->recorder().StartOption("scene", content::kFirstScene);
    auto store = std::make_unique<engine::MemorySettingsStore>();
    store->Set("Levels", StoredLevels({1, 1, 0, 0, 0, 0, 0, 0, 0}));
    store->Set("GameStartCounter", 3);
    ServiceOptions setup;
    setup.headless = true;
    setup.platform = false;
    setup.clock = std::make_unique<engine::ManualClock>();
    setup.store = recorder->Observe(std::move(store));
    setup.recorder = &recorder->recorder();
    auto pilot = std::make_unique<Autopilot>(Autopilot::WholeGamePlan());
    const Autopilot* watched = pilot.get();
    setup.input = std::move(pilot);
    GameServices services(std::move(setup));
    recorder->Begin(services);
    ASSERT_TRUE(services.StartGame(content::kFirstScene, 1234));
    // The jitter has a sequence of its own: the game's must be the recorded one alone.
    engine::RandomStream jitter(99);
    for (int i = 0; i < kFrames; ++i) {
      services.engine().manualClock()->Advance(jitter.Range(0.03f, 0.055f));
      services.RunFrame();
      recorder->AfterFrame();
    }
    recorder->Finish();
    tasksDone_ = watched->tasksDone();
    sceneAtEnd_ = services.engine().activeScene().name();
    // A different sequence afterwards must not matter to the replays.
    engine::Random::InitState(555);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove(path_, ec);
  }

  static std::unique_ptr<RunReplayer> Replay(const fs::path& path) {
    std::string error;
    auto replayer = RunReplayer::Load(path.string(), error);
    EXPECT_TRUE(replayer) << error;
    if (!replayer) return nullptr;
    GameServices services(replayer->MakeServiceOptions());
    replayer->Prepare(services);
    EXPECT_TRUE(services.StartGame(replayer->recording().StartOption("scene"), replayer->seed()));
    while (replayer->PlayFrame(services)) {
    }
    return replayer;
  }

  static inline fs::path path_;
  static inline int64_t tasksDone_ = 0;
  static inline std::string sceneAtEnd_;
};

TEST_F(RecordReplay, ARecordedRunReplaysToTheSameStateEveryFrameAndTwiceAlike) {
  // The run got somewhere worth replaying: through the menus into a level of the hunt.
  ASSERT_GE(tasksDone_, 6) << "the autopilot did not get through the menus";
  ASSERT_EQ(sceneAtEnd_, "PlayQuarrymark");
  auto first = Replay(path_);
  auto second = Replay(path_);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->framesPlayed(), kFrames);
  EXPECT_EQ(first->framesCompared(), kFrames);
  EXPECT_FALSE(first->firstDifference()) << first->Summary();
  EXPECT_FALSE(second->firstDifference()) << second->Summary();
  EXPECT_EQ(first->digests(), second->digests());
  const auto& digests = first->digests();
  EXPECT_NE(digests[10][2], digests.back()[2]) << "the random sequence never moved";
  // The store's first values went into the recording, so the replay started from them.
  const auto& settings = first->recording().settings;
  const auto counter = std::find_if(settings.begin(), settings.end(),
                                    [](const auto& entry) { return entry.first == "GameStartCounter"; });
  ASSERT_NE(counter, settings.end());
  ASSERT_TRUE(counter->second);
  EXPECT_EQ(std::get<int32_t>(*counter->second), 3);
}

TEST_F(RecordReplay, AChangedEventIsCaughtAtItsFrame) {
  // Turn one drag of the hunt the other way: the middle one of the recording's turns.
  std::ifstream in(path_);
  std::vector<std::string> lines;
  std::vector<std::pair<size_t, int64_t>> turns;  // line, frame
  int64_t frame = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("frame ", 0) == 0) frame = std::stoll(line.substr(6));
    std::istringstream words(line);
    std::string kind;
    float x = 0, y = 0, dx = 0, dy = 0;
    if (words >> kind >> x >> y >> dx >> dy && kind == "mouse-motion" && (dx != 0 || dy != 0)) {
      turns.emplace_back(lines.size(), frame);
    }
    lines.push_back(line);
  }
  ASSERT_GT(turns.size(), 10u) << "the autopilot hardly turned";
  const auto [line, changed] = turns[turns.size() / 2];
  lines[line] = "mouse-motion 640 360 -200 0";
  const fs::path edited = path_.string() + ".edited";
  {
    std::ofstream out(edited);
    for (const std::string& l : lines) out << l << "\n";
  }
  auto replayer = Replay(edited);
  fs::remove(edited);
  ASSERT_TRUE(replayer);
  ASSERT_TRUE(replayer->firstDifference());
  EXPECT_EQ(replayer->firstDifference()->frame, changed);
  EXPECT_NE(replayer->firstDifference()->parts.find("objects"), std::string::npos);
}

// Faunaria in the viewer: animals stopping for each other and for the player by their
// triggers, walking where the head looks. Trigger calls once went out in the order of where the
// colliders lay in memory, so two replays of one run parted ways here.
TEST(RecordReplayFaunaria, ARoamInTheViewerReplaysToTheSameStateTwice) {
  const fs::path path = fs::temp_directory_path() / ("faunaria-roam-" + std::to_string(::getpid()) + ".rec");
  {
    std::string error;
    auto recorder = RunRecorder::Create(path.string(), 5, error);
    ASSERT_TRUE(recorder) << error;
    recorder->recorder().StartOption("scene", "PlayFaunaria");
    recorder->recorder().StartOption("mode", "vr");
    ServiceOptions setup;
    setup.headless = true;
    setup.platform = false;
    setup.vrMode = true;
    setup.clock = std::make_unique<engine::ManualClock>();
    setup.store = recorder->Observe(std::make_unique<engine::MemorySettingsStore>());
    setup.recorder = &recorder->recorder();
    setup.input = std::make_unique<Autopilot>(std::vector<PilotTask>{{PilotTask::Kind::RoamToFarmAndBack}});
    GameServices services(std::move(setup));
    recorder->Begin(services);
    ASSERT_TRUE(services.StartGame("PlayFaunaria", 5));
    for (int i = 0; i < 600; ++i) {
      services.engine().manualClock()->Advance(1.0 / 30);
      services.RunFrame();
      recorder->AfterFrame();
    }
    recorder->Finish();
  }
  std::vector<std::vector<engine::StateDigest>> runs;
  for (int k = 0; k < 2; ++k) {
    std::string error;
    auto replayer = RunReplayer::Load(path.string(), error);
    ASSERT_TRUE(replayer) << error;
    GameServices services(replayer->MakeServiceOptions());
    replayer->Prepare(services);
    ASSERT_TRUE(services.StartGame("PlayFaunaria", replayer->seed()));
    while (replayer->PlayFrame(services)) {
    }
    EXPECT_FALSE(replayer->firstDifference()) << replayer->Summary();
    runs.push_back(replayer->digests());
  }
  fs::remove(path);
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace app
