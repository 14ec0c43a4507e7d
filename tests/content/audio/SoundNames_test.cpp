/*
 * Checks the idle-sound lookup for a known and an unknown species, and that the clip arrays and
 * the idle table share no name.
 */
#include "content/audio/SoundNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "engine/core/Log.h"

namespace content::sounds {
namespace {

TEST(SoundNames, IdleSoundsBySpecies) {
  const auto deer = IdleSoundsOf("deer");
  ASSERT_EQ(deer.size(), 2u);
  EXPECT_EQ(deer[0], "deerBleat");
  EXPECT_EQ(deer[1], "deerBark");

  engine::LogCapture log;
  EXPECT_TRUE(IdleSoundsOf("unicorn").empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "unicorn"), 1);
}

TEST(SoundNames, NoSoundIsListedTwice) {
  std::set<std::string_view> seen;
  // The second part of what insert returns is false for a name already held, so a repeat fails and
  // prints it.
  auto add = [&](std::string_view name) { EXPECT_TRUE(seen.insert(name).second) << name; };
  for (auto group : kClipArrays) {
    for (std::string_view name : group) add(name);
  }
  for (const SpeciesSound& entry : kIdleSounds) add(entry.sound);
}

}  // namespace
}  // namespace content::sounds
