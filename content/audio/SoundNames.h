#pragma once
// The names of the sounds the scenes give the audio manager and the animals. Groups are the
// clip arrays the audio manager picks from at random.
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace content::sounds {

inline constexpr std::string_view kMenuMusic = "menuMusic";
inline constexpr std::string_view kButtonClick = "buttonClick";
inline constexpr std::string_view kButtonPress = "buttonPress";
inline constexpr std::string_view kGunFire = "gunFire";
inline constexpr std::string_view kGunReload = "gunReload";
inline constexpr std::string_view kHealth = "health";
inline constexpr std::string_view kStartGame = "startGame";
inline constexpr std::string_view kDeadEffect = "deadEffect";
inline constexpr std::string_view kWolfStart = "wolfStart";
inline constexpr std::string_view kWolfDeath = "wolfDeath";
inline constexpr std::string_view kFoxStart = "foxStart";
inline constexpr std::string_view kHyenaStart = "hyenaStart";
inline constexpr std::string_view kLionStart = "lionStart";
inline constexpr std::string_view kBearStart = "bearStart";

inline constexpr auto kPainSounds = std::to_array<std::string_view>({"pain0", "pain1", "pain2"});
inline constexpr auto kAmbienceSounds =
    std::to_array<std::string_view>({"ambienceMeadow", "ambienceForest", "ambienceHills"});
inline constexpr auto kRandomSounds = std::to_array<std::string_view>(
    {"randomCrow", "randomCuckoo", "randomOwl", "randomWoodpecker", "randomDistantHowl", "randomStag"});
inline constexpr auto kFarmSounds =
    std::to_array<std::string_view>({"farmCow", "farmSheep", "farmPig", "farmChicken", "farmRooster"});
inline constexpr auto kJungleSounds = std::to_array<std::string_view>(
    {"jungleBird0", "jungleBird1", "jungleBird2", "jungleMonkey0", "jungleMonkey1", "jungleHowler"});
inline constexpr auto kWolfGrowls = std::to_array<std::string_view>({"wolfGrowl0", "wolfGrowl1", "wolfGrowl2"});
inline constexpr auto kFoxGrowls = std::to_array<std::string_view>({"foxGrowl0", "foxGrowl1", "foxGrowl2"});
inline constexpr auto kHyenaGrowls = std::to_array<std::string_view>({"hyenaGrowl0", "hyenaGrowl1", "hyenaGrowl2"});
inline constexpr auto kLionGrowls = std::to_array<std::string_view>({"lionGrowl0", "lionGrowl1", "lionGrowl2"});
inline constexpr auto kBearGrowls = std::to_array<std::string_view>({"bearGrowl0", "bearGrowl1", "bearGrowl2"});

// Every clip array above, for code that checks or fetches them all.
inline constexpr auto kClipArrays = std::to_array<std::span<const std::string_view>>({
    kPainSounds,
    kAmbienceSounds,
    kRandomSounds,
    kFarmSounds,
    kJungleSounds,
    kWolfGrowls,
    kFoxGrowls,
    kHyenaGrowls,
    kLionGrowls,
    kBearGrowls,
});

// Sounds for the free-roam animals' idle variations, by species (lower-case species name).
// Any species may also use the shared ones: grazing, and a lie-down, sleep sequence.
inline constexpr std::string_view kGrazeMunch = "grazeMunch";
inline constexpr std::string_view kLieDown = "lieDown";
inline constexpr std::string_view kSleepBreath = "sleepBreath";
struct SpeciesSound {
  std::string_view species;
  std::string_view sound;
};
inline constexpr SpeciesSound kIdleSounds[] = {
    {"deer", "deerBleat"},
    {"deer", "deerBark"},
    {"horse", "horseWhinny"},
    {"horse", "horseSnort"},
    {"cow", "cowMoo"},
    {"cow", "cowLow"},
    {"sheep", "sheepBaa"},
    {"sheep", "sheepBleat"},
    {"pig", "pigOink"},
    {"pig", "pigGrunt"},
    {"goat", "goatBleat"},
    {"goat", "goatMeh"},
    {"rabbit", "rabbitThump"},
    {"rabbit", "rabbitSniff"},
    {"zebra", "zebraBark"},
    {"zebra", "zebraSnort"},
    {"elephant", "elephantTrumpet"},
    {"elephant", "elephantRumble"},
    {"giraffe", "giraffeHum"},
    {"giraffe", "giraffeSnort"},
    {"chicken", "chickenCluck"},
    {"chicken", "chickenBawk"},
};

// The idle sounds of `species`, in table order; empty (with a warning) for a species without.
std::vector<std::string_view> IdleSoundsOf(std::string_view species);

}  // namespace content::sounds
