#pragma once
// Writes clips as RIFF WAVE files, 16-bit PCM, for reviewing the sounds in any player.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

// The whole file's bytes: samples rounded to 16 bits, anything beyond [-1, 1] clamped.
std::vector<uint8_t> EncodeWav(const engine::AudioClip& clip);
// Writes the file; false (and an error in the log) when it cannot.
bool WriteWav(const std::string& path, const engine::AudioClip& clip);

}  // namespace content
