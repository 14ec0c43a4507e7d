/*
 * Sets up the loading screen for flat or VR view from the load mode in GameGlobal, then shows the
 * text and progress the base class sends.
 */
#include "game/flow/SceneLoader.h"

#include "game/core/GameGlobal.h"
#include "game/vr/VrModeManager.h"

bool SceneLoader::VrRequested() { return GameGlobal::sceneLoadMode == Enums::SceneLoadMode::vr; }

void SceneLoader::Awake() {
  const bool vr = VrRequested();
  vrModeManager = GetComponent<VrModeManager>();
  if (VrModeManager* manager = vrModeManager.Get()) {
    manager->startVrControl = true;
    manager->startVrActivate = vr;
  }
  // The two canvases get opposite states, so one is shown and the other hidden.
  if (engine::GameObject* flat = uiCanvas.Get()) flat->SetActive(!vr);
  if (engine::GameObject* viewer = uiCanvasVR.Get()) viewer->SetActive(vr);
  ShowLabel(strLoading);
  ShowProgress(0);
}

// Both labels are written, the hidden one too, so no mode check is needed here.
void SceneLoader::ShowLabel(const std::string& text) {
  if (engine::Text* flat = lblLoading.Get()) flat->text = text;
  if (engine::Text* viewer = lblLoadingVR.Get()) viewer->text = text;
}

void SceneLoader::ShowProgress(float progress) {
  if (engine::Slider* flat = sliderLoading.Get()) flat->SetValue(progress);
  if (engine::Slider* viewer = sliderLoadingVR.Get()) viewer->SetValue(progress);
}
