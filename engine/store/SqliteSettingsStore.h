#pragma once
// The settings store in one SQLite file. Every write is its own transaction in WAL mode with
// full sync, so a value is on disk when Set returns: a crash or a kill afterwards loses
// nothing that was acknowledged.
//
// Opening never throws a healthy file away. Only a file that is not a database, or that
// fails the integrity check, is renamed aside (with a timestamp; the log says where) and a
// new store made in its place. A file that is busy or locked by another program, read-only,
// not accessible, on a full disk, or that cannot be opened for any other reason is left
// exactly as it is: Open gives null and says why and what the player can do, and ReadCopy
// gives what can be read from it without writing.
//
// Two copies of the game may share the file: Update reads and writes one key in a single
// transaction. A write that fails is logged every time it happens (throttled: the 1st, 2nd,
// 4th, ... failure, with the count).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore final : public SettingsStore {
 public:
  // Opens the file, creating it and its folders when missing. Null when the file at `path`
  // cannot be used; `whyNot` then says why and what the player can do about it.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& path, std::string* whyNot = nullptr);
  // Every value in the file, read without writing to it: the start of a memory store that
  // stands in for a file Open refused. Nothing when the file cannot be read at all.
  static std::optional<SettingValues> ReadCopy(const std::filesystem::path& path);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  bool Set(std::string_view key, const SettingValue& value) override;
  std::optional<SettingValue> Get(std::string_view key) override;
  bool Update(std::string_view key, const SettingChange& change) override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  std::string location() const override { return path_.string(); }

 private:
  struct Problem;
  explicit SqliteSettingsStore(std::filesystem::path path) : path_(std::move(path)) {}
  // Nothing on success, else why the file could not be used.
  std::optional<Problem> TryOpen();
  // TryOpen, again while the file is only briefly busy; closed when it fails.
  std::optional<Problem> TryOpenWaiting();
  std::optional<Problem> Fail(std::string message);
  void Close();
  bool Run(sqlite3_stmt* statement);
  bool Write(std::string_view key, const SettingValue& value);
  bool Exec(const char* sql);
  void LogFailure(std::string_view what);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
