#pragma once
// A source-filter voice, the model behind every animal and human call: a buzzy or pure
// source at a pitch contour, roughened per vocal-fold cycle for growls and screams, mixed
// with breath noise and shaped by formants that glide as the mouth opens and closes.
#include <array>
#include <vector>

#include "content/audio/Envelope.h"
#include "engine/core/Random.h"

namespace content::audio {

struct Formant {
  float hz;         // with the mouth closed (shape 0)
  float hzOpen;     // with the mouth open (shape 1)
  float bandwidth;  // Hz at -3 dB
  float gain = 1;
};

// The first four resonances of a vowel, for an adult human-sized tract.
using Vowel = std::array<float, 4>;
namespace vowel {
inline constexpr Vowel kOo = {300, 870, 2240, 3300};
inline constexpr Vowel kOh = {520, 860, 2400, 3300};
inline constexpr Vowel kAh = {750, 1200, 2500, 3500};
inline constexpr Vowel kAe = {660, 1720, 2410, 3400};
inline constexpr Vowel kEh = {530, 1840, 2480, 3500};
inline constexpr Vowel kEe = {280, 2250, 2900, 3600};
inline constexpr Vowel kEr = {490, 1350, 1690, 3300};
inline constexpr Vowel kNasal = {250, 1100, 2300, 3200};
}  // namespace vowel

// Formants gliding from `closed` to `open`; `scale` > 1 for a smaller tract (higher
// resonances), < 1 for a bigger one. `width` scales every bandwidth.
std::vector<Formant> Tract(const Vowel& closed, const Vowel& open, float scale = 1, float width = 1);

struct Voice {
  float seconds = 1;
  Envelope pitch = 200;  // Hz; every contour runs over time 0..1 of the voice
  Envelope loudness{{0, 0}, {0.1f, 1}, {0.8f, 1}, {1, 0}};
  Envelope shape = 0;   // 0 closed .. 1 open
  Envelope breath = 0;  // aspiration noise level, added to the source
  float voicing = 1;    // 0: breath only (sniffs, snorts)
  float purity = 0;     // 0 buzzy, 1 a pure whistle or hoot
  float tiltHz = 4000;  // low-pass on the buzz: lower is rounder
  float vibratoHz = 0;
  float vibratoSemitones = 0;
  float jitterSemitones = 0;  // slow random wander of the pitch
  float rasp = 0;             // per-cycle loudness and period randomness: growl, scream
  float subharmonic = 0;      // every other cycle weaker: the rumble an octave down in roars
  float flutterHz = 0;        // fast loudness flutter of a rolling growl or trill
  float flutterDepth = 0;
  std::vector<Formant> formants;  // empty: the bare source
};

// The same voice `semitones` higher with a proportionally smaller tract, and `lengthFactor`
// times as long.
Voice Varied(const Voice& voice, float semitones, float lengthFactor);

Signal RenderVoice(const Voice& voice, engine::RandomStream& random);

}  // namespace content::audio
