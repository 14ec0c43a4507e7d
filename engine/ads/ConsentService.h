#pragma once
// The consent service: whether the player must be asked before adverts are requested, the
// consent form that asks, and the privacy options that change the answer later.
//
// Local and without a network of its own: the region comes from the options (or the
// request's debug geography, else the EEA), failures are the ones the options ask for, and
// every completion arrives on the main thread after the options' latency, in OnUpdate.
// The answer survives restarts in the settings store under "ads.consent.status" (the
// ConsentStatus number) and "ads.consent.personalised" (1 or 0); Reset() deletes both.
//
//   before any update this run   consentStatus() is the stored one (Unknown when none)
//   update in the EEA            Required, or Obtained when the player answered before
//   update elsewhere             NotRequired; no consent form is available
//   Consent / Do not consent     Obtained (personalised adverts or not)
//   Close                        nothing changes: the status stays Required
#include <memory>
#include <optional>

#include "engine/ads/AdPresenter.h"
#include "engine/ads/AdServiceOptions.h"
#include "engine/ads/ConsentForm.h"
#include "engine/ads/DelayedCalls.h"
#include "engine/core/EngineSystem.h"

namespace engine {

using ConsentFormCompletion = std::function<void(ConsentFormPtr, std::optional<FormError>)>;

class ConsentService final : public EngineSystem {
 public:
  static constexpr const char* kStatusKey = "ads.consent.status";
  static constexpr const char* kPersonalisedKey = "ads.consent.personalised";

  explicit ConsentService(const AdServiceOptions& options = {});
  // The consent service of the current engine, or null.
  static ConsentService* Find();

  ConsentStatus consentStatus();
  bool personalisedAds();
  bool isConsentFormAvailable() const { return region_ == DebugGeography::EEA; }
  PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const;

  // Asks where the player is and what they answered before.
  void Update(const ConsentRequestParameters& request, ConsentCompletion onUpdated);
  // Forgets the stored answer and what the last update found.
  void Reset();
  void LoadConsentForm(ConsentFormCompletion onLoaded);
  // Shows the consent form when the status is Required; completes at once otherwise.
  void LoadAndShowConsentFormIfRequired(ConsentCompletion onDismissed);
  // The form that changes an earlier answer; needs an update in this run first.
  void ShowPrivacyOptionsForm(ConsentCompletion onDismissed);

  void OnUpdate() override;

 private:
  friend class ConsentForm;
  void ShowForm(FormKind kind, ConsentCompletion onDismissed);
  void Apply(FormChoice choice);
  FormPage Page(FormKind kind);
  // Runs `completion` with `error` after `delay` seconds (the frame after, at the least).
  void Complete(ConsentCompletion completion, std::optional<FormError> error, double delay = 0);
  void Load();
  void Store();

  AdServiceOptions options_;
  DelayedCalls calls_;
  bool loaded_ = false;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool personalised_ = false;
  bool underAgeOfConsent_ = false;
  // What the last successful update found this run: EEA, NotEEA, or Disabled for nothing yet.
  DebugGeography region_ = DebugGeography::Disabled;
};

}  // namespace engine
