#pragma once
// Animal and human calls as data: a call is one or more voices, each possibly repeated as a
// series of syllables (a laugh, a string of oinks, a bark), placed in a landscape by distance
// and reverb. The table of every call lives in AnimalCall.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "content/audio/Reverb.h"
#include "content/audio/Voice.h"

namespace content::audio {

struct CallPart {
  Voice voice;
  float start = 0;  // seconds into the call
  int repeats = 1;
  float interval = 0;      // seconds from one syllable to the next
  float pitchStep = 0;     // semitones added per syllable
  float loudnessStep = 1;  // loudness factor per syllable
  float wobble = 0;        // random ± semitones (and ± 10 % length per semitone) per syllable
  float gain = 1;
};

struct CallRecipe {
  std::string name;
  int variants = 1;  // more than one: the library holds name0, name1, ...
  std::vector<CallPart> parts;
  float variantSpread = 1;  // ± semitones between variants
  float distance = 0;       // 0 close by .. 1 far off: duller and wetter
  ReverbSettings reverb{.wet = 0.25f, .roomSize = 0.6f, .damping = 0.5f, .tailSeconds = 0.6f};
  float drive = 0;  // saturation before normalising: raspy calls peak sharply, this makes them carry
  float peak = 0.9f;
};

Signal RenderCall(const CallRecipe& call, engine::RandomStream& random);
// A call of the table by its name (without a variant number); the first call for an
// unknown name, with an error in the log.
const CallRecipe& FindCall(std::string_view name);

}  // namespace content::audio
