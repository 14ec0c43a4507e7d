#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The engine is left-handed with +Z forward; OpenAL is right-handed with -Z forward.
void ToAl(const vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

struct OpenAlBackend::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string deviceName;
  // A voice lives as long as its clip lasts on the engine's clock, as in the headless mixer,
  // not as long as the device takes to play it: what the game asks (is it still playing?)
  // must not depend on the sound card's timing, or a replayed run would go another way.
  struct Playing {
    Voice voice;
    ALuint source;
    double position = 0;  // seconds into the clip, on the engine's clock
    double length = 0;
    bool loop = false;
    bool paused = false;
  };
  std::vector<Playing> voices;  // flat: keeps its room, so a sound allocates nothing
  std::vector<ALuint> idle;  // sources to reuse
  std::vector<ALuint> draining;  // ended on the engine's clock, still sounding on the device
  std::unordered_map<const AudioClip*, std::pair<AudioClipPtr, ALuint>> buffers;
  Voice next = 1;

  ALuint Buffer(const AudioClipPtr& clip) {
    if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.second;
    std::vector<int16_t> pcm(clip->samples.size());
    std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float s) {
      return static_cast<int16_t>(std::lround(std::clamp(std::isnan(s) ? 0.0f : s, -1.0f, 1.0f) * 32767.0f));
    });
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      Log::WarningOnce("openal-buffer-" + clip->name, "OpenAL refused the clip \"" + clip->name + "\"; it stays silent.");
      return 0;
    }
    buffers.emplace(clip.get(), std::make_pair(clip, buffer));
    return buffer;
  }

  ALuint Source() {
    if (!idle.empty()) {
      const ALuint source = idle.back();
      idle.pop_back();
      return source;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() == AL_NO_ERROR) return source;
    if (!draining.empty()) {
      // Out of sources: the oldest sound that has ended on the engine's clock gives its tail.
      source = draining.front();
      draining.erase(draining.begin());
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, 0);
      return source;
    }
    Log::WarningOnce("openal-sources", "OpenAL has no more sources; further sounds are dropped while this many play.");
    return 0;
  }

  Playing* Entry(Voice voice) {
    auto it = std::find_if(voices.begin(), voices.end(), [voice](const Playing& p) { return p.voice == voice; });
    return voice == 0 || it == voices.end() ? nullptr : &*it;
  }
  ALuint Find(Voice voice) const {
    auto it = std::find_if(voices.begin(), voices.end(), [voice](const Playing& p) { return p.voice == voice; });
    return voice == 0 || it == voices.end() ? 0 : it->source;
  }

  void Recycle(ALuint source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    idle.push_back(source);
  }

  void Release(Voice voice) {
    Playing* p = Entry(voice);
    if (!p) return;
    Recycle(p->source);
    voices.erase(voices.begin() + (p - voices.data()));
  }

  static void Apply(ALuint source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, s.gain);
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    ALfloat p[3] = {0, 0, 0};
    if (s.spatial) ToAl(s.position, p);
    alSourcei(source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(source, AL_POSITION, p);
    alSourcef(source, AL_REFERENCE_DISTANCE, s.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, s.maxDistance);
  }
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const char* deviceName) {
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(deviceName);
  if (!impl->device) return nullptr;
  impl->context = alcCreateContext(impl->device, nullptr);
  if (!impl->context || !alcMakeContextCurrent(impl->context)) {
    if (impl->context) alcDestroyContext(impl->context);
    alcCloseDevice(impl->device);
    return nullptr;
  }
  const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
  impl->deviceName = name ? name : "OpenAL";
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlBackend::~OpenAlBackend() {
  alcMakeContextCurrent(impl_->context);
  while (!impl_->voices.empty()) impl_->Release(impl_->voices.back().voice);
  for (const ALuint source : impl_->draining) impl_->Recycle(source);
  if (!impl_->idle.empty()) alDeleteSources(static_cast<ALsizei>(impl_->idle.size()), impl_->idle.data());
  for (auto& [clip, entry] : impl_->buffers) alDeleteBuffers(1, &entry.second);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(impl_->context);
  alcCloseDevice(impl_->device);
}

std::string OpenAlBackend::name() const { return "OpenAL (" + impl_->deviceName + ")"; }

AudioBackend::Voice OpenAlBackend::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
  if (!clip || !clip->playable()) return 0;
  const ALuint buffer = impl_->Buffer(clip);
  if (!buffer) return 0;
  const ALuint source = impl_->Source();
  if (!source) return 0;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  Impl::Apply(source, settings);
  alSourcePlay(source);
  const Voice voice = impl_->next++;
  if (impl_->next == 0) impl_->next = 1;
  impl_->voices.push_back({.voice = voice, .source = source, .length = clip->length(), .loop = settings.loop});
  return voice;
}

void OpenAlBackend::Update(Voice voice, const VoiceSettings& settings) {
  if (Impl::Playing* p = impl_->Entry(voice)) {
    p->loop = settings.loop;
    Impl::Apply(p->source, settings);
  }
}

void OpenAlBackend::SetPaused(Voice voice, bool paused) {
  Impl::Playing* p = impl_->Entry(voice);
  if (!p) return;
  p->paused = paused;
  const ALuint source = p->source;
  if (paused) {
    alSourcePause(source);
  } else {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(source);
  }
}

void OpenAlBackend::Stop(Voice voice) { impl_->Release(voice); }

bool OpenAlBackend::IsAlive(Voice voice) const { return impl_->Find(voice) != 0; }

void OpenAlBackend::SetListener(const vec3& position, const quat& rotation) {
  ALfloat p[3];
  ToAl(position, p);
  alListenerfv(AL_POSITION, p);
  ALfloat orientation[6];
  ToAl(rotation * math::kForward, orientation);
  ToAl(rotation * math::kUp, orientation + 3);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::Advance(float seconds) {
  // Sounds end by the engine's clock; the device may still be playing their last moments, so
  // their sources are reused only once it has finished with them.
  if (seconds > 0) {
    std::erase_if(impl_->voices, [&](Impl::Playing& p) {
      if (!p.paused) p.position += seconds;
      if (p.position < p.length) return false;
      if (p.loop) {
        p.position = p.length > 0 ? std::fmod(p.position, p.length) : 0;
        return false;
      }
      impl_->draining.push_back(p.source);
      return true;
    });
  }
  std::erase_if(impl_->draining, [&](ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return false;
    impl_->Recycle(source);
    return true;
  });
}

}  // namespace engine
