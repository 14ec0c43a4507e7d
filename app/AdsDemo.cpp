/*
 * Builds a scene with a landscape, a camera, the ads start-up manager and a panel of buttons, and
 * can play that scene offscreen by script to write screenshots. RunAdsDemo creates a Script, whose
 * constructor adds the engine's systems, loads the scene and steps its first frames; from there
 * clicks alternate with stepped frames, since a click's effect needs frames to unfold. The panel's
 * buttons and the script both act on the static AdvertisingManager, and look up the
 * AdStartupManager when they need it. The steps depend on their order: consent is answered before
 * the first advert, and the gap between adverts is waited out before the second.
 */
#include "app/AdsDemo.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "content/ads/AdStartup.h"
#include "content/ads/HouseAds.h"
#include "content/landscape/Landscape.h"
#include "engine/ads/AdServices.h"
#include "engine/ads/AdWidgets.h"
#include "engine/ads/OverlayAdPresenter.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/window/WindowSystem.h"
#include "game/ads/AdStartupManager.h"
#include "game/ads/AdvertisingManager.h"
#include "game/ads/ConsentController.h"
#include "game/ads/InterstitialAdController.h"
#include "game/core/GameGlobal.h"
#include "game/core/MainManager.h"

namespace app {
namespace {

using namespace engine;
using adui::AdStyle;
using adui::Box;

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

// Says what the services and the start-up manager are doing.
class AdsBenchStatus : public Behaviour {
 public:
  Handle<Text> label;

  // Rebuilds the whole text every frame from the current state, so nothing has to notify the bench
  // of a change. The service and the manager are looked up anew each time, and either may be
  // absent.
  void Update() override {
    Text* text = label.Get();
    if (!text) return;
    ConsentService* consent = ConsentService::Find();
    // The optional carries three states: empty means start-up has not begun, false that it is
    // under way, true that it has finished.
    const std::optional<bool>& started = AdStartupManager::_isInitialized;
    std::string s = std::string("Consent: ") + (consent ? ToString(consent->consentStatus()) : "no service");
    s += std::string("\nAds service: ") + (!started ? "not started" : *started ? "started" : "starting");
    s += "\nAdverts shown: " + std::to_string(AdvertisingManager::adsCounter);
    if (AdvertisingManager::adsCounter > 0) {
      // What is left of the gap between adverts. With a gap of 30 and 12.5 seconds elapsed the
      // line reads "next in 17.5 s"; at zero or below the next advert may show.
      const float wait = AdvertisingManager::kSecondsBetweenAds - AdvertisingManager::timeElapsedSinceLastAds;
      s += wait > 0 ? ", next in " + Seconds(wait) : ", next one may show";
    }
    const AdStartupManager* manager = AdStartupManager::Existing();
    s += std::string("\nGame started: ") + (manager && manager->isGameStarted() ? "yes" : "waiting for consent");
    text->text = s;
  }
};

// Looked up at each use rather than kept, so it gives null while there is no manager.
ConsentController* Consent() {
  AdStartupManager* m = AdStartupManager::Existing();
  return m ? m->GetComponent<ConsentController>() : nullptr;
}

void BuildBench(Scene& scene) {
  const vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const AdStyle u = AdStyle::For(screen);
  GameObject* canvas = scene.CreateGameObject("Ads bench");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  const vec2 size(u(150), u(196));
  GameObject* card = adui::Element(canvas, "Card", Box::At(vec2(0), vec2(0), vec2(u(12)), size));
  adui::AddImage(card, adui::PanelTexture(size, u(14), vec4(1)), vec4(0.04f, 0.06f, 0.08f, 0.78f));
  adui::AddLabel(card, "Title", Box::At(vec2(0, 1), vec2(0, 1), vec2(u(12), -u(10)), vec2(size.x - u(24), u(18))),
                 "Ads and consent", u(11), vec4(1, 0.86f, 0.45f, 1));
  Text* status = adui::AddLabel(card, "Status", Box::At(vec2(0, 1), vec2(0, 1), vec2(u(12), -u(28)), vec2(size.x - u(24), u(48))),
                                "", u(8), vec4(1, 1, 1, 0.85f));
  canvas->AddComponent<AdsBenchStatus>()->label = status;

  struct Action {
    const char* caption;
    std::function<void()> run;
  };
  const Action actions[] = {
      {"Show advert", [] { AdvertisingManager::ShowAdvertising(true); }},
      {"Advert without banner", [] { AdvertisingManager::ShowAdvertising(false); }},
      {"Remove banner", [] { AdvertisingManager::DestroyBannerAd(); }},
      {"Privacy options",
       [] {
         if (AdStartupManager* m = AdStartupManager::Existing()) m->OpenPrivacyOptions();
       }},
      {"Ask for consent again",
       [] {
         if (ConsentController* c = Consent()) {
           // The reset comes first, so that the gathering after it does not start from the earlier
           // answer.
           c->ResetConsentInformation();
           c->GatherConsent({});
         }
       }},
  };
  // In units before u scales them, the five buttons start 84, 106, 128, 150 and 172 below the
  // card's top. Each is 19 high, so the last ends at 191, inside the card's 196. A sixth row would
  // need a taller card.
  float y = u(84);
  for (const Action& a : actions) {
    // The caption is also the object's name, by which the script finds "Privacy options"; change
    // both together. The box hangs from the card's top edge, so y is negated to go down.
    Button* b = adui::AddPillButton(card, a.caption, Box::At(vec2(0, 1), vec2(0, 1), vec2(u(12), -y), vec2(size.x - u(24), u(19))),
                                    a.caption, u(8.5f), vec4(1, 1, 1, 0.14f), vec4(1));
    b->onClick = a.run;
    y += u(22);
  }
}

void BuildAdsDemo(Scene& scene) {
  const content::LandscapeObjects landscape = content::BuildLandscape(scene);
  const Terrain* ground = landscape.terrain ? landscape.terrain->GetComponent<Terrain>() : nullptr;
  // Eye height is 1.7 above the ground at the origin; without a terrain the ground counts as 0.
  const vec3 eye(0, (ground ? ground->SampleHeight(vec3(0)) : 0) + 1.7f, 0);
  GameObject* cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition(eye);
  cameraObject->transform()->SetEulerAngles({4, 30, 0});
  cameraObject->AddComponent<Camera>([](Camera& c) {
    c.fieldOfView = 65;
    c.farClipPlane = 250;
  });
  // No splash: the bench stays when consent is settled, where the game would move on.
  content::CreateAdStartupManager(nullptr);
  BuildBench(scene);
}

// ---- the scripted run ----

class Script {
 public:
  Script(const std::string& directory, const AdServiceOptions& options) : dir_(directory) {
    WindowOptions window;
    window.offscreen = true;
    window.width = 1280;
    window.height = 720;
    window_ = engine_.AddSystem<WindowSystem>(window);
    // The window has to exist before this line, because its context decides whether there is a GL
    // backend. Without one the renderer gets null and hasContext() lets the caller stop.
    render_ = engine_.AddSystem<RenderSystem>(window_->hasContext() ? RenderSystem::CreateGlBackend() : nullptr);
    ui_ = engine_.AddSystem<UISystem>(render_);
    engine_.AddSystem<PhysicsWorld>();  // the landscape's colliders
    // Its own store: the demo leaves the player's consent alone.
    engine_.AddSystem<SettingsService>(std::make_unique<MemorySettingsStore>());
    services_ = content::AddAdServices(engine_, options);
    RegisterAdsDemoScene(engine_);
    GameObject::Create("MainManager")->AddComponent<MainManager>();
    engine_.LoadScene(kAdsDemoScene);
    Run(0.1);
  }

  bool hasContext() const { return window_->hasContext(); }
  OverlayAdPresenter* overlay() const { return dynamic_cast<OverlayAdPresenter*>(services_.presenter); }
  AdServices& services() { return services_; }

  void Run(double seconds) {
    // The small margin keeps rounding from adding a frame: 0.1 s is six steps of 1/60, even if
    // their sum comes out a hair under 0.1.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine_.Step(kFrame);
  }
  // Steps until `done` (at most `limit` seconds); false if it never came.
  bool RunUntil(const std::function<bool()>& done, double limit) {
    // The condition is tested before each step, so one that already holds costs no frame. A limit
    // of 3 allows about 180 steps.
    for (double t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      engine_.Step(kFrame);
    }
    // Tested once more, as the last step may have brought it about.
    return done();
  }
  // A click at the middle of the button, as the mouse would make it.
  bool Click(GameObject* canvas, const char* name) {
    Button* b = adui::FindButton(canvas, name);
    if (!b) return false;
    // Uses the rectangle as laid out, so the button needs a layout before it is clicked. Corners
    // (100, 40) and (300, 80) give a click at (200, 60).
    const Rect r = adui::LaidOutRect(*b->GetComponent<RectTransform>());
    return ui_->Click((r.min + r.max) / 2.0f);
  }
  bool Shot(const char* file) {
    // One more frame, so that the picture includes what changed since the last step.
    Run(kFrame);
    const bool saved = render_->SaveScreenshot((std::filesystem::path(dir_) / file).string());
    if (saved) ++shots_;
    return saved;
  }
  // Turns the view to rest on the button of a world-space overlay.
  bool LookAt(GameObject* canvas, const char* name) {
    Button* b = adui::FindButton(canvas, name);
    Camera* camera = Camera::main();
    if (!b || !camera) return false;
    const Rect r = adui::LaidOutRect(*b->GetComponent<RectTransform>());
    const vec2 centre = (r.min + r.max) / 2.0f;
    // The button's middle is in the canvas's own units, on its plane at z 0. The w of 1 makes the
    // matrix apply the canvas's position as well as its rotation and scale.
    const vec3 target(canvas->transform()->localToWorldMatrix() * vec4(centre, 0, 1));
    camera->transform()->SetForward(target - camera->transform()->position());
    return true;
  }
  int shots() const { return shots_; }

  static constexpr double kFrame = 1.0 / 60;

 private:
  // Declared first and so destroyed last: the pointers below refer to systems added to it and are
  // valid only while it lives.
  Engine engine_;
  WindowSystem* window_ = nullptr;
  RenderSystem* render_ = nullptr;
  UISystem* ui_ = nullptr;
  AdServices services_;
  std::string dir_;
  int shots_ = 0;
};

}  // namespace

void RegisterAdsDemoScene(Engine& engine) { engine.RegisterScene(kAdsDemoScene, BuildAdsDemo); }

bool RunAdsDemo(const std::string& directory, const AdServiceOptions& options) {
  // This flag is static and would carry over from an earlier start-up in the same process. It is
  // cleared before Script is made, because that constructor already runs frames of the scene.
  AdStartupManager::_isInitialized.reset();
  Script s(directory, options);
  if (!s.hasContext()) {
    Log::Error("Ads demo: no offscreen GL context, nothing to draw.");
    return false;
  }
  OverlayAdPresenter* overlay = s.overlay();
  AdsService& ads = *s.services().ads;
  bool ok = true;
  // Records the failure without stopping, so one run reports every step that went wrong.
  auto fail = [&](const char* what) {
    Log::Error(std::string("Ads demo: ") + what);
    ok = false;
  };

  // The consent form of a first run, answered by a click on "Consent".
  if (s.RunUntil([&] { return overlay->formCanvas() != nullptr; }, 3)) {
    s.Run(0.3);
    // Shot stands before ok in this and the later lines, so an earlier failure does not
    // short-circuit the screenshot away.
    ok = s.Shot("consent-form.png") && ok;
    if (!s.Click(overlay->formCanvas(), "Consent")) fail("the consent form's button did not take the click.");
  } else {
    Log::Info("Ads demo: no consent form came up (the options' region or failures settle consent without one).");
  }
  s.Run(0.5);
  const AdStartupManager* manager = AdStartupManager::Existing();
  if (!manager || !manager->isGameStarted()) fail("consent was settled but the game was not let start.");

  // An advert request as the mode-selection screen makes it: banner and interstitial.
  auto* interstitial = Engine::Current()->FindObjectOfType<InterstitialAdController>();
  if (s.RunUntil([&] { return interstitial->interstitialAd() && interstitial->interstitialAd()->CanShowAd(); }, 4)) {
    AdvertisingManager::ShowAdvertising(true);
    s.Run(0.8);
    if (!ads.fullScreenAdShowing()) fail("the interstitial did not show.");
    ok = s.Shot("interstitial.png") && ok;
    GameGlobal::sceneType = Enums::SceneType::quarrymark;  // as if back from a hunt: the next one invites to Faunaria
    if (!s.Click(overlay->interstitialCanvas(), "Close")) fail("the interstitial's close button did not take the click.");
    s.Run(0.3);
    if (ads.fullScreenAdShowing()) fail("the interstitial stayed after its close button.");
    ok = s.Shot("banner.png") && ok;
  } else {
    Log::Info("Ads demo: no interstitial loaded (consent, start-up or loads failed as the options asked).");
  }

  s.Click(Engine::Current()->Find("Ads bench"), "Privacy options");
  // No form within two seconds is not counted as a failure; its picture is simply left out.
  if (s.RunUntil([&] { return overlay->formCanvas() != nullptr; }, 2)) {
    s.Run(0.3);
    ok = s.Shot("privacy-options.png") && ok;
    s.Click(overlay->formCanvas(), "Close");
  }

  // In a headset: the next advert stands in front of the view and the gaze closes it.
  s.Run(AdvertisingManager::kSecondsBetweenAds + 0.5);
  if (Camera* camera = Camera::main(); camera && interstitial->interstitialAd() && interstitial->interstitialAd()->CanShowAd()) {
    // Stereo is switched on before the request, so the advert comes up with the headset view
    // already in force, and off again once the gaze has been tried.
    camera->stereo = true;
    if (GameObject* bench = Engine::Current()->Find("Ads bench")) bench->SetActive(false);  // a flat-screen tool
    AdvertisingManager::ShowAdvertising(false);
    s.Run(0.3);
    ok = s.Shot("interstitial-vr.png") && ok;
    s.LookAt(overlay->interstitialCanvas(), "Close");
    // Two waits of 0.6 of the dwell time: the first stops short, so the picture catches the gaze
    // still resting on the button, and the second takes the total to 1.2 and past it. With a dwell
    // of 2 s that is 1.2 s, then 2.4 s, plus the frame Shot steps.
    s.Run(overlay->gazeDwellSeconds * 0.6);
    ok = s.Shot("interstitial-vr-gaze.png") && ok;
    s.Run(overlay->gazeDwellSeconds * 0.6);
    if (ads.fullScreenAdShowing()) fail("the gaze did not close the interstitial.");
    camera->stereo = false;
  }
  // The house adverts' pictures at full size, for a closer look.
  const std::vector<HouseAd> houseAds = content::HouseAds();
  for (const HouseAd& ad : houseAds) {
    std::string name = "art-" + ad.title + ".png";
    // Lower case turns the title "Faunaria" into art-faunaria.png. The cast matters because
    // tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An advert without a picture makes the result false. These files are saved directly, so they
    // are not in the screenshot count logged below.
    ok = ad.art && Screenshot::Save(*ad.art, (std::filesystem::path(directory) / name).string()) && ok;
  }
  Log::Info("Ads demo: " + std::to_string(s.shots()) + " screenshots in " + directory + "; adverts shown " +
            std::to_string(AdvertisingManager::adsCounter) + ".");
  return ok;
}

}  // namespace app
