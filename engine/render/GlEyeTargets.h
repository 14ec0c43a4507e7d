#pragma once
// The GL side of stereo: one off-screen colour + depth target per eye, and the pass that
// draws both eye images into the frame through their lens meshes (the lens correction), in
// one draw per eye. Needs a current GL context for its whole life.
#include <cstdint>

#include "engine/render/GlRenderTarget.h"
#include "engine/render/Mesh.h"

namespace engine {

class GlEyeTargets {
 public:
  explicit GlEyeTargets(bool es);
  ~GlEyeTargets();
  GlEyeTargets(const GlEyeTargets&) = delete;
  GlEyeTargets& operator=(const GlEyeTargets&) = delete;

  bool ok() const { return program_ != 0; }
  // Binds the eye's target (resized when its size changed) for drawing.
  void Bind(int eye, int width, int height);
  // Draws into the framebuffer bound now, `width` × `height` pixels.
  void Compose(const Mesh& left, const Mesh& right, int width, int height);

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    uint64_t id = 0, version = 0;
    int indexCount = 0;
  };
  void Upload(GpuMesh& gpu, const Mesh& mesh);

  unsigned program_ = 0;
  int projection_ = -1, image_ = -1;
  GlRenderTarget targets_[2];
  GpuMesh meshes_[2];
};

}  // namespace engine
