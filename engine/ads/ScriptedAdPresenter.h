#pragma once
// The headless presenter: draws nothing; a stand-in player answers each form with the set
// choice after the set reading time and closes each interstitial after the set watching time
// (either left unset: it waits for Answer() or CloseInterstitial()). Times run on the
// engine's real-time clock.
#include "engine/ads/AdPresenter.h"
#include "engine/ads/DelayedCalls.h"

namespace engine {

class ScriptedAdPresenter final : public AdPresenter {
 public:
  explicit ScriptedAdPresenter(const AdServiceOptions& options);

  void OnUpdate() override;

 protected:
  void FormChanged() override;
  void InterstitialChanged() override;

 private:
  AdServiceOptions options_;
  DelayedCalls calls_;
  // Each form or interstitial shown gets a new number, so a late answer meant for an earlier
  // one is dropped.
  long formShown_ = 0;
  long interstitialShown_ = 0;
};

}  // namespace engine
