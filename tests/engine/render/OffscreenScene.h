#pragma once
// A small engine with an offscreen GL renderer and a camera at the origin looking along +Z,
// for tests that read back what was drawn. The render tests run twice: through desktop GL,
// and through GL ES 3.0 (the phone's API) where FAUNARIA_TEST_GLES is set.
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/window/WindowSystem.h"

namespace engine::testing {

inline MeshPtr Quad(float size = 1) {
  auto mesh = std::make_shared<Mesh>("Quad");
  const float h = size / 2;
  mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
  mesh->normals.assign(4, vec3(0, 0, -1));
  mesh->triangles = {0, 1, 2, 0, 2, 3};  // clockwise seen from -Z
  mesh->RecalculateBounds();
  return mesh;
}

inline bool TestsDrawThroughGles() { return std::getenv("FAUNARIA_TEST_GLES") != nullptr; }

class OffscreenScene {
 public:
  explicit OffscreenScene(bool gl = true, int width = 160, int height = 120) {
    WindowOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.es = TestsDrawThroughGles();
    window = engine.AddSystem<WindowSystem>(options);
    render = engine.AddSystem<RenderSystem>(gl && window->hasContext() ? RenderSystem::CreateGlBackend() : nullptr);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = vec4(0, 0, 0, 1);
  }

  MeshRenderer* AddQuad(const vec3& position, const std::string& shader, const vec4& color, float size = 1) {
    GameObject* o = GameObject::Create("Quad");
    o->transform()->SetPosition(position);
    o->AddComponent<MeshFilter>()->mesh = Quad(size);
    auto* r = o->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>(shader);
    material->SetColor(color);
    r->SetSharedMaterial(material);
    return r;
  }

  // Runs one frame and reads it back.
  Texture Frame() {
    engine.Step(1.0 / 60);
    Texture frame;
    render->ReadPixels(frame);
    return frame;
  }

  Engine engine;
  WindowSystem* window = nullptr;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
};

// Near enough for 8-bit channels after blending.
inline bool Near(const vec4& a, const vec4& b, float tolerance = 0.03f) {
  return glm::all(glm::lessThanEqual(glm::abs(vec3(a) - vec3(b)), vec3(tolerance)));
}

}  // namespace engine::testing
