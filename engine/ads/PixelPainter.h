#pragma once
// Paints anti-aliased shapes into a texture on the CPU: the panels, buttons and badges of the
// ad overlays and the art of house adverts. Coordinates are pixels from the lower-left corner
// (the texture's own rows run bottom up); colours are blended over what is there.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class PixelPainter {
 public:
  explicit PixelPainter(Texture& target) : target_(target) {}

  void Clear(const vec4& color);
  // From `bottom` at row 0 to `top` at the last row, over the whole texture.
  void VerticalGradient(const vec4& bottom, const vec4& top);
  // `softness` widens the edge (shadows and glows); 1 is a crisp, anti-aliased edge.
  void RoundedRect(const vec2& min, const vec2& max, float radius, const vec4& color, float softness = 1);
  void Circle(const vec2& centre, float radius, const vec4& color, float softness = 1);
  void Ring(const vec2& centre, float radius, float width, const vec4& color);
  void Ellipse(const vec2& centre, const vec2& radii, float degrees, const vec4& color);
  // A line of `width` with round ends.
  void Line(const vec2& a, const vec2& b, float width, const vec4& color);
  // Any simple polygon, corners in either order.
  void Polygon(const std::vector<vec2>& corners, const vec4& color);

 private:
  // Blends `color` by the coverage `sdf` gives each pixel centre in the box (a signed distance
  // in pixels, negative inside).
  // Pixels whose centre lies in `solid` are known to be covered and skip the distance.
  template <typename Sdf>
  void Shape(vec2 min, vec2 max, const vec4& color, float softness, Sdf&& sdf, const Rect& solid = {vec2(1), vec2(0)});
  void Blend(int x, int y, const vec4& color, float coverage);

  Texture& target_;
};

// A texture of `width` × `height` pixels painted by `paint`; filtered linearly.
template <typename Paint>
TexturePtr PaintTexture(int width, int height, Paint&& paint) {
  auto texture = std::make_shared<Texture>(width, height, vec4(0));
  PixelPainter painter(*texture);
  paint(painter);
  texture->MarkChanged();
  return texture;
}

}  // namespace engine
