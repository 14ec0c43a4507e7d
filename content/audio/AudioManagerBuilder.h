#pragma once
// Makes the run's audio manager: one object that survives scene changes, with a sound source
// per role and the clip arrays it picks from, all from the sound library.
#include "content/audio/SoundLibrary.h"

class AudioManager;

namespace content {

// Returns the existing manager when there is one.
AudioManager* CreateAudioManager(const SoundLibrary& library);

}  // namespace content
