/*
 * Turns an advert status into the lower-case words that the ads service puts in its log lines.
 */
#include "engine/ads/AdTypes.h"

namespace engine {

const char* ToString(AdStatus status) {
  switch (status) {
    case AdStatus::Shown: return "shown";
    case AdStatus::Closed: return "closed";
    case AdStatus::NoFill: return "no fill";
    case AdStatus::NotReady: return "not ready";
    case AdStatus::ConsentRequired: return "consent required";
    case AdStatus::Failed: return "failed";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace engine
