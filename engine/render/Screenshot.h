#pragma once
// Writes images as PNG or JPEG files, chosen by the file's extension.
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class Screenshot {
 public:
  enum class Format { Unknown, Png, Jpeg };
  // .png → Png; .jpg and .jpeg → Jpeg (any case); anything else Unknown.
  static Format FormatFor(const std::string& path);
  // False (logged) for an empty image, an unknown extension, or a file that could not be
  // written in full; a partly written file is removed.
  static bool Save(const Texture& image, const std::string& path);
};

}  // namespace engine
