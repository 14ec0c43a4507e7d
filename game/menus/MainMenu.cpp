/*
 * Answers the menu's buttons by switching panels and by writing the mode, controller and rating
 * flags in GameGlobal, which ShowText turns into labels. Awake sets the opening state of the
 * panels and starts the music; Start deals with banners, render quality and the position of the
 * audio object. Leaving goes through ExitGame, which either quits or opens the rating prompt,
 * whose answers then decide between quitting and opening the store page.
 */
#include "game/menus/MainMenu.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ads/AdvertisingManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameConstants.h"
#include "game/core/GameGlobal.h"
#include "game/core/StoredSettings.h"
#include "game/flow/SceneFlow.h"

using Enums::GameController;
using Enums::GameMode;

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  // An unassigned or vanished object is skipped, so callers need not check their handles.
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

void Click() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClick();
}

}  // namespace

void MainMenu::Awake() {
  SetText(txtMessage, "");
  HideMessage();
  Show(btnRate, GameGlobal::gameStartCounter > 2);
  SetText(txtRateTitle, engine::Application::productName());
  Show(pnlMenu, true);
  Show(pnlSettings, false);
  Show(messageRate, false);
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->StopAll(true, false);
    audio->FadeIn();
    audio->PlayMenuMusic();
  }
}

void MainMenu::Start() {
  if (engine::Application::isDeviceBuild()) {
    AdvertisingManager::DestroyBannerAd();
    // The second removal, 3 s later, also catches a banner that turns up after the first one.
    StartCoroutine(BannerHideLater());
  }
  engine::QualitySettings::pixelLightCount = 1;
  engine::QualitySettings::antiAliasing = 2;
  ShowText();
  AudioManager* audio = AudioManager::Instance();
  engine::Camera* camera = engine::Camera::main();
  // Puts the audio object where the camera is; VRWarning::Start sets it back to its local origin.
  if (audio && camera) audio->transform()->SetPosition(camera->transform()->position());
}

engine::Coroutine MainMenu::BannerHideLater() {
  co_await engine::WaitForSeconds(3);
  AdvertisingManager::DestroyBannerAd();
}

void MainMenu::Update() {
  // While the rating prompt is due, pressing the key again only shows the prompt again, since just
  // its answers clear the flag.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ExitGame();
}

void MainMenu::ShowText() {
  SetText(txtVrModeState, GameGlobal::gameMode == GameMode::vr ? kOn : kOff);
  const GameController c = GameGlobal::gameController;
  // Whatever is neither automatic nor gamepad is shown as manual.
  SetText(txtControllerState, c == GameController::automatic ? kAutomatic
                              : c == GameController::gamepad ? kGamepad
                                                             : kManual);
  // Both controller labels are greyed in hand-held mode, where ControllerOnClick ignores the
  // press.
  const engine::vec4 colour = GameGlobal::gameMode == GameMode::normal ? disableColor : engine::vec4(1);
  if (engine::Text* t = txtController.Get()) t->color = colour;
  if (engine::Text* t = txtControllerState.Get()) t->color = colour;
}

void MainMenu::PlayGame() {
  Click();
  SceneFlow::HandOver(SceneFlow::kVRWarning, Enums::SceneLoadMode::normal);
}

void MainMenu::ShowSettingsOnClick(bool value) {
  Click();
  Show(pnlMenu, !value);
  Show(pnlSettings, value);
}

// The controller setting is reset with the mode: VR starts on automatic and hand-held on manual. A
// gamepad choice is therefore lost after switching to hand-held and back.
void MainMenu::VrModeOnClick() {
  Click();
  if (GameGlobal::gameMode == GameMode::normal) {
    GameGlobal::gameMode = GameMode::vr;
    SetText(txtVrModeState, kOn);
    GameGlobal::gameController = GameController::automatic;
  } else {
    GameGlobal::gameMode = GameMode::normal;
    SetText(txtVrModeState, kOff);
    GameGlobal::gameController = GameController::manual;
  }
  ShowText();
}

void MainMenu::ControllerOnClick() {
  // Hand-held play has one controller only; the switch is greyed and silent there.
  if (GameGlobal::gameMode == GameMode::normal) return;
  Click();
  GameController& c = GameGlobal::gameController;
  // Toggles between automatic and gamepad; manual is left as it is, and VrModeOnClick replaces it
  // when VR is switched on.
  if (c == GameController::automatic) {
    c = GameController::gamepad;
  } else if (c == GameController::gamepad) {
    c = GameController::automatic;
  }
  ShowText();
}

void MainMenu::ShowMessage(const std::string& message) {
  SetText(txtMessage, message);
  Show(messageBox, true);
}

void MainMenu::HideMessage() { Show(messageBox, false); }

void MainMenu::ExitGame() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopAll(true, true);
  // Start counts 1 and 2 quit directly; from 3 on the prompt comes first, unless it was answered
  // in this run. The sound has already been stopped by then.
  if (GameGlobal::gameStartCounter > 2 && GameGlobal::showRateMessage) {
    Show(messageRate, true);
    return;
  }
  engine::Application::Quit();
}

void MainMenu::RateMessageYes() {
  Click();
  GameGlobal::showRateMessage = false;
  // The cleared flag covers this run, the stored value outlasts it. Yes and No store the same 1,
  // while the remind-me-later answer stores nothing.
  engine::PlayerPrefs::SetInt(StoredSettings::kRateMessageEnable, 1);
  // The game keeps running after this answer, so the prompt has to be closed; the next exit finds
  // the flag cleared and quits.
  Show(messageRate, false);
  RateOnClick();
}

void MainMenu::RateMessageNo() {
  Click();
  GameGlobal::showRateMessage = false;
  engine::PlayerPrefs::SetInt(StoredSettings::kRateMessageEnable, 1);
  engine::Application::Quit();
}

void MainMenu::RateMessageRemindMeLater() {
  Click();
  GameGlobal::showRateMessage = false;  // this run only
  engine::Application::Quit();
}

void MainMenu::OpenLink(const std::string& url) {
  Click();
  engine::Application::OpenURL(url);
}

void MainMenu::RateOnClick() { OpenLink(GameConstants::StorePage()); }
void MainMenu::FacebookOnClick() { OpenLink(GameConstants::kFacebookPage); }
void MainMenu::InstagramOnClick() { OpenLink(GameConstants::kInstagramPage); }
void MainMenu::PrivacyPolicyOnClick() { OpenLink(GameConstants::kPrivacyPolicyPage); }
