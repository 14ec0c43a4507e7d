#include "engine/ui/UISystem.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

UISystem::UISystem(RenderSystem* renderer) : renderer_(renderer), font_(Font::Default()) {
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
  auto it = std::find_if(canvases_.begin(), canvases_.end(), [&](const CanvasGeometry& g) { return g.canvas == canvas; });
  if (it == canvases_.end()) canvases_.push_back({canvas, {}, 0});
}

void UISystem::Unregister(Canvas* canvas) {
  std::erase_if(canvases_, [&](const CanvasGeometry& g) { return g.canvas == canvas; });
}

void UISystem::PrepareFrame() {
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const CanvasGeometry& a, const CanvasGeometry& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
  buttons_.clear();
  for (CanvasGeometry& g : canvases_) Build(g);
}

bool UISystem::Click(const vec2& screenPosition) {
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
    Button* button = it->button.Get();
    if (!button || !button->isActiveAndEnabled() || !it->rect.Contains(screenPosition)) continue;
    button->Click();
    return true;
  }
  return false;
}

UISystem::Batch& UISystem::BatchFor(CanvasGeometry& geometry, const TexturePtr& texture) {
  if (geometry.used > 0) {
    Batch& last = *geometry.batches[geometry.used - 1];
    if (last.material->mainTexture == texture) return last;
  }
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
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {vec3(min.x, min.y, 0), vec3(min.x, max.y, 0), vec3(max.x, max.y, 0), vec3(max.x, min.y, 0)});
  m.uv.insert(m.uv.end(), {uvMin, vec2(uvMin.x, uvMax.y), uvMax, vec2(uvMax.x, uvMin.y)});
  m.colors.insert(m.colors.end(), 4, color);
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UISystem::Build(CanvasGeometry& geometry) {
  geometry.used = 0;
  GameObject& root = *geometry.canvas->gameObject();
  const Rect area = geometry.canvas->rect();
  for (Transform* child : root.transform()->children()) Walk(*child->gameObject(), area, geometry);
  for (size_t i = 0; i < geometry.used; ++i) geometry.batches[i]->mesh.RecalculateBounds();
}

void UISystem::Walk(GameObject& object, const Rect& parent, CanvasGeometry& geometry) {
  if (!object.activeInHierarchy()) return;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (const Slider* slider = object.GetComponent<Slider>()) {
    if (RectTransform* fill = slider->fillRect.Get()) fill->anchorMax.x = slider->value();
  }
  const Rect rect = rt ? rt->Compute(parent) : parent;
  if (Button* button = object.GetComponent<Button>();
      button && geometry.canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
    buttons_.push_back({button, rect});
  }
  if (const Image* image = object.GetComponent<Image>(); image && image->isActiveAndEnabled()) {
    AddQuad(BatchFor(geometry, image->texture), rect.min, rect.max, vec2(0), vec2(1), image->color);
  }
  if (const Text* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled() && !text->text.empty()) {
    AddText(geometry, *text, rect);
  }
  for (Transform* child : object.transform()->children()) Walk(*child->gameObject(), rect, geometry);
}

void UISystem::AddText(CanvasGeometry& geometry, const Text& text, const Rect& rect) {
  const float scale = std::max(text.fontSize, 0.0f) / Font::kBakeSize;
  const float lineHeight = text.fontSize * 1.2f;
  std::vector<std::string_view> lines;
  const std::string_view all = text.text;
  for (size_t start = 0;;) {
    const size_t end = all.find('\n', start);
    lines.push_back(all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // The block of lines sits in the middle of the rectangle; each line's baseline a little
  // below the line's own middle.
  const float top = (rect.min.y + rect.max.y) / 2 + lineHeight * static_cast<float>(lines.size()) / 2;
  Batch& batch = BatchFor(geometry, font_->atlas());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line(lines[i]);
    const float width = font_->Width(line) * scale;
    float x = rect.min.x;
    if (text.alignment == TextAlignment::Center) x = (rect.min.x + rect.max.x - width) / 2;
    if (text.alignment == TextAlignment::Right) x = rect.max.x - width;
    const float baseline = top - lineHeight * (static_cast<float>(i) + 0.5f) - text.fontSize * 0.35f;
    float pen = 0;
    for (char c : line) {
      const GlyphQuad q = font_->Glyph(c, pen);
      if (q.max.x <= q.min.x) continue;
      AddQuad(batch, vec2(x, baseline) + q.min * scale, vec2(x, baseline) + q.max * scale, q.uvMin, q.uvMax, text.color);
    }
  }
}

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
      items.push_back({&g.batches[i]->mesh, g.batches[i]->material.get(), mat4(1), g.canvas->sortingOrder, 0});
    }
  }
}

}  // namespace engine
