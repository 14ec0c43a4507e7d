#pragma once
// `--replay FILE`: plays a recording back. The recorded seed starts the random sequence, the
// recorded clock readings drive a manual clock frame by frame, a memory store starts from
// the recorded first values (the player's own store is never touched), the recorded screen
// sizes are set, and the input source hands each frame its recorded events. After each frame
// the state digest is compared with the recorded one; the first frame that differs is
// reported with the parts that differ.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/GameServices.h"
#include "engine/input/InputRecording.h"

namespace app {

class RunReplayer {
 public:
  struct Difference {
    int64_t frame = 0;
    std::string parts;  // "objects, rng"
  };

  // Nothing, with `error` set, when the file is no recording this game can play.
  static std::unique_ptr<RunReplayer> Load(const std::string& path, std::string& error);
  explicit RunReplayer(std::shared_ptr<const engine::InputRecording> recording);

  const engine::InputRecording& recording() const { return *recording_; }
  uint64_t seed() const { return recording_->seed; }
  // The replaying services: headless, on the recorded clock, a memory store of the recorded
  // first values, the recorded input, the recorded mode; the operating system left alone.
  ServiceOptions MakeServiceOptions() const;

  // Before the game starts: the screen as the recorded run had it at its start.
  void Prepare(GameServices& services) const;
  // Plays the next recorded frame and compares its digest; false when none is left.
  bool PlayFrame(GameServices& services);
  bool finished() const { return next_ >= recording_->frames.size(); }

  int64_t framesPlayed() const { return static_cast<int64_t>(next_); }
  int64_t framesCompared() const { return compared_; }
  int64_t framesDiffering() const { return differing_; }
  const std::optional<Difference>& firstDifference() const { return first_; }
  // The digest of every played frame, in order (tests compare two replays with it).
  const std::vector<engine::StateDigest>& digests() const { return digests_; }
  // One line for the log: all the same, or where it first differs.
  std::string Summary() const;

 private:
  std::shared_ptr<const engine::InputRecording> recording_;
  size_t next_ = 0;
  int64_t compared_ = 0;
  int64_t differing_ = 0;
  std::optional<Difference> first_;
  std::vector<engine::StateDigest> digests_;
};

}  // namespace app
