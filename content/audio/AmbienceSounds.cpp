// Landscape ambience loops: a continuous bed (wind, rustling leaves) cross-faded into a loop,
// with events (birds, crickets, a woodpecker) scattered over it and wrapped around its end.
#include <algorithm>
#include <cmath>

#include "content/audio/AnimalCall.h"
#include "content/audio/Birdsong.h"
#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Loop.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"
#include "content/audio/SoundRecipe.h"

namespace content::audio {
namespace {

using engine::RandomStream;

constexpr float kLoopSeconds = 20;
constexpr float kOverhangSeconds = 2;

struct AmbienceMix {
  const char* name;
  float windLoudness;
  float windLowHz, windHighHz;  // the band the wind's whistle wanders in
  float gustiness;              // 0 steady .. 1 strong gusts
  float rustleLoudness;         // leaves
  int birds;                    // songbird phrases per loop
  float birdLoudness;
  int crickets;  // chirping insects
  int knocks;    // distant woodpecker runs
};

const AmbienceMix kAmbience[] = {
    {.name = "ambienceMeadow",
     .windLoudness = 0.5f,
     .windLowHz = 250,
     .windHighHz = 700,
     .gustiness = 0.4f,
     .rustleLoudness = 0.05f,
     .birds = 7,
     .birdLoudness = 0.35f,
     .crickets = 3,
     .knocks = 0},
    {.name = "ambienceForest",
     .windLoudness = 0.3f,
     .windLowHz = 200,
     .windHighHz = 500,
     .gustiness = 0.3f,
     .rustleLoudness = 0.35f,
     .birds = 12,
     .birdLoudness = 0.4f,
     .crickets = 0,
     .knocks = 2},
    {.name = "ambienceHills",
     .windLoudness = 0.9f,
     .windLowHz = 300,
     .windHighHz = 1100,
     .gustiness = 0.8f,
     .rustleLoudness = 0.0f,
     .birds = 2,
     .birdLoudness = 0.2f,
     .crickets = 0,
     .knocks = 0},
};

// One channel of wind and rustle, long enough to cross-fade into a loop.
Signal Bed(const AmbienceMix& mix, RandomStream& random) {
  const size_t n = Samples(kLoopSeconds + kOverhangSeconds);
  // The slow controls step once per block of samples.
  constexpr size_t kBlock = 32;
  const float blocksPerSecond = static_cast<float>(kSampleRate) / kBlock;
  Noise noise(random);
  SmoothRandom gust(random, 0.15f, blocksPerSecond);
  SmoothRandom whistle(random, 0.1f, blocksPerSecond);
  SmoothRandom leaves(random, 0.6f, blocksPerSecond);
  Biquad band;
  OnePole body(400);
  Biquad rustleBand;
  rustleBand.HighPass(2500);
  float strength = 0;
  float rustleLevel = 0;
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    if (i % kBlock == 0) {
      const float w = 0.5f + 0.5f * whistle.Next();
      band.BandPass(mix.windLowHz + (mix.windHighHz - mix.windLowHz) * w, 250 + 300 * w);
      strength = (1 - mix.gustiness * (0.5f + 0.5f * gust.Next())) * mix.windLoudness;
      // Leaves rustle in bursts when the breeze catches them.
      const float catchFactor = std::max(0.0f, leaves.Next());
      rustleLevel = catchFactor * catchFactor * mix.rustleLoudness;
    }
    const float pink = noise.Pink();
    const float wind = (band.Process(pink) * 2.5f + body.LowPass(pink) * 0.8f) * strength;
    const float rustle = rustleLevel > 0 ? rustleBand.Process(noise.White()) * rustleLevel : 0.0f;
    out[i] = wind + rustle;
  }
  return out;
}

// A cricket: bursts of three or four pulses of a high tone, repeated through the loop.
Signal Cricket(RandomStream& random) {
  const float carrierHz = random.Range(4200.0f, 5200.0f);
  const int pulses = random.Range(3, 5);
  // A whole number of periods per loop, so the pattern runs on across the loop's seam.
  const size_t n = Samples(kLoopSeconds);
  const size_t periods = std::max<size_t>(1, n / Samples(random.Range(0.5f, 0.9f)));
  const size_t periodSamples = n / periods;
  const size_t lastPeriodEnd = periods * periodSamples;
  const size_t pulseSamples = Samples(0.025f);
  const size_t pulseSpacing = pulseSamples * 8 / 5;
  const size_t chirpSamples = static_cast<size_t>(pulses) * pulseSpacing;
  Oscillator carrier;
  Signal out(n);
  for (size_t i = 0; i < n; ++i) {
    const size_t inPeriod = i % periodSamples;
    const size_t inPulse = inPeriod % pulseSpacing;
    const float tone = carrier.Sine(carrierHz);
    if (i < lastPeriodEnd && inPeriod < chirpSamples && inPulse < pulseSamples) {
      out[i] = tone * SinUnit(0.5 * static_cast<double>(inPulse) / static_cast<double>(pulseSamples));
    }
  }
  return out;
}

engine::AudioClip Ambience(const AmbienceMix& mix, RandomStream& random) {
  const size_t loop = Samples(kLoopSeconds);
  // Two independent beds: the wind comes from everywhere, not from a point.
  Signal left = CrossfadeLoop(Bed(mix, random), loop);
  Signal right = CrossfadeLoop(Bed(mix, random), loop);
  Signal eventsLeft;
  Signal eventsRight;
  for (int k = 0; k < mix.birds; ++k) {
    MixPanned(eventsLeft, eventsRight, Birdsong(random), random.Range(0.0f, kLoopSeconds),
              mix.birdLoudness * random.Range(0.4f, 1.0f), random.Range(-0.9f, 0.9f));
  }
  for (int k = 0; k < mix.crickets; ++k) {
    MixPanned(eventsLeft, eventsRight, Cricket(random), 0, 0.04f, random.Range(-0.8f, 0.8f));
  }
  for (int k = 0; k < mix.knocks; ++k) {
    MixPanned(eventsLeft, eventsRight, RenderCall(FindCall("randomWoodpecker"), random),
              random.Range(0.0f, kLoopSeconds), 0.2f, random.Range(-0.8f, 0.8f));
  }
  const Signal wrappedLeft = WrapLoop(eventsLeft, loop);
  const Signal wrappedRight = WrapLoop(eventsRight, loop);
  for (size_t i = 0; i < loop; ++i) {
    left[i] += wrappedLeft[i];
    right[i] += wrappedRight[i];
  }
  NormaliseStereo(left, right, 0.6f);
  return StereoClip(left, right);
}

}  // namespace

void AddAmbienceRecipes(std::vector<SoundRecipe>& recipes) {
  for (const AmbienceMix& mix : kAmbience) {
    recipes.push_back({mix.name, true, [&mix](RandomStream& random) { return Ambience(mix, random); }});
  }
}

}  // namespace content::audio
