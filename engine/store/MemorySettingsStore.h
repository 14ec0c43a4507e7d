#pragma once
// A store that keeps its values for the life of the object only: for tests, and for runs in
// which the settings file cannot be used (then it starts from what could be read from it).
#include <map>

#include "engine/store/SettingsStore.h"

namespace engine {

using SettingValues = std::map<std::string, SettingValue, std::less<>>;

class MemorySettingsStore final : public SettingsStore {
 public:
  MemorySettingsStore() = default;
  // Stands in for the file at `standsInFor` for this run, starting from `values`.
  MemorySettingsStore(SettingValues values, std::string standsInFor)
      : values_(std::move(values)), standsInFor_(std::move(standsInFor)) {}

  bool Set(std::string_view key, const SettingValue& value) override;
  std::optional<SettingValue> Get(std::string_view key) override;
  bool Update(std::string_view key, const SettingChange& change) override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  std::string location() const override;
  bool temporary() const override { return !standsInFor_.empty(); }

  // A refusing store, to try how callers take a failed write.
  void SetRefuseWrites(bool refuse) { refuseWrites_ = refuse; }

 private:
  SettingValues values_;
  std::string standsInFor_;
  bool refuseWrites_ = false;
};

}  // namespace engine
