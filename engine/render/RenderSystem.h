#pragma once
// The rendering service: keeps the cameras, renderers and lights that are enabled, culls
// and sorts them per view, and has a backend draw them (GL, or the null backend that draws
// nothing but still culls, so visibility works the same in logic tests).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContributor.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/StereoViewSource.h"

namespace engine {

class Camera;
class Light;
class Renderer;
class ParticleSystem;

struct RenderStats {
  int views = 0;
  int drawn = 0;
  int culled = 0;
  int triangles = 0;
};

class RenderSystem : public EngineSystem {
 public:
  // Draws with `backend`; null means the null backend.
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
  ~RenderSystem() override;

  // The GL backend on the current context, or the null one (logged) when it cannot start.
  static std::unique_ptr<RenderBackend> CreateGlBackend();
  // The render system of the current engine, or null.
  static RenderSystem* Find();

  void Register(Camera* camera);
  void Unregister(Camera* camera);
  void Register(Renderer* renderer);
  void Unregister(Renderer* renderer);
  void Register(Light* light);
  void Unregister(Light* light);
  void Register(ParticleSystem* particles);
  void Unregister(ParticleSystem* particles);
  void AddContributor(RenderContributor* contributor);
  void RemoveContributor(RenderContributor* contributor);
  // Null for none. Not owned.
  void SetStereoSource(StereoViewSource* source) { stereo_ = source; }
  StereoViewSource* stereoSource() const { return stereo_; }
  RenderBackend& backend() { return *backend_; }

  // Enabled cameras in drawing order.
  const std::vector<Camera*>& cameras();

  // Draw each frame into the window's framebuffer (set when there is one), else offscreen.
  bool presentToWindow = false;
  // The size the 3D scene is drawn at: the screen's, or a share of it that follows the frame
  // time when dynamic (the interface is drawn at the screen's size either way).
  SceneTarget& sceneTarget() { return sceneTarget_; }

  FramePhase phase() const override { return FramePhase::Draw; }
  void OnLateUpdate() override;
  void OnRender() override;
  // Draws a frame now (the screenshot path uses this outside the frame loop too).
  void Render();
  // The last drawn frame; false without a GL backend.
  bool ReadPixels(Texture& out);
  void WaitForGpu() { backend_->Finish(); }
  // Writes the last drawn frame as a PNG or JPEG (by extension); false (logged) on failure.
  bool SaveScreenshot(const std::string& path);

  std::string backendName() const { return backend_->name(); }
  const RenderStats& stats() const { return stats_; }

 private:
  struct Entry {
    Renderer* renderer;
    const Mesh* mesh;
    const Material* material;
    mat4 model;
    Bounds bounds;
    float minDistance, maxDistance;
    int layerBit;
    bool transparent;
  };
  static int& ListedAt(Renderer* r);
  void GatherEntries();
  LightSetup GatherLights(const vec3& cameraPosition) const;
  void DrawCamera(Camera& camera, int targetWidth, int targetHeight);  // in the scene target's pixels
  void DrawView(Camera& camera, ViewSetup& view);
  void MarkDrawn();

  std::unique_ptr<RenderBackend> backend_;
  std::vector<Camera*> cameras_;
  bool camerasSorted_ = true;
  std::vector<Renderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<RenderContributor*> contributors_;
  StereoViewSource* stereo_ = nullptr;
  bool eyesDrawn_ = false;
  std::vector<Entry> entries_;
  std::vector<uint8_t> drawn_;  // beside each entry: drawn in some view of this frame
  std::vector<DrawItem> opaque_, transparent_, world_, overlay_;
  struct SortKey {
    uint64_t key;  // order, then distance
    uint32_t index;  // into the entries
  };
  std::vector<SortKey> keys_, spareKeys_;
  static void SortKeys(std::vector<SortKey>& keys, std::vector<SortKey>& spare);
  RenderStats stats_;
  SceneTarget sceneTarget_;
  double lastFrameStart_ = 0;  // steady-clock seconds
};

}  // namespace engine
