/*
 * Carries the window's size and full-screen state through the settings store. Recall overwrites
 * only those options that have a usable stored value, and the size limits from AppOptions are
 * applied both when reading and when writing.
 */
#include "app/WindowMemory.h"

#include <string>

#include "app/CommandLine.h"
#include "engine/core/Log.h"

namespace app {
namespace {

// A missing key and a value of another type both give nullopt, but only the latter is logged.
std::optional<int32_t> StoredInt(engine::SettingsStore& store, const char* key) {
  const auto value = store.Get(key);
  if (!value) return std::nullopt;
  if (const auto* i = std::get_if<int32_t>(&*value)) return *i;
  engine::Log::Warning(std::string("The stored ") + key + " is not a number; ignored.");
  return std::nullopt;
}

bool SaneSide(int32_t side) { return side >= AppOptions::kMinWindowSide && side <= AppOptions::kMaxWindowSide; }

}  // namespace

void WindowMemory::Recall(engine::SettingsStore& store, engine::WindowOptions& options, bool keepSize,
                          bool keepFullscreen) {
  if (!keepSize) {
    const auto width = StoredInt(store, kWidth);
    const auto height = StoredInt(store, kHeight);
    // Width and height are taken together or not at all: a stored width without a height keeps the
    // default size and warns, while neither stored stays silent.
    if (width && height && SaneSide(*width) && SaneSide(*height)) {
      options.width = *width;
      options.height = *height;
    } else if (width || height) {
      engine::Log::Warning("The remembered window size is out of range; the window opens at " +
                           std::to_string(options.width) + "x" + std::to_string(options.height) + ".");
    }
  }
  if (!keepFullscreen) {
    // Only 1 means full screen; without a stored value the option keeps its setting.
    if (const auto fullscreen = StoredInt(store, kFullscreen)) options.fullscreen = *fullscreen == 1;
  }
}

void WindowMemory::RememberSize(engine::SettingsStore& store, int width, int height) {
  // A size out of range leaves the previously stored pair untouched.
  if (!SaneSide(width) || !SaneSide(height)) return;
  store.Set(kWidth, width);
  store.Set(kHeight, height);
}

void WindowMemory::RememberFullscreen(engine::SettingsStore& store, bool fullscreen) {
  store.Set(kFullscreen, fullscreen ? 1 : 0);
}

}  // namespace app
