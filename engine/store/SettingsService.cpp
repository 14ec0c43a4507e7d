/*
 * Chooses where settings live and owns the chosen store. A path comes from the environment, the
 * file there is tried first, and a memory store takes over when there is no path or the file
 * cannot be opened.
 */
#include "engine/store/SettingsService.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"

namespace engine {
namespace fs = std::filesystem;

SettingsService::SettingsService(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {
  // Ensures store() has something to refer to when null is handed in.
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
  // `gameFolder` must be relative: joining an absolute path would discard the base folder.
  return base / gameFolder / "settings.db";
}

std::unique_ptr<SettingsStore> SettingsService::OpenFileOrMemory(const fs::path& path) {
  if (path.empty()) {
    Log::WarningOnce("settings-in-memory",
                     "Settings are kept in memory for this run only: there is no settings folder (neither HOME nor "
                     "XDG_DATA_HOME is set); set one and start the game again to keep progress.");
    // The non-empty second argument is what makes temporary() report true, even with no file to
    // name.
    return std::make_unique<MemorySettingsStore>(SettingValues{}, "no settings file");
  }
  std::string whyNot;
  if (auto store = SqliteSettingsStore::Open(path, &whyNot)) return store;
  // Empty when nothing could be read, which differs from a readable file with 0 values; the log
  // words the two differently.
  std::optional<SettingValues> copy = SqliteSettingsStore::ReadCopy(path);
  const std::string start = copy ? "the game starts from the " + std::to_string(copy->size()) + " values read from it"
                                 : "nothing could be read from it, so the game starts afresh";
  Log::WarningOnce("settings-in-memory", "Settings are kept in memory for this run only, and progress made now is lost "
                                         "at exit: the settings file " + path.string() + " cannot be used (" + whyNot +
                                         "). The file is left as it is; " + start + ".");
  // The values are moved only here, after the message has taken their count.
  return std::make_unique<MemorySettingsStore>(copy ? std::move(*copy) : SettingValues{}, path.string());
}

}  // namespace engine
