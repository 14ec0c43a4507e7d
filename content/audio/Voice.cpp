/*
 * Turns a Voice description into samples. Tract supplies its formants, Varied derives a similar
 * voice from an existing one, and RenderVoice synthesises the result. Rendering expands the
 * contours to one value per sample, mixes saw, sine and breath into a source, sums that through
 * parallel band-pass filters and applies loudness and flutter.
 */
#include "content/audio/Voice.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Filter.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"

namespace content::audio {
namespace {

constexpr std::array<float, 4> kBandwidths = {90, 110, 160, 220};
constexpr std::array<float, 4> kGains = {1.0f, 0.7f, 0.35f, 0.2f};
// Formant filters follow the mouth shape at this many samples per update.
constexpr size_t kFormantUpdate = 32;

}  // namespace

std::vector<Formant> Tract(const Vowel& closed, const Vowel& open, float scale, float width) {
  std::vector<Formant> formants;
  for (size_t k = 0; k < closed.size(); ++k) {
    // Bandwidth scales with frequency, so a resonance keeps its relative sharpness at any size: at
    // scale 2, 750 Hz with 90 Hz of width becomes 1500 Hz with 180.
    formants.push_back({closed[k] * scale, open[k] * scale, kBandwidths[k] * scale * width, kGains[k]});
  }
  return formants;
}

Voice Varied(const Voice& voice, float semitones, float lengthFactor) {
  Voice varied = voice;
  // Twelve semitones double the pitch: +12 gives a ratio of 2 and formants raised by its square
  // root, about 1.41.
  const float ratio = std::exp2(semitones / 12);
  varied.pitch = voice.pitch.Scaled(ratio);
  varied.seconds = voice.seconds * lengthFactor;
  // A higher voice of the same kind comes from a somewhat smaller animal.
  const float tract = std::sqrt(ratio);
  for (Formant& f : varied.formants) {
    f.hz *= tract;
    f.hzOpen *= tract;
  }
  return varied;
}

Signal RenderVoice(const Voice& voice, engine::RandomStream& random) {
  const size_t n = Samples(voice.seconds);
  const Signal pitch = voice.pitch.Render(n, 1);
  const Signal loudness = voice.loudness.Render(n, 1);
  const Signal shape = voice.shape.Render(n, 1);
  const Signal breath = voice.breath.Render(n, 1);

  Noise noise(random);
  SmoothRandom wander(random, 5);
  SmoothRandom flutterWander(random, 3);
  Oscillator buzz;
  Oscillator tone;
  Oscillator vibrato;
  Oscillator flutter;
  OnePole tilt(voice.tiltHz);
  // Breath is turbulence shaped by the same throat: softer in the highs, though less than the buzz.
  OnePole breathTilt(2 * voice.tiltHz);
  std::vector<Biquad> filters(voice.formants.size());

  float cycleGain = 1;
  float cycleDetune = 0;
  bool oddCycle = false;
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    // Sample 0 passes this test, so the filters are tuned before they process anything.
    if (i % kFormantUpdate == 0) {
      for (size_t k = 0; k < filters.size(); ++k) {
        const Formant& f = voice.formants[k];
        filters[k].BandPass(f.hz + (f.hzOpen - f.hz) * shape[i], f.bandwidth);
      }
    }
    float semitones = cycleDetune;
    if (voice.vibratoSemitones != 0) semitones += voice.vibratoSemitones * vibrato.Sine(voice.vibratoHz);
    if (voice.jitterSemitones != 0) semitones += voice.jitterSemitones * wander.Next();
    const float hz = semitones != 0 ? pitch[i] * std::exp2(semitones / 12) : pitch[i];
    const float buzzy = voice.purity < 1 ? tilt.LowPass(buzz.Saw(hz)) : 0.0f;
    const float pure = voice.purity > 0 ? tone.Sine(hz) : 0.0f;
    // At purity 1 the saw is not stepped, so the sine has to mark the cycles instead.
    if ((voice.purity < 1 ? buzz : tone).Wrapped()) {
      oddCycle = !oddCycle;
      cycleGain = 1 - voice.rasp * random.value();
      // With subharmonic 0.4 and no rasp, the gains run 1, 0.6, 1, 0.6, a pattern that repeats
      // every two cycles and so sounds an octave lower.
      if (oddCycle) cycleGain *= 1 - voice.subharmonic;
      cycleDetune = voice.rasp * random.Range(-0.8f, 0.8f);
    }
    // Purity blends linearly from saw to sine. Breath is added after the cycle gain and voicing,
    // so it stays steady through a growl and is all that remains at voicing 0.
    const float source = (buzzy + (pure - buzzy) * voice.purity) * cycleGain * voice.voicing +
                         breathTilt.LowPass(noise.White()) * breath[i];
    float shaped = source;
    if (!filters.empty()) {
      shaped = 0;
      for (size_t k = 0; k < filters.size(); ++k) shaped += voice.formants[k].gain * filters[k].Process(source);
    }
    float flutterGain = 1;
    if (voice.flutterDepth > 0) {
      const float rate = voice.flutterHz * (1 + 0.25f * flutterWander.Next());
      // Flutter only dips the loudness: depth 0.6 swings the gain between 1 and 0.4.
      flutterGain = 1 - voice.flutterDepth * (0.5f + 0.5f * flutter.Sine(rate));
    }
    out[i] = shaped * loudness[i] * flutterGain;
  }
  return out;
}

}  // namespace content::audio
