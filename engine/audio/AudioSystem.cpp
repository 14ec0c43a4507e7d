/*
 * Drives the backend in two steps a frame: the frame's beginning moves voices on in time, and the
 * late update places the listener and syncs the listed sources, dropping those with nothing left.
 * The lists hold plain pointers, so sources and listeners must unregister before they are
 * destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/IndexedList.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  // Keeps backend_ non-null, as backend() dereferences it unchecked.
  if (!backend_) backend_ = std::make_unique<HeadlessMixer>();
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioBackend> AudioSystem::OpenBackend(const char* deviceName) {
  if (auto openAl = OpenAlBackend::Open(deviceName)) return openAl;
  Log::WarningOnce("audio-no-device", "No audio device could be opened; the game runs silent.");
  return std::make_unique<HeadlessMixer>();
}

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::OnFrameBegin() { backend_->Advance(Time::unscaledDeltaTime()); }

void AudioSystem::OnLateUpdate() {
  if (listeners_.size() > 1) {
    Log::WarningOnce("audio-listeners", "More than one audio listener is active; the first one hears.");
  }
  if (!listeners_.empty()) {
    const Transform* ears = listeners_.front()->transform();
    backend_->SetListener(ears->position(), ears->rotation());
  }
  // Only sources that sound are listed: a herd's thousands of silent ones cost nothing here.
  for (size_t i = 0; i < sources_.size();) {
    // The index stays put after a removal so the moved source is synced too: in [A, B, C], if A is
    // done, C takes slot 0 and comes next.
    AudioSource* source = sources_[i];
    if (source->Sync()) {
      ++i;
    } else {
      RemoveIndexed(sources_, source, ListedAt);  // the last one moves into its place
    }
  }
}

int& AudioSystem::ListedAt(AudioSource* s) { return s->listedAt_; }
void AudioSystem::Register(AudioSource* source) { AddIndexed(sources_, source, ListedAt); }
void AudioSystem::Unregister(AudioSource* source) {
  RemoveIndexed(sources_, source, ListedAt);
  // A source disabled while held must be forgotten here, or resuming would use a pointer that may
  // no longer be valid.
  if (!held_.empty()) std::erase(held_, source);
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    for (AudioSource* source : sources_) {
      if (!source->isPlaying() || source->isPaused()) continue;
      source->Pause();
      held_.push_back(source);
    }
    return;
  }
  std::vector<AudioSource*> held;
  held.swap(held_);
  // UnPause does nothing on a source that was stopped or resumed in the meantime, as its own
  // paused flag is already clear.
  for (AudioSource* source : held) source->UnPause();
}
void AudioSystem::Register(AudioListener* listener) {
  // A repeated registration is ignored; order matters, because the front listener is the one heard
  // from.
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}
void AudioSystem::Unregister(AudioListener* listener) { std::erase(listeners_, listener); }

}  // namespace engine
