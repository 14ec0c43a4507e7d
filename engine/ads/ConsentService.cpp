/*
 * Keeps the player's consent status and drives the forms that change it. An update fixes the
 * region and status, a form's answer goes through Apply, and both write the result to the settings
 * store. Requests check what they can at once, then queue their outcome in the delayed calls,
 * which OnUpdate runs, so completions do not arrive inside the request. The stored answer is read
 * on first need, while the region is never stored and must be found again in each run.
 */
#include "engine/ads/ConsentService.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"

namespace engine {
namespace {

const FormError kOffline{FormError::kNetwork, "No network connection: the consent service cannot be reached."};

}  // namespace

ConsentService::ConsentService(const AdServiceOptions& options) : options_(options) {}

ConsentService* ConsentService::Find() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<ConsentService>() : nullptr;
}

// Calls are posted with this same clock; running them by another one would upset every delay.
void ConsentService::OnUpdate() { calls_.Run(Time::realtimeSinceStartup()); }

// An empty completion is dropped here, so callers may pass one on unchecked.
void ConsentService::Complete(ConsentCompletion completion, std::optional<FormError> error, double delay) {
  if (!completion) return;
  calls_.Post(Time::realtimeSinceStartup(), delay,
              [completion = std::move(completion), error = std::move(error)] { completion(error); });
}

// ---- the stored answer ----

void ConsentService::Load() {
  // The store is read once per run; afterwards the members are the truth and Store writes them
  // back.
  if (loaded_) return;
  loaded_ = true;
  const int32_t stored = PlayerPrefs::GetInt(kStatusKey, 0);
  // The range check comes before the cast and takes Obtained as the highest value, so an
  // enumerator added after it would be refused here. On refusal the status stays Unknown.
  if (stored < 0 || stored > static_cast<int32_t>(ConsentStatus::Obtained)) {
    // Kept as it is: the next update writes a good one.
    Log::Warning("Stored consent status " + std::to_string(stored) + " under \"" + kStatusKey +
                 "\" is not one the service knows; the player is asked again.");
  } else {
    status_ = static_cast<ConsentStatus>(stored);
  }
  // Any stored value other than 1 counts as not personalised.
  personalised_ = PlayerPrefs::GetInt(kPersonalisedKey, 0) == 1;
}

void ConsentService::Store() {
  const bool kept = PlayerPrefs::SetInt(kStatusKey, static_cast<int32_t>(status_)) &&
                    PlayerPrefs::SetInt(kPersonalisedKey, personalised_ ? 1 : 0);
  if (!kept) Log::WarningOnce("consent-not-stored", "The consent answer could not be stored; it holds for this run only.");
}

ConsentStatus ConsentService::consentStatus() {
  Load();
  return status_;
}

bool ConsentService::personalisedAds() {
  Load();
  return personalised_;
}

// Follows the region, not the status: a stored answer alone still gives Unknown until an update
// has succeeded in this run.
PrivacyOptionsRequirementStatus ConsentService::privacyOptionsRequirementStatus() const {
  switch (region_) {
    case DebugGeography::EEA: return PrivacyOptionsRequirementStatus::Required;
    case DebugGeography::NotEEA: return PrivacyOptionsRequirementStatus::NotRequired;
    case DebugGeography::Disabled: break;
  }
  return PrivacyOptionsRequirementStatus::Unknown;
}

void ConsentService::Reset() {
  Load();
  PlayerPrefs::DeleteKey(kStatusKey);
  PlayerPrefs::DeleteKey(kPersonalisedKey);
  status_ = ConsentStatus::Unknown;
  personalised_ = false;
  region_ = DebugGeography::Disabled;
}

// ---- requests ----

void ConsentService::Update(const ConsentRequestParameters& request, ConsentCompletion onUpdated) {
  Load();
  const double delay = options_.latency.consentUpdate;
  // Both failures leave region, status and store untouched, so an earlier answer still holds.
  if (options_.offline) return Complete(std::move(onUpdated), kOffline, delay);
  if (options_.failConsentUpdate) {
    return Complete(std::move(onUpdated),
                    FormError{FormError::kInternal, "The consent information could not be updated (a simulated failure)."},
                    delay);
  }
  // The options outrank the request; with neither, the device counts as in the EEA.
  DebugGeography region = options_.geography;
  if (region == DebugGeography::Disabled) region = request.consentDebugSettings.debugGeography;
  if (region == DebugGeography::Disabled) region = DebugGeography::EEA;
  const bool underAge = request.tagForUnderAgeOfConsent;
  auto onDone = [this, region, underAge, onUpdated = std::move(onUpdated)] {
    // Applied when the answer arrives, as a real service's would be.
    region_ = region;
    underAgeOfConsent_ = underAge;
    if (region == DebugGeography::EEA) {
      // An answer given before survives an update in the EEA. One elsewhere replaces it: Obtained
      // becomes NotRequired, and a later update in the EEA then gives Required, so the player is
      // asked again.
      if (status_ != ConsentStatus::Obtained) status_ = ConsentStatus::Required;
    } else {
      status_ = ConsentStatus::NotRequired;
    }
    Store();
    if (onUpdated) onUpdated(std::nullopt);
  };
  calls_.Post(Time::realtimeSinceStartup(), delay, std::move(onDone));
}

void ConsentService::LoadConsentForm(ConsentFormCompletion onLoaded) {
  if (!onLoaded) return;
  std::optional<FormError> error;
  if (options_.offline) {
    // Availability is judged now, not when the completion arrives; the error decided here travels
    // with the queued call.
    error = kOffline;
  } else if (!isConsentFormAvailable()) {
    error = FormError{FormError::kUnavailable, "No consent form is available: none is needed where the player is, "
                                               "or the consent information was not updated yet."};
  }
  calls_.Post(Time::realtimeSinceStartup(), options_.latency.formLoad, [onLoaded = std::move(onLoaded), error] {
    onLoaded(error ? nullptr : std::make_shared<ConsentForm>(), error);
  });
}

void ConsentService::LoadAndShowConsentFormIfRequired(ConsentCompletion onDismissed) {
  // The status may come from the store, so a Required kept from an earlier run brings up the form
  // even before any update in this one.
  if (consentStatus() != ConsentStatus::Required) return Complete(std::move(onDismissed), std::nullopt);
  if (options_.offline) return Complete(std::move(onDismissed), kOffline, options_.latency.formLoad);
  calls_.Post(Time::realtimeSinceStartup(), options_.latency.formLoad,
              [this, onDismissed = std::move(onDismissed)]() mutable { ShowForm(FormKind::Consent, std::move(onDismissed)); });
}

void ConsentService::ShowPrivacyOptionsForm(ConsentCompletion onDismissed) {
  if (options_.offline) return Complete(std::move(onDismissed), kOffline, options_.latency.formLoad);
  // A region outside the EEA is enough here, unlike for the consent form.
  if (region_ == DebugGeography::Disabled) {
    return Complete(std::move(onDismissed),
                    FormError{FormError::kUnavailable, "The privacy options need the consent information updated first."});
  }
  calls_.Post(Time::realtimeSinceStartup(), options_.latency.formLoad, [this, onDismissed = std::move(onDismissed)]() mutable {
    ShowForm(FormKind::PrivacyOptions, std::move(onDismissed));
  });
}

// ---- the forms ----

void ConsentService::ShowForm(FormKind kind, ConsentCompletion onDismissed) {
  AdPresenter* presenter = AdPresenter::Find();
  if (!presenter) {
    Log::ErrorOnce("consent-no-presenter", "No ad presenter is running: the consent form cannot be shown.");
    return Complete(std::move(onDismissed), FormError{FormError::kInternal, "Nothing can show the consent form."});
  }
  // The completion is copied, not moved, because the refusal below still needs it when the
  // presenter does not take the form. The answer is applied before the completion is queued, so
  // the caller finds the new status in place.
  auto onAnswer = [this, onDismissed](FormChoice choice) mutable {
    Apply(choice);
    Complete(std::move(onDismissed), std::nullopt, options_.latency.formDismiss);
  };
  if (!presenter->ShowForm(Page(kind), std::move(onAnswer))) {
    Complete(std::move(onDismissed), FormError{FormError::kAlreadyShowing, "Another consent form is showing."});
  }
}

void ConsentService::Apply(FormChoice choice) {
  // Returns before Store, so closing the form changes neither the members nor the settings.
  if (choice == FormChoice::Close) return;
  // Where consent is not required an answer only sets how personal the adverts are.
  if (region_ != DebugGeography::NotEEA) status_ = ConsentStatus::Obtained;
  // For a player tagged as under age, Consent still records an answer but leaves the adverts not
  // personalised.
  personalised_ = choice == FormChoice::Consent && !underAgeOfConsent_;
  Store();
}

FormPage ConsentService::Page(FormKind kind) {
  const std::string& game = Application::productName();
  FormPage page;
  page.kind = kind;
  if (kind == FormKind::Consent) {
    page.title = "We value your privacy";
    page.body = game + " and its advertising partners would like to use data from this device to:\n" +
                "- show adverts that suit you and measure how they perform,\n" +
                "- learn how the game is played, to make it better.\n" +
                "You can change your choice at any time in the privacy options.";
    return page;
  }
  page.title = "Privacy options";
  page.body = "Choose how adverts in " + game + " may use data from this device.\n" +
              "Consent: adverts that suit you. Do not consent: adverts that use no personal data.";
  // consentStatus() runs first and loads the stored answer, which the direct reads of status_ and
  // personalised_ after it rely on. NotRequired counts as a choice, so its note shows the current
  // setting.
  if (consentStatus() == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired) {
    page.note = personalised_ ? "Your choice now: adverts that suit you." : "Your choice now: adverts without personal data.";
  } else {
    page.note = "You have not made a choice yet.";
  }
  return page;
}

}  // namespace engine
