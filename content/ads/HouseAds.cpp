#include "content/ads/HouseAds.h"

#include "content/ads/HouseAdArt.h"
#include "engine/ads/AdsService.h"
#include "engine/core/Engine.h"
#include "game/core/GameGlobal.h"
#include "game/flow/SceneFlow.h"

namespace content {
namespace {

// A press on an invitation starts its mode, as the mode selection would. From the mode it
// invites to it does nothing, nor while a change of scene is under way (the loading screen
// has already set VR for the scene it was sent to).
std::function<void()> Invitation(const char* scene, Enums::SceneType type) {
  return [scene, type] {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !engine->HasScene(scene) || engine->loadPending()) return;
    const std::string& here = engine->activeScene().name();
    if (here == scene || here == SceneFlow::kLoadingScene) return;
    GameGlobal::gameState = Enums::GameState::start;
    GameGlobal::sceneType = type;
    SceneFlow::HandOver(scene, SceneFlow::LoadModeForGameMode());
  };
}

}  // namespace

std::vector<engine::HouseAd> HouseAds() {
  engine::HouseAd faunaria;
  faunaria.title = "Faunaria";
  faunaria.headline = "Roam free among animals";
  faunaria.body = "Walk among deer, foxes and farm animals in a valley that lives around you. No waves, no clock: "
                  "just look around.";
  faunaria.callToAction = "Try it";
  faunaria.art = PaintFaunariaArt();
  faunaria.accent = {0.18f, 0.56f, 0.33f, 1};
  faunaria.keywords = {"faunaria"};
  faunaria.open = Invitation(SceneFlow::kPlayFaunaria, Enums::SceneType::faunaria);

  engine::HouseAd quarrymark;
  quarrymark.title = "Quarrymark";
  quarrymark.headline = "Hold the line at dusk";
  quarrymark.body = "Wolves, hyenas and bears come in waves. Aim with your eyes, keep your health up and clear all "
                    "eight levels.";
  quarrymark.callToAction = "Try it";
  quarrymark.art = PaintQuarrymarkArt();
  quarrymark.accent = {0.86f, 0.33f, 0.15f, 1};
  quarrymark.keywords = {"quarrymark"};
  quarrymark.open = Invitation(SceneFlow::kPlayQuarrymark, Enums::SceneType::quarrymark);
  return {faunaria, quarrymark};
}

void InstallHouseAds(engine::AdsService& ads) {
  ads.SetHouseAds(HouseAds(), [] { return GameGlobal::sceneType == Enums::SceneType::quarrymark ? 0u : 1u; });
}

}  // namespace content
