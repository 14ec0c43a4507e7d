/*
 * Joins the audio service's listener list while enabled, and leaves it through the same pointer
 * when disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() {
  system_ = AudioSystem::Current();
  if (system_) system_->Register(this);
}

void AudioListener::OnDisable() {
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

}  // namespace engine
