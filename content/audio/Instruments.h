#pragma once
// The synthesised instruments of the music and the interface jingles: one function per note,
// returning the note's sound from its start, release included.
#include "content/audio/Signal.h"
#include "engine/core/Random.h"

namespace content::audio {

// Two-operator FM: a modulator at `ratio` × the pitch whose depth fades with `indexDecay`.
struct FmTone {
  float ratio;
  float index;       // starting modulation depth
  float indexDecay;  // per second: how fast the brightness fades
  float decay;       // per second: how fast the loudness fades
  float attack = 0.003f;
};
namespace tone {
inline constexpr FmTone kBell{.ratio = 3.5f, .index = 3, .indexDecay = 4, .decay = 2.5f};
inline constexpr FmTone kHarp{.ratio = 1, .index = 2.2f, .indexDecay = 7, .decay = 2.2f};
inline constexpr FmTone kMarimba{.ratio = 4, .index = 1.6f, .indexDecay = 20, .decay = 5};
}  // namespace tone

Signal FmNote(const FmTone& tone, float hz, float seconds);
// A breathy wooden flute with delayed vibrato.
Signal Flute(float hz, float seconds, engine::RandomStream& random);
// Three detuned saws through a soft low-pass with slow attack and release: strings, pads.
Signal Pad(float hz, float seconds, float brightnessHz = 1400);
// A brass stab whose low-pass opens on the attack.
Signal Brass(float hz, float seconds);
// A round plucked bass.
Signal Bass(float hz, float seconds);

// Percussion.
Signal Kick();
Signal Shaker(engine::RandomStream& random);
Signal Rim(engine::RandomStream& random);
Signal Timpani(float hz, engine::RandomStream& random);

}  // namespace content::audio
