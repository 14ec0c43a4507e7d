#include "content/scenes/LoadingScene.h"

#include "content/menus/MenuArt.h"
#include "content/menus/MenuKit.h"
#include "game/flow/SceneLoader.h"
#include "game/vr/VrModeManager.h"

using namespace engine;
using namespace content::menus;

namespace content {

void BuildLoadingScene(Scene& /*scene*/) {
  GameObject* camera = CreateMenuCamera();

  GameObject* flat = CreateScaledCanvas("UICanvas");
  CreateFillImage(flat, "Backdrop", {0.5f, 0.5f, 0.55f, 1}, BackdropTexture());
  // Left-aligned, so the dots grow to the right while the word stays put.
  Text* label = CreateFittedLabel(flat, "LblLoading", "Loading", {0.5f, 0.5f}, {0, 30}, {300, 70}, 44, kWhite,
                                  TextAlignment::Left);
  label->padding = {0, 0};
  Slider* bar = CreateProgressBar(flat, "SliderLoading", {0.5f, 0.5f}, {0, -30}, {520, 18});

  GameObject* viewer = CreateViewerCanvas("UICanvasVR", camera->transform(), {600, 300});
  CreateImage(viewer, "Board", {0.5f, 0.5f}, {0, 0}, {600, 300}, kPanel, ButtonTexture());
  Text* labelVR = CreateFittedLabel(viewer, "LblLoading", "Loading", {0.5f, 0.5f}, {0, 40}, {300, 70}, 44, kWhite,
                                    TextAlignment::Left);
  labelVR->padding = {0, 0};
  Slider* barVR = CreateProgressBar(viewer, "SliderLoading", {0.5f, 0.5f}, {0, -30}, {440, 18});

  // The VR mode control sits with the loading screen, which tells it on creation which way
  // to switch VR.
  GameObject* loader = GameObject::Create("SceneLoader");
  loader->AddComponent<VrModeManager>();
  loader->AddComponent<SceneLoader>([&](SceneLoader& s) {
    s.uiCanvas = flat;
    s.sliderLoading = bar;
    s.lblLoading = label;
    s.uiCanvasVR = viewer;
    s.sliderLoadingVR = barVR;
    s.lblLoadingVR = labelVR;
  });
}

}  // namespace content
