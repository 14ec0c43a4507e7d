#pragma once
// What the player sees of the ads and consent services, and the presses they make: the
// consent and privacy-options forms, banners and the interstitial. The base keeps what is
// showing and turns presses into the callers' callbacks; a backend only shows it:
//   OverlayAdPresenter   draws it with the interface service and takes clicks, taps and gaze;
//   ScriptedAdPresenter  draws nothing and answers for a player after set times (headless).
// One form and one interstitial at a time; any number of banners, by id.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ads/AdServiceOptions.h"
#include "engine/ads/AdTypes.h"
#include "engine/ads/ConsentTypes.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

enum class FormKind { Consent, PrivacyOptions };

struct FormPage {
  FormKind kind = FormKind::Consent;
  std::string title;
  std::string body;  // paragraphs split at '\n'
  std::string note;  // a short line under the body (the current choice); may be empty
};

struct FullScreenCallbacks {
  std::function<void()> onClicked;
  std::function<void()> onClosed;
};

class AdPresenter : public EngineSystem {
 public:
  // The presenter of the current engine, or null.
  static AdPresenter* Find();
  // Adds the overlay presenter when `engine` has an interface service, else the scripted one
  // (said once in the log).
  static AdPresenter* AddTo(Engine& engine, const AdServiceOptions& options);

  // False (and nothing shown) while another form is showing. `onAnswer` runs once.
  bool ShowForm(const FormPage& page, std::function<void(FormChoice)> onAnswer);
  bool formShowing() const { return form_ != nullptr; }
  const FormPage* form() const { return form_.get(); }

  int CreateBanner(AdSize size, AdPosition position);
  void ShowBanner(int id, const HouseAd& ad, bool testAd, std::function<void()> onClicked);
  void HideBanner(int id);
  void DestroyBanner(int id);
  bool bannerVisible(int id) const;
  int visibleBannerCount() const;

  // False (and nothing shown) while another interstitial covers the screen.
  bool ShowInterstitial(const HouseAd& ad, bool testAd, FullScreenCallbacks callbacks);
  bool interstitialShowing() const { return interstitial_ != nullptr; }

  // Presses as a player makes them; the drawn buttons call these too. False when there is
  // nothing to press.
  bool Answer(FormChoice choice);
  bool CloseInterstitial();
  bool ClickInterstitial();
  bool ClickBanner(int id);
  // The back key: closes what is on top, the form (as its Close button) or else the
  // interstitial. False when neither shows.
  bool Back();

 protected:
  struct Banner {
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool visible = false;
    HouseAd ad;
    bool testAd = false;
    std::function<void()> onClicked;
  };
  struct Interstitial {
    HouseAd ad;
    bool testAd = false;
    FullScreenCallbacks callbacks;
  };

  // Hooks for the backends, called after the state changed.
  virtual void FormChanged() {}
  virtual void BannerChanged(int /*id*/) {}
  virtual void InterstitialChanged() {}

  const Banner* banner(int id) const;
  const std::map<int, Banner>& banners() const { return banners_; }
  const Interstitial* interstitial() const { return interstitial_.get(); }

 private:
  std::unique_ptr<FormPage> form_;
  std::function<void(FormChoice)> onAnswer_;
  std::map<int, Banner> banners_;
  int nextBanner_ = 1;
  std::unique_ptr<Interstitial> interstitial_;
};

}  // namespace engine
