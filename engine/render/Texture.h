#pragma once
// An RGBA image of 8-bit channels, rows from the bottom up (as GL reads them). Used for
// textures (fill `pixels`, then MarkChanged()) and for frames read back from the renderer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Texture {
 public:
  Texture();
  // Sizes below 1 or above 16384 make an empty texture (logged).
  Texture(int width, int height, const vec4& fill = vec4(1));

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  void Resize(int width, int height, const vec4& fill = vec4(1));

  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Channels 0..1; (0, 0) is the lower-left pixel. Outside the image: transparent black.
  vec4 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const vec4& color);

  bool filterLinear = true;
  void MarkChanged() { ++version_; }
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
