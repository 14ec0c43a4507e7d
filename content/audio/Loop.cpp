/*
 * Builds loops by folding the sound past the loop's length back onto its start, either
 * cross-fading one overhang or summing whole laps.
 */
#include "content/audio/Loop.h"

#include <algorithm>
#include <cmath>

namespace content::audio {

Signal CrossfadeLoop(const Signal& source, size_t loopSamples) {
  Signal loop(loopSamples, 0.0f);
  std::copy_n(source.begin(), std::min(loopSamples, source.size()), loop.begin());
  // At most one loop length is blended: 10 source samples for a loop of 8 touch only loop[0] and
  // loop[1].
  const size_t overhang = source.size() > loopSamples ? std::min(source.size() - loopSamples, loopSamples) : 0;
  for (size_t i = 0; i < overhang; ++i) {
    // At i = 0 the loop is the overhang's first sample, the true successor of the loop's end.
    const float t = static_cast<float>(i) / static_cast<float>(overhang);
    const float fadeIn = std::sin(0.5f * kPi * t);
    const float fadeOut = std::cos(0.5f * kPi * t);
    loop[i] = source[i] * fadeIn + source[loopSamples + i] * fadeOut;
  }
  return loop;
}

Signal WrapLoop(const Signal& source, size_t loopSamples) {
  Signal loop(loopSamples, 0.0f);
  if (loopSamples == 0) return loop;
  // With a loop of 8, sample 17 adds into index 1.
  for (size_t i = 0; i < source.size(); ++i) loop[i % loopSamples] += source[i];
  return loop;
}

}  // namespace content::audio
