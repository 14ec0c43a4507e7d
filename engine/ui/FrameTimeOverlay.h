#pragma once
// A corner panel with the frame rate and where each frame's time goes: update, physics,
// drawing, and the GPU's time where the driver measures it, averaged over half a second, with
// the slowest frame of that time split the same way, so a slow frame can be traced. A key
// (F3 unless set otherwise) shows and hides it; it starts hidden. It survives scene changes.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameTimings.h"
#include "engine/core/Handle.h"
#include "engine/input/KeyCode.h"

namespace engine {

class GameObject;
class Text;

class FrameTimeOverlay : public Behaviour {
 public:
  static constexpr float kRefreshSeconds = 0.5f;

  KeyCode toggleKey = KeyCode::F3;
  Handle<GameObject> panel;  // shown and hidden by the key
  Handle<Text> label;

  // The overlay with its own screen canvas, kept across scenes.
  static FrameTimeOverlay* Create();

  bool shown() const;
  void SetShown(bool shown);
  // The text as last refreshed.
  const std::string& text() const { return text_; }

  void Update() override;

  // The panel's text for averages and the slowest frame (gpuSeconds < 0: not measured).
  static std::string Describe(const FrameTimings& average, float averageGpu, const FrameTimings& slowest, int frames);

 private:
  FrameTimings sum_;
  FrameTimings slowest_;
  float gpuSum_ = 0;
  int gpuFrames_ = 0;
  int frames_ = 0;
  float windowSeconds_ = 0;
  std::string text_;
};

}  // namespace engine
