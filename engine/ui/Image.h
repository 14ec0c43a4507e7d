#pragma once
// A coloured rectangle filling its RectTransform, optionally textured.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  TexturePtr texture;
};

}  // namespace engine
