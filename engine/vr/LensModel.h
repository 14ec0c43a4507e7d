#pragma once
// A viewer lens's radial distortion, as tangent-angle radii from the lens axis: a ray that
// leaves the eye at radius r meets the screen at r' = r(1 + k1 r² + k2 r⁴). Pure; the
// inverse is found numerically, so it is meant for building meshes, not for every pixel.
//
// Limits: k1, k2 >= 0 keep the model monotonic for every radius; negative coefficients are
// accepted but the inverse is only sought where r' still grows with r (up to `kMaxRadius`).
namespace engine {

class LensModel {
 public:
  static constexpr float kMaxRadius = 4;  // about 76 degrees off axis; no viewer sees wider

  LensModel() = default;
  LensModel(float k1, float k2) : k1_(k1), k2_(k2) {}

  float k1() const { return k1_; }
  float k2() const { return k2_; }

  // Eye radius → screen radius.
  float Distort(float r) const;
  // Screen radius → eye radius: Newton's method from r' itself, kept inside [0, kMaxRadius];
  // a negative radius mirrors, as the model is odd.
  float Undistort(float screenRadius) const;

 private:
  float Slope(float r) const;  // d r' / d r
  float k1_ = 0;
  float k2_ = 0;
};

}  // namespace engine
