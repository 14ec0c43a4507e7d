#pragma once
// Made-up songbird phrases: a few quick whistled chirps, each sweeping its own way, some
// trilled. Every draw from the stream gives a different bird.
#include "content/audio/Signal.h"
#include "engine/core/Random.h"

namespace content::audio {

Signal Birdsong(engine::RandomStream& random);

}  // namespace content::audio
