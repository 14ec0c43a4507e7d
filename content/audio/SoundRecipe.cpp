/*
 * Builds the sound table by letting each family append its recipes to one vector in turn.
 */
#include "content/audio/SoundRecipe.h"

namespace content::audio {

std::vector<SoundRecipe> AllSoundRecipes() {
  std::vector<SoundRecipe> recipes;
  AddEffectRecipes(recipes);
  AddAnimalCallRecipes(recipes);
  AddAmbienceRecipes(recipes);
  AddMenuMusicRecipe(recipes);
  return recipes;
}

}  // namespace content::audio
