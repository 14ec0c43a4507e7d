/*
 * Draws one bird's character from the stream, then renders its chirps one after another and mixes
 * them into a single signal. Pitch, chirp count, sweep, length and gap are fixed for the phrase,
 * and each chirp varies slightly around them.
 */
#include "content/audio/Birdsong.h"

#include "content/audio/Voice.h"

namespace content::audio {

Signal Birdsong(engine::RandomStream& random) {
  const float baseHz = random.Range(2200.0f, 4200.0f);
  const int chirps = random.Range(3, 9);
  const bool trills = random.value() < 0.4f;
  // A bird repeats one chirp shape through its phrase, drifting in pitch.
  const float sweep = random.Range(-0.5f, 0.6f);
  const float chirpSeconds = random.Range(0.04f, 0.13f);
  const float gap = random.Range(0.03f, 0.09f);
  Signal song;
  float at = 0;
  for (int k = 0; k < chirps; ++k) {
    // The last term is the drift: with sweep 0.5, the chirp at k = 2 sits 3 % higher, before the
    // random ±8 %.
    const float hz = baseHz * (1 + random.Range(-0.08f, 0.08f) + 0.03f * static_cast<float>(k) * sweep);
    const Voice chirp{.seconds = chirpSeconds * random.Range(0.8f, 1.2f),
                          .pitch = {{0, hz}, {0.5f, hz * (1 + sweep)}, {1, hz * (1 + 0.5f * sweep)}},
                          .loudness = {{0, 0}, {0.2f, 1}, {0.7f, 0.8f}, {1, 0}},
                          .purity = 1,
                          .vibratoHz = trills ? 40.0f : 0.0f,
                          .vibratoSemitones = trills ? 1.5f : 0.0f};
    MixInto(song, RenderVoice(chirp, random), at, random.Range(0.6f, 1.0f));
    // Uses this chirp's own drawn length, so the pause stays constant while the chirps differ.
    at += chirp.seconds + gap;
  }
  return song;
}

}  // namespace content::audio
