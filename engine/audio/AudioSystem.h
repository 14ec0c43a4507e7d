#pragma once
// The audio service: owns the backend, moves the listener with its object and applies every
// source's settings once a frame. Sources and listeners find it through the engine.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem final : public EngineSystem {
 public:
  // The headless mixer unless another backend is given.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem() override;

  // OpenAL on the named (or default) device; with no device the headless mixer, said once in
  // the log, so the game runs silent.
  static std::unique_ptr<AudioBackend> OpenBackend(const char* deviceName = nullptr);
  // The audio service of the running engine, or null.
  static AudioSystem* Current();

  AudioBackend& backend() { return *backend_; }

  void OnFrameBegin() override;
  void OnLateUpdate() override;

  // Holds every sound playing now (the game covered by something else, as a full-screen
  // advert), and lets the held ones go on where they were. A source the game paused itself
  // is left to the game.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // A source is listed while it sounds (from the start of a voice until its last one ends),
  // and taken off when it is disabled.
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  void Register(AudioListener* listener);
  void Unregister(AudioListener* listener);

 private:
  static int& ListedAt(AudioSource* s);
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;  // those that sound
  std::vector<AudioListener*> listeners_;
  std::vector<AudioSource*> held_;
  bool paused_ = false;
};

}  // namespace engine
