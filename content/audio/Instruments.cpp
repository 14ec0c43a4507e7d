/*
 * Synthesises single notes and drum hits, sample by sample, from oscillators and filtered noise
 * shaped by decays. Pitched notes take their length from the caller, while the drums have fixed
 * lengths. The two ramp helpers shape the starts and ends, and since both multiply the same
 * sample, a note shorter than its ramps never reaches full level. Nothing is normalised here, so
 * levels are the caller's to set.
 */
#include "content/audio/Instruments.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"

namespace content::audio {
namespace {

// A note's sustain with a short release at its end, so nothing cuts off with a click.
float Release(size_t i, size_t n, size_t releaseSamples) {
  // At least 1 while i < n, so the last sample is one step above silence. A release of zero
  // samples gives 1 without dividing.
  const size_t left = n - i;
  return left < releaseSamples ? static_cast<float>(left) / static_cast<float>(releaseSamples) : 1.0f;
}

// Starts at exactly 0; zero attack samples gives full level at once, with no division.
float Attack(size_t i, size_t attackSamples) {
  return i < attackSamples ? static_cast<float>(i) / static_cast<float>(attackSamples) : 1.0f;
}

}  // namespace

Signal FmNote(const FmTone& tone, float hz, float seconds) {
  const size_t n = Samples(seconds);
  // At least one sample, so the note starts from zero even when the tone asks for no attack.
  const size_t attack = std::max<size_t>(1, Samples(tone.attack));
  const size_t release = Samples(0.02f);
  Oscillator carrier;
  Oscillator modulator;
  // The tone gives decay rates per second, and ExpDecay wants seconds: a rate of 4 becomes a time
  // constant of 0.25 s.
  ExpDecay index(1 / tone.indexDecay, tone.index);
  ExpDecay loudness(1 / tone.decay);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    const float mod = modulator.Sine(hz * tone.ratio) * index.Next();
    // The modulator bends the frequency in proportion to the note: an index of 1 swings it by ±50
    // %, and the swing shrinks as the index decays, so the tone grows purer.
    out[i] = carrier.Sine(hz * (1 + mod * 0.5f)) * loudness.Next() * Attack(i, attack) * Release(i, n, release);
  }
  return out;
}

Signal Flute(float hz, float seconds, engine::RandomStream& random) {
  const size_t n = Samples(seconds);
  const size_t attack = Samples(0.06f);
  const size_t release = Samples(0.12f);
  Noise noise(random);
  Oscillator osc;
  Oscillator vibrato;
  Biquad breath;
  breath.BandPass(hz * 2, hz);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = Seconds(i);
    // Vibrato is absent for the first 0.25 s and reaches its full depth of 0.12 at 0.75 s.
    const float depth = std::clamp((t - 0.25f) * 2, 0.0f, 1.0f) * 0.12f;
    const float f = Transpose(hz, depth * vibrato.Sine(5.2f));
    // Read before the Sine call, because the harmonic formulas need the sine and cosine of the
    // same phase.
    const double phase = osc.phase();
    const float s1 = osc.Sine(f);
    const float c1 = SinCycle(phase + 0.25);
    // Second and third harmonics from the first: sin 2p = 2 sin p cos p, sin 3p = 3 sin p − 4 sin³ p.
    const float body = s1 + 0.3f * (2 * s1 * c1) + 0.12f * (3 * s1 - 4 * s1 * s1 * s1);
    // Breath is strongest at the onset, with a factor of 0.75 falling to 0.25 once the attack is
    // over.
    const float air = breath.Process(noise.White()) * (0.25f + 0.5f * (1 - Attack(i, attack)));
    out[i] = (body * 0.8f + air) * Attack(i, attack) * Release(i, n, release);
  }
  return out;
}

Signal Pad(float hz, float seconds, float brightnessHz) {
  const size_t n = Samples(seconds);
  // The caps of 40 % and 50 % keep the two ramps from overlapping in short pads: a 0.5 s note
  // rises for 0.2 s and fades for 0.25 s.
  const size_t attack = Samples(std::min(0.4f, seconds * 0.4f));
  const size_t release = Samples(std::min(0.5f, seconds * 0.5f));
  // Spread starting phases keep the three saws from jumping in unison at the start.
  Oscillator saws[3] = {Oscillator(0.0), Oscillator(0.33), Oscillator(0.67)};
  Biquad soft;
  soft.LowPass(brightnessHz, 0.8f);
  Signal out(n);
  const float detuned[3] = {Transpose(hz, -0.08f), hz, Transpose(hz, 0.07f)};
  for (size_t i = 0; i < n; ++i) {
    float s = 0;
    for (int k = 0; k < 3; ++k) s += saws[k].Saw(detuned[k]);
    out[i] = soft.Process(s / 3) * Attack(i, attack) * Release(i, n, release);
  }
  return out;
}

Signal Brass(float hz, float seconds) {
  const size_t n = Samples(seconds);
  const size_t attack = Samples(0.025f);
  const size_t release = Samples(0.08f);
  Oscillator saw;
  Oscillator vibrato;
  Biquad lip;
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = Seconds(i);
    // Coefficients are renewed every 32 samples to save work; i = 0 qualifies, so the filter is
    // set before its first use.
    if (i % 32 == 0) {
      // The tone brightens on the blow, then settles.
      const float open = t < 0.06f ? t / 0.06f : 1 - 0.35f * std::min(1.0f, (t - 0.06f) / 0.3f);
      // The cutoff climbs from 1.5 to 8.5 times the note's frequency in 0.06 s, then settles at
      // about 6 times by 0.36 s.
      lip.LowPass(hz * (1.5f + 7 * open), 1.2f);
    }
    // Vibrato begins at 0.2 s and is full from about 0.53 s, so short notes stay straight.
    const float f = Transpose(hz, 0.08f * std::clamp(t * 3 - 0.6f, 0.0f, 1.0f) * vibrato.Sine(5.5f));
    out[i] = lip.Process(saw.Saw(f)) * Attack(i, attack) * Release(i, n, release);
  }
  return out;
}

Signal Bass(float hz, float seconds) {
  const size_t n = Samples(seconds);
  const size_t release = Samples(0.05f);
  Oscillator body;
  Oscillator sub;
  // The cutoff follows the note, so low and high notes keep a similar tone.
  OnePole round(hz * 4);
  ExpDecay pluck(0.25f, 0.65f);
  const size_t attack = Samples(0.004f);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    const float s = round.LowPass(body.Triangle(hz)) * 0.7f + sub.Sine(hz) * 0.6f;
    // The level starts at 0.35 + 0.65 = 1 and sinks towards 0.35, which holds until the release.
    out[i] = s * (0.35f + pluck.Next()) * Attack(i, attack) * Release(i, n, release);
  }
  return out;
}

Signal Kick() {
  const size_t n = Samples(0.35f);
  Oscillator osc;
  // The pitch falls from 138 Hz towards 48 Hz with a time constant of a thirtieth of a second,
  // which makes the thud.
  ExpDecay drop(1 / 30.0f, 90);
  ExpDecay loudness(1 / 11.0f);
  const size_t release = Samples(0.02f);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    out[i] = osc.Sine(48 + drop.Next()) * loudness.Next() * Release(i, n, release);
  }
  return out;
}

Signal Shaker(engine::RandomStream& random) {
  const size_t n = Samples(0.07f);
  Noise noise(random);
  Biquad bright;
  bright.HighPass(6000, 0.9f);
  ExpDecay decay(1 / 60.0f);
  const size_t attack = Samples(0.012f);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    // The decay already runs during the attack, so the envelope peaks at only about half, 12 ms
    // in.
    out[i] = bright.Process(noise.White()) * Attack(i, attack) * decay.Next();
  }
  return out;
}

Signal Rim(engine::RandomStream& random) {
  const size_t n = Samples(0.12f);
  Noise noise(random);
  Biquad wood;
  wood.BandPass(1700, 600);
  Oscillator knock;
  // No release ramp is needed: after 0.12 s the decay is below half a percent.
  ExpDecay decay(1 / 45.0f);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    out[i] = (wood.Process(noise.White()) * 1.5f + knock.Sine(820) * 0.5f) * decay.Next();
  }
  return out;
}

Signal Timpani(float hz, engine::RandomStream& random) {
  const size_t n = Samples(1.6f);
  Noise noise(random);
  Oscillator partials[3];
  const float ratios[3] = {1, 1.5f, 1.99f};
  OnePole felt(600);
  // The pitch starts 2 % sharp and relaxes to the note, with a time constant of an eighth of a
  // second.
  ExpDecay skinTension(1 / 8.0f, 0.02f);
  ExpDecay hitDecay(1 / 40.0f, 2);
  ExpDecay ring(1 / 2.2f);
  const size_t release = Samples(0.05f);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    // Drawn once per sample and shared by all three partials, so their ratios hold while the pitch
    // sinks. Calling Next inside the loop would triple the speed of the bend.
    const float bend = 1 + skinTension.Next();
    float s = 0;
    for (int k = 0; k < 3; ++k) s += partials[k].Sine(hz * ratios[k] * bend) / static_cast<float>(k + 1);
    const float hit = felt.LowPass(noise.White()) * hitDecay.Next();
    out[i] = (s * ring.Next() + hit) * Release(i, n, release);
  }
  return out;
}

}  // namespace content::audio
