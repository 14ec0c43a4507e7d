/*
 * Saves an image in two stages: the encoder first collects the complete PNG or JPEG in memory,
 * then those bytes go to the file. The path's extension picks the format, and the disk is not
 * touched until the image, the extension and the encoding have passed. Failures are logged with a
 * reason.
 */
#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The encoder may call this many times with successive pieces, so each one goes after what is
// already there.
void Append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(context);
  const auto* begin = static_cast<const unsigned char*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

// Compares backwards from the last character and lower-cases only `text`, so `suffix` must be
// given in lower case: "A.PNG" ends with ".png".
bool EndsWith(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Writes all of `bytes` or nothing: a short write or a failed close (a full disk reports
// there) removes the file.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    why = std::strerror(errno);
    return false;
  }
  // fwrite may only fill a buffer; the flush makes a failure to hand the data on show here.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  // Kept now because fclose can overwrite errno.
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  why = std::strerror(written ? errno : writeError);
  std::remove(path.c_str());
  return false;
}

}  // namespace

Screenshot::Format Screenshot::FormatFor(const std::string& path) {
  if (EndsWith(path, ".png")) return Format::Png;
  if (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg")) return Format::Jpeg;
  return Format::Unknown;
}

bool Screenshot::Save(const Texture& image, const std::string& path) {
  if (image.empty()) {
    Log::Error("Screenshot " + path + " not written: the image is empty.");
    return false;
  }
  const Format format = FormatFor(path);
  if (format == Format::Unknown) {
    Log::Error("Screenshot " + path + " not written: name it .png or .jpg.");
    return false;
  }
  // Our rows go bottom up; image files top down.
  stbi_flip_vertically_on_write(1);
  std::vector<unsigned char> bytes;
  const int encoded =
      format == Format::Png
          ? stbi_write_png_to_func(Append, &bytes, image.width(), image.height(), 4, image.pixels().data(),
                                   image.width() * 4)
          : stbi_write_jpg_to_func(Append, &bytes, image.width(), image.height(), 4, image.pixels().data(), 92);
  // Stands when encoding fails, since WriteFile is then not run; otherwise WriteFile replaces it
  // with the system's reason.
  std::string why = "the image could not be encoded";
  if (!encoded || !WriteFile(path, bytes, why)) {
    Log::Error("Screenshot " + path + " could not be written: " + why + ".");
    return false;
  }
  Log::Info("Screenshot written to " + path + ".");
  return true;
}

}  // namespace engine
