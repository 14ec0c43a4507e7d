#pragma once
// A small Schroeder-style reverberator (parallel damped combs into series all-passes): the
// outdoor tail that places calls in a landscape and glues the music together.
#include <array>
#include <vector>

#include "content/audio/Signal.h"

namespace content::audio {

class Reverb {
 public:
  static constexpr size_t kCombs = 6;
  static constexpr size_t kAllPasses = 3;

  // `roomSize` 0..1 sets the tail length, `damping` 0..1 how fast highs die; `spread` offsets
  // the delay lines so a second instance gives a decorrelated right channel.
  Reverb(float roomSize, float damping, int spread = 0);
  float Process(float x);

 private:
  // All delay lines live in one buffer; each has its start, length and read position.
  struct Line {
    size_t start = 0;
    size_t length = 1;
    size_t index = 0;
  };
  std::vector<float> buffer_;
  std::array<Line, kCombs> combs_;
  std::array<float, kCombs> filtered_{};
  std::array<Line, kAllPasses> allPasses_;
  float feedback_;
  float damping_;
};

struct ReverbSettings {
  float wet = 0.3f;
  float roomSize = 0.7f;
  float damping = 0.4f;
  float tailSeconds = 1.0f;  // how far the signal grows to let the tail ring out
};

// Mixes a reverberant copy into `signal`, lengthened by the tail.
void AddReverb(Signal& signal, const ReverbSettings& settings);

// For a loop: mixes in the reverb it would have after playing round and round, so the tail of
// its end also rings over its start. The length stays the same. `spread` as for Reverb.
void AddLoopReverb(Signal& loop, const ReverbSettings& settings, int spread = 0);

}  // namespace content::audio
