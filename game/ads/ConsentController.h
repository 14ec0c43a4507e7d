#pragma once
// Gathers the player's consent through the consent service, and reopens the choice later
// through the privacy options. Completions receive an error message, or none on success;
// every completion is followed by the error popup step, which starts the game's splash when
// an error (a non-empty message) arrives.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class AdStartupManager;

using ConsentCompletion = std::function<void(const std::optional<std::string>&)>;

class ConsentController : public engine::Behaviour {
 public:
  // Ads may be requested: consent obtained, or none required.
  bool CanRequestAds() const;
  void GatherConsent(ConsentCompletion onComplete);
  void ShowPrivacyOptionsForm(ConsentCompletion onComplete);
  void ResetConsentInformation();

  void Awake() override;

 private:
  // The manager on this object (looked for again if it came after this component).
  AdStartupManager* Manager();
  // `onComplete` followed by the error popup step.
  ConsentCompletion WithErrorPopup(ConsentCompletion onComplete);
  void UpdateErrorPopup(const std::optional<std::string>& message);

  engine::Handle<AdStartupManager> adStartupManager;
};
