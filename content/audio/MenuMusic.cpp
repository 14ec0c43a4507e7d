// The menu's music: a sixteen-bar pastoral tune in D major at 100 beats a minute, with a
// flute melody, a pad and harp harmony, bass, and light percussion. It is rendered once
// and wrapped onto itself so it loops seamlessly.
#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "content/audio/Instruments.h"
#include "content/audio/Loop.h"
#include "content/audio/Reverb.h"
#include "content/audio/SoundRecipe.h"

namespace content::audio {
namespace {

using engine::RandomStream;

constexpr float kBeatSeconds = 0.6f;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;

// Root, third and fifth (as MIDI notes in the pad's octave) of each bar's chords; a bar
// with two chords changes on beat 3.
struct Chord {
  std::array<int, 3> tones;
};
constexpr Chord kD{{62, 66, 69}}, kBm{{59, 62, 66}}, kG{{55, 59, 62}}, kA{{57, 61, 64}}, kEm{{52, 55, 59}},
    kFsm{{54, 57, 61}}, kDoverFs{{54, 57, 62}};

struct Bar {
  Chord first;
  Chord second;
};
constexpr std::array<Bar, kBars> kHarmony = {{
    {kD, kD},
    {kBm, kBm},
    {kG, kG},
    {kA, kA},
    {kD, kD},
    {kBm, kBm},
    {kEm, kA},
    {kD, kD},
    {kG, kG},
    {kA, kA},
    {kFsm, kFsm},
    {kBm, kBm},
    {kG, kG},
    {kDoverFs, kDoverFs},
    {kEm, kEm},
    {kA, kA},
}};

// The melody, bar by bar: (beat in bar, length in beats, MIDI note).
struct MelodyNote {
  float beat;
  float beats;
  int midi;
};
const std::vector<std::vector<MelodyNote>> kMelody = {
    {{0, 1.5f, 78}, {1.5f, 0.5f, 76}, {2, 1, 74}, {3, 1, 69}},
    {{0, 1, 71}, {1, 1, 74}, {2, 1.5f, 78}, {3.5f, 0.5f, 76}},
    {{0, 1.5f, 74}, {1.5f, 0.5f, 71}, {2, 1, 67}, {3, 1, 71}},
    {{0, 3, 69}, {3.5f, 0.5f, 69}},
    {{0, 1.5f, 78}, {1.5f, 0.5f, 76}, {2, 1, 74}, {3, 1, 78}},
    {{0, 1.5f, 81}, {1.5f, 0.5f, 78}, {2, 1, 74}, {3, 1, 71}},
    {{0, 1, 79}, {1, 1, 76}, {2, 1, 73}, {3, 1, 76}},
    {{0, 3, 74}},
    {{0, 1, 71}, {1, 1, 74}, {2, 1.5f, 79}, {3.5f, 0.5f, 78}},
    {{0, 1, 76}, {1, 1, 73}, {2, 2, 69}},
    {{0, 1, 73}, {1, 1, 78}, {2, 1.5f, 81}, {3.5f, 0.5f, 79}},
    {{0, 3, 78}, {3, 1, 74}},
    {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 71}, {3, 1, 74}},
    {{0, 1, 69}, {1, 1, 74}, {2, 2, 78}},
    {{0, 1.5f, 79}, {1.5f, 0.5f, 78}, {2, 1, 76}, {3, 1, 74}},
    {{0, 2, 73}, {2, 1, 76}, {3, 1, 69}},
};

float At(int bar, float beat) { return (static_cast<float>(bar * kBeatsPerBar) + beat) * kBeatSeconds; }

const Chord& ChordAt(int bar, float beat) { return beat < 2 ? kHarmony[bar].first : kHarmony[bar].second; }

// The stereo mix of one instrument part.
struct Mix {
  Signal left, right;
  void Add(const Signal& note, float seconds, float gain, float pan) {
    MixPanned(left, right, note, seconds, gain, pan);
  }
};

// Chords and phrases come back, and a note sounds the same each time, so every distinct note
// of each instrument is rendered once.
class NoteCache {
 public:
  enum Instrument { kFlute, kPad, kHarp, kBass };

  template <class Make>
  const Signal& Get(Instrument instrument, float midi, float seconds, Make make) {
    const auto key = std::make_tuple(instrument, static_cast<int>(midi * 100), static_cast<int>(seconds * 1000));
    auto found = notes_.find(key);
    if (found == notes_.end()) found = notes_.emplace(key, make(NoteHz(midi), seconds)).first;
    return found->second;
  }

 private:
  std::map<std::tuple<Instrument, int, int>, Signal> notes_;
};

engine::AudioClip MenuMusic(RandomStream& random) {
  NoteCache notes;
  auto flute = [&random](float hz, float seconds) { return Flute(hz, seconds, random); };
  auto pad = [](float hz, float seconds) { return Pad(hz, seconds); };
  auto harp = [](float hz, float seconds) { return FmNote(tone::kHarp, hz, seconds); };
  auto bass = [](float hz, float seconds) { return Bass(hz, seconds); };
  const Signal kick = Kick();
  const std::array<Signal, 2> rims = {Rim(random), Rim(random)};
  const std::array<Signal, 4> shakers = {Shaker(random), Shaker(random), Shaker(random), Shaker(random)};

  Mix dry;
  for (int bar = 0; bar < kBars; ++bar) {
    // Flute melody, slightly right of centre.
    for (const MelodyNote& n : kMelody[bar]) {
      dry.Add(notes.Get(NoteCache::kFlute, n.midi, n.beats * kBeatSeconds * 0.95f, flute), At(bar, n.beat), 0.32f,
              0.15f);
    }
    for (int half = 0; half < 2; ++half) {
      const float beat = 2.0f * half;
      const Chord& chord = ChordAt(bar, beat);
      // Pad: the chord held for two beats, spread wide.
      const std::array<float, 3> pans = {-0.6f, 0.6f, 0.0f};
      for (size_t k = 0; k < chord.tones.size(); ++k) {
        dry.Add(notes.Get(NoteCache::kPad, chord.tones[k], 2 * kBeatSeconds + 0.3f, pad), At(bar, beat), 0.09f,
                pans[k]);
      }
      // Harp: rising eighths through the chord, left of centre.
      const std::array<int, 4> arpeggio = {chord.tones[0] - 12, chord.tones[2] - 12, chord.tones[0], chord.tones[1]};
      for (size_t e = 0; e < arpeggio.size(); ++e) {
        dry.Add(notes.Get(NoteCache::kHarp, arpeggio[e], 0.9f, harp), At(bar, beat + 0.5f * e), 0.14f, -0.35f);
      }
      // Bass: the root on the beat, and its fifth leading to the next chord.
      const int root = chord.tones[0] - 24;
      dry.Add(notes.Get(NoteCache::kBass, root, 1.4f * kBeatSeconds, bass), At(bar, beat), 0.45f, 0);
      dry.Add(notes.Get(NoteCache::kBass, root + 7, 0.45f * kBeatSeconds, bass), At(bar, beat + 1.5f), 0.3f, 0);
    }
    // Percussion: a soft kick on 1 and 3, a rim on 4, shaker eighths with the off-beats accented.
    dry.Add(kick, At(bar, 0), 0.5f, 0);
    dry.Add(kick, At(bar, 2), 0.4f, 0);
    if (bar % 2 == 1) dry.Add(kick, At(bar, 3.5f), 0.25f, 0);
    dry.Add(rims[bar % 2], At(bar, 3), 0.18f, 0.3f);
    for (int e = 0; e < 8; ++e) dry.Add(shakers[(bar + e) % 4], At(bar, 0.5f * e), e % 2 == 0 ? 0.06f : 0.12f, 0.45f);
  }

  // Wrap the notes ringing past the end onto the start, as they sound when the loop repeats.
  const size_t loop = Samples(At(kBars, 0));
  Signal channels[2] = {WrapLoop(dry.left, loop), WrapLoop(dry.right, loop)};
  for (int c = 0; c < 2; ++c) {
    AddLoopReverb(channels[c], {.wet = 0.35f, .roomSize = 0.75f, .damping = 0.45f, .tailSeconds = 4}, c * 23);
  }
  NormaliseStereo(channels[0], channels[1], 0.8f);
  return StereoClip(channels[0], channels[1]);
}

}  // namespace

void AddMenuMusicRecipe(std::vector<SoundRecipe>& recipes) { recipes.push_back({"menuMusic", true, MenuMusic}); }

}  // namespace content::audio
