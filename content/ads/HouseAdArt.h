#pragma once
// The pictures of the house adverts, 16:9, painted from shapes: a sunny valley with deer for
// Faunaria, a wolf on a rock at dusk under the gaze ring for Quarrymark.
#include "engine/render/Texture.h"

namespace content {

engine::TexturePtr PaintFaunariaArt(int width = 640, int height = 360);
engine::TexturePtr PaintQuarrymarkArt(int width = 640, int height = 360);

}  // namespace content
