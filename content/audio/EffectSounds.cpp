// The gun, the interface and the player's event sounds.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Instruments.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"
#include "content/audio/Reverb.h"
#include "content/audio/SoundRecipe.h"

namespace content::audio {
namespace {

using engine::RandomStream;

// A rifle shot: a sharp crack, the blast's body and thump, then the landscape's rumbling echo.
Signal GunFire(RandomStream& random) {
  const size_t n = Samples(1.8f);
  Noise noise(random);
  Biquad blastFilter;
  blastFilter.LowPass(2500, 0.8f);
  Biquad echoFilter;
  echoFilter.LowPass(600);
  Oscillator thump;
  ExpDecay crackDecay(0.0015f, 3.5f);
  ExpDecay blastDecay(0.025f, 1.4f);
  ExpDecay thumpDrop(0.02f, 110);
  ExpDecay thumpDecay(0.06f, 1.0f);
  ExpDecay echoOnset(0.04f);
  ExpDecay echoDecay(0.3f, 1.6f);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    const float white = noise.White();
    const float crack = white * crackDecay.Next();
    const float blast = blastFilter.Process(white) * blastDecay.Next();
    const float body = thump.Sine(45 + thumpDrop.Next()) * thumpDecay.Next();
    // The echo swells in a few tens of milliseconds after the blast, then dies away.
    const float echo = echoFilter.Process(noise.Pink()) * (1 - echoOnset.Next()) * echoDecay.Next();
    out[i] = crack + blast + body + echo;
  }
  // Saturation, as a microphone near a muzzle gives: the crack stays on top, the body carries.
  SoftClip(out, 1.5f);
  AddReverb(out, {.wet = 0.3f, .roomSize = 0.8f, .damping = 0.55f, .tailSeconds = 0.4f});
  return out;
}

// A short metallic hit: a noise impulse ringing a few stiff modes, over a duller body knock.
Signal MetalHit(RandomStream& random, float loudness, float bodyHz, float ringSeconds, float pitch = 1) {
  const size_t n = Samples(ringSeconds + 0.05f);
  Noise noise(random);
  constexpr std::array<float, 4> kModes = {2150, 3420, 5230, 7100};
  std::array<Biquad, 4> modes;
  for (size_t k = 0; k < modes.size(); ++k) modes[k].BandPass(kModes[k] * pitch, 60 + 40 * static_cast<float>(k));
  Biquad body;
  body.BandPass(bodyHz, bodyHz * 0.8f);
  ExpDecay strikeDecay(0.0015f);
  ExpDecay ringDecay(ringSeconds * 0.3f, 6);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    const float strike = noise.White() * strikeDecay.Next();
    float ring = 0;
    for (Biquad& mode : modes) ring += mode.Process(strike);
    out[i] = (ring * ringDecay.Next() + body.Process(strike) * 3) * loudness;
  }
  return out;
}

// A sliding part: filtered noise swelling and fading.
Signal Slide(RandomStream& random, float seconds, float hz, float loudness) {
  const size_t n = Samples(seconds);
  Noise noise(random);
  Biquad band;
  band.BandPass(hz, hz * 0.6f);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(n);
    out[i] = band.Process(noise.White()) * SinCycle(0.5 * x) * loudness;
  }
  return out;
}

// Magazine out and in, then the bolt back and forward.
Signal GunReload(RandomStream& random) {
  Signal out;
  MixInto(out, MetalHit(random, 0.4f, 1800, 0.05f, 1.3f), 0.0f);
  MixInto(out, Slide(random, 0.16f, 2500, 0.2f), 0.06f);
  MixInto(out, MetalHit(random, 1.0f, 650, 0.12f), 0.45f);
  MixInto(out, MetalHit(random, 0.5f, 1200, 0.06f, 1.15f), 0.51f);
  MixInto(out, MetalHit(random, 0.6f, 900, 0.08f, 0.9f), 0.85f);
  MixInto(out, Slide(random, 0.09f, 3500, 0.25f), 0.87f);
  MixInto(out, MetalHit(random, 1.0f, 750, 0.2f, 0.95f), 1.02f);
  // The clicks are sharp spikes; saturating them keeps them crisp but audible over the wind.
  Normalise(out, 1);
  SoftClip(out, 3);
  AddReverb(out, {.wet = 0.12f, .roomSize = 0.4f, .damping = 0.6f, .tailSeconds = 0.25f});
  return out;
}

// A tiny dry tick for hovering and light taps.
Signal ButtonClick(RandomStream& random) {
  const size_t n = Samples(0.04f);
  Noise noise(random);
  Biquad band;
  band.BandPass(3200, 1500);
  Oscillator ping;
  ExpDecay tick(0.002f, 2);
  ExpDecay ring(0.006f, 0.6f);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    out[i] = band.Process(noise.White()) * tick.Next() + ping.Sine(1900) * ring.Next();
  }
  return out;
}

// A rounder confirming "blip" that rises, for pressing a button.
Signal ButtonPress(RandomStream& random) {
  const size_t n = Samples(0.2f);
  Oscillator tone;
  Oscillator overtone;
  ExpDecay decay(0.05f);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = Seconds(i);
    const float hz = 520 + 300 * std::min(1.0f, t / 0.04f);
    out[i] = (tone.Sine(hz) + 0.25f * overtone.Sine(hz * 2)) * decay.Next() * std::min(1.0f, t / 0.002f);
  }
  MixInto(out, ButtonClick(random), 0, 0.5f);
  return out;
}

// A bright rising arpeggio of bells with a little sparkle above it.
Signal HealthPickup(RandomStream& random) {
  Signal out;
  const std::array<float, 4> notes = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (size_t k = 0; k < notes.size(); ++k) {
    MixInto(out, FmNote(tone::kBell, NoteHz(notes[k]), 0.7f), 0.06f * static_cast<float>(k), 0.8f);
  }
  for (int k = 0; k < 6; ++k) {
    MixInto(out, FmNote(tone::kMarimba, NoteHz(100 + random.Range(0.0f, 7.0f)), 0.2f), 0.2f + 0.05f * k, 0.15f);
  }
  AddReverb(out, {.wet = 0.3f, .roomSize = 0.6f, .damping = 0.3f, .tailSeconds = 0.5f});
  return out;
}

// "Ta-ta-ta-taaa" on brass over a chord and a timpani roll: the level begins.
Signal StartFanfare(RandomStream& random) {
  Signal out;
  for (int k = 0; k < 3; ++k) MixInto(out, Brass(NoteHz(67), 0.11f), 0.13f * k, 0.8f);  // G4 × 3
  const std::array<float, 4> chord = {60, 64, 67, 72};                                  // C major
  for (float note : chord) MixInto(out, Brass(NoteHz(note), 1.0f), 0.39f, note == 72 ? 0.8f : 0.45f);
  for (int k = 0; k < 6; ++k) MixInto(out, Timpani(NoteHz(43), random), 0.07f * k, 0.25f + 0.05f * k);
  MixInto(out, Timpani(NoteHz(36), random), 0.39f, 0.9f);
  AddReverb(out, {.wet = 0.3f, .roomSize = 0.75f, .damping = 0.4f, .tailSeconds = 1.0f});
  return out;
}

// Game over: a deep impact, a dark chord sinking and closing, and a heart that slows to a stop.
Signal DeadEffect(RandomStream& random) {
  const size_t n = Samples(3.6f);
  Noise noise(random);
  Oscillator boom;
  OnePole rumble(180);
  ExpDecay drop(0.25f, 40);
  ExpDecay boomDecay(0.7f, 1.2f);
  ExpDecay rumbleDecay(0.5f, 3);
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    out[i] = boom.Sine(28 + drop.Next()) * boomDecay.Next() + rumble.LowPass(noise.White()) * rumbleDecay.Next();
  }
  // E3, B♭3, E♭4: a tritone and a minor ninth, sinking three semitones.
  const std::array<float, 3> chord = {52, 58, 63};
  for (float note : chord) {
    Oscillator saw;
    Biquad closing;
    ExpDecay fade(1.8f);
    Signal voice(n);
    for (size_t i = 0; i < n; ++i) {
      const float t = Seconds(i);
      if (i % 32 == 0) closing.LowPass(2500 * std::exp(-t / 1.2f) + 150);
      const float ending = std::min(1.0f, Seconds(n - i) / 0.6f);
      const float swell = std::min(1.0f, t / 0.3f) * fade.Next() * ending;
      voice[i] = closing.Process(saw.Saw(NoteHz(note - 3 * std::min(1.0f, t / 3)))) * swell * 0.35f;
    }
    MixInto(out, voice, 0);
  }
  // Two last "lub-dub"s, the second late.
  const Signal heartbeat = Kick();
  const std::array<float, 4> beats = {0.9f, 1.15f, 2.1f, 2.4f};
  for (size_t k = 0; k < beats.size(); ++k) MixInto(out, heartbeat, beats[k], k % 2 == 0 ? 0.7f : 0.5f);
  AddReverb(out, {.wet = 0.3f, .roomSize = 0.8f, .damping = 0.5f, .tailSeconds = 0.8f});
  return out;
}

struct Effect {
  const char* name;
  Signal (*make)(RandomStream&);
  float peak;
};

const Effect kEffects[] = {
    {"gunFire", GunFire, 0.95f},        {"gunReload", GunReload, 0.8f}, {"buttonClick", ButtonClick, 0.6f},
    {"buttonPress", ButtonPress, 0.7f}, {"health", HealthPickup, 0.8f}, {"startGame", StartFanfare, 0.85f},
    {"deadEffect", DeadEffect, 0.9f},
};

}  // namespace

void AddEffectRecipes(std::vector<SoundRecipe>& recipes) {
  for (const Effect& effect : kEffects) {
    recipes.push_back({effect.name, false, [effect](RandomStream& random) {
                         Signal signal = effect.make(random);
                         RemoveDc(signal);
                         FadeEdges(signal, 0.0005f, 0.03f);
                         Normalise(signal, effect.peak);
                         return MonoClip(std::move(signal));
                       }});
  }
}

}  // namespace content::audio
