#pragma once
// A persistent key-value store of integers and texts. Each key holds one value of one kind;
// setting a key replaces its value whatever kind it had. Backends: SQLite on disk, memory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SettingValue = std::variant<int32_t, std::string>;

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // False when the value could not be kept; the old value, if any, is then unchanged.
  virtual bool Set(std::string_view key, const SettingValue& value) = 0;
  virtual std::optional<SettingValue> Get(std::string_view key) = 0;
  // False only on a failure; deleting an absent key succeeds.
  virtual bool Delete(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  // Where the values live, for log lines ("memory" or a file path).
  virtual std::string location() const = 0;
};

}  // namespace engine
