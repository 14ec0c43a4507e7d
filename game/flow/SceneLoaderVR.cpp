/*
 * Passes the base class's label text and progress to one canvas, skipping a widget that is not
 * set.
 */
#include "game/flow/SceneLoaderVR.h"

void SceneLoaderVR::Awake() {
  ShowLabel(strLoading);
  ShowProgress(0);
}

void SceneLoaderVR::ShowLabel(const std::string& text) {
  if (engine::Text* label = lblLoading.Get()) label->text = text;
}

void SceneLoaderVR::ShowProgress(float progress) {
  if (engine::Slider* bar = sliderLoading.Get()) bar->SetValue(progress);
}
