#pragma once
// Wraps a store and says, once per key, what that key held when the run first touched it (by
// reading, writing, updating or deleting it). A recording keeps these first values, so a
// replay can start from the store as the recorded run found it.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/store/SettingsStore.h"

namespace engine {

class ObservedSettingsStore final : public SettingsStore {
 public:
  using FirstSight = std::function<void(std::string_view key, const std::optional<SettingValue>& value)>;
  ObservedSettingsStore(std::unique_ptr<SettingsStore> inner, FirstSight onFirstSight);

  bool Set(std::string_view key, const SettingValue& value) override;
  std::optional<SettingValue> Get(std::string_view key) override;
  bool Update(std::string_view key, const SettingChange& change) override;
  bool Delete(std::string_view key) override;
  // Keys first touched after this read as absent, in the run and in its replay alike.
  bool DeleteAll() override;
  std::string location() const override { return inner_->location(); }
  bool temporary() const override { return inner_->temporary(); }

 private:
  void See(std::string_view key);

  std::unique_ptr<SettingsStore> inner_;
  FirstSight onFirstSight_;
  std::set<std::string, std::less<>> seen_;
};

}  // namespace engine
