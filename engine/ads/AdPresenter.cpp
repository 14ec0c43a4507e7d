/*
 * Keeps the form, the banners and the interstitial that are showing, and routes each press to the
 * callback stored with it. A change is stored first and then announced through FormChanged,
 * BannerChanged or InterstitialChanged, so a backend reads the new state from the accessors.
 * Closing a form or interstitial clears the state and calls the hook before the stored callback
 * runs, which leaves that callback free to show the next one.
 */
#include "engine/ads/AdPresenter.h"

#include "engine/ads/OverlayAdPresenter.h"
#include "engine/ads/ScriptedAdPresenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"

namespace engine {

AdPresenter* AdPresenter::Find() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<AdPresenter>() : nullptr;
}

AdPresenter* AdPresenter::AddTo(Engine& engine, const AdServiceOptions& options) {
  if (engine.GetSystem<UISystem>()) return engine.AddSystem<OverlayAdPresenter>();
  // One flag for the whole process: a second engine without an interface service adds its
  // presenter silently.
  static bool said = false;
  if (!said) Log::Info("No interface service: consent forms and adverts are answered by script, not drawn.");
  said = true;
  return engine.AddSystem<ScriptedAdPresenter>(options);
}

bool AdPresenter::ShowForm(const FormPage& page, std::function<void(FormChoice)> onAnswer) {
  if (form_) return false;
  form_ = std::make_unique<FormPage>(page);
  onAnswer_ = std::move(onAnswer);
  FormChanged();
  return true;
}

bool AdPresenter::Answer(FormChoice choice) {
  if (!form_) return false;
  // The form goes before the answer runs: the answer may open the next one.
  auto onAnswer = std::move(onAnswer_);
  form_.reset();
  FormChanged();
  if (onAnswer) onAnswer(choice);
  return true;
}

int AdPresenter::CreateBanner(AdSize size, AdPosition position) {
  // Ids start at 1 and are not reused, so 0 can stand for no banner and a stale id finds nothing.
  const int id = nextBanner_++;
  banners_[id] = Banner{size, position};
  BannerChanged(id);
  return id;
}

void AdPresenter::ShowBanner(int id, const HouseAd& ad, bool testAd, std::function<void()> onClicked) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  // On a banner that already shows, this swaps its advert and callback.
  it->second.visible = true;
  it->second.ad = ad;
  it->second.testAd = testAd;
  it->second.onClicked = std::move(onClicked);
  BannerChanged(id);
}

void AdPresenter::HideBanner(int id) {
  auto it = banners_.find(id);
  if (it == banners_.end() || !it->second.visible) return;
  it->second.visible = false;
  BannerChanged(id);
}

void AdPresenter::DestroyBanner(int id) {
  // An unknown id erases nothing and calls no hook. For a known one, banner(id) is already null
  // when the hook runs.
  if (banners_.erase(id)) BannerChanged(id);
}

bool AdPresenter::bannerVisible(int id) const {
  const Banner* b = banner(id);
  return b && b->visible;
}

int AdPresenter::visibleBannerCount() const {
  int n = 0;
  for (const auto& [id, b] : banners_) n += b.visible ? 1 : 0;
  return n;
}

const AdPresenter::Banner* AdPresenter::banner(int id) const {
  auto it = banners_.find(id);
  return it == banners_.end() ? nullptr : &it->second;
}

bool AdPresenter::ClickBanner(int id) {
  const Banner* b = banner(id);
  if (!b || !b->visible) return false;
  // Runs a copy, since the callback may destroy or refill this banner and with it the stored
  // function.
  if (auto onClicked = b->onClicked) onClicked();
  return true;
}

bool AdPresenter::ShowInterstitial(const HouseAd& ad, bool testAd, FullScreenCallbacks callbacks) {
  if (interstitial_) return false;
  interstitial_ = std::make_unique<Interstitial>(Interstitial{ad, testAd, std::move(callbacks)});
  InterstitialChanged();
  return true;
}

bool AdPresenter::CloseInterstitial() {
  if (!interstitial_) return false;
  // Moved out first, because the reset destroys the callbacks along with the advert.
  auto onClosed = std::move(interstitial_->callbacks.onClosed);
  interstitial_.reset();
  InterstitialChanged();
  if (onClosed) onClosed();
  return true;
}

// The short circuit makes one press close one thing: with a form and an interstitial both up, the
// first press answers only the form.
bool AdPresenter::Back() { return Answer(FormChoice::Close) || CloseInterstitial(); }

bool AdPresenter::ClickInterstitial() {
  if (!interstitial_) return false;
  // The invitation taken: the click is counted and the advert makes way for the game.
  if (auto onClicked = interstitial_->callbacks.onClicked) onClicked();
  return CloseInterstitial();
}

}  // namespace engine
