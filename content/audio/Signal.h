#pragma once
// Mono sample buffers and the plain operations every sound recipe needs: mixing at an offset,
// gain, normalisation, edge fades and DC removal, and turning buffers into shared clips.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::audio {

// Every generated sound uses this rate: the usual one for game effects, ample for a phone's
// speaker, and it keeps the library small (about 30 MB of samples) and quick to build.
inline constexpr int kSampleRate = 22050;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2 * kPi;

using Signal = std::vector<float>;

size_t Samples(float seconds);
float Seconds(size_t samples);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midiNote);
// `hz` moved by `semitones`.
float Transpose(float hz, float semitones);

// Adds `source` × `gain` into `target` from `startSeconds` on, growing `target` as needed.
void MixInto(Signal& target, const Signal& source, float startSeconds, float gain = 1);
void Scale(Signal& signal, float gain);
// Gentle saturation for punch: near-linear when quiet, rounding off loud peaks.
void SoftClip(Signal& signal, float drive);
float Peak(const Signal& signal);
float Rms(const Signal& signal);
// Mixes a mono sound into a stereo pair at `pan` (-1 left .. 1 right), keeping its power.
void MixPanned(Signal& left, Signal& right, const Signal& source, float startSeconds, float gain, float pan);
// Scales so the largest magnitude is `peak`; a silent signal stays silent.
void Normalise(Signal& signal, float peak);
// The same for a stereo pair, by one factor so the stereo image stays as mixed.
void NormaliseStereo(Signal& left, Signal& right, float peak);
// Linear fades over the first and last stretch, so one-shots start and end at rest.
void FadeEdges(Signal& signal, float fadeInSeconds, float fadeOutSeconds);
// A gentle high-pass that removes any offset the recipes leave behind.
void RemoveDc(Signal& signal);
// Pads with silence or cuts to exactly `seconds`.
void Resize(Signal& signal, float seconds);

engine::AudioClip MonoClip(Signal samples);
engine::AudioClip StereoClip(const Signal& left, const Signal& right);

}  // namespace content::audio
