// The synthesis toolkit the sound recipes are built from.
#include <gtest/gtest.h>

#include <cmath>

#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Loop.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"
#include "content/audio/Reverb.h"
#include "content/audio/Signal.h"
#include "content/audio/Voice.h"
#include "tests/content/audio/SignalChecks.h"

namespace content::audio {
namespace {

// Draws every sample from one oscillator, which carries its phase from call to call, so the result
// is a steady sine of amplitude 1. Whether its ends join depends on the length: 100 Hz for 0.1 s
// is ten whole cycles, for 0.1037 s it is not.
Signal Tone(float hz, float seconds) {
  Oscillator osc;
  Signal s(Samples(seconds));
  for (float& x : s) x = osc.Sine(hz);
  return s;
}

// Counts sign changes between neighbouring samples, with zero taken as positive. A sine changes
// sign twice a cycle, so one second at 440 Hz gives about 880, and a signal of fewer than two
// samples gives 0.
int Crossings(const Signal& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

TEST(Envelope, InterpolatesBetweenPointsAndHoldsBeyondThem) {
  const Envelope e{{0.5f, 2}, {0, 0}, {1, 1}};  // given out of order on purpose
  struct Case {
    float time, value;
  };
  // Times before the first point and after the last take the end values. Between them the value is
  // linear: 0.75 lies halfway from (0.5, 2) to (1, 1), hence 1.5.
  for (const Case& c :
       {Case{-1, 0}, Case{0, 0}, Case{0.25f, 1}, Case{0.5f, 2}, Case{0.75f, 1.5f}, Case{1, 1}, Case{3, 1}}) {
    EXPECT_FLOAT_EQ(e.At(c.time), c.value) << "at " << c.time;
  }
  const Signal rendered = e.Render(8, 2);  // times 0, 0.25, ..., 1.75
  for (size_t i = 0; i < rendered.size(); ++i) EXPECT_FLOAT_EQ(rendered[i], e.At(0.25f * static_cast<float>(i))) << i;
  EXPECT_FLOAT_EQ(e.Scaled(3).At(0.75f), 4.5f);
  EXPECT_FLOAT_EQ(Envelope(7).At(100), 7);
}

TEST(ExpDecay, FollowsTheExponential) {
  ExpDecay decay(0.1f, 2);
  for (size_t i = 0; i < Samples(0.3f); ++i) {
    // The closed form is compared at every sample, so drift in the running value would show. Over
    // these three time constants it falls from 2 to about 0.1.
    const float expected = 2 * std::exp(-Seconds(i) / 0.1f);
    ASSERT_NEAR(decay.Next(), expected, 1e-3f) << i;
  }
}

TEST(Oscillator, SinesAreAccurateAndAtTheirPitch) {
  for (int k = 0; k <= 1000; ++k) {
    const double x = k / 1000.0;
    // The last step gives x = 1, which is held just below 1 for this call. That shifts the sine by
    // only about 6e-6, well within the tolerance.
    ASSERT_NEAR(SinUnit(std::min(x, 0.999999)), std::sin(2 * 3.14159265358979 * x), 2e-5) << x;
    // Taking off three whole cycles makes the phase negative but must leave the sine unchanged.
    ASSERT_NEAR(SinCycle(x - 3.0), std::sin(2 * 3.14159265358979 * x), 2e-5) << x;
  }
  for (float hz : {55.0f, 440.0f, 3000.0f}) {
    EXPECT_NEAR(Crossings(Tone(hz, 1)), 2 * hz, 2) << hz;
  }
}

TEST(Oscillator, BandLimitedShapesSpanTheirRangeWithoutOffset) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop run each waveform through the same checks.
    float (Oscillator::*wave)(float);
  };
  for (const Case& c :
       {Case{"saw", &Oscillator::Saw}, Case{"square", &Oscillator::Square}, Case{"triangle", &Oscillator::Triangle}}) {
    Oscillator osc;
    Signal s(Samples(1));
    for (float& x : s) x = (osc.*c.wave)(200);
    double mean = 0;
    for (float x : s) mean += x;
    // One second at 200 Hz is 200 whole periods, so a mean away from zero would be a real offset
    // and not a part cycle left over.
    EXPECT_NEAR(mean / static_cast<double>(s.size()), 0, 0.01) << c.name;
    EXPECT_NEAR(test::Peak(s), 1, 0.1) << c.name;
    EXPECT_NEAR(Crossings(s), 400, 4) << c.name;
  }
}

TEST(Filter, PassesAndStopsWhatItShould) {
  struct Case {
    const char* name;
    void (*set)(Biquad&);
    float hz;
    float minGain, maxGain;
  };
  // Gains are linear ratios, not decibels: +12 dB is 10^(12/20), about 3.98, which is why the peak
  // case accepts 3.8 to 4.2.
  const Case cases[] = {
      {"low-pass 1 kHz, 100 Hz", [](Biquad& f) { f.LowPass(1000); }, 100, 0.95f, 1.05f},
      {"low-pass 1 kHz, 8 kHz", [](Biquad& f) { f.LowPass(1000); }, 8000, 0, 0.03f},
      {"high-pass 1 kHz, 8 kHz", [](Biquad& f) { f.HighPass(1000); }, 8000, 0.95f, 1.05f},
      {"high-pass 1 kHz, 100 Hz", [](Biquad& f) { f.HighPass(1000); }, 100, 0, 0.03f},
      {"band-pass 1 kHz, centre", [](Biquad& f) { f.BandPass(1000, 100); }, 1000, 0.95f, 1.05f},
      {"band-pass 1 kHz, 3 kHz", [](Biquad& f) { f.BandPass(1000, 100); }, 3000, 0, 0.05f},
      {"peak +12 dB at 1 kHz", [](Biquad& f) { f.Peak(1000, 1, 12); }, 1000, 3.8f, 4.2f},
      {"absurd cut-off stays stable", [](Biquad& f) { f.LowPass(1e9f); }, 1000, 0.9f, 1.1f},
  };
  for (const Case& c : cases) {
    Biquad filter;
    c.set(filter);
    Signal s = Tone(c.hz, 0.5f);
    for (float& x : s) x = filter.Process(x);
    // Only the second half is measured, so that the filter's start-up has died away. A sine of
    // amplitude 1 has an RMS of 1/√2, and dividing by that turns the measured RMS into the gain.
    const float gain =
        test::Rms(Signal(s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2), s.end())) / (1 / std::sqrt(2.0f));
    EXPECT_GE(gain, c.minGain) << c.name;
    EXPECT_LE(gain, c.maxGain) << c.name;
  }
}

TEST(Noise, IsSeededAndBounded) {
  engine::RandomStream a(42), b(42), other(43);
  Noise na(a), nb(b), no(other);
  bool differs = false;
  for (int i = 0; i < 10000; ++i) {
    const float x = na.White();
    ASSERT_EQ(x, nb.White());
    // Unlike ||, the |= still draws from the third stream once a difference is found, so all three
    // advance together. One differing sample in the run is enough.
    differs |= x != no.White();
    ASSERT_LE(std::abs(x), 1.0f);
  }
  EXPECT_TRUE(differs);
  for (int i = 0; i < 10000; ++i) {
    ASSERT_LE(std::abs(na.Pink()), 1.5f);
    ASSERT_LE(std::abs(na.Brown()), 1.0f);
  }
  SmoothRandom slow(a, 2);
  float previous = slow.Next();
  for (int i = 0; i < 40000; ++i) {
    const float x = slow.Next();
    ASSERT_LE(std::abs(x), 1.0f);
    ASSERT_LT(std::abs(x - previous), 0.01f) << "glides, never jumps";
    previous = x;
  }
}

TEST(Signal, MixesNormalisesAndFades) {
  Signal target(10, 1.0f);
  // Twenty samples placed at index 5 make the ten-sample target grow to 25. Each adds 0.5 × 2 = 1,
  // so the overlap reads 2 and the new tail reads 1.
  MixInto(target, Signal(20, 0.5f), Seconds(5), 2);
  ASSERT_EQ(target.size(), 25u);
  EXPECT_FLOAT_EQ(target[4], 1);
  EXPECT_FLOAT_EQ(target[5], 2);
  EXPECT_FLOAT_EQ(target[24], 1);

  Normalise(target, 0.5f);
  EXPECT_FLOAT_EQ(test::Peak(target), 0.5f);
  Signal silent(100, 0.0f);
  // Silence has no peak to scale up from, so it must stay at zero instead of turning into a
  // division by zero.
  Normalise(silent, 1);
  EXPECT_EQ(test::Peak(silent), 0);

  Signal s(Samples(0.1f), 1.0f);
  FadeEdges(s, 0.01f, 0.02f);
  EXPECT_EQ(s.front(), 0);
  EXPECT_LT(s.back(), 0.01f);
  EXPECT_FLOAT_EQ(s[s.size() / 2], 1);

  Signal left, right;
  MixPanned(left, right, Signal(4, 1.0f), 0, 1, -1);
  EXPECT_NEAR(left[0], 1, 1e-6f);
  EXPECT_NEAR(right[0], 0, 1e-6f);
  // This mixes on top of the first call, which left the right channel at zero, so right now holds
  // the centre gain alone. With √0.5 on each side the squares add up to 1.
  MixPanned(left, right, Signal(4, 1.0f), 0, 1, 0);
  EXPECT_NEAR(right[0], std::sqrt(0.5f), 1e-6f) << "centre keeps the power";

  EXPECT_NEAR(NoteHz(69), 440, 1e-3f);
  EXPECT_NEAR(NoteHz(81), 880, 1e-3f);
  EXPECT_NEAR(Transpose(440, -12), 220, 1e-3f);
}

TEST(Loop, SeamCheckCatchesACutThatIsNotSeamless) {
  // 10.37 periods: cut here, the loop jumps back mid-cycle.
  const Signal cut = Tone(100, 0.1037f);
  EXPECT_FALSE(test::IsSeamless(cut));
  EXPECT_TRUE(test::IsSeamless(Tone(100, 0.1f))) << "ten whole periods do loop";
}

TEST(Loop, CrossfadeAndWrapMakeSeamlessLoops) {
  // A texture that does not repeat by itself.
  engine::RandomStream random(7);
  Noise noise(random);
  OnePole smooth(300);
  // The texture is 0.2 s longer than the loop, and that overhang is what the crossfade has to
  // blend into the start.
  Signal texture(Samples(2.2f));
  for (float& x : texture) x = smooth.LowPass(noise.White());
  const size_t loop = Samples(2);
  const Signal crossfaded = CrossfadeLoop(texture, loop);
  ASSERT_EQ(crossfaded.size(), loop);
  EXPECT_TRUE(test::IsSeamless(crossfaded));
  // Past the overhang the loop is the texture itself.
  EXPECT_EQ(crossfaded[loop - 1], texture[loop - 1]);

  // Notes ringing past the end come back at the start.
  Signal notes(loop, 0.0f);
  // The half-second note starts 0.25 s before the end, so half of it rings past the loop.
  MixInto(notes, Tone(220, 0.5f), Seconds(loop) - 0.25f);
  const Signal wrapped = WrapLoop(notes, loop);
  ASSERT_EQ(wrapped.size(), loop);
  // The start of the loop was silent before, so a value here can only be the wrapped tail.
  EXPECT_NE(wrapped[10], 0);
  EXPECT_TRUE(test::IsSeamless(wrapped));
}

TEST(Reverb, TailRingsOutAndDies) {
  Signal impulse(Samples(0.01f), 0.0f);
  impulse[0] = 1;
  AddReverb(impulse, {.wet = 1, .roomSize = 0.7f, .damping = 0.4f, .tailSeconds = 3});
  EXPECT_EQ(impulse.size(), Samples(3.01f));
  const float early = test::Rms(Signal(impulse.begin() + static_cast<std::ptrdiff_t>(Samples(0.05f)),
                                       impulse.begin() + static_cast<std::ptrdiff_t>(Samples(0.5f))));
  const float late = test::Rms(Signal(impulse.end() - static_cast<std::ptrdiff_t>(Samples(0.5f)), impulse.end()));
  // Both windows lie after the impulse itself and measure only the tail. The last half second must
  // be below a twentieth of the early level, about 26 dB down.
  EXPECT_GT(early, 0);
  EXPECT_LT(late, early * 0.05f);

  // A reverberated loop keeps its length and still joins.
  Signal loop = Tone(250, 1);  // 250 whole periods
  // The tail is four times as long as the loop, yet it must not lengthen it.
  AddLoopReverb(loop, {.wet = 0.5f, .tailSeconds = 4});
  EXPECT_EQ(loop.size(), Samples(1));
  EXPECT_TRUE(test::IsSeamless(loop));
}

TEST(Voice, FollowsItsPitchAndLength) {
  engine::RandomStream random(3);
  const Voice pure{.seconds = 1, .pitch = 300, .loudness = 1, .purity = 1};
  const Signal s = RenderVoice(pure, random);
  EXPECT_EQ(s.size(), Samples(1));
  EXPECT_NEAR(Crossings(s), 600, 3);

  const Voice higher = Varied(pure, 12, 0.5f);
  const Signal h = RenderVoice(higher, random);
  EXPECT_EQ(h.size(), Samples(0.5f));
  // Twelve semitones up doubles 300 Hz to 600 Hz, and half a second of that crosses zero 600
  // times, as often as the original did in a full second. The size check above is what tells the
  // two apart.
  EXPECT_NEAR(Crossings(h), 600, 3) << "an octave up for half as long";

  // A formant passes harmonics near it and damps those far away.
  Voice buzz{.seconds = 0.5f, .pitch = 100, .loudness = 1, .formants = {{2000, 2000, 150, 1}}};
  const Signal shaped = RenderVoice(buzz, random);
  EXPECT_GT(test::Rms(shaped), 0);
  // Two crossings a cycle at 2 kHz for half a second make 2000, while the fundamental alone would
  // make only 100.
  EXPECT_NEAR(Crossings(shaped), 2 * 2000 * 0.5f, 100)
      << "dominated by the harmonics around 2 kHz, not by the 100 Hz fundamental";
}

}  // namespace
}  // namespace content::audio
