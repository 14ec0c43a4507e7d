#pragma once
// One entry of the sound table: a name and the code that makes it from its own random
// stream. The library gives each name a stream seeded from the name itself, so a sound never
// depends on the order or the thread in which the table is built.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace content::audio {

struct SoundRecipe {
  std::string name;
  bool loops = false;  // meant to repeat seamlessly (ambience, music)
  std::function<engine::AudioClip(engine::RandomStream&)> make;
};

// Every sound of the game.
std::vector<SoundRecipe> AllSoundRecipes();

// The parts of the table, by family.
void AddAnimalCallRecipes(std::vector<SoundRecipe>& recipes);
void AddEffectRecipes(std::vector<SoundRecipe>& recipes);
void AddAmbienceRecipes(std::vector<SoundRecipe>& recipes);
void AddMenuMusicRecipe(std::vector<SoundRecipe>& recipes);

}  // namespace content::audio
