#pragma once
// The viewer's own buttons over the corrected picture: a close button (×) at the top left, a
// settings (gear) button at the foot of the divider between the eyes, and the divider itself.
// Sized from the screen's height so a finger finds them on a phone; a tap counts a little
// outside what is drawn. Pure layout and geometry in frame pixels (origin lower left).
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class ViewerOverlay {
 public:
  enum class Hit { None, Close, Settings };
  struct Box {
    vec2 min{0}, max{0};
    bool Contains(const vec2& p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
  };
  static constexpr float kTapMargin = 0.35f;  // of a button's size, around it

  ViewerOverlay();
  // Lays out for a frame of that many pixels; nothing changes when the size is the same.
  void Layout(int width, int height);
  Hit HitTest(const vec2& pixel) const;

  const Box& closeBox() const { return close_; }
  const Box& settingsBox() const { return settings_; }
  const Mesh& mesh() const { return mesh_; }
  const Material& material() const { return *material_; }

 private:
  void Build();
  int width_ = -1, height_ = -1;
  float size_ = 0;
  Box close_, settings_;
  Mesh mesh_;
  std::shared_ptr<Material> material_;
};

}  // namespace engine
