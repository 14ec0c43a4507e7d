#pragma once
// How the local ads and consent services behave: where the device seems to be, which
// failures they play, how long their answers take, and how the headless presenter answers
// for a player. The app fills it from its command line; tests set it directly.
#include <optional>

#include "engine/ads/ConsentTypes.h"

namespace engine {

// Seconds from a request to its completion, on the engine's real-time clock (they run on
// while an interstitial pauses the game).
struct AdLatency {
  double consentUpdate = 0.45;
  double formLoad = 0.3;
  double formDismiss = 0.15;  // from the button press to the completion
  double initialize = 0.6;
  double bannerLoad = 0.5;
  double interstitialLoad = 0.8;
  double fullScreenEvent = 0.1;  // opened, closed, failed to show
};

struct AdServiceOptions {
  // Overrides the debug geography of every consent request; Disabled: the request decides,
  // and where it does not either the device counts as being in the EEA (so a desktop build
  // shows the consent form, as most of our players would see it).
  DebugGeography geography = DebugGeography::Disabled;
  bool failConsentUpdate = false;  // every consent update ends with an error
  bool failAdLoad = false;         // every advert load ends with "no fill"
  bool offline = false;            // no network: updates, form and advert loads fail; start-up has no status
  AdLatency latency;

  // The headless presenter's stand-in player: the answer it gives a form and how long it
  // reads it, and how long it watches an interstitial before closing it. Unset: it waits
  // for the caller to answer (tests).
  FormChoice scriptedChoice = FormChoice::Consent;
  std::optional<double> scriptedAnswerSeconds = 1.0;
  std::optional<double> scriptedWatchSeconds = 3.0;
};

}  // namespace engine
