/*
 * Assembles a private engine around an offscreen GL context, with a caption label and a main
 * camera ready for use. The context comes first because the render backend needs it, and it is
 * destroyed last. Frame steps the engine and can read the picture back; Resize changes the global
 * screen size, not one private to this stage.
 */
#include "content/gallery/OffscreenStage.h"

#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UISystem.h"
#include "content/scenes/Interface.h"

namespace content {

OffscreenStage::OffscreenStage(int width, int height) {
  std::string error;
  ok_ = context_.Create(error);
  if (!ok_) engine::Log::Error("No offscreen GL context (" + error + "); nothing will be drawn.");
  engine_ = std::make_unique<engine::Engine>();
  engine_->AddSystem<engine::PhysicsWorld>();
  engine_->AddSystem<engine::AnimationSystem>();
  // Without a context the backend is null, but the engine, camera and caption still exist, so
  // callers can use the accessors either way.
  render_ = engine_->AddSystem<engine::RenderSystem>(ok_ ? engine::RenderSystem::CreateGlBackend() : nullptr);
  engine_->AddSystem<engine::UISystem>(render_);
  Resize(width, height);
  engine::GameObject* canvas = CreateScreenCanvas("Caption");
  caption_ = CreateLabel(canvas, "Text", "", {0, 1}, {12, -8}, {600, 30}, 20, {1, 1, 1, 1}, engine::TextAlignment::Left);
  // With the pivot in its top-left corner, the label is placed by that corner, whatever its size.
  caption_->GetComponent<engine::RectTransform>()->pivot = {0, 1};
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  camera_ = cameraObject->AddComponent<engine::Camera>();
  camera_->farClipPlane = 400;
}

OffscreenStage::~OffscreenStage() {
  // The renderer's GL objects go while the context is still current.
  engine_.reset();
  context_.Destroy();
}

void OffscreenStage::Resize(int width, int height) { engine::Screen::SetSize(width, height); }

void OffscreenStage::SetCaption(const std::string& text) { caption_->text = text; }

bool OffscreenStage::Frame(engine::Texture* out, double dt) {
  engine_->Step(dt);
  // Without `out` the result tells only whether there is a context; with it, whether the read-back
  // worked.
  return out ? render_->ReadPixels(*out) : ok_;
}

}  // namespace content
