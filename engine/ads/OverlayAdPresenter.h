#pragma once
// The presenter that draws: each form, banner and interstitial is a canvas of its own under
// one object that survives scene changes, drawn over the game's canvases. Over a flat view
// the forms and the interstitial cover the screen and take clicks and taps; when the main
// camera draws in stereo (a headset) they stand in front of the view, fixed in the world
// where it looked when they opened, and take the gaze. Banners always sit on the screen.
// A change of screen size, or between flat and stereo, lays them out anew; that and the gaze
// run in OnLateUpdate, after the cameras have moved for the frame.
#include <map>

#include "engine/ads/AdPresenter.h"
#include "engine/ads/OverlayGaze.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;

class OverlayAdPresenter final : public AdPresenter {
 public:
  // Above every canvas of the game.
  static constexpr int kBannerOrder = 30000;
  static constexpr int kInterstitialOrder = 30010;
  static constexpr int kFormOrder = 30020;
  // How far in front of a headset's view the forms and the interstitial stand, in metres.
  static constexpr float kWorldDistance = 1.2f;
  // The share of the view's height they span there.
  static constexpr float kWorldViewShare = 0.75f;

  float gazeDwellSeconds = 1.0f;

  // The back key (Escape) closes the form or the interstitial, and the game beneath does
  // not see it: on a phone the advert, not the game, has the key while it covers the screen.
  void OnFrameBegin() override;
  void OnLateUpdate() override;

  // The canvases showing now, or null (tests and screenshots look at them).
  GameObject* formCanvas() const { return form_.canvas.Get(); }
  GameObject* interstitialCanvas() const { return interstitialView_.canvas.Get(); }
  GameObject* bannerCanvas(int id) const;
  const OverlayGaze& gaze() const { return gaze_; }

 protected:
  void FormChanged() override;
  void BannerChanged(int id) override;
  void InterstitialChanged() override;

 private:
  // Where a canvas is laid out: the screen, or a headset eye's view at a place in the world.
  struct Placement {
    bool world = false;
    vec2 area{0};
    vec3 position{0};
    quat rotation{1, 0, 0, 0};
    float metresPerUnit = 1;
    bool SameLayout(const Placement& other) const { return world == other.world && area == other.area; }
  };
  struct View {
    Handle<GameObject> canvas;
    Placement placement;
  };

  static Placement Current(bool allowWorld);
  GameObject* NewCanvas(const char* name, int order, const Placement& placement);
  static void Remove(View& view);
  void BuildForm();
  void BuildInterstitial();
  void BuildBanner(int id);
  // A press on a banner shows for a moment.
  void Flash(int id);
  void TintBanner(int id, const vec4& tint);
  void AttachGaze();

  Handle<GameObject> root_;
  View form_;
  View interstitialView_;
  std::map<int, View> banners_;
  std::map<int, double> flashUntil_;
  OverlayGaze gaze_;
};

}  // namespace engine
