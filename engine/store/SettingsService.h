#pragma once
// The settings store as a platform service of the engine; game code reaches it through
// PlayerPrefs. The app opens the file store; tests hand in a memory store.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/store/SettingsStore.h"

namespace engine {

class SettingsService final : public EngineSystem {
 public:
  explicit SettingsService(std::unique_ptr<SettingsStore> store);

  // $XDG_DATA_HOME/<gameFolder>/settings.db, else ~/.local/share/<gameFolder>/settings.db;
  // empty when neither folder is known.
  static std::filesystem::path DefaultPath(std::string_view gameFolder);
  // The file store at `path`. When the file cannot be used (busy, read-only, no access, disk
  // full, ...) it is left untouched and a temporary memory store stands in, starting from what
  // can be read from the file; the log says so once, with what the player can do.
  static std::unique_ptr<SettingsStore> OpenFileOrMemory(const std::filesystem::path& path);

  SettingsStore& store() { return *store_; }

 private:
  std::unique_ptr<SettingsStore> store_;
};

}  // namespace engine
