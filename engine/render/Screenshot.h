#pragma once
// Writes images as PNG files.
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class Screenshot {
 public:
  // False (logged) for an empty image or a file that cannot be written.
  static bool SavePng(const Texture& image, const std::string& path);
};

}  // namespace engine
