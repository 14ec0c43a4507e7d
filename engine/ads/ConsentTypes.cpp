/*
 * Turns consent status and debug geography values into fixed English text; the strings are
 * literals, so callers must not free them.
 */
#include "engine/ads/ConsentTypes.h"

namespace engine {

const char* ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::NotRequired: return "not required";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::Obtained: return "obtained";
  }
  // Reached only by a number outside the enum.
  return "unknown";
}

const char* ToString(DebugGeography geography) {
  switch (geography) {
    case DebugGeography::Disabled: return "off";
    case DebugGeography::EEA: return "EEA";
    case DebugGeography::NotEEA: return "not EEA";
  }
  return "off";
}

}  // namespace engine
