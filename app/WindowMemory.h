#pragma once
// The window's size and full-screen state between runs, kept in the settings store under
// keys of the app's own. Absurd stored values are logged and ignored.
#include "engine/store/SettingsStore.h"
#include "engine/window/WindowSystem.h"

namespace app {

class WindowMemory {
 public:
  static constexpr const char* kWidth = "app.window.width";
  static constexpr const char* kHeight = "app.window.height";
  static constexpr const char* kFullscreen = "app.window.fullscreen";

  // Puts the remembered size and state into `options`; `keepSize` leaves the size alone (the
  // command line named one) and `keepFullscreen` the state.
  static void Recall(engine::SettingsStore& store, engine::WindowOptions& options, bool keepSize, bool keepFullscreen);
  // The windowed size (not the full-screen one) and whether it is full screen.
  static void RememberSize(engine::SettingsStore& store, int width, int height);
  static void RememberFullscreen(engine::SettingsStore& store, bool fullscreen);
};

}  // namespace app
