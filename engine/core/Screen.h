#pragma once
// The size of the screen (window or offscreen target) in pixels. The window service sets it;
// everything else reads it. Zero until a window or target exists.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // Sizes below 1 are stored as 0 (a minimised window).
  static void SetSize(int width, int height);
};

}  // namespace engine
