#pragma once
// Draws through OpenGL 3.3 core or OpenGL ES 3.0 (the same shader bodies compile for both).
// The output is the window's framebuffer, or an offscreen target of its own. The scene goes
// straight into the output when it is drawn at full size without samples; otherwise into a
// scene target (smaller, or multisampled) that ComposeScene resolves and upscales onto it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawBatcher.h"
#include "engine/render/GlEyeTargets.h"
#include "engine/render/GlFrameTimer.h"
#include "engine/render/GlRenderTarget.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GlRenderBackend final : public RenderBackend {
 public:
  // Needs a current GL context; `ok()` is false (logged) if shaders fail to build.
  GlRenderBackend();
  ~GlRenderBackend() override;

  bool ok() const { return ok_; }
  std::string name() const override { return name_; }
  void BeginFrame(const FrameSetup& frame) override;
  void DrawView(const ViewSetup& view, const std::vector<DrawItem>& opaque,
                const std::vector<DrawItem>& transparent) override;
  void ComposeScene() override;
  void DrawOverlay(const std::vector<DrawItem>& items) override;
  void EndFrame() override;
  bool ReadPixels(Texture& out) override;
  void Finish() override;
  void BeginEye(int eye, int width, int height) override;
  void ComposeEyes(const Mesh& leftEye, const Mesh& rightEye) override;
  bool LastFrameGpuSeconds(float& seconds) override { return timer_ && timer_->LastFrameSeconds(seconds); }

 private:
  // A shader kind's program per variant: sampling a texture, lit by point lights.
  enum Variant { kPlain = 0, kTextured = 1, kPointLit = 2, kVariants = 4 };
  struct Program {
    unsigned id = 0;
    mutable uint64_t viewUniformsOf = 0;  // the view whose uniforms it holds
    int model = -1, view = -1, projection = -1, color = -1, texture = -1;
    int lightDirection = -1, lightColor = -1, ambient = -1;
    int pointCount = -1, pointPosition = -1, pointColor = -1, pointRange = -1;
    int fogColor = -1, fogParams = -1, cameraPosition = -1, time = -1, wind = -1, reticle = -1;
    int skyZenith = -1, skyHorizon = -1, skyGround = -1, viewRotationProjection = -1;
  };
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    int indexCount = 0;
    int64_t lastUsed = 0;
  };
  struct GpuTexture {
    unsigned id = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };

  // What the draws of one pass last set, so unchanged state is not set again.
  struct PassState {
    const Program* program = nullptr;
    const Material* material = nullptr;
  };

  bool BuildPrograms();
  bool Build(Program& p, ShaderKind kind, int variant);
  const Program* ProgramFor(ShaderKind kind, int variant) const;
  void BindOutput() const;
  static void CreateVertexArray(GpuMesh& gpu);
  GpuMesh* Upload(const Mesh& mesh);
  GpuMesh& UploadBatch(int index, const DrawBatcher::Batch& batch);
  unsigned TextureFor(const Texture* texture);
  void SetViewUniforms(const Program& p, const ViewSetup& view);
  void DrawItems(const ViewSetup* view, const std::vector<DrawItem>& items, bool transparentPass);
  // One item, or (batch >= 0) the batch drawn in its place with its program and texture.
  void Draw(const ViewSetup* view, const DrawItem& item, int batch, bool transparentPass, PassState& state);
  void UploadSkyDome();
  void DrawSky(const ViewSetup& view);
  void Sweep();

  bool ok_ = false;
  bool es_ = false;
  std::string name_;
  Program programs_[static_cast<int>(ShaderKind::Count)][kVariants];
  uint64_t viewNumber_ = 0;  // counts the views drawn, so each program gets a view's uniforms once
  Program sky_;
  unsigned skyVao_ = 0, skyVbo_ = 0, skyEbo_ = 0;
  int skyIndexCount_ = 0;
  unsigned whiteTexture_ = 0;
  GlRenderTarget output_;  // offscreen only
  GlRenderTarget scene_;   // only while the scene is scaled or multisampled
  bool sceneInOwnTarget_ = false;
  // A software rasterizer's threads start on a frame only once it is flushed, while the
  // submitting thread sets up the triangles alone: handing the frame over in parts lets them
  // draw one part while the next is set up. (A tiling GPU would pay for each flush, so only
  // software rasterizers get it.)
  static constexpr int kFlushTriangles = 8000;
  bool flushInParts_ = false;
  int trianglesSinceFlush_ = 0;
  int width_ = 0, height_ = 0;  // the output
  FrameSetup frame_;
  bool frameDrawn_ = false;
  int64_t frameNumber_ = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::vector<float> scratch_;
  DrawBatcher batcher_;
  std::vector<GpuMesh> batchMeshes_;  // one streamed mesh per batch of a view, reused
  std::unique_ptr<GlEyeTargets> eyes_;  // made when stereo is first drawn
  std::unique_ptr<GlFrameTimer> timer_;
};

}  // namespace engine
