#include "engine/store/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// "settings.db.damaged-20261223-130501", with a counter if that name is taken.
fs::path AsideName(const fs::path& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path.string() + ".damaged-" + stamp;
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    Log::Warning("The settings folder " + path.parent_path().string() + " cannot be made (" + ec.message() + ").");
    return nullptr;
  }
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path));
  std::string problem = store->TryOpen();
  if (problem.empty()) return store;
  store->Close();
  if (!Exists(path)) {
    Log::Warning("The settings store " + path.string() + " cannot be created (" + problem + ").");
    return nullptr;
  }
  // Keep the old file (and its write-ahead log) for whoever wants to look at it.
  const fs::path aside = AsideName(path);
  fs::rename(path, aside, ec);
  if (ec) {
    Log::Warning("The settings store " + path.string() + " cannot be used (" + problem +
                 ") and cannot be moved aside (" + ec.message() + ").");
    return nullptr;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = path.string() + suffix;
    if (Exists(side)) fs::rename(side, aside.string() + suffix, ec);
  }
  Log::Warning("The settings store " + path.string() + " could not be used (" + problem + "); it was moved to " +
               aside.string() + " and a new one was made.");
  problem = store->TryOpen();
  if (problem.empty()) return store;
  store->Close();
  Log::Warning("A new settings store cannot be made at " + path.string() + " (" + problem + ").");
  return nullptr;
}

std::string SqliteSettingsStore::TryOpen() {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) return db_ ? sqlite3_errmsg(db_) : "out of memory";
  // Another copy of the game may hold the file for a moment.
  sqlite3_busy_timeout(db_, 2000);
  if (sqlite3_db_readonly(db_, "main") == 1) return "the file is read-only";
  char* error = nullptr;
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
  if (sqlite3_exec(db_, setup, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    return message;
  }
  std::string check;
  const auto collect = [](void* out, int, char** values, char**) {
    *static_cast<std::string*>(out) += values[0] ? values[0] : "";
    return 0;
  };
  if (sqlite3_exec(db_, "PRAGMA quick_check;", collect, &check, &error) != SQLITE_OK || check != "ok") {
    std::string message = error ? error : "integrity check: " + check;
    sqlite3_free(error);
    return message;
  }
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&set_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)"},
      {&get_, "SELECT value FROM settings WHERE key = ?1"},
      {&delete_, "DELETE FROM settings WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM settings"},
  };
  for (const auto& [statement, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
      return sqlite3_errmsg(db_);
    }
  }
  return {};
}

void SqliteSettingsStore::Close() {
  for (sqlite3_stmt** s : {&set_, &get_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

void SqliteSettingsStore::LogFailure(std::string_view what) {
  Log::ErrorOnce("settings-store-" + std::string(what),
                 "The settings store " + path_.string() + " failed to " + std::string(what) + ": " +
                     sqlite3_errmsg(db_) + ".");
}

bool SqliteSettingsStore::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

bool SqliteSettingsStore::Set(std::string_view key, const SettingValue& value) {
  sqlite3_bind_text64(set_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(set_, 2, *number);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text64(set_, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  if (Run(set_)) return true;
  LogFailure("write");
  return false;
}

std::optional<SettingValue> SqliteSettingsStore::Get(std::string_view key) {
  sqlite3_bind_text64(get_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  std::optional<SettingValue> result;
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    switch (sqlite3_column_type(get_, 0)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_column_int64(get_, 0);
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
          result = static_cast<int32_t>(n);
        } else {
          Log::WarningOnce("settings-store-range", "The settings store holds an integer out of range under \"" +
                                                        std::string(key) + "\"; it reads as absent.");
        }
        break;
      }
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        result = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
        break;
      }
      default:
        // Written by something else: not ours to interpret.
        Log::WarningOnce("settings-store-kind", "The settings store holds a value of an unknown kind under \"" +
                                                     std::string(key) + "\"; it reads as absent.");
        break;
    }
  } else if (rc != SQLITE_DONE) {
    LogFailure("read");
  }
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return result;
}

bool SqliteSettingsStore::Delete(std::string_view key) {
  sqlite3_bind_text64(delete_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (Run(delete_)) return true;
  LogFailure("delete");
  return false;
}

bool SqliteSettingsStore::DeleteAll() {
  if (Run(deleteAll_)) return true;
  LogFailure("delete");
  return false;
}

}  // namespace engine
