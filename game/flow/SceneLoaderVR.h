#pragma once
// A loading screen with a single canvas (bar and label), for a scene that is only ever
// entered in the viewer; it leaves VR as it is.
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/LoadingScreen.h"

class SceneLoaderVR : public LoadingScreen {
 public:
  engine::Handle<engine::Slider> sliderLoading;
  engine::Handle<engine::Text> lblLoading;

  void Awake() override;

 protected:
  void ShowLabel(const std::string& text) override;
  void ShowProgress(float progress) override;
};
