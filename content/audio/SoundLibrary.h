#pragma once
// Every sound of the game by name, synthesised once per run and shared by all scenes. An
// unknown name is logged and answered with an audible fallback beep, so a typo in a scene
// is heard and read, never a crash.
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

class SoundLibrary {
 public:
  // Builds every sound, spread over `threads` worker threads (0: as many as the process may run on).
  static std::shared_ptr<const SoundLibrary> Generate(unsigned threads = 0);
  // The run's library, generated on first use.
  static std::shared_ptr<const SoundLibrary> Shared();
  // Forgets the run's library (holders keep theirs); the next Shared() generates anew.
  static void ClearShared();

  engine::AudioClipPtr Get(std::string_view name) const;
  // The named clips in order (for a source's clip array); unknown names give the fallback.
  std::vector<engine::AudioClipPtr> GetAll(std::span<const std::string_view> names) const;
  bool Contains(std::string_view name) const;
  // Whether the sound is made to repeat seamlessly (ambience, music).
  bool IsLoop(std::string_view name) const;
  std::vector<std::string> Names() const;
  const engine::AudioClipPtr& Fallback() const { return fallback_; }

 private:
  SoundLibrary() = default;

  std::map<std::string, engine::AudioClipPtr, std::less<>> clips_;
  std::set<std::string, std::less<>> loops_;
  engine::AudioClipPtr fallback_;
};

}  // namespace content
