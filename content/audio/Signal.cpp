/*
 * Provides the buffer arithmetic that recipes are built from. Times in seconds become sample
 * counts through one conversion, so mixing, fading and resizing round alike. Mixing lets buffers
 * grow and peaks exceed 1; normalising afterwards brings the level back, and the clip functions
 * package the result.
 */
#include "content/audio/Signal.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Filter.h"

namespace content::audio {

// Rounds to the nearest sample; zero and negative times give 0, so the unsigned result cannot
// wrap.
size_t Samples(float seconds) { return seconds > 0 ? static_cast<size_t>(std::lround(seconds * kSampleRate)) : 0; }

float Seconds(size_t samples) { return static_cast<float>(samples) / kSampleRate; }

float NoteHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69) / 12); }

float Transpose(float hz, float semitones) { return hz * std::exp2(semitones / 12); }

void MixInto(Signal& target, const Signal& source, float startSeconds, float gain) {
  // A negative start moves the whole sound to 0 and does not cut off its beginning.
  const size_t start = Samples(std::max(startSeconds, 0.0f));
  if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * gain;
}

void MixPanned(Signal& left, Signal& right, const Signal& source, float startSeconds, float gain, float pan) {
  // Maps pan to an angle from 0 to a quarter turn. Centre gives both sides about 0.707, and the
  // squares of the two gains always sum to 1.
  const float angle = 0.25f * kPi * (std::clamp(pan, -1.0f, 1.0f) + 1);
  MixInto(left, source, startSeconds, gain * std::cos(angle));
  MixInto(right, source, startSeconds, gain * std::sin(angle));
}

void SoftClip(Signal& signal, float drive) {
  if (drive <= 0) return;
  // Dividing by the drive keeps quiet samples at their level and bounds the output by 1 / drive:
  // with drive 2, an input of 1 becomes about 0.48.
  for (float& s : signal) s = std::tanh(s * drive) / drive;
}

void Scale(Signal& signal, float gain) {
  for (float& s : signal) s *= gain;
}

float Peak(const Signal& signal) {
  float peak = 0;
  for (float s : signal) peak = std::max(peak, std::abs(s));
  return peak;
}

float Rms(const Signal& signal) {
  if (signal.empty()) return 0;
  // Summed in double so that small squares are not lost in a long signal's total.
  double sum = 0;
  for (float s : signal) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(signal.size())));
}

void Normalise(Signal& signal, float peak) {
  const float current = Peak(signal);
  // The threshold avoids dividing by zero or blowing up near-silence.
  if (current > 1e-9f) Scale(signal, peak / current);
}

void NormaliseStereo(Signal& left, Signal& right, float peak) {
  const float current = std::max(Peak(left), Peak(right));
  if (current > 1e-9f) {
    Scale(left, peak / current);
    Scale(right, peak / current);
  }
}

void FadeEdges(Signal& signal, float fadeInSeconds, float fadeOutSeconds) {
  const size_t n = signal.size();
  const size_t in = std::min(Samples(fadeInSeconds), n);
  const size_t out = std::min(Samples(fadeOutSeconds), n);
  // Both fades reach exactly 0 at the outermost sample. Where they overlap in a short signal,
  // their gains multiply.
  for (size_t i = 0; i < in; ++i) signal[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) signal[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void RemoveDc(Signal& signal) {
  Biquad highPass;
  highPass.HighPass(25);
  for (float& s : signal) s = highPass.Process(s);
}

void Resize(Signal& signal, float seconds) { signal.resize(Samples(seconds), 0.0f); }

engine::AudioClip MonoClip(Signal samples) {
  engine::AudioClip clip;
  clip.sampleRate = kSampleRate;
  clip.channels = 1;
  clip.samples = std::move(samples);
  return clip;
}

engine::AudioClip StereoClip(const Signal& left, const Signal& right) {
  engine::AudioClip clip;
  clip.sampleRate = kSampleRate;
  clip.channels = 2;
  // The shorter channel is padded with silence; left takes the even positions and right the odd
  // ones.
  const size_t frames = std::max(left.size(), right.size());
  clip.samples.assign(frames * 2, 0.0f);
  for (size_t i = 0; i < left.size(); ++i) clip.samples[2 * i] = left[i];
  for (size_t i = 0; i < right.size(); ++i) clip.samples[2 * i + 1] = right[i];
  return clip;
}

}  // namespace content::audio
