/*
 * Draws the stick's ring and knob as textures in code, then hands both images to the joystick
 * component on their shared screen canvas.
 */
#include "content/scenes/TouchJoystick.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/scenes/Interface.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/UIMobileJoystick.h"

using namespace engine;

namespace content {
namespace {

// A soft-edged disc (or a ring, with `inner` > 0) in white; the image colour tints it.
TexturePtr Disc(int size, float inner) {
  auto t = std::make_shared<Texture>(size, size, vec4(0));
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance of the pixel's centre from the middle, as a fraction of the radius: 0 in the
      // middle, 1 at the rim, more in the corners.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
      // Fades over the outer 4 percent: 0.98 gives half opacity.
      const float outside = std::clamp((d - 0.96f) / 0.04f, 0.0f, 1.0f);
      // For the ring's 0.82, the hole is fully clear up to 0.78 and half clear at 0.80.
      const float hole = inner > 0 ? std::clamp((inner - d) / 0.04f, 0.0f, 1.0f) : 0.0f;
      t->SetPixel(x, y, vec4(1, 1, 1, (1 - outside) * (1 - hole)));
    }
  }
  t->MarkChanged();
  return t;
}

Image* StickImage(GameObject* canvas, const char* name, TexturePtr texture, const vec4& colour) {
  GameObject* o = GameObject::Create(name, canvas->transform());
  o->AddComponent<RectTransform>();
  return o->AddComponent<Image>([&](Image& i) {
    i.texture = std::move(texture);
    i.color = colour;
  });
}

}  // namespace

UIMobileJoystick* CreateTouchJoystick() {
  GameObject* canvas = CreateScreenCanvas("Joystick");
  Image* circle = StickImage(canvas, "Circle", Disc(128, 0.82f), {1, 1, 1, 0.55f});
  Image* knob = StickImage(canvas, "Button", Disc(128, 0), {1, 1, 1, 0.35f});
  return canvas->AddComponent<UIMobileJoystick>([&](UIMobileJoystick& j) {
    j.landscapeHorizontalUnit = 10;
    j.landscapeVerticalUnit = 6;
    // Portrait swaps the landscape pair, so 10 stays with the screen's longer side.
    j.portraitHorizontalUnit = 6;
    j.portraitVerticalUnit = 10;
    j.imgJoystickButton = knob;
    j.imgJoystickCircle = circle;
  });
}

}  // namespace content
