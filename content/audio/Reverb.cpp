/*
 * Adds reverberation by sending each sample through six parallel combs, whose sum then passes
 * through three all-passes in series. Every line keeps its history in one shared buffer, so
 * samples must be processed in playing order. The two helpers differ in the tail: one lengthens
 * the signal, the other warms the reverb up on the loop itself.
 */
#include "content/audio/Reverb.h"

#include <algorithm>
#include <array>

namespace content::audio {
namespace {

// Mutually prime delays (in samples at 44.1 kHz), scaled to our rate.
constexpr std::array<int, Reverb::kCombs> kCombDelays = {1116, 1277, 1356, 1422, 1557, 1617};
constexpr std::array<int, Reverb::kAllPasses> kAllPassDelays = {556, 441, 341};
constexpr float kAllPassFeedback = 0.5f;

// Multiplies before dividing to limit rounding: 1116 with no spread gives 558 samples at 22050 Hz.
// The minimum of 1 keeps a line from being empty.
size_t ScaledDelay(int delay, int spread) {
  return static_cast<size_t>(std::max(1, (delay + spread) * kSampleRate / 44100));
}

}  // namespace

// Feedback stays within 0.7 to 0.98, below 1, so the combs die away.
Reverb::Reverb(float roomSize, float damping, int spread)
    : feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)), damping_(std::clamp(damping, 0.0f, 1.0f)) {
  size_t total = 0;
  auto place = [&](Line& line, int delay) {
    line.start = total;
    line.length = ScaledDelay(delay, spread);
    total += line.length;
  };
  for (size_t k = 0; k < kCombs; ++k) place(combs_[k], kCombDelays[k]);
  for (size_t k = 0; k < kAllPasses; ++k) place(allPasses_[k], kAllPassDelays[k]);
  buffer_.assign(total, 0.0f);
}

float Reverb::Process(float x) {
  const float input = x * 0.05f;
  float* buffer = buffer_.data();
  float out = 0;
  for (size_t k = 0; k < kCombs; ++k) {
    Line& line = combs_[k];
    // The slot is read before it is overwritten, which makes the delay exactly the line's length.
    float& slot = buffer[line.start + line.index];
    const float delayed = slot;
    filtered_[k] = delayed + (filtered_[k] - delayed) * damping_;
    slot = input + filtered_[k] * feedback_;
    if (++line.index == line.length) line.index = 0;
    out += delayed;
  }
  for (Line& line : allPasses_) {
    float& slot = buffer[line.start + line.index];
    const float delayed = slot;
    slot = out + delayed * kAllPassFeedback;
    if (++line.index == line.length) line.index = 0;
    out = delayed - out;
  }
  return out;
}

void AddLoopReverb(Signal& loop, const ReverbSettings& settings, int spread) {
  Reverb reverb(settings.roomSize, settings.damping, spread);
  // Playing the loop round for the length of the tail first (more than once if it is short)
  // leaves the reverb as it is each time the loop comes round.
  const size_t n = loop.size();
  if (n == 0) return;
  const size_t warmUp = Samples(settings.tailSeconds);
  // Starts so that the warm-up ends on the loop's last sample: with n = 10 and warmUp = 25 it
  // begins at index 5 and finishes at 9.
  for (size_t i = 0; i < warmUp; ++i) reverb.Process(loop[(n - warmUp % n + i) % n]);
  for (float& s : loop) s += settings.wet * reverb.Process(s);
}

void AddReverb(Signal& signal, const ReverbSettings& settings) {
  // The added silence is the input during which the tail rings out.
  signal.resize(signal.size() + Samples(settings.tailSeconds), 0.0f);
  Reverb reverb(settings.roomSize, settings.damping);
  for (float& s : signal) s += settings.wet * reverb.Process(s);
}

}  // namespace content::audio
