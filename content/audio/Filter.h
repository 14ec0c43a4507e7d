#pragma once
// The filters the recipes shape sound with: a biquad (low-, high-, band-pass, peak) for
// formants and tone, and a one-pole smoother for gentle tilts and control signals.
namespace content::audio {

class Biquad {
 public:
  void LowPass(float hz, float q = 0.7071f);
  void HighPass(float hz, float q = 0.7071f);
  // Unity gain at `hz`, `bandwidthHz` wide at -3 dB: a formant of a vocal tract.
  void BandPass(float hz, float bandwidthHz);
  void Peak(float hz, float q, float gainDb);

  float Process(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  void Reset() { z1_ = z2_ = 0; }

 private:
  void Set(float b0, float b1, float b2, float a0, float a1, float a2);

  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

class OnePole {
 public:
  explicit OnePole(float cutoffHz = 1000) { SetCutoff(cutoffHz); }
  void SetCutoff(float hz);
  float LowPass(float x) { return state_ += coefficient_ * (x - state_); }
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float coefficient_ = 1;
  float state_ = 0;
};

}  // namespace content::audio
