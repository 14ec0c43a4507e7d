#pragma once
// The settings store in one SQLite file. Every write is its own transaction in WAL mode with
// full sync, so a value is on disk when Set returns: a crash or a kill afterwards loses
// nothing that was acknowledged.
#include <filesystem>
#include <memory>

#include "engine/store/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore final : public SettingsStore {
 public:
  // Opens the file, creating it and its folders when missing. A file that is damaged or
  // cannot be opened is kept: it is renamed with a timestamp, the log says where it went,
  // and a new store is made in its place. Null when no store can be made at `path` at all.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& path);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  bool Set(std::string_view key, const SettingValue& value) override;
  std::optional<SettingValue> Get(std::string_view key) override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  std::string location() const override { return path_.string(); }

 private:
  explicit SqliteSettingsStore(std::filesystem::path path) : path_(std::move(path)) {}
  // Empty on success, else why the file could not be used.
  std::string TryOpen();
  void Close();
  bool Run(sqlite3_stmt* statement);
  void LogFailure(std::string_view what);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
