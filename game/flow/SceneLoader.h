#pragma once
// The screen of "LoadingScene": a flat canvas for the hand-held view and a VR canvas for the
// viewer, each with a progress bar and the "Loading" label; the load mode picks the canvas.
// The VR mode control on the same object switches VR to match the load mode: on for `vr`,
// off for `normal` (see VrRequested).
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/LoadingScreen.h"

class VrModeManager;

class SceneLoader : public LoadingScreen {
 public:
  engine::Handle<engine::GameObject> uiCanvas;
  engine::Handle<engine::Slider> sliderLoading;
  engine::Handle<engine::Text> lblLoading;
  engine::Handle<engine::GameObject> uiCanvasVR;
  engine::Handle<engine::Slider> sliderLoadingVR;
  engine::Handle<engine::Text> lblLoadingVR;
  engine::Handle<VrModeManager> vrModeManager;

  // What the VR mode control is told on creation: act on its own (always), and switch VR on
  // (true) or off (false).
  static bool VrRequested();

  void Awake() override;

 protected:
  void ShowLabel(const std::string& text) override;
  void ShowProgress(float progress) override;
};
