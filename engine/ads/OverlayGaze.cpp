/*
 * Lets a camera's view direction press buttons on one attached canvas. Each Update casts the ray
 * onto the canvas plane, moves the dot there, finds the button beneath and measures how long it
 * has stayed the same one. A change of button restarts the clock. Attach must come after the
 * canvas has its content, so that the dot is drawn last.
 */
#include "engine/ads/OverlayGaze.h"

#include <vector>

#include "engine/ads/AdWidgets.h"
#include "engine/ads/PixelPainter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace engine {
using adui::LaidOutRect;

bool OverlayGaze::Hit(const Canvas& canvas, const vec3& origin, const vec3& direction, vec2& point) {
  const mat4 toWorld = canvas.transform()->localToWorldMatrix();
  const vec3 centre(toWorld[3]);
  const vec3 normal = glm::normalize(vec3(toWorld[2]));
  const float facing = glm::dot(direction, normal);
  // A ray almost parallel to the plane would make the division below blow up. The canvas counts
  // from either side, since the sign of `facing` cancels out in t.
  if (std::abs(facing) < 1e-6f) return false;
  const float t = glm::dot(centre - origin, normal) / facing;
  if (t <= 0) return false;
  const vec4 local = glm::inverse(toWorld) * vec4(origin + direction * t, 1);
  // The point may lie outside the canvas's rectangle: only the plane is tested.
  point = vec2(local);
  return true;
}

void OverlayGaze::Attach(Canvas& canvas) {
  Detach();
  canvas_ = &canvas;
  const float size = adui::AdStyle::For(canvas.rect().size())(9);
  GameObject* dot = adui::Element(canvas.gameObject(), "Gaze dot", adui::Box::At(vec2(0.5f), vec2(0.5f), vec2(0), vec2(size)));
  adui::AddImage(dot, PaintTexture(32, 32, [](PixelPainter& p) {
    p.Circle(vec2(16), 15, vec4(0.05f, 0.05f, 0.05f, 0.7f));
    p.Circle(vec2(16), 10, vec4(1));
  }));
  dot->SetActive(false);
  dot_ = dot;
}

void OverlayGaze::Detach() {
  // Must come before target_ is reset, or a half-grown fill would stay on the button.
  SetFill(0);
  canvas_.Reset();
  dot_.Reset();
  target_.Reset();
  pressed_ = false;
}

void OverlayGaze::SetFill(float progress) {
  Button* button = target_.Get();
  if (!button) return;
  GameObject* fill = nullptr;
  for (Transform* child : button->transform()->children()) {
    if (child->gameObject()->name() == "Gaze fill") fill = child->gameObject();
  }
  RectTransform* own = button->GetComponent<RectTransform>();
  if (!fill || !own) return;
  // Half progress on a 40 x 40 button gives a 20 x 20 fill.
  fill->GetComponent<RectTransform>()->sizeDelta = LaidOutRect(*own).size() * std::clamp(progress, 0.0f, 1.0f);
}

void OverlayGaze::Update(const Camera& camera, double now) {
  Canvas* canvas = canvas_.Get();
  if (!canvas) return;
  const Transform* view = camera.transform();
  vec2 point;
  const bool hit = Hit(*canvas, view->position(), view->forward(), point);
  if (GameObject* dot = dot_.Get()) {
    dot->SetActive(hit);
    const Rect area = canvas->rect();
    // The dot is anchored at the canvas's centre, so the point is made relative to that.
    if (hit) dot->GetComponent<RectTransform>()->anchoredPosition = point - (area.min + area.max) / 2.0f;
  }

  // The topmost button with an action under the point.
  Button* under = nullptr;
  if (hit) {
    std::vector<Button*> buttons;
    canvas->gameObject()->GetComponentsInChildren<Button>(buttons);
    for (Button* b : buttons) {
      const RectTransform* rt = b->GetComponent<RectTransform>();
      // No early exit: a later match replaces an earlier one.
      if (b->onClick && b->interactable && rt && LaidOutRect(*rt).Contains(point)) under = b;
    }
  }
  if (under != target_.Get()) {
    SetFill(0);
    target_ = under;
    since_ = now;
    pressed_ = false;
  }
  if (!under || pressed_) return;
  // With a dwell of 1 second begun at 10.0, time 10.25 gives 0.25. A dwell of zero or less presses
  // in the first Update on the button.
  const float progress = dwellSeconds > 0 ? static_cast<float>((now - since_) / dwellSeconds) : 1.0f;
  SetFill(progress);
  if (progress >= 1) {
    pressed_ = true;  // once per rest: look away and back to press again
    SetFill(0);
    // Kept last because the action may close this overlay; no member is touched after it.
    if (presses) under->Click();
  }
}

}  // namespace engine
