#pragma once
// A consent form loaded by the consent service, ready to be shown once. Showing asks the
// service that loaded it; a second Show, or one after the service is gone, ends with an error.
#include <functional>
#include <memory>
#include <optional>

#include "engine/ads/ConsentTypes.h"

namespace engine {

using ConsentCompletion = std::function<void(std::optional<FormError>)>;

class ConsentForm {
 public:
  // `onDismissed` receives an error, or none once the player answered.
  void Show(ConsentCompletion onDismissed);
  bool shown() const { return shown_; }

 private:
  bool shown_ = false;
};

using ConsentFormPtr = std::shared_ptr<ConsentForm>;

}  // namespace engine
