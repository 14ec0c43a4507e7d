#pragma once
// An engine with the settings store, the silent mixer and the ads and consent services on a manual clock,
// drawn by the overlay presenter (over the null renderer) or answered by the headless one,
// and a player who presses the buttons of either the same way.
#include <memory>
#include <string>

#include "engine/ads/AdServices.h"
#include "engine/ads/AdWidgets.h"
#include "engine/ads/OverlayAdPresenter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

namespace engine::testing {

enum class PresenterKind { Overlay, Scripted };

inline const char* Name(PresenterKind kind) { return kind == PresenterKind::Overlay ? "Overlay" : "Scripted"; }

class AdsWorld {
 public:
  static constexpr double kFrame = 1.0 / 60;

  AdsWorld(PresenterKind kind, AdServiceOptions options = {}, std::unique_ptr<SettingsStore> store = nullptr)
      : kind_(kind), oldWidth_(Screen::width()), oldHeight_(Screen::height()) {
    engine.AddSystem<SettingsService>(store ? std::move(store) : std::make_unique<MemorySettingsStore>());
    engine.AddSystem<AudioSystem>();  // the silent mixer, which keeps time
    if (kind == PresenterKind::Overlay) {
      Screen::SetSize(1280, 720);
      engine.AddSystem<UISystem>(engine.AddSystem<RenderSystem>());
    }
    // The player below presses; nobody answers on their own.
    options.scriptedAnswerSeconds.reset();
    options.scriptedWatchSeconds.reset();
    services = AddAdServices(engine, options);
  }
  ~AdsWorld() { Screen::SetSize(oldWidth_, oldHeight_); }

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
  }

  // The player presses a form's button: the drawn one, or the headless presenter's answer.
  bool Press(FormChoice choice) {
    if (kind_ == PresenterKind::Scripted) return services.presenter->Answer(choice);
    const char* name = choice == FormChoice::Consent ? "Consent" : choice == FormChoice::DoNotConsent ? "Do not consent" : "Close";
    return ClickIn(overlay()->formCanvas(), name);
  }
  bool CloseInterstitial() {
    if (kind_ == PresenterKind::Scripted) return services.presenter->CloseInterstitial();
    return ClickIn(overlay()->interstitialCanvas(), "Close");
  }
  bool TakeInterstitialOffer() {
    if (kind_ == PresenterKind::Scripted) return services.presenter->ClickInterstitial();
    return ClickIn(overlay()->interstitialCanvas(), "Call to action");
  }

  OverlayAdPresenter* overlay() const { return dynamic_cast<OverlayAdPresenter*>(services.presenter); }

  Engine engine;
  AdServices services;

 private:
  static bool ClickIn(GameObject* canvas, const char* name) {
    Button* button = adui::FindButton(canvas, name);
    if (!button) return false;
    button->Click();
    return true;
  }

  PresenterKind kind_;
  int oldWidth_, oldHeight_;
};

}  // namespace engine::testing
