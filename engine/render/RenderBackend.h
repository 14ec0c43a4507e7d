#pragma once
// What the render system hands a graphics backend: per frame, per view, lists of draws.
// A frame: BeginFrame; the cameras' views, drawn into the scene target (in its pixels);
// ComposeScene puts the scene on the output; the overlay on top at the output's full size;
// EndFrame.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawItem {
  const Mesh* mesh;
  const Material* material;
  mat4 model;
  int sortingOrder;
  float distance;         // from the view, for sorting
  bool pointLit = true;   // within reach of one of the view's point lights
};

struct LightSetup {
  bool hasDirectional = false;
  vec3 direction{0, -1, 0};  // the way the light travels
  vec3 directionalColor{0};
  vec3 ambient{0};
  int pointCount = 0;
  vec3 pointPosition[QualitySettings::kMaxPixelLights]{};
  vec3 pointColor[QualitySettings::kMaxPixelLights]{};
  float pointRange[QualitySettings::kMaxPixelLights]{};
};

struct ViewSetup {
  int x = 0, y = 0, width = 0, height = 0;  // pixels
  mat4 view{1};
  mat4 projection{1};
  vec3 cameraPosition{0};
  CameraClearFlags clear = CameraClearFlags::Skybox;
  vec4 clearColor{0};
  LightSetup lights;
};

struct FrameSetup {
  int width = 0, height = 0;            // the output, pixels
  int sceneWidth = 0, sceneHeight = 0;  // the scene target, pixels (the output's size: no scaling)
  bool toWindow = false;                // the output is the window's own framebuffer
  int samples = 0;
  float time = 0;
  vec4 wind{0};
  vec4 grassWind{0};
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // "llvmpipe (4.5 (Core Profile) Mesa ...)", or "null".
  virtual std::string name() const = 0;
  virtual void BeginFrame(const FrameSetup& frame) = 0;
  virtual void DrawView(const ViewSetup& view, const std::vector<DrawItem>& opaque,
                        const std::vector<DrawItem>& transparent) = 0;
  // Puts the scene target on the output, upscaled with filtering when it is smaller.
  virtual void ComposeScene() = 0;
  // Screen-space interface geometry in output pixels (origin lower left), in the given order.
  virtual void DrawOverlay(const std::vector<DrawItem>& items) = 0;
  virtual void EndFrame() = 0;
  // The last frame; false when there is nothing to read.
  virtual bool ReadPixels(Texture& out) = 0;
  // Returns once everything submitted has been drawn.
  virtual void Finish() {}

  // Stereo: views drawn after BeginEye go into that eye's own target of `width` × `height`
  // pixels (the view's rectangle is inside it); ComposeEyes then draws both eye images into
  // the frame through their lens meshes: positions in frame pixels, uv in 0..1 of the eye's
  // image, the vertex colour's alpha fading the image to black at the lens's edge.
  virtual void BeginEye(int /*eye*/, int /*width*/, int /*height*/) {}
  virtual void ComposeEyes(const Mesh& /*leftEye*/, const Mesh& /*rightEye*/) {}
  // The GPU time of the last finished frame, where the driver can measure it.
  virtual bool LastFrameGpuSeconds(float& /*seconds*/) { return false; }
};

// Draws nothing: logic tests and machines without GL run the same scenes through it.
class NullRenderBackend final : public RenderBackend {
 public:
  std::string name() const override { return "null"; }
  void BeginFrame(const FrameSetup&) override {}
  void DrawView(const ViewSetup&, const std::vector<DrawItem>&, const std::vector<DrawItem>&) override {}
  void ComposeScene() override {}
  void DrawOverlay(const std::vector<DrawItem>&) override {}
  void EndFrame() override {}
  bool ReadPixels(Texture&) override { return false; }
};

}  // namespace engine
