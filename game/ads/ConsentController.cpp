/*
 * Asks the consent service for an update, shows a form if one is still needed, and lets the game's
 * splash start when the matter is settled. Each request's completion is wrapped by WithErrorPopup,
 * so an error reaches the splash through the completion itself, while a success of GatherConsent
 * activates it in a separate step. The service answers through callbacks, which hold handles and
 * look the controller up again because it may be gone by then.
 */
#include "game/ads/ConsentController.h"

#include "engine/ads/ConsentService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdStartupManager.h"

using engine::ConsentService;
using engine::FormError;

namespace {

std::optional<std::string> MessageOf(const std::optional<FormError>& error) {
  if (!error) return std::nullopt;
  engine::Log::Warning("Consent: " + error->message);
  return error->message;
}

}  // namespace

void ConsentController::Awake() { adStartupManager = GetComponent<AdStartupManager>(); }

AdStartupManager* ConsentController::Manager() {
  if (!adStartupManager) adStartupManager = GetComponent<AdStartupManager>();
  return adStartupManager.Get();
}

bool ConsentController::CanRequestAds() const {
  ConsentService* service = ConsentService::Find();
  // Without a service the answer is no.
  return service && engine::AdsAllowed(service->consentStatus());
}

ConsentCompletion ConsentController::WithErrorPopup(ConsentCompletion onComplete) {
  engine::Handle<ConsentController> self(this);
  return [self, onComplete = std::move(onComplete)](const std::optional<std::string>& message) {
    // The caller hears the result first and even if the controller is gone; only the splash step
    // needs the controller.
    if (onComplete) onComplete(message);
    if (ConsentController* c = self.Get()) c->UpdateErrorPopup(message);
  };
}

void ConsentController::UpdateErrorPopup(const std::optional<std::string>& message) {
  if (!message || message->empty()) return;
  if (AdStartupManager* m = Manager()) m->ActivateSplash();
}

void ConsentController::GatherConsent(ConsentCompletion onComplete) {
  engine::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.consentDebugSettings.debugGeography = engine::DebugGeography::Disabled;
  if (AdStartupManager* m = Manager()) request.consentDebugSettings.testDeviceHashedIds = m->GetTestDeviceIds();
  ConsentCompletion completion = WithErrorPopup(std::move(onComplete));
  ConsentService* service = ConsentService::Find();
  if (!service) {
    // Nobody could ever answer: treated as an error, so the game still starts.
    completion(MessageOf(FormError{FormError::kInternal, "No consent service is running."}));
    return;
  }
  engine::Handle<ConsentController> self(this);
  auto settled = [self, completion](const std::optional<FormError>& error) {
    // The error path ends here because the completion already activates the splash; going on would
    // activate it a second time.
    if (error) return completion(MessageOf(error));
    completion(std::nullopt);
    if (ConsentController* c = self.Get()) {
      if (AdStartupManager* m = c->Manager()) m->ActivateSplash();
    }
  };
  service->Update(request, [self, settled, completion](const std::optional<FormError>& error) {
    if (error) return completion(MessageOf(error));
    ConsentController* c = self.Get();
    ConsentService* s = ConsentService::Find();
    // The form is skipped when the service has gone or consent already allows adverts. Both count
    // as settled without an error, so the splash still starts.
    if (!s || (c && c->CanRequestAds())) return settled(std::nullopt);
    s->LoadAndShowConsentFormIfRequired(settled);
  });
}

void ConsentController::ShowPrivacyOptionsForm(ConsentCompletion onComplete) {
  ConsentCompletion completion = WithErrorPopup(std::move(onComplete));
  ConsentService* service = ConsentService::Find();
  if (!service) return completion(MessageOf(FormError{FormError::kInternal, "No consent service is running."}));
  service->ShowPrivacyOptionsForm([completion](const std::optional<FormError>& error) { completion(MessageOf(error)); });
}

void ConsentController::ResetConsentInformation() {
  if (ConsentService* service = ConsentService::Find()) service->Reset();
}
