// A run recorded through the app's own set-up replays to the same state, frame for frame;
// a recording changed by one event is caught at that frame, not before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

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

class RecordReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() /
            ("faunaria-record-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rec");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove(path_, ec);
  }

  // The autopilot plays the hunt for `frames` frames of uneven length, as a real clock gives
  // them, on a store where level 2 is open.
  void Record(int frames) {
    std::string error;
    auto recorder = RunRecorder::Create(path_.string(), 1234, error);
    ASSERT_TRUE(recorder) << error;
    recorder->recorder().StartOption("scene", content::kFirstScene);
    auto store = std::make_unique<engine::MemorySettingsStore>();
    store->Set("Levels", StoredLevels({1, 1, 0, 0, 0, 0, 0, 0, 0}));
    store->Set("GameStartCounter", 3);
    ServiceOptions setup;
    setup.headless = true;
    setup.clock = std::make_unique<engine::ManualClock>();
    setup.store = recorder->Observe(std::move(store));
    setup.recorder = &recorder->recorder();
    setup.input = std::make_unique<Autopilot>(Autopilot::WholeGamePlan());
    GameServices services(std::move(setup));
    recorder->Begin(services);
    ASSERT_TRUE(services.StartGame(content::kFirstScene, 1234));
    // The jitter has a sequence of its own: the game's must be the recorded one alone.
    engine::RandomStream jitter(99);
    for (int i = 0; i < frames; ++i) {
      services.engine().manualClock()->Advance(jitter.Range(0.012f, 0.05f));
      services.RunFrame();
      recorder->AfterFrame();
    }
    recorder->Finish();
    // A different sequence afterwards must not matter to the replays.
    engine::Random::InitState(555);
  }

  std::unique_ptr<RunReplayer> Replay(const fs::path& path) {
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

  fs::path path_;
};

TEST_F(RecordReplay, ARecordedRunReplaysToTheSameStateEveryFrameAndTwiceAlike) {
  Record(420);
  auto first = Replay(path_);
  auto second = Replay(path_);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->framesPlayed(), 420);
  EXPECT_EQ(first->framesCompared(), 420);
  EXPECT_FALSE(first->firstDifference()) << first->Summary();
  EXPECT_FALSE(second->firstDifference()) << second->Summary();
  EXPECT_EQ(first->digests(), second->digests());
  // The run did something worth replaying: the level began and the random sequence moved.
  const auto& digests = first->digests();
  EXPECT_NE(digests.front(), digests.back());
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
  Record(300);
  // Turn one drag of the second half the other way.
  std::ifstream in(path_);
  std::stringstream text;
  int64_t frame = 0, changed = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("frame ", 0) == 0) frame = std::stoll(line.substr(6));
    if (!changed && frame > 150 && line.rfind("mouse-motion ", 0) == 0) {
      line = "mouse-motion 640 360 -200 0";
      changed = frame;
    }
    text << line << "\n";
  }
  ASSERT_GT(changed, 0) << "the autopilot never turned after frame 150";
  const fs::path edited = path_.string() + ".edited";
  std::ofstream(edited) << text.str();
  auto replayer = Replay(edited);
  fs::remove(edited);
  ASSERT_TRUE(replayer);
  ASSERT_TRUE(replayer->firstDifference());
  EXPECT_EQ(replayer->firstDifference()->frame, changed);
  EXPECT_NE(replayer->firstDifference()->parts.find("objects"), std::string::npos);
}

}  // namespace
}  // namespace app
