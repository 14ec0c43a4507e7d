#pragma once
// A store that keeps its values for the life of the object only: for tests, and for runs in
// which no file store can be made.
#include <map>

#include "engine/store/SettingsStore.h"

namespace engine {

class MemorySettingsStore final : public SettingsStore {
 public:
  bool Set(std::string_view key, const SettingValue& value) override;
  std::optional<SettingValue> Get(std::string_view key) override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  std::string location() const override { return "memory"; }

  // A refusing store, to try how callers take a failed write.
  void SetRefuseWrites(bool refuse) { refuseWrites_ = refuse; }

 private:
  std::map<std::string, SettingValue, std::less<>> values_;
  bool refuseWrites_ = false;
};

}  // namespace engine
