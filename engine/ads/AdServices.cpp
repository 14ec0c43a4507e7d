/*
 * Adds the presenter first, then the consent and ads services, and returns the three pointers for
 * the caller.
 */
#include "engine/ads/AdServices.h"

#include "engine/core/Engine.h"

namespace engine {

AdServices AddAdServices(Engine& engine, const AdServiceOptions& options) {
  AdServices s;
  s.presenter = AdPresenter::AddTo(engine, options);
  s.consent = engine.AddSystem<ConsentService>(options);
  s.ads = engine.AddSystem<AdsService>(options);
  return s;
}

}  // namespace engine
