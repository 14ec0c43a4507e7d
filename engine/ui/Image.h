#pragma once
// A coloured rectangle filling its RectTransform, optionally textured.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  TexturePtr texture;
  // On a screen canvas: pointers and the selection stop here, so buttons drawn under it (a
  // dimmed screen behind a message box) cannot be pressed.
  bool blocksPointer = false;
};

}  // namespace engine
