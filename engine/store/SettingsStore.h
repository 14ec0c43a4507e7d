#pragma once
// A persistent key-value store of integers and texts. Each key holds one value of one kind;
// setting a key replaces its value whatever kind it had. Backends: SQLite on disk, memory.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SettingValue = std::variant<int32_t, std::string>;
// The new value of a key from its current one (nothing when absent).
using SettingChange = std::function<SettingValue(const std::optional<SettingValue>& current)>;

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // False when the value could not be kept; the old value, if any, is then unchanged.
  virtual bool Set(std::string_view key, const SettingValue& value) = 0;
  virtual std::optional<SettingValue> Get(std::string_view key) = 0;
  // Replaces the key's value by `change(current)` in one step that no other writer (another
  // copy of the game on the same file) can come between. `change` runs exactly once, with the
  // stored value as far as it can be read, also when the write then fails; false when its
  // result could not be kept (the stored value is then unchanged).
  virtual bool Update(std::string_view key, const SettingChange& change) = 0;
  // False only on a failure; deleting an absent key succeeds.
  virtual bool Delete(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  // Where the values live, for log lines ("memory" or a file path).
  virtual std::string location() const = 0;
  // True when the store stands in for a settings file that could not be used: what is
  // written is kept for this run only.
  virtual bool temporary() const { return false; }
};

}  // namespace engine
