/*
 * Scans the constant idle-sound table for exact, case-sensitive species matches; the returned
 * views point at string literals, so they stay valid.
 */
#include "content/audio/SoundNames.h"

#include <string>

#include "engine/core/Log.h"

namespace content::sounds {

std::vector<std::string_view> IdleSoundsOf(std::string_view species) {
  std::vector<std::string_view> names;
  for (const SpeciesSound& entry : kIdleSounds) {
    if (entry.species == species) names.push_back(entry.sound);
  }
  if (names.empty()) engine::Log::Warning("sounds: no idle sounds for species '" + std::string(species) + "'");
  return names;
}

}  // namespace content::sounds
