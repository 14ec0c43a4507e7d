#pragma once
// Sound data: interleaved float samples in [-1, 1]. Clips are made once (by the content
// library) and shared; sources refer to them through AudioClipPtr.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;  // 1 or 2
  std::vector<float> samples;

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
