#pragma once
// Making loops that repeat without a click: the last sample must lead into the first as
// smoothly as any two neighbours inside the loop.
#include "content/audio/Signal.h"

namespace content::audio {

// For continuous textures (wind, rustle): `source` runs `loopSamples` plus an overhang; the
// overhang is cross-faded (equal power) over the start, so the end flows into the start.
Signal CrossfadeLoop(const Signal& source, size_t loopSamples);

// For additive events (notes, calls): everything ringing past the loop's end is wrapped
// onto its start, as it would sound when the loop plays again.
Signal WrapLoop(const Signal& source, size_t loopSamples);

}  // namespace content::audio
