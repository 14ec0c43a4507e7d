#include "engine/store/SettingsService.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"

namespace engine {
namespace fs = std::filesystem;

SettingsService::SettingsService(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {
  if (!store_) store_ = std::make_unique<MemorySettingsStore>();
}

fs::path SettingsService::DefaultPath(std::string_view gameFolder) {
  fs::path base;
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return base / gameFolder / "settings.db";
}

std::unique_ptr<SettingsStore> SettingsService::OpenFileOrMemory(const fs::path& path) {
  if (!path.empty()) {
    if (auto store = SqliteSettingsStore::Open(path)) return store;
  }
  Log::WarningOnce("settings-in-memory",
                   "Settings are kept in memory for this run only: no settings file can be used" +
                       (path.empty() ? std::string(" (no HOME or XDG_DATA_HOME).") : " at " + path.string() + "."));
  return std::make_unique<MemorySettingsStore>();
}

}  // namespace engine
