#include "content/scenes/Splash.h"

#include "content/SceneCatalog.h"
#include "content/menus/MenuArt.h"
#include "content/menus/MenuKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/flow/Splash.h"
#include "game/flow/SplashStarter.h"

using namespace engine;
using namespace content::menus;

namespace content {

void BuildSplash(Scene& scene) {
  // The clock and the audio manager live from here to the end of the run.
  CreateRunServices(*scene.engine());

  CreateMenuCamera({0.02f, 0.03f, 0.04f, 1});
  GameObject* canvas = CreateScaledCanvas("Canvas");
  // The logo and its lettering fade as one picture.
  Image* logo = CreateImage(canvas, "Logo", {0.5f, 0.5f}, {0, 50}, {300, 300}, kWhite, LogoTexture());
  logo->fadesChildren = true;
  CreateFittedLabel(logo->gameObject(), "Title", "FAUNARIA", {0.5f, 0}, {0, -70}, {700, 100}, 76, kTitle);
  CreateFittedLabel(logo->gameObject(), "Tagline", "WILD ANIMALS ALL AROUND YOU", {0.5f, 0}, {0, -140}, {700, 44}, 26,
                    kSoft);

  Splash* splash = GameObject::Create("Splash")->AddComponent<Splash>([&](Splash& s) { s.imgLogo = logo; });
  // Until the ads start-up settles consent, the splash is started straight away.
  GameObject::Create("AdStartupManager")->AddComponent<SplashStarter>()->splash = splash;
}

}  // namespace content
