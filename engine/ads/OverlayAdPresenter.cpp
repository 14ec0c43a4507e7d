#include "engine/ads/OverlayAdPresenter.h"

#include <cmath>

#include "engine/ads/BannerOverlay.h"
#include "engine/ads/ConsentFormOverlay.h"
#include "engine/ads/InterstitialOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GazePointer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

OverlayAdPresenter::Placement OverlayAdPresenter::Current(bool allowWorld) {
  Placement p;
  const vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const Camera* camera = Camera::main();
  // Stereo either way: the camera's own side-by-side views, or the VR runtime's eye targets.
  const RenderSystem* render = RenderSystem::Find();
  const StereoViewSource* vr = render ? render->stereoSource() : nullptr;
  const bool stereo = camera && (camera->stereo || (vr && vr->stereoActive()));
  if (!allowWorld || !stereo) {
    p.area = screen;
    return p;
  }
  // Laid out as one eye's view, but standing within the middle of it, where a headset's
  // lenses are sharp and the corners are a short turn of the head away.
  p.world = true;
  p.area = vec2(std::floor(screen.x / 2), screen.y);
  const Transform* view = camera->transform();
  const float viewHeight = kWorldViewShare * 2 * kWorldDistance * std::tan(glm::radians(camera->fieldOfView) / 2);
  p.metresPerUnit = p.area.y > 0 ? viewHeight / p.area.y : 0.001f;
  p.position = view->position() + view->forward() * kWorldDistance;
  p.rotation = view->rotation();
  return p;
}

GameObject* OverlayAdPresenter::NewCanvas(const char* name, int order, const Placement& placement) {
  if (!root_) {
    GameObject* root = GameObject::Create("Ad overlays");
    DontDestroyOnLoad(root);  // before anything is added, so it wakes in the scene it ends up in
    root_ = root;
  }
  GameObject* o = GameObject::Create(name, root_->transform());
  if (placement.world) {
    o->transform()->SetPosition(placement.position);
    o->transform()->SetRotation(placement.rotation);
    o->transform()->SetLocalScale(vec3(placement.metresPerUnit));
  }
  o->AddComponent<RectTransform>()->sizeDelta = placement.area;
  o->AddComponent<Canvas>([&](Canvas& c) {
    c.renderMode = placement.world ? RenderMode::WorldSpace : RenderMode::ScreenSpaceOverlay;
    c.sortingOrder = order;
  });
  return o;
}

void OverlayAdPresenter::Remove(View& view) {
  if (GameObject* o = view.canvas.Get()) {
    // Hidden now, so the frame it goes in does not draw it or let it take presses.
    o->SetActive(false);
    Destroy(o);
  }
  view.canvas.Reset();
}

GameObject* OverlayAdPresenter::bannerCanvas(int id) const {
  auto it = banners_.find(id);
  return it == banners_.end() ? nullptr : it->second.canvas.Get();
}

// ---- building ----

void OverlayAdPresenter::BuildForm() {
  Remove(form_);
  const FormPage* page = form();
  if (!page) return;
  form_.placement = Current(true);
  GameObject* canvas = NewCanvas("Consent form", kFormOrder, form_.placement);
  adui::BuildConsentForm(canvas, form_.placement.area, *page, [this](FormChoice choice) { Answer(choice); });
  form_.canvas = canvas;
}

void OverlayAdPresenter::BuildInterstitial() {
  Remove(interstitialView_);
  const Interstitial* shown = interstitial();
  if (!shown) return;
  interstitialView_.placement = Current(true);
  GameObject* canvas = NewCanvas("Interstitial", kInterstitialOrder, interstitialView_.placement);
  adui::BuildInterstitial(
      canvas, interstitialView_.placement.area, shown->ad, shown->testAd, [this] { ClickInterstitial(); },
      [this] { CloseInterstitial(); });
  interstitialView_.canvas = canvas;
}

void OverlayAdPresenter::BuildBanner(int id) {
  View& view = banners_[id];
  Remove(view);
  const Banner* b = banner(id);
  if (!b || !b->visible) return;
  view.placement = Current(false);
  GameObject* canvas = NewCanvas("Banner", kBannerOrder, view.placement);
  adui::BuildBanner(canvas, view.placement.area, b->size, b->position, b->ad, b->testAd, [this, id] {
    Flash(id);
    ClickBanner(id);
  });
  view.canvas = canvas;
}

// A scene that presses its world canvases by gaze already (a headset's menus) presses ours
// with the same pointer: a second press would compete with it. Its dot lies behind an overlay
// that covers the view, so ours still shows where the gaze rests.
static bool SceneGazes() {
  const Camera* camera = Camera::main();
  const GazePointer* pointer = camera ? camera->GetComponent<GazePointer>() : nullptr;
  return pointer && pointer->isActiveAndEnabled();
}

void OverlayAdPresenter::OnFrameBegin() {
  InputSystem* input = InputSystem::Current();
  if (!input || !(formShowing() || interstitialShowing()) || !input->GetKeyDown(KeyCode::Escape)) return;
  input->ConsumeKeyDown(KeyCode::Escape);
  Back();
}

// The form goes over the interstitial, so the gaze serves whichever is on top.
void OverlayAdPresenter::AttachGaze() {
  gaze_.Detach();
  gaze_.dwellSeconds = gazeDwellSeconds;
  gaze_.presses = !SceneGazes();
  for (View* view : {&form_, &interstitialView_}) {
    GameObject* o = view->canvas.Get();
    if (o && view->placement.world) {
      gaze_.Attach(*o->GetComponent<Canvas>());
      return;
    }
  }
}

void OverlayAdPresenter::FormChanged() {
  BuildForm();
  AttachGaze();
}

void OverlayAdPresenter::InterstitialChanged() {
  BuildInterstitial();
  AttachGaze();
}

void OverlayAdPresenter::BannerChanged(int id) {
  if (!banner(id)) {
    auto it = banners_.find(id);
    if (it != banners_.end()) {
      Remove(it->second);
      banners_.erase(it);
    }
    return;
  }
  BuildBanner(id);
}

void OverlayAdPresenter::Flash(int id) {
  flashUntil_[id] = Time::realtimeSinceStartup() + 0.15;
  TintBanner(id, vec4(0.86f, 0.88f, 0.9f, 1));
}

void OverlayAdPresenter::TintBanner(int id, const vec4& tint) {
  GameObject* canvas = bannerCanvas(id);
  Transform* background = canvas ? canvas->transform()->Find("Banner/Background") : nullptr;
  if (Image* image = background ? background->gameObject()->GetComponent<Image>() : nullptr) image->color = tint;
}

// ---- every frame ----

void OverlayAdPresenter::OnLateUpdate() {
  const double now = Time::realtimeSinceStartup();
  // A new screen size, or a switch between flat and stereo: laid out anew.
  bool rebuilt = false;
  if (formShowing() && !Current(true).SameLayout(form_.placement)) {
    BuildForm();
    rebuilt = true;
  }
  if (interstitialShowing() && !Current(true).SameLayout(interstitialView_.placement)) {
    BuildInterstitial();
    rebuilt = true;
  }
  if (rebuilt) AttachGaze();
  for (auto& [id, view] : banners_) {
    if (view.canvas && !Current(false).SameLayout(view.placement)) BuildBanner(id);
  }
  for (auto it = flashUntil_.begin(); it != flashUntil_.end();) {
    if (now < it->second) {
      ++it;
      continue;
    }
    TintBanner(it->first, vec4(1));
    it = flashUntil_.erase(it);
  }
  if (const Camera* camera = Camera::main(); camera && gaze_.attached()) gaze_.Update(*camera, now);
}

}  // namespace engine
