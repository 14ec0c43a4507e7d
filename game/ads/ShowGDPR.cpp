/*
 * Runs the consent flow from a clean state: Start resets the service, requests an update with the
 * EEA as debug region, and LoadForm then loads and shows the form. Dismissing the form calls
 * LoadForm again, so the cycle runs through callbacks until the status is no longer Required or an
 * error is logged.
 */
#include "game/ads/ShowGDPR.h"

#include "engine/ads/ConsentService.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/ads/AdConfiguration.h"

using engine::ConsentService;

void ShowGDPR::Start() {
  ConsentService* service = ConsentService::Find();
  if (!service) {
    engine::Log::Error("No consent service is running: there is no consent form to show.");
    return;
  }
  // Must come before the update: an answer kept from an earlier run could leave the status settled
  // and no form would show.
  service->Reset();
  engine::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.consentDebugSettings.debugGeography = engine::DebugGeography::EEA;
  request.consentDebugSettings.testDeviceHashedIds = {AdConfiguration::kConsentTestDeviceHashedId};
  engine::Handle<ShowGDPR> self(this);
  service->Update(request, [self](const std::optional<engine::FormError>& error) {
    if (error) return engine::Log::Error(error->message);
    ConsentService* s = ConsentService::Find();
    if (ShowGDPR* g = self.Get(); g && s && s->isConsentFormAvailable()) g->LoadForm();
  });
}

// Each dismissal loads the form again, which shows it again while consent is still required.
void ShowGDPR::LoadForm() {
  ConsentService* service = ConsentService::Find();
  if (!service) return;
  engine::Handle<ShowGDPR> self(this);
  service->LoadConsentForm([self](const engine::ConsentFormPtr& form, const std::optional<engine::FormError>& error) {
    if (error) return engine::Log::Error(error->message);
    ShowGDPR* g = self.Get();
    ConsentService* s = ConsentService::Find();
    if (!g || !s || !form) return;
    g->_consentForm = form;
    // The way out of the cycle: after an answer the form is loaded once more, but not shown.
    if (s->consentStatus() != engine::ConsentStatus::Required) return;
    form->Show([self](const std::optional<engine::FormError>& dismissed) {
      if (dismissed) return engine::Log::Error(dismissed->message);
      if (ShowGDPR* again = self.Get()) again->LoadForm();
    });
  });
}
