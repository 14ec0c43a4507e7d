#pragma once
// A curve through (time, value) points, straight between them and flat beyond the ends. Used
// for amplitude, pitch and mouth-shape contours. Voices give times as fractions of their
// length, so one contour fits every variant.
#include <initializer_list>
#include <vector>

#include "content/audio/Signal.h"

namespace content::audio {

class Envelope {
 public:
  struct Point {
    float time;
    float value;
  };

  Envelope(float constant = 0);  // implicit: a number is a flat curve
  Envelope(std::initializer_list<Point> points);

  float At(float time) const;
  // `count` values at times 0, span/count, 2·span/count, ...
  Signal Render(size_t count, float span) const;
  // The same shape with every value multiplied by `factor`.
  Envelope Scaled(float factor) const;
  bool empty() const { return points_.empty(); }

 private:
  std::vector<Point> points_;
};

// exp(-t / timeConstant), one sample per call, by repeated multiplication: the decay of
// every struck or plucked sound, without an exponential per sample.
class ExpDecay {
 public:
  explicit ExpDecay(float timeConstantSeconds, float start = 1);
  float Next() {
    const float v = value_;
    value_ *= factor_;
    return v;
  }

 private:
  float value_;
  float factor_;
};

}  // namespace content::audio
