// The OpenAL backend on OpenAL Soft's wave-file writer (no sound card needed): a generated
// tone played through a source ends up in the file, and a device that cannot be opened
// leaves the game silent on the headless mixer.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Points OpenAL at the wave writer before the first AL call of this program.
class WaveDevice : public ::testing::Environment {
 public:
  static fs::path& File() {
    static fs::path file;
    return file;
  }
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "faunaria-openal-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    File() = folder_ / "out.wav";
    const fs::path conf = folder_ / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << File().string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

 private:
  fs::path folder_;
};
const auto* const kWaveDevice = ::testing::AddGlobalTestEnvironment(new WaveDevice);

AudioClipPtr Sine(float hertz, float seconds, int rate) {
  std::vector<float> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = 0.8f * std::sin(2 * 3.14159265f * hertz * static_cast<float>(i) / static_cast<float>(rate));
  }
  return AudioClip::FromFloat("sine", rate, 1, samples);
}

TEST(OpenAl, PlaysAToneIntoTheWaveFile) {
  {
    auto backend = OpenAlBackend::Open();
    ASSERT_TRUE(backend) << "the wave writer did not open";

    Engine engine;
    engine.AddSystem<AudioSystem>(std::move(backend));
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = Sine(441, 0.3f, 44100);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The device plays in real time, so the engine runs on real time here, as in the app.
    const auto start = std::chrono::steady_clock::now();
    double last = 0;
    const auto frame = [&] {
      const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      engine.Step(now - last);
      last = now;
      std::this_thread::yield();
    };
    while (source->isPlaying() && last < 20) frame();
    EXPECT_FALSE(source->isPlaying());
    // The device may still be playing the last moments; they finish before the file closes.
    for (const double until = last + 0.5; last < until;) frame();
  }  // closing the device finishes the file

  SF_INFO info{};
  SNDFILE* file = sf_open(WaveDevice::File().c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  std::vector<float> frames(static_cast<size_t>(info.frames * info.channels));
  sf_readf_float(file, frames.data(), info.frames);
  sf_close(file);
  ASSERT_GT(info.channels, 0);

  // The first channel, where it sounds: peak level and the tone's frequency from its
  // zero crossings.
  std::vector<float> left;
  for (size_t i = 0; i < frames.size(); i += static_cast<size_t>(info.channels)) left.push_back(frames[i]);
  size_t first = 0;
  while (first < left.size() && std::abs(left[first]) < 0.01f) ++first;
  size_t last = left.size();
  while (last > first && std::abs(left[last - 1]) < 0.01f) --last;
  ASSERT_LT(first, last) << "the file holds only silence";
  const double seconds = static_cast<double>(last - first) / info.samplerate;
  EXPECT_NEAR(seconds, 0.3, 0.03);
  float peak = 0;
  int crossings = 0;
  for (size_t i = first; i < last; ++i) {
    peak = std::max(peak, std::abs(left[i]));
    if (i > first && (left[i - 1] < 0) != (left[i] < 0)) ++crossings;
  }
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 1.0f);
  EXPECT_NEAR(crossings / seconds / 2, 441, 20);
}

// Whether a sound still plays is what the game branches on (the next music track, a random
// ambience call): it follows the engine's clock, as on the headless mixer, not the device's.
TEST(OpenAl, ASoundLastsAsLongAsItsClipOnTheEngineClock) {
  auto backend = OpenAlBackend::Open();
  ASSERT_TRUE(backend) << "the wave writer did not open";
  const AudioClipPtr clip = Sine(441, 0.3f, 44100);
  const AudioBackend::Voice once = backend->Start(clip, {});
  const AudioBackend::Voice paused = backend->Start(clip, {});
  const AudioBackend::Voice loop = backend->Start(clip, {.loop = true});
  backend->SetPaused(paused, true);
  backend->Advance(0.25f);
  EXPECT_TRUE(backend->IsAlive(once));
  backend->Advance(0.1f);
  EXPECT_FALSE(backend->IsAlive(once)) << "0.35 s of engine time have passed, whatever the device played";
  EXPECT_TRUE(backend->IsAlive(paused));
  EXPECT_TRUE(backend->IsAlive(loop));
  backend->SetPaused(paused, false);
  backend->Advance(0.31f);
  EXPECT_FALSE(backend->IsAlive(paused));
  EXPECT_TRUE(backend->IsAlive(loop));
  backend->Stop(loop);
  EXPECT_FALSE(backend->IsAlive(loop));
  // Sources are reused once the device is done with them: many short sounds never run out.
  for (int i = 0; i < 300; ++i) {
    EXPECT_NE(backend->Start(clip, {}), 0u) << i;
    backend->Advance(0.4f);
  }
}

TEST(OpenAl, NoDeviceRunsSilentOnTheHeadlessMixer) {
  Log::ResetOnce();
  LogCapture log;
  auto backend = AudioSystem::OpenBackend("no such device");
  EXPECT_EQ(backend->name(), "headless");
  EXPECT_EQ(AudioSystem::OpenBackend("no such device")->name(), "headless");
  EXPECT_EQ(log.Count(LogLevel::Warning, "runs silent"), 1);
}

}  // namespace
