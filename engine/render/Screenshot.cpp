#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

bool Screenshot::SavePng(const Texture& image, const std::string& path) {
  if (image.empty()) {
    Log::Error("Screenshot " + path + " not written: the image is empty.");
    return false;
  }
  // Our rows go bottom up; PNG rows top down.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), image.width(), image.height(), 4, image.pixels().data(), image.width() * 4)) {
    Log::Error("Screenshot " + path + " could not be written.");
    return false;
  }
  Log::Info("Screenshot written to " + path + ".");
  return true;
}

}  // namespace engine
