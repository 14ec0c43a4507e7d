#pragma once
// Measurements the sound tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::test {

inline float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

inline float Rms(const std::vector<float>& s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

inline std::vector<float> Channel(const engine::AudioClip& clip, int channel) {
  std::vector<float> out;
  for (size_t i = static_cast<size_t>(channel); i < clip.samples.size(); i += static_cast<size_t>(clip.channels))
    out.push_back(clip.samples[i]);
  return out;
}

// Channel 0 between two times.
inline std::vector<float> Slice(const engine::AudioClip& clip, float from, float to) {
  const std::vector<float> all = Channel(clip, 0);
  const auto a = std::min(all.size(), static_cast<size_t>(from * static_cast<float>(clip.sampleRate)));
  const auto b = std::min(all.size(), static_cast<size_t>(to * static_cast<float>(clip.sampleRate)));
  return std::vector<float>(all.begin() + static_cast<std::ptrdiff_t>(a),
                            all.begin() + static_cast<std::ptrdiff_t>(std::max(a, b)));
}

// Zero crossings per second over the louder stretches (10 ms frames at least a tenth as loud
// as the loudest): a rough measure of how high or bright a sound is.
inline float CrossingsPerSecond(const engine::AudioClip& clip) {
  const std::vector<float> s = Channel(clip, 0);
  const size_t frame = std::max<size_t>(1, static_cast<size_t>(clip.sampleRate / 100));
  std::vector<float> levels;
  for (size_t start = 0; start + frame <= s.size(); start += frame) {
    levels.push_back(Rms(std::vector<float>(s.begin() + static_cast<std::ptrdiff_t>(start),
                                            s.begin() + static_cast<std::ptrdiff_t>(start + frame))));
  }
  const float loudest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
  int crossings = 0;
  size_t counted = 0;
  for (size_t f = 0; f < levels.size(); ++f) {
    if (levels[f] < 0.1f * loudest) continue;
    for (size_t i = f * frame + 1; i < (f + 1) * frame; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    counted += frame;
  }
  return counted ? static_cast<float>(crossings) * static_cast<float>(clip.sampleRate) / static_cast<float>(counted)
                 : 0;
}

// The step from the last sample back to the first, and the change of slope there, must be no
// larger than the steps inside the loop: played round, the seam is not heard.
inline ::testing::AssertionResult IsSeamless(const std::vector<float>& s) {
  if (s.size() < 4) return ::testing::AssertionFailure() << "too short to loop";
  const size_t n = s.size();
  std::vector<float> steps, bends;
  for (size_t i = 0; i + 2 < n; ++i) {
    steps.push_back(std::abs(s[i + 1] - s[i]));
    bends.push_back(std::abs(s[i + 2] - 2 * s[i + 1] + s[i]));
  }
  auto percentile = [](std::vector<float> v, double q) {
    const auto k = static_cast<size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
  };
  const float seamStep = std::abs(s[0] - s[n - 1]);
  const float seamBend = std::abs(s[0] - 2 * s[n - 1] + s[n - 2]);
  const float stepLimit = percentile(steps, 0.999);
  const float bendLimit = percentile(bends, 0.999);
  if (seamStep > stepLimit)
    return ::testing::AssertionFailure() << "the ends do not meet: step " << seamStep << " > " << stepLimit;
  if (seamBend > bendLimit)
    return ::testing::AssertionFailure() << "the slope breaks at the seam: " << seamBend << " > " << bendLimit;
  return ::testing::AssertionSuccess();
}

}  // namespace content::test
