/*
 * Lets a loaded form be shown once and passes the showing itself, with the completion, to the
 * consent service.
 */
#include "engine/ads/ConsentForm.h"

#include "engine/ads/ConsentService.h"
#include "engine/core/Log.h"

namespace engine {

void ConsentForm::Show(ConsentCompletion onDismissed) {
  ConsentService* service = ConsentService::Find();
  if (!service) {
    Log::ErrorOnce("consent-form-no-service", "A consent form was shown with no consent service running.");
    // Called directly, before Show returns, because there is no service to queue it; the other
    // outcomes go through the service.
    if (onDismissed) onDismissed(FormError{FormError::kInternal, "No consent service is running."});
    return;
  }
  if (shown_) {
    service->Complete(std::move(onDismissed),
                      FormError{FormError::kUnavailable, "This consent form was shown already; load a new one."});
    return;
  }
  shown_ = true;
  service->ShowForm(FormKind::Consent, std::move(onDismissed));
}

}  // namespace engine
