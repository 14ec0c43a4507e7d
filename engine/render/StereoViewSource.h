#pragma once
// What turns cameras stereo (the VR runtime): while it is active, each camera draws one view
// per eye into that eye's own off-screen target, and once every camera is drawn the source
// has the backend compose the eye images into the frame (through its lens meshes).
#include "engine/math/Math.h"

namespace engine {

class Camera;
class RenderBackend;

struct EyeViewSetup {
  mat4 view{1};
  mat4 projection{1};
  vec3 position{0};
  int targetWidth = 0, targetHeight = 0;  // pixels of the eye's image
  // The image's density as a share of the screen's own (below 1: already drawn smaller).
  float densityScale = 1;
};

class StereoViewSource {
 public:
  virtual ~StereoViewSource() = default;
  virtual bool stereoActive() const = 0;
  // Eye 0 is the left one.
  virtual EyeViewSetup EyeView(int eye, const Camera& camera) const = 0;
  // After every camera drew its eyes, before the screen overlay.
  virtual void ComposeEyes(RenderBackend& backend) = 0;
};

}  // namespace engine
