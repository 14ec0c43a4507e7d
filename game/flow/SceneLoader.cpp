#include "game/flow/SceneLoader.h"

#include "game/core/GameGlobal.h"

bool SceneLoader::VrRequested() { return GameGlobal::sceneLoadMode == Enums::SceneLoadMode::vr; }

void SceneLoader::Awake() {
  // The VR mode control joins this object with the VR runtime; it is then handed
  // startVrControl = true and startVrActivate = VrRequested() here.
  const bool vr = VrRequested();
  if (engine::GameObject* flat = uiCanvas.Get()) flat->SetActive(!vr);
  if (engine::GameObject* viewer = uiCanvasVR.Get()) viewer->SetActive(vr);
  ShowLabel(strLoading);
  ShowProgress(0);
}

void SceneLoader::ShowLabel(const std::string& text) {
  if (engine::Text* flat = lblLoading.Get()) flat->text = text;
  if (engine::Text* viewer = lblLoadingVR.Get()) viewer->text = text;
}

void SceneLoader::ShowProgress(float progress) {
  if (engine::Slider* flat = sliderLoading.Get()) flat->SetValue(progress);
  if (engine::Slider* viewer = sliderLoadingVR.Get()) viewer->SetValue(progress);
}
