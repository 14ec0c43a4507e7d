#pragma once
// The screen the viewer looks at: its pixels and its physical size. From the display's
// density where the platform knows it and the result is a phone-sized screen; otherwise a
// phone of kDefaultDiagonalInches with the window's proportions (a desktop monitor's real
// size would put both lenses in a small patch in the middle).
namespace engine {

struct ScreenGeometry {
  static constexpr float kDefaultDiagonalInches = 6.1f;
  static constexpr float kLargestPhoneInches = 7.6f;  // beyond this it is not a phone in a viewer
  static constexpr float kMetresPerInch = 0.0254f;

  int widthPixels = 0;
  int heightPixels = 0;
  float widthMetres = 0;
  float heightMetres = 0;

  // `dpi` <= 0 means unknown. Sizes below one pixel give an empty geometry.
  static ScreenGeometry FromPixels(int width, int height, float dpi);
  bool empty() const { return widthPixels <= 0 || heightPixels <= 0; }
  float pixelsPerMetreX() const { return static_cast<float>(widthPixels) / widthMetres; }
  float pixelsPerMetreY() const { return static_cast<float>(heightPixels) / heightMetres; }
  bool operator==(const ScreenGeometry&) const = default;
};

}  // namespace engine
