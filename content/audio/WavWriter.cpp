/*
 * Encodes a clip as a complete WAV image in memory, then writes it to disk in one call. The Put
 * helpers append low byte first, as RIFF requires, so the result does not depend on the host's
 * byte order.
 */
#include "content/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"

namespace content {
namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xffff);
  PutU16(out, v >> 16);
}

// The array type admits only four characters plus the terminator, which is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const engine::AudioClip& clip) {
  const uint32_t channels = static_cast<uint32_t>(std::max(clip.channels, 1));
  const uint32_t rate = static_cast<uint32_t>(std::max(clip.sampleRate, 1));
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // This size counts what follows its own field: 4 bytes for WAVE, 24 for the format chunk, 8 for
  // the data header, then the samples.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);  // size of the PCM format block
  PutU16(out, 1);   // PCM
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);  // bytes per second
  PutU16(out, channels * 2);         // bytes per frame
  PutU16(out, 16);                   // bits per sample
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float s : clip.samples) {
    // NaN passes through clamp unchanged and has no integer value, so non-finite samples become
    // silence.
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    const auto value = static_cast<int16_t>(std::lround(clamped * 32767));
    PutU16(out, static_cast<uint16_t>(value));
  }
  return out;
}

bool WriteWav(const std::string& path, const engine::AudioClip& clip) {
  const std::vector<uint8_t> bytes = EncodeWav(clip);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // One test covers a failed open and an error reported by the write.
  if (!file) {
    engine::Log::Error("WriteWav: cannot write '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace content
