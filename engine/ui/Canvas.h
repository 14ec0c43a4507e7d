#pragma once
// The root of an interface: drawn over the screen in pixels, or placed in the world (its
// RectTransform size in canvas units, its transform's scale turning units into metres) and
// drawn in the 3D pass, so the VR views see it.
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  // The area its elements are laid out in: the screen in canvas units (pixels over the
  // scale factor), or for a world canvas its RectTransform's box around the pivot.
  Rect rect() const;
  // Pixels per canvas unit of a screen canvas: its CanvasScaler's for this screen, else 1.
  // Always 1 for a world canvas (its transform's scale places it).
  float scaleFactor() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
