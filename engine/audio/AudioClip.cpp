/*
 * Builds shared clips from float or 16-bit samples; both factories use Make and differ only in the
 * conversion.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <typename Sample, typename Convert>
AudioClipPtr Make(std::string name, int sampleRate, int channels, std::span<const Sample> samples, Convert convert) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  // Seven stereo samples keep 6. Without the check, zero channels would divide by zero; the clip
  // stays empty instead.
  const size_t whole = channels > 0 ? samples.size() - samples.size() % static_cast<size_t>(channels) : 0;
  clip->samples.resize(whole);
  std::transform(samples.begin(), samples.begin() + static_cast<ptrdiff_t>(whole), clip->samples.begin(), convert);
  return clip;
}

}  // namespace

AudioClipPtr AudioClip::FromFloat(std::string name, int sampleRate, int channels, std::span<const float> samples) {
  // NaN is tested first because clamp would let it through.
  return Make(std::move(name), sampleRate, channels, samples,
              [](float s) { return std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f); });
}

AudioClipPtr AudioClip::FromPcm16(std::string name, int sampleRate, int channels, std::span<const int16_t> samples) {
  // -32768 / 32767 lies just below -1, hence the max.
  return Make(std::move(name), sampleRate, channels, samples,
              [](int16_t s) { return std::max(static_cast<float>(s) / 32767.0f, -1.0f); });
}

}  // namespace engine
