/*
 * Turns canvases into meshes for the renderer and brings pointer, touch, key and gaze input back
 * to their buttons. PrepareFrame sorts the canvases and walks each hierarchy, filling the draw
 * batches and the button lists in drawing order; the Collect methods then hand out those batches.
 * Hit tests, navigation and highlights read the same lists, so input acts on the layout last
 * built, and a search from the back meets the topmost element first.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

UISystem::UISystem(RenderSystem* renderer) : renderer_(renderer), font_(Font::Default()) {
  // Without a renderer the system still lays out canvases and handles input.
  if (renderer_) renderer_->AddContributor(this);
}

UISystem::~UISystem() {
  if (renderer_) renderer_->RemoveContributor(this);
}

UISystem* UISystem::Find() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<UISystem>() : nullptr;
}

void UISystem::Register(Canvas* canvas) {
  // Registering a canvas twice leaves a single entry, so it is not drawn twice.
  auto it = std::find_if(canvases_.begin(), canvases_.end(), [&](const CanvasGeometry& g) { return g.canvas == canvas; });
  if (it == canvases_.end()) canvases_.push_back({canvas, {}, 0});
}

void UISystem::Unregister(Canvas* canvas) {
  // The frame's passes use the canvas pointer without a null check, so a canvas must be
  // unregistered before it is destroyed.
  std::erase_if(canvases_, [&](const CanvasGeometry& g) { return g.canvas == canvas; });
}

void UISystem::PrepareFrame() {
  // Stable, so canvases with equal `sortingOrder` keep their relative order from frame to frame
  // instead of swapping places.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const CanvasGeometry& a, const CanvasGeometry& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
  // Cleared once for all canvases, because each Build appends to the same two lists.
  buttons_.clear();
  worldButtons_.clear();
  for (CanvasGeometry& g : canvases_) Build(g);
}

bool UISystem::Click(const vec2& screenPosition) {
  Button* button = ButtonAt(screenPosition);
  if (!button) return false;
  button->Click();
  return true;
}

Button* UISystem::ButtonAt(const vec2& screenPosition) const {
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
    if (!it->rect.Contains(screenPosition)) continue;
    // A blocker ends the search, while a button that is no longer active is passed over and the
    // search goes on below it.
    if (it->blocker) return nullptr;
    Button* button = it->button.Get();
    if (button && button->isActiveAndEnabled()) return button;
  }
  return nullptr;
}

// Later entries are drawn on top, so only those are checked. The test uses the button's centre: a
// blocker that overlaps just an edge does not count.
bool UISystem::Covered(size_t index) const {
  const Rect& r = buttons_[index].rect;
  const vec2 centre = (r.min + r.max) * 0.5f;
  for (size_t i = index + 1; i < buttons_.size(); ++i) {
    if (buttons_[i].blocker && buttons_[i].rect.Contains(centre)) return true;
  }
  return false;
}

std::optional<Rect> UISystem::ScreenRectOf(const Button& button) const {
  for (const ButtonArea& area : buttons_) {
    if (area.button.Get() == &button) return area.rect;
  }
  return std::nullopt;
}

std::optional<UiRayHit> UISystem::RaycastWorld(const vec3& origin, const vec3& direction, float maxDistance) const {
  // A zero direction has to be turned away before normalize, which would divide by its length.
  if (!math::IsFinite(origin) || !math::IsFinite(direction) || glm::length(direction) <= 0) return std::nullopt;
  const vec3 dir = glm::normalize(direction);
  std::optional<UiRayHit> best;
  for (const CanvasGeometry& g : canvases_) {
    const Canvas& canvas = *g.canvas;
    if (canvas.renderMode != RenderMode::WorldSpace || !canvas.isActiveAndEnabled()) continue;
    // The canvas is the plane z = 0 of its own space.
    const mat4 toLocal = canvas.transform()->worldToLocalMatrix();
    const vec3 o = vec3(toLocal * vec4(origin, 1));
    // With w = 0 the canvas's position does not shift the direction. It is not normalized again,
    // so `t` means the same along the ray in both spaces.
    const vec3 d = vec3(toLocal * vec4(dir, 0));
    if (std::abs(d.z) < 1e-9f) continue;
    // Solves o.z + t * d.z = 0: a start at z = 2 with d.z = -0.5 meets the plane at t = 4. A
    // negative `t` lies behind the origin.
    const float t = -o.z / d.z;
    if (t < 0) continue;
    const vec2 local = vec2(o + d * t);
    if (!canvas.rect().Contains(local)) continue;
    const vec3 point = vec3(canvas.transform()->localToWorldMatrix() * vec4(local, 0, 1));
    const float distance = glm::length(point - origin);
    // At equal distance the canvas met first is kept.
    if (distance > maxDistance || (best && best->distance <= distance)) continue;
    // A canvas hit where it has no button still counts, so it hides the buttons of canvases behind
    // it.
    UiRayHit hit{nullptr, point, distance};
    for (auto it = worldButtons_.rbegin(); it != worldButtons_.rend(); ++it) {
      Button* button = it->button.Get();
      // The list mixes the buttons of all world canvases, and each rectangle is in its own
      // canvas's units, so `local` may only be compared with those of this canvas.
      if (it->canvas.Get() == &canvas && button && button->isActiveAndEnabled() && it->rect.Contains(local)) {
        hit.button = button;
        break;
      }
    }
    best = hit;
  }
  return best;
}

UISystem::Batch& UISystem::BatchFor(CanvasGeometry& geometry, const TexturePtr& texture) {
  // Only the last batch may be extended, since joining an earlier one would change what is drawn
  // on top. Textures in the order A, B, A therefore take three batches.
  if (geometry.used > 0) {
    Batch& last = *geometry.batches[geometry.used - 1];
    if (last.material->mainTexture == texture) return last;
  }
  // Batches beyond `used` remain from earlier frames and are filled again; a new one is made only
  // when they run out.
  if (geometry.used == geometry.batches.size()) {
    auto batch = std::make_unique<Batch>();
    batch->material = std::make_shared<Material>("UI");
    geometry.batches.push_back(std::move(batch));
  }
  Batch& batch = *geometry.batches[geometry.used++];
  batch.material->mainTexture = texture;
  batch.mesh.Clear();
  return batch;
}

void UISystem::AddQuad(Batch& batch, const vec2& min, const vec2& max, const vec2& uvMin, const vec2& uvMax,
                       const vec4& color) {
  Mesh& m = batch.mesh;
  // Taken before the vertices are added: the third quad starts at 8 and its triangles are 8, 9, 10
  // and 8, 10, 11.
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {vec3(min.x, min.y, 0), vec3(min.x, max.y, 0), vec3(max.x, max.y, 0), vec3(max.x, min.y, 0)});
  m.uv.insert(m.uv.end(), {uvMin, vec2(uvMin.x, uvMax.y), uvMax, vec2(uvMax.x, uvMin.y)});
  m.colors.insert(m.colors.end(), 4, color);
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UISystem::Build(CanvasGeometry& geometry) {
  geometry.used = 0;
  geometry.scale = geometry.canvas->scaleFactor();
  GameObject& root = *geometry.canvas->gameObject();
  const Rect area = geometry.canvas->rect();
  // The walk starts at the children, so a picture or text on the canvas object itself is not
  // drawn.
  for (Transform* child : root.transform()->children()) Walk(*child->gameObject(), area, geometry, 1);
  for (size_t i = 0; i < geometry.used; ++i) geometry.batches[i]->mesh.RecalculateBounds();
}

void UISystem::Walk(GameObject& object, const Rect& parent, CanvasGeometry& geometry, float alpha) {
  // Leaving here skips the whole subtree.
  if (!object.activeInHierarchy()) return;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (const Slider* slider = object.GetComponent<Slider>()) {
    // Done before the children are walked, so a fill below the slider is laid out with the current
    // value in this same pass.
    if (RectTransform* fill = slider->fillRect.Get()) fill->anchorMax.x = slider->value();
  }
  // An object without a RectTransform passes its parent's rectangle on to its children.
  const Rect rect = rt ? rt->Compute(parent) : parent;
  Button* button = object.GetComponent<Button>();
  if (button && geometry.canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
    // Screen buttons are kept in pixels to match pointer positions: an edge at 50 units with scale
    // 2 is stored as 100. World buttons stay in canvas units, as RaycastWorld compares them there.
    buttons_.push_back({button, {rect.min * geometry.scale, rect.max * geometry.scale}, {}});
  } else if (button) {
    worldButtons_.push_back({button, rect, geometry.canvas});
  }
  // A button's state tints the picture on its own object.
  const vec4 tint = button ? button->tint() : vec4(1);
  if (const Image* image = object.GetComponent<Image>(); image && image->isActiveAndEnabled()) {
    if (image->blocksPointer && geometry.canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
      // Sharing the buttons' list gives the blocker its place in the drawing order: it stops what
      // was walked before it, while buttons on top of it can still be reached.
      buttons_.push_back({{}, {rect.min * geometry.scale, rect.max * geometry.scale}, {}, true});
    }
    const vec4 colour = glm::clamp(image->color * tint, vec4(0), vec4(1)) * vec4(1, 1, 1, alpha);
    AddQuad(BatchFor(geometry, image->texture), rect.min, rect.max, vec2(0), vec2(1), colour);
    // Multiplied in after the picture's own quad, so it fades the text on this object and the
    // children without fading the picture twice. An alpha of 0.5 under an inherited 0.5 leaves
    // them 0.25.
    if (image->fadesChildren) alpha *= image->color.a;
  }
  if (const Text* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled() && !text->text.empty()) {
    AddText(geometry, *text, rect, alpha);
    if (text->fadesChildren) alpha *= text->color.a;
  }
  // `alpha` is passed by value, so a fade does not spread to siblings.
  for (Transform* child : object.transform()->children()) Walk(*child->gameObject(), rect, geometry, alpha);
}

void UISystem::AddText(CanvasGeometry& geometry, const Text& text, const Rect& rect, float alpha) {
  const TextBlock& block = text.Layout(*font_, rect.size());
  const float size = block.fontSize;
  const float scale = std::max(size, 0.0f) / Font::kBakeSize;
  const float lineHeight = size * TextLayout::kLineSpacing;
  const vec4 colour = text.color * vec4(1, 1, 1, alpha);
  const float left = rect.min.x + text.padding.x;
  const float right = rect.max.x - text.padding.x;
  // The block of lines sits in the middle of the rectangle; each line's baseline a little
  // below the line's own middle.
  const float top = (rect.min.y + rect.max.y) / 2 + lineHeight * static_cast<float>(block.lines.size()) / 2;
  Batch& batch = BatchFor(geometry, font_->atlas());
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const std::string& line = block.lines[i];
    const float width = font_->Width(line) * scale;
    float x = left;
    if (text.alignment == TextAlignment::Center) x = (left + right - width) / 2;
    if (text.alignment == TextAlignment::Right) x = right - width;
    const float baseline = top - lineHeight * (static_cast<float>(i) + 0.5f) - size * 0.35f;
    float pen = 0;
    for (char c : line) {
      const GlyphQuad q = font_->Glyph(c, pen);
      // A glyph without width gets no quad.
      if (q.max.x <= q.min.x) continue;
      AddQuad(batch, vec2(x, baseline) + q.min * scale, vec2(x, baseline) + q.max * scale, q.uvMin, q.uvMax, colour);
    }
  }
}

// The items point into the batches, so they must be used before the next PrepareFrame rewrites
// them or Unregister removes them.
void UISystem::CollectWorld(std::vector<DrawItem>& transparent) {
  for (CanvasGeometry& g : canvases_) {
    if (g.canvas->renderMode != RenderMode::WorldSpace) continue;
    const mat4 model = g.canvas->transform()->localToWorldMatrix();
    for (size_t i = 0; i < g.used; ++i) {
      transparent.push_back({&g.batches[i]->mesh, g.batches[i]->material.get(), model, g.canvas->sortingOrder, 0});
    }
  }
}

void UISystem::CollectOverlay(std::vector<DrawItem>& items) {
  for (CanvasGeometry& g : canvases_) {
    if (g.canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
    for (size_t i = 0; i < g.used; ++i) {
      // Laid out in canvas units; the scaler's factor turns them into pixels.
      items.push_back({&g.batches[i]->mesh, g.batches[i]->material.get(), glm::scale(mat4(1), vec3(g.scale, g.scale, 1)),
                       g.canvas->sortingOrder, 0});
    }
  }
}


// ---- interaction: pointer, fingers, keys and gamepad, gaze ----

bool UISystem::Usable(const Button* button) const { return button && button->isActiveAndEnabled() && button->interactable; }

// Feeds the highlight; the click is left to the caller.
void UISystem::SetGazed(Button* button) { gazed_ = button; }

// The button is not checked here; UpdateNavigation drops one that cannot be used.
void UISystem::Select(Button* button) { selected_ = button; }

Button* UISystem::selected() const { return selected_.Get(); }

// The pointer goes first because moving the mouse clears the selection, which a key in the same
// frame may then set again. Highlights go last to show the outcome, and run even without an input
// system.
void UISystem::OnUpdate() {
  if (InputSystem::Current()) {
    UpdatePointer();
    UpdateTouches();
    UpdateNavigation();
  }
  UpdateHighlights();
}

void UISystem::UpdatePointer() {
  const InputSystem& input = *InputSystem::Current();
  // A captured mouse turns the view; it points at nothing.
  if (input.mouseLook()) {
    hovered_.Reset();
    // Forgetting the press as well means that a release after the capture clicks nothing.
    mousePressed_.Reset();
    return;
  }
  const vec2 mouse = input.mousePosition();
  if (mouse != lastMouse_) {
    // While `lastMouse_` is (-1, -1), a reading of (0, 0) is not taken as a mouse, so it does not
    // hover a button in that corner or clear the selection.
    mouseSeen_ = lastMouse_ != vec2(-1) || mouse != vec2(0);
    lastMouse_ = mouse;
    // Moving the mouse hands the choice back from the keys to the pointer.
    if (mouseSeen_) selected_.Reset();
  }
  hovered_ = mouseSeen_ || input.GetMouseButton(0) ? ButtonAt(mouse) : nullptr;
  // Handled before the release, so a press and release within one frame still click.
  if (input.GetMouseButtonDown(0)) mousePressed_ = hovered_.Get();
  if (input.GetMouseButtonUp(0)) {
    Button* pressed = mousePressed_.Get();
    mousePressed_.Reset();
    // Press and release must meet on the same button; sliding off and back on before the release
    // still clicks.
    if (pressed && pressed == hovered_.Get() && Usable(pressed)) pressed->Click();
  }
}

void UISystem::UpdateTouches() {
  const InputSystem& input = *InputSystem::Current();
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch touch = input.GetTouch(i);
    auto press = std::find_if(fingers_.begin(), fingers_.end(), [&](const FingerPress& f) { return f.fingerId == touch.fingerId; });
    if (touch.phase == TouchPhase::Began) {
      // A new touch that reuses a recorded id replaces the old press.
      if (press != fingers_.end()) fingers_.erase(press);
      // A finger that lands off every button gets no entry, so sliding onto one later does not
      // press it.
      if (Button* b = ButtonAt(touch.position)) fingers_.push_back({touch.fingerId, b});
      continue;
    }
    if (press == fingers_.end()) continue;
    if (touch.phase == TouchPhase::Ended) {
      // A finger that slid off the button before lifting presses nothing.
      Button* b = press->button.Get();
      // The button is read out first, because erasing invalidates `press`.
      fingers_.erase(press);
      if (b && b == ButtonAt(touch.position) && Usable(b)) b->Click();
    } else if (touch.phase == TouchPhase::Cancelled) {
      fingers_.erase(press);
    }
  }
  // Drops presses whose finger left the touch list without an end or cancel; they would otherwise
  // keep their button shown as pressed.
  std::erase_if(fingers_, [&](const FingerPress& f) {
    for (int i = 0; i < input.touchCount(); ++i) {
      if (input.GetTouch(i).fingerId == f.fingerId) return false;
    }
    return true;
  });
}

// Gives at most one step per call, along one axis. Keys and the D-pad act once per press and are
// tested before the stick, which repeats while held.
vec2 UISystem::NavigationRequest() {
  const InputSystem& input = *InputSystem::Current();
  if (input.GetKeyDown(KeyCode::UpArrow) || input.GetGamepadButtonDown(GamepadButton::DpadUp)) return {0, 1};
  if (input.GetKeyDown(KeyCode::DownArrow) || input.GetGamepadButtonDown(GamepadButton::DpadDown)) return {0, -1};
  if (input.GetKeyDown(KeyCode::LeftArrow) || input.GetGamepadButtonDown(GamepadButton::DpadLeft)) return {-1, 0};
  if (input.GetKeyDown(KeyCode::RightArrow) || input.GetGamepadButtonDown(GamepadButton::DpadRight)) return {1, 0};
  if (input.GetKeyDown(KeyCode::Tab)) {
    return input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift) ? vec2(-1, 0) : vec2(1, 0);
  }
  const vec2 stick(input.gamepadAxis(GamepadAxis::LeftX), input.gamepadAxis(GamepadAxis::LeftY));
  if (glm::length(stick) < kStickThreshold) {
    // Letting the stick return to the middle clears the wait, so the next push moves at once.
    nextStickMove_ = 0;
    return {0, 0};
  }
  const double now = Time::realtimeSinceStartup();
  if (now < nextStickMove_) return {0, 0};
  nextStickMove_ = now + kNavigationRepeat;
  // An exact diagonal counts as vertical: (0.7, 0.7) gives (0, 1).
  return std::abs(stick.x) > std::abs(stick.y) ? vec2(stick.x > 0 ? 1 : -1, 0) : vec2(0, stick.y > 0 ? 1 : -1);
}

void UISystem::UpdateNavigation() {
  const InputSystem& input = *InputSystem::Current();
  // A selection that went away, or now lies under a message box, is dropped.
  if (Button* s = selected_.Get()) {
    const auto at = std::find_if(buttons_.begin(), buttons_.end(), [&](const ButtonArea& a) { return a.button.Get() == s; });
    // The end test must come before the index is formed. A button on a world canvas is not in
    // `buttons_`, so it cannot stay selected either.
    if (!Usable(s) || at == buttons_.end() || Covered(static_cast<size_t>(at - buttons_.begin()))) selected_.Reset();
  }
  const vec2 direction = NavigationRequest();
  if (direction != vec2(0)) MoveSelection(direction);
  Button* chosen = selected_.Get();
  if (!chosen) return;
  // Acts on release, after any move made this frame, so UpdateHighlights can show the button
  // pressed while the key is held.
  if (input.GetKeyUp(KeyCode::Return) || input.GetGamepadButtonUp(GamepadButton::A)) chosen->Click();
}

void UISystem::MoveSelection(const vec2& direction) {
  const auto centre = [](const Rect& r) { return (r.min + r.max) * 0.5f; };
  // Blocker entries hold no button, so without the test of `selected_` an empty selection would
  // match one of them.
  const auto current = std::find_if(buttons_.begin(), buttons_.end(),
                                    [&](const ButtonArea& a) { return selected_ && a.button.Get() == selected_.Get(); });
  if (current == buttons_.end()) {
    // The first press picks the first usable button, top left first.
    const ButtonArea* first = nullptr;
    for (size_t i = 0; i < buttons_.size(); ++i) {
      const ButtonArea& a = buttons_[i];
      if (!Usable(a.button.Get()) || Covered(i)) continue;
      // Centres within one pixel in height count as one row: at 500.4 and 500 the button further
      // left wins.
      if (!first || centre(a.rect).y > centre(first->rect).y + 1 ||
          (std::abs(centre(a.rect).y - centre(first->rect).y) <= 1 && centre(a.rect).x < centre(first->rect).x)) {
        first = &a;
      }
    }
    if (first) selected_ = first->button;
    return;
  }
  // The nearest button that lies that way, with sideways distance counting double.
  const vec2 from = centre(current->rect);
  const ButtonArea* best = nullptr;
  float bestScore = 0;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const ButtonArea& a = buttons_[i];
    if (&a == &*current || !Usable(a.button.Get()) || Covered(i)) continue;
    const vec2 offset = centre(a.rect) - from;
    const float along = glm::dot(offset, direction);
    // Leaves out buttons behind, or ahead by a pixel or less.
    if (along <= 1) continue;
    const float across = std::abs(glm::dot(offset, vec2(-direction.y, direction.x)));
    // Moving right, a button at offset (100, 20) scores 140 and loses to one at (130, 0), which
    // scores 130.
    const float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = &a;
      bestScore = score;
    }
  }
  // With nothing that way the selection stays; it does not wrap round.
  if (best) selected_ = best->button;
}

void UISystem::UpdateHighlights() {
  const auto show = [&](std::vector<ButtonArea>& areas) {
    for (ButtonArea& a : areas) {
      Button* b = a.button.Get();
      if (!b) continue;
      const bool fingerHeld =
          std::any_of(fingers_.begin(), fingers_.end(), [&](const FingerPress& f) { return f.button.Get() == b; });
      const InputSystem* input = InputSystem::Current();
      const bool submitHeld = b == selected_.Get() && input &&
                              (input->GetKey(KeyCode::Return) || input->GetGamepadButton(GamepadButton::A));
      // Both flags are written anew on each update, so a button that lost its pointer, selection
      // or gaze needs no separate reset.
      b->hovered = b == hovered_.Get() || b == selected_.Get() || b == gazed_.Get();
      // A mouse press shows only while the pointer is still on the button, matching the rule for
      // the click in UpdatePointer.
      b->pressed = (b == mousePressed_.Get() && b == hovered_.Get()) || fingerHeld || submitHeld;
    }
  };
  show(buttons_);
  // World buttons need this too, since gaze targets are found among them.
  show(worldButtons_);
}

}  // namespace engine
