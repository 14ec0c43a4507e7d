// What the player sees of the ads and consent services, drawn offscreen by GL and read back:
// the consent form over the game, the banner at the top, the interstitial over everything,
// and in a headset the same standing in front of the view; closed by click and by gaze.
#include <gtest/gtest.h>

#include "engine/ads/AdServices.h"
#include "engine/ads/AdWidgets.h"
#include "engine/ads/OverlayAdPresenter.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/GazePointer.h"
#include "engine/ui/UISystem.h"
#include "engine/vr/VrLoader.h"
#include "engine/vr/VrSystem.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine {
namespace {

using testing::Near;

constexpr vec4 kGame{0, 0, 1, 1};  // what the camera shows without the overlays

class AdOverlayRenderTest : public ::testing::Test {
 protected:
  AdOverlayRenderTest() : scene(true, 640, 360) {
    ui = scene.engine.AddSystem<UISystem>(scene.render);
    scene.engine.AddSystem<SettingsService>(std::make_unique<MemorySettingsStore>());
    services = AddAdServices(scene.engine);
    overlay = dynamic_cast<OverlayAdPresenter*>(services.presenter);
    scene.camera->backgroundColor = kGame;
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) scene.engine.Step(1.0 / 60);
  }
  // Consent where none is required, the service started, one interstitial loaded.
  InterstitialAdPtr Loaded() {
    PlayerPrefs::SetInt(ConsentService::kStatusKey, static_cast<int32_t>(ConsentStatus::NotRequired));
    services.ads->Initialize({});
    Run(1);
    InterstitialAdPtr held;
    services.ads->LoadInterstitial("unit", {}, [&](InterstitialAdPtr ad, std::optional<AdError>) { held = ad; });
    Run(1);
    return held;
  }
  void ShowConsentForm() {
    services.consent->Update({}, {});
    Run(1);
    services.consent->LoadAndShowConsentFormIfRequired({});
    Run(0.5);
  }
  static vec2 Centre(GameObject* canvas, const char* name) {
    const Rect r = adui::LaidOutRect(*adui::FindButton(canvas, name)->GetComponent<RectTransform>());
    return (r.min + r.max) / 2.0f;
  }
  // Turns the camera to the middle of a button of a canvas standing in the world.
  void LookAt(GameObject* canvas, const char* name) {
    const vec3 target(canvas->transform()->localToWorldMatrix() * vec4(Centre(canvas, name), 0, 1));
    scene.camera->transform()->SetForward(target - scene.camera->transform()->position());
  }
  static int CountNear(const Texture& frame, const vec4& color, int x0, int y0, int x1, int y1, float tolerance = 0.06f) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += Near(frame.GetPixel(x, y), color, tolerance) ? 1 : 0;
    }
    return n;
  }

  testing::OffscreenScene scene;
  UISystem* ui = nullptr;
  AdServices services;
  OverlayAdPresenter* overlay = nullptr;
};

TEST_F(AdOverlayRenderTest, TheConsentFormDimsTheGameAndTakesAClick) {
  ASSERT_TRUE(scene.window->hasContext());
  ShowConsentForm();
  ASSERT_NE(overlay->formCanvas(), nullptr);
  Texture frame = scene.Frame();
  // A white card in the middle, the game dimmed round it.
  EXPECT_GT(CountNear(frame, vec4(1), 220, 150, 420, 210), 200 * 60 * 0.6);
  const vec4 corner = frame.GetPixel(8, 8);
  EXPECT_LT(corner.b, 0.5f);
  EXPECT_GT(corner.b, 0.1f);
  const vec2 consent = Centre(overlay->formCanvas(), "Consent");
  EXPECT_TRUE(Near(frame.GetPixel(static_cast<int>(consent.x) - 30, static_cast<int>(consent.y)), adui::AdStyle::kPrimary, 0.08f));

  // A click beside the buttons stops at the scrim: nothing is pressed.
  EXPECT_FALSE(ui->Click({8, 8}));
  Run(0.5);
  EXPECT_TRUE(services.presenter->formShowing());
  EXPECT_TRUE(ui->Click(consent));
  Run(0.5);
  EXPECT_EQ(services.consent->consentStatus(), ConsentStatus::Obtained);
  frame = scene.Frame();
  EXPECT_TRUE(Near(frame.GetPixel(320, 180), kGame));
  EXPECT_TRUE(Near(frame.GetPixel(8, 8), kGame));
}

TEST_F(AdOverlayRenderTest, TheBannerStandsAtTheTopCentreAndCountsClicks) {
  ASSERT_TRUE(scene.window->hasContext());
  ASSERT_TRUE(Loaded());
  services.ads->SetRequestConfiguration({{AdsService::kSimulatorDeviceId}});
  BannerViewPtr banner = services.ads->CreateBanner("unit", AdSize::Banner(), AdPosition::Top);
  int clicks = 0;
  banner->onAdClicked = [&] { ++clicks; };
  banner->LoadAd({});
  Run(1);
  const Texture frame = scene.Frame();
  // 320 × 50 at the top of the 640 × 360 screen, between x 160 and 480.
  EXPECT_GT(CountNear(frame, vec4(1), 240, 312, 380, 358), 140 * 46 / 4);
  EXPECT_TRUE(Near(frame.GetPixel(100, 340), kGame));
  EXPECT_TRUE(Near(frame.GetPixel(540, 340), kGame));
  EXPECT_TRUE(Near(frame.GetPixel(320, 200), kGame));
  GameObject* canvas = overlay->bannerCanvas(1);
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->transform()->FindDeep("Badge"), nullptr);
  EXPECT_EQ(canvas->transform()->FindDeep("Badge")->FindDeep("Caption")->gameObject()->GetComponent<Text>()->text, "Test Ad");

  EXPECT_TRUE(ui->Click({320, 335}));
  Run(0.1);
  EXPECT_EQ(clicks, 1);
  banner->Hide();
  EXPECT_TRUE(Near(scene.Frame().GetPixel(320, 340), kGame));
}

TEST_F(AdOverlayRenderTest, TheInterstitialCoversEverythingUntilItsCloseButton) {
  ASSERT_TRUE(scene.window->hasContext());
  InterstitialAdPtr ad = Loaded();
  ASSERT_TRUE(ad);
  ad->Show();
  Texture frame = scene.Frame();
  EXPECT_EQ(CountNear(frame, kGame, 0, 0, 640, 360, 0.15f), 0);
  const vec2 close = Centre(overlay->interstitialCanvas(), "Close");
  EXPECT_GT(close.x, 560);  // top right
  EXPECT_GT(close.y, 290);
  EXPECT_TRUE(Near(frame.GetPixel(static_cast<int>(close.x), static_cast<int>(close.y)), vec4(1), 0.1f));  // the cross

  EXPECT_FALSE(ui->Click({100, 300}));  // the advert stops presses there, and stays
  Run(0.2);
  EXPECT_TRUE(services.ads->fullScreenAdShowing());
  EXPECT_TRUE(ui->Click(close));
  Run(0.2);
  EXPECT_FALSE(services.ads->fullScreenAdShowing());
  frame = scene.Frame();
  EXPECT_EQ(CountNear(frame, kGame, 0, 0, 640, 360), 640 * 360);
}

TEST_F(AdOverlayRenderTest, InAHeadsetTheInterstitialStandsInFrontAndTheGazeClosesIt) {
  ASSERT_TRUE(scene.window->hasContext());
  scene.camera->stereo = true;
  InterstitialAdPtr ad = Loaded();
  ASSERT_TRUE(ad);
  ad->Show();
  Run(0.1);
  GameObject* canvas = overlay->interstitialCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetComponent<Canvas>()->renderMode, RenderMode::WorldSpace);
  Texture frame = scene.Frame();
  // Both eyes see it, right across their views.
  EXPECT_EQ(CountNear(frame, kGame, 0, 0, 640, 360, 0.15f), 0);
  EXPECT_FALSE(ui->Click({600, 330}));  // nothing of it lies on the screen

  // Resting on the close button, looking away before the second is up, then resting again.
  LookAt(canvas, "Close");
  Run(0.6);
  EXPECT_EQ(overlay->gaze().target(), adui::FindButton(canvas, "Close"));
  scene.camera->transform()->SetForward(canvas->transform()->position() - scene.camera->transform()->position());
  Run(0.1);
  LookAt(canvas, "Close");
  Run(0.6);
  EXPECT_TRUE(services.ads->fullScreenAdShowing());
  Run(0.5);
  EXPECT_FALSE(services.ads->fullScreenAdShowing());
  EXPECT_GT(CountNear(scene.Frame(), kGame, 0, 0, 640, 360), 640 * 360 * 9 / 10);
}

TEST_F(AdOverlayRenderTest, InAHeadsetTheConsentFormIsAnsweredByGaze) {
  ASSERT_TRUE(scene.window->hasContext());
  scene.camera->stereo = true;
  ShowConsentForm();
  GameObject* canvas = overlay->formCanvas();
  ASSERT_NE(canvas, nullptr);
  LookAt(canvas, "Do not consent");
  Run(1.2);
  EXPECT_FALSE(services.presenter->formShowing());
  Run(0.3);
  EXPECT_EQ(services.consent->consentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(services.consent->personalisedAds());
}

TEST_F(AdOverlayRenderTest, TheVrRuntimesEyesCountAsAHeadsetToo) {
  ASSERT_TRUE(scene.window->hasContext());
  VrSystem* vr = scene.engine.AddSystem<VrSystem>(nullptr);
  vr->InitializeLoader();
  Run(VrLoader::kInitialiseFrames / 60.0 + 0.1);
  vr->StartSubsystems();
  ASSERT_FALSE(scene.camera->stereo);
  InterstitialAdPtr ad = Loaded();
  ASSERT_TRUE(ad);
  ad->Show();
  Run(0.1);
  ASSERT_NE(overlay->interstitialCanvas(), nullptr);
  EXPECT_EQ(overlay->interstitialCanvas()->GetComponent<Canvas>()->renderMode, RenderMode::WorldSpace);
}

// A headset's menu presses its world canvases with its own gaze pointer: that one closes the
// advert once; the overlay only shows where the gaze rests.
TEST_F(AdOverlayRenderTest, InAHeadsetMenuTheScenesGazePointerClosesTheInterstitial) {
  ASSERT_TRUE(scene.window->hasContext());
  scene.camera->stereo = true;
  scene.camera->gameObject()->AddComponent<GazePointer>();
  InterstitialAdPtr ad = Loaded();
  ASSERT_TRUE(ad);
  ad->Show();
  Run(0.1);
  GameObject* canvas = overlay->interstitialCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(overlay->gaze().attached());
  EXPECT_FALSE(overlay->gaze().presses);
  LookAt(canvas, "Close");
  Run(1.5);
  EXPECT_FALSE(services.ads->fullScreenAdShowing());
}

}  // namespace
}  // namespace engine
