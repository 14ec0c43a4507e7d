#pragma once
// Sound through OpenAL Soft: one AL source per voice, one AL buffer per clip (kept while the
// backend lives), positions mirrored into OpenAL's right-handed axes.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend final : public AudioBackend {
 public:
  // Null when the device (the default one unless named) cannot be opened.
  static std::unique_ptr<OpenAlBackend> Open(const char* deviceName = nullptr);
  ~OpenAlBackend() override;

  std::string name() const override;
  Voice Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Update(Voice voice, const VoiceSettings& settings) override;
  void SetPaused(Voice voice, bool paused) override;
  void Stop(Voice voice) override;
  bool IsAlive(Voice voice) const override;
  void SetListener(const vec3& position, const quat& rotation) override;
  void Advance(float seconds) override;

 private:
  struct Impl;
  explicit OpenAlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
