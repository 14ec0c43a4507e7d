#pragma once
// The in-game viewer chooser: a panel standing in front of the wearer, drawn in both eyes,
// one row per built-in viewer and a last row to leave it unchanged. A row is taken by resting
// the gaze on it for kDwellSeconds, or by a tap (mouse or touch, anywhere) while gazing at
// it, as a viewer's button would.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Font;

class ViewerChooser {
 public:
  static constexpr float kDwellSeconds = 1.5f;
  static constexpr float kDistance = 1.6f;    // metres ahead of the eyes
  static constexpr float kWidth = 1.3f;       // metres
  static constexpr float kRowHeight = 0.17f;  // metres

  struct Outcome {
    bool closed = false;
    std::string chosen;  // a viewer's name; empty when left unchanged
  };

  ViewerChooser();
  ~ViewerChooser();

  // Stands the panel level in front of a head at `eye` turned by `head`; `current` is marked.
  void Open(const vec3& eye, const quat& head, const std::string& current);
  void Close() { open_ = false; }
  bool open() const { return open_; }

  // One frame of gaze along `direction` from `eye`, with a tap or not.
  Outcome Update(const vec3& eye, const vec3& direction, bool tapped, float dt);
  // The row the gaze rests on (-1: none); rows count down from the first viewer.
  int hoveredRow() const { return hovered_; }
  int rowCount() const;
  // The world-space pieces for every eye's transparent pass.
  void Collect(std::vector<DrawItem>& world) const;

 private:
  void Build();
  int RowAt(const vec3& eye, const vec3& direction) const;

  bool open_ = false;
  mat4 model_{1};
  std::string current_;
  int hovered_ = -1;
  float dwell_ = 0;
  std::shared_ptr<Font> font_;
  Mesh panel_, text_;
  std::shared_ptr<Material> panelMaterial_, textMaterial_;
};

}  // namespace engine
