/*
 * Keeps settings in a one-table SQLite file, through one connection and four prepared statements
 * that live as long as it is open. Opening runs from Open through TryOpenWaiting to TryOpen; a
 * failure comes back as a Problem, which Classify sorts into a Trouble that decides between moving
 * the file aside and refusing it with advice. Reads and writes then bind, step and reset the
 * shared statements. The connection is opened without a mutex, so two threads must not use a store
 * at once. LogFailure reports the connection's latest error and so has to run before the next
 * SQLite call.
 */
#include "engine/store/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

// A copy of the connection's error state, taken before Close, because the codes and the message
// can no longer be asked for once the connection is gone.
struct SqliteSettingsStore::Problem {
  int code = SQLITE_ERROR;  // extended result code
  int systemErrno = 0;
  std::string message;
};

namespace {

// How long SQLite itself waits for a lock. TryOpenWaiting also measures against half of it, so
// changing it moves that threshold too.
constexpr int kBusyTimeoutMs = 2000;

// ---- what went wrong, and what the player can do ----

enum class Trouble { Damaged, Busy, ReadOnly, NoAccess, DiskFull, DiskError, CannotOpen };

// The system error is looked at first because it is more exact: a forbidden file may give SQLite's
// general "cannot open" code, which alone would end as CannotOpen, while EACCES makes it NoAccess.
Trouble Classify(int code, int systemErrno) {
  switch (systemErrno) {
    case EACCES:
    case EPERM: return Trouble::NoAccess;
    case EROFS: return Trouble::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Trouble::DiskFull;
    default: break;
  }
  // Extended codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266, and 266 &
  // 0xff is 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Trouble::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Trouble::Busy;
    case SQLITE_READONLY: return Trouble::ReadOnly;
    case SQLITE_PERM:
    case SQLITE_AUTH: return Trouble::NoAccess;
    case SQLITE_FULL: return Trouble::DiskFull;
    case SQLITE_IOERR: return Trouble::DiskError;
    default: return Trouble::CannotOpen;
  }
}

// Each text continues a sentence that Open began with the problem's message, hence the lower case
// and the "it" for the file.
std::string Advice(Trouble trouble, const fs::path& path) {
  switch (trouble) {
    case Trouble::Busy:
      return "another program, perhaps a second copy of the game, is holding it: close that and start the game again";
    case Trouble::ReadOnly:
      return "it cannot be written: make it writable (chmod u+w \"" + path.string() + "\") and start the game again";
    case Trouble::NoAccess:
      return "you are not allowed to use it: give yourself access to it and its folder (chmod u+rw \"" +
             path.string() + "\") and start the game again";
    case Trouble::DiskFull: return "the disk is full: free some space and start the game again";
    case Trouble::DiskError: return "the disk reported an error: check it and start the game again";
    case Trouble::Damaged:
    case Trouble::CannotOpen: break;
  }
  return "check that it is a file you can read and write, in a folder you can write to, and start the game again";
}

// ---- moving a damaged file aside ----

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
  // A second file set aside within the same second gets "-2", the next "-3". Links are not
  // followed, so a dangling link also counts as a taken name.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Keeps the old file (and its write-ahead log) for whoever wants to look at it. Empty when it
// could not be moved, with the reason in `error`.
fs::path MoveAside(const fs::path& path, std::error_code& error) {
  const fs::path aside = AsideName(path);
  fs::rename(path, aside, error);
  if (error) return {};
  // SQLite looks for the log under the database's name plus the suffix, so the moved files keep
  // matching names. A log left behind would lie beside the new database made at the old path. A
  // failure here does not undo the move of the main file.
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = path.string() + suffix;
    std::error_code ignored;
    if (Exists(side)) fs::rename(side, aside.string() + suffix, ignored);
  }
  return aside;
}

// ---- reading a value ----

std::string ColumnText(sqlite3_stmt* row, int column) {
  // The text has to be fetched before its length: the first call may convert the value to UTF-8,
  // and the byte count is then that of the converted text. Taking the length from SQLite keeps
  // zero bytes inside a text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, column)));
}

// The value in `column` of `row`, or nothing for kinds this store does not write.
std::optional<SettingValue> ColumnValue(sqlite3_stmt* row, int column, std::string_view key) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 n = sqlite3_column_int64(row, column);
      // SQLite integers have 64 bits. A stored 3000000000 is above 2147483647 and reads as absent
      // instead of wrapping to a negative number.
      if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
        return static_cast<int32_t>(n);
      }
      Log::WarningOnce("settings-store-range", "The settings store holds an integer out of range under \"" +
                                                   std::string(key) + "\"; it reads as absent.");
      return std::nullopt;
    }
    case SQLITE_TEXT: return ColumnText(row, column);
    default:
      // Written by something else: not ours to interpret.
      Log::WarningOnce("settings-store-kind", "The settings store holds a value of an unknown kind under \"" +
                                                  std::string(key) + "\"; it reads as absent.");
      return std::nullopt;
  }
}

}  // namespace

// ---- opening ----

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& path, std::string* whyNot) {
  auto refuse = [&](std::string reason) -> std::unique_ptr<SqliteSettingsStore> {
    if (whyNot) *whyNot = std::move(reason);
    return nullptr;
  };
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    return refuse("its folder " + path.parent_path().string() + " cannot be made (" + ec.message() +
                  "); check that it can be made there and start the game again");
  }
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path));
  std::optional<Problem> problem = store->TryOpenWaiting();
  if (!problem) return store;
  const Trouble trouble = Classify(problem->code, problem->systemErrno);
  // Only damage leads to a move; any other trouble, or no file at the path to move, ends in a
  // refusal with the file untouched.
  if (trouble != Trouble::Damaged || !Exists(path)) {
    return refuse(problem->message + "; " + Advice(trouble, path));
  }
  // The failed TryOpenWaiting has closed the connection, so no handle of this store is on the file
  // while it is renamed.
  const fs::path aside = MoveAside(path, ec);
  if (aside.empty()) {
    return refuse("it is damaged (" + problem->message + ") and cannot be moved aside (" + ec.message() +
                  "); move it away yourself and start the game again");
  }
  Log::Warning("The settings store " + path.string() + " is damaged (" + problem->message + "); it was moved to " +
               aside.string() + " and a new one was made.");
  // The same object can try again because Close reset its pointers. This second failure is final,
  // even if it is damage again: nothing more is moved, and the first file stays aside.
  problem = store->TryOpenWaiting();
  if (!problem) return store;
  return refuse("a new one cannot be made there (" + problem->message + "); " +
                Advice(Classify(problem->code, problem->systemErrno), path));
}

std::optional<SqliteSettingsStore::Problem> SqliteSettingsStore::TryOpenWaiting() {
  // SQLite answers "busy" at once, without waiting, to some moves of copies starting at the
  // same moment (setting up a new file, recovering its log): those are tried again. A lock
  // held for longer than the busy timeout is not.
  constexpr int kAttempts = 50;
  // The pauses grow from 11 ms after the first attempt to 59 ms after the 49th, about 1.7 s in all
  // if every attempt fails at once.
  for (int attempt = 1;; ++attempt) {
    const auto started = std::chrono::steady_clock::now();
    std::optional<Problem> problem = TryOpen();
    if (!problem) return problem;
    // TryOpen can fail with the connection and some statements already made; they are released
    // here, before another attempt or the return.
    Close();
    // Under 1000 ms means SQLite did not sit out its 2000 ms timeout. Without this test a lock
    // held for long would be waited for 50 times over, some 100 seconds.
    const bool quick = std::chrono::steady_clock::now() - started < std::chrono::milliseconds(kBusyTimeoutMs / 2);
    if (Classify(problem->code, problem->systemErrno) != Trouble::Busy || !quick || attempt == kAttempts) return problem;
    std::this_thread::sleep_for(std::chrono::milliseconds(10 + attempt));
  }
}

std::optional<SqliteSettingsStore::Problem> SqliteSettingsStore::Fail(std::string message) {
  // Needs a non-null `db_`, and must run before any other call on it replaces the error.
  Problem problem{sqlite3_extended_errcode(db_), sqlite3_system_errno(db_), std::move(message)};
  if (problem.message.empty()) problem.message = sqlite3_errmsg(db_);
  return problem;
}

std::optional<SqliteSettingsStore::Problem> SqliteSettingsStore::TryOpen() {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (const int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr); rc != SQLITE_OK) {
    // The handle stays null only when SQLite could not allocate it, so there is nothing for Fail
    // to ask.
    if (!db_) return Problem{rc, 0, "out of memory"};
    return Fail({});
  }
  // Another copy of the game may hold the file for a moment.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // SQLite may open a write-protected file read-only although writing was asked for; this finds it
  // now and not at the first Set.
  if (sqlite3_db_readonly(db_, "main") == 1) return Problem{SQLITE_READONLY, 0, "the file is read-only"};
  char* error = nullptr;
  // `value` has no declared type, so SQLite converts nothing: the text "12" stays text and the
  // number 12 stays an integer, which ColumnValue relies on to tell the kinds apart. The table
  // must exist before the statements below are prepared, as preparing them looks it up.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
  if (sqlite3_exec(db_, setup, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "";
    sqlite3_free(error);
    return Fail(std::move(message));
  }
  std::string check;
  const auto collect = [](void* out, int, char** values, char**) {
    *static_cast<std::string*>(out) += values[0] ? values[0] : "";
    return 0;
  };
  // A sound file gives the single row "ok". Otherwise the rows describe the faults and are joined
  // into the message, and the result is reported as corruption, which lets Open move the file
  // aside.
  if (sqlite3_exec(db_, "PRAGMA quick_check;", collect, &check, &error) != SQLITE_OK) {
    std::string message = error ? error : "";
    sqlite3_free(error);
    return Fail(std::move(message));
  }
  if (check != "ok") return Problem{SQLITE_CORRUPT, 0, "integrity check: " + check};
  // A statement added here also has to be added to Close, or the connection will not close.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&set_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)"},
      {&get_, "SELECT value FROM settings WHERE key = ?1"},
      {&delete_, "DELETE FROM settings WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM settings"},
  };
  for (const auto& [statement, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) return Fail({});
  }
  return std::nullopt;
}

// Statements go first because sqlite3_close refuses while one is still open. Both calls accept
// null, so this works after a partial TryOpen and when run twice, as the destructor does after a
// failed opening.
void SqliteSettingsStore::Close() {
  for (sqlite3_stmt** s : {&set_, &get_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

// All or nothing: rows collect in `read` and are handed over only when the scan reaches its end,
// so an error halfway gives nothing. A key whose value ColumnValue cannot take is left out.
std::optional<SettingValues> SqliteSettingsStore::ReadCopy(const fs::path& path) {
  sqlite3* db = nullptr;
  std::optional<SettingValues> values;
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 500);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &rows, nullptr) == SQLITE_OK) {
      SettingValues read;
      int rc;
      while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        std::string key = ColumnText(rows, 0);
        if (auto value = ColumnValue(rows, 1, key)) read.emplace(std::move(key), std::move(*value));
      }
      if (rc == SQLITE_DONE) values = std::move(read);
    }
  }
  // Reached on every path, since a failed open can still leave a handle that has to be closed.
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return values;
}

// ---- reads and writes ----

void SqliteSettingsStore::LogFailure(std::string_view what) {
  // The throttling key contains the operation, so failed reads and failed writes are told apart.
  Log::ErrorThrottled("settings-store-" + std::string(what), "The settings store " + path_.string() + " failed to " +
                                                               std::string(what) + ": " + sqlite3_errmsg(db_) + ".");
}

bool SqliteSettingsStore::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  // The result is already in `rc`. Resetting makes the statement ready for its next use, and
  // clearing drops bindings that point into the caller's memory.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

bool SqliteSettingsStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// SQLITE_STATIC means SQLite does not copy the key or text; both must stay alive until Run has
// stepped the statement, which happens before this returns. Failures are left for Set and Update
// to log.
bool SqliteSettingsStore::Write(std::string_view key, const SettingValue& value) {
  sqlite3_bind_text64(set_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(set_, 2, *number);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text64(set_, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return Run(set_);
}

bool SqliteSettingsStore::Set(std::string_view key, const SettingValue& value) {
  if (Write(key, value)) return true;
  LogFailure("write");
  return false;
}

// Nothing is returned for an absent key, an unusable value and a failed read alike; of these only
// the failed read goes through LogFailure.
std::optional<SettingValue> SqliteSettingsStore::Get(std::string_view key) {
  sqlite3_bind_text64(get_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  std::optional<SettingValue> result;
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    // The value is copied out before the reset below, which ends the life of the column's memory.
    result = ColumnValue(get_, 0, key);
  } else if (rc != SQLITE_DONE) {
    LogFailure("read");
  }
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return result;
}

bool SqliteSettingsStore::Update(std::string_view key, const SettingChange& change) {
  // IMMEDIATE takes the write lock first, so no other copy can write between our read and
  // our write.
  if (!Exec("BEGIN IMMEDIATE")) {
    LogFailure("write");
    // No transaction is open here, so the result of `change` is dropped; it is still called to
    // keep the promise that it runs exactly once.
    change(Get(key));
    return false;
  }
  // `change` runs while the write lock is held, so a slow one keeps other copies of the game
  // waiting.
  const SettingValue next = change(Get(key));
  if (Write(key, next) && Exec("COMMIT")) return true;
  // Logged before the rollback, which would replace the error message. The rollback then ends a
  // transaction still open after a failed write or commit; otherwise the next BEGIN would fail.
  LogFailure("write");
  Exec("ROLLBACK");
  return false;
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
