/*
 * Stands in for the player: a form or interstitial that appears posts a delayed answer or close,
 * and OnUpdate runs the calls that are due.
 */
#include "engine/ads/ScriptedAdPresenter.h"

#include "engine/core/Time.h"

namespace engine {

ScriptedAdPresenter::ScriptedAdPresenter(const AdServiceOptions& options) : options_(options) {}

void ScriptedAdPresenter::OnUpdate() { calls_.Run(Time::realtimeSinceStartup()); }

void ScriptedAdPresenter::FormChanged() {
  if (!formShowing() || !options_.scriptedAnswerSeconds) return;
  const long shown = ++formShown_;
  // The call carries its form's number: if form 2 appears before form 1's answer is due, 1 no
  // longer matches.
  calls_.Post(Time::realtimeSinceStartup(), *options_.scriptedAnswerSeconds, [this, shown] {
    if (shown == formShown_) Answer(options_.scriptedChoice);
  });
}

void ScriptedAdPresenter::InterstitialChanged() {
  if (!interstitialShowing() || !options_.scriptedWatchSeconds) return;
  const long shown = ++interstitialShown_;
  calls_.Post(Time::realtimeSinceStartup(), *options_.scriptedWatchSeconds, [this, shown] {
    if (shown == interstitialShown_) CloseInterstitial();
  });
}

}  // namespace engine
