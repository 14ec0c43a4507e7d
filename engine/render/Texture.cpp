/*
 * Keeps an image as one block of bytes, four per pixel, with an id unique to each constructed
 * texture and a version that counts announced changes. Colours are converted between 0..1 floats
 * and bytes on the way in and out.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Atomic, so textures made on different threads still get different ids.
uint64_t NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Texture::Texture() : id_(NextId()) {}

Texture::Texture(int width, int height, const vec4& fill) : id_(NextId()) { Resize(width, height, fill); }

void Texture::Resize(int width, int height, const vec4& fill) {
  // Comes before the size check because a refused size empties the image, which is a change too.
  MarkChanged();
  if (width < 1 || height < 1 || width > 16384 || height > 16384) {
    Log::Warning("Texture size " + std::to_string(width) + "x" + std::to_string(height) +
                 " refused; the texture is empty.");
    width_ = height_ = 0;
    pixels_.clear();
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, pixels_.begin() + static_cast<long>(i));
}

vec4 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return vec4(0);
  // Four bytes per pixel, row by row: in an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1)
  // * 4 = 36.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Leaves the version alone, so call MarkChanged() once after a group of writes.
void Texture::SetPixel(int x, int y, const vec4& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

}  // namespace engine
