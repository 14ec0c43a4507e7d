#pragma once
// Sound data: interleaved float samples in [-1, 1]. Clips are made once (by the content
// library) and shared; sources refer to them through AudioClipPtr.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;  // 1 or 2
  std::vector<float> samples;

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0; }
  // Whether a source can play it: mono or stereo, a positive rate, at least one frame.
  bool playable() const { return (channels == 1 || channels == 2) && sampleRate > 0 && frames() > 0; }

  // Clips from interleaved PCM. Float samples are clamped to [-1, 1] and NaN becomes silence;
  // a trailing partial frame is dropped.
  static AudioClipPtr FromFloat(std::string name, int sampleRate, int channels, std::span<const float> samples);
  static AudioClipPtr FromPcm16(std::string name, int sampleRate, int channels, std::span<const int16_t> samples);
};

}  // namespace engine
