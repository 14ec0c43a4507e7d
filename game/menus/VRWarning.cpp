/*
 * Shows the panel that fits the game mode, animates the phone picture and hands over to the chosen
 * scene. The buttons write the scene type to GameGlobal before calling SceneFlow, while Update
 * offsets the picture from the position saved in Awake.
 */
#include "game/menus/VRWarning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"
#include "game/ads/AdvertisingManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameGlobal.h"
#include "game/flow/SceneFlow.h"

using Enums::GameMode;

void VRWarning::Awake() {
  // Saved once, so that each frame's offset starts from the same point and the picture cannot
  // drift.
  if (engine::RectTransform* mobile = imageMobile.Get()) startPosition = mobile->localPosition();
  if (engine::GameObject* p = pnlVrMode.Get()) p->SetActive(GameGlobal::gameMode == GameMode::vr);
  if (engine::GameObject* p = pnlNormalVrMode.Get()) p->SetActive(GameGlobal::gameMode == GameMode::normal);
}

void VRWarning::Start() {
  StartCoroutine(ShowAdvertising(true));
  engine::QualitySettings::pixelLightCount = 0;
  engine::QualitySettings::antiAliasing = 0;
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->StopAll(true, false);
    audio->playRandomSound = false;
    audio->transform()->SetLocalPosition({0, 0, 0});
  }
}

engine::Coroutine VRWarning::ShowAdvertising(bool showBanner) {
  co_await engine::WaitForSeconds(kAdvertisingDelay);
  AdvertisingManager::ShowAdvertising(showBanner);
}

float VRWarning::PhoneDrop(double t, float speed, float length) {
  // Written as a negated comparison so that a NaN length is refused along with zero and negative
  // ones.
  if (!(length > 0) || !std::isfinite(t) || !std::isfinite(speed)) return 0;
  const double scaled = t * speed;
  const double period = 2.0 * length;
  // The remainder runs through one period, and the last line folds it into a triangle. With length
  // 2 and speed 1, time 5 leaves 1 of a period of 4 and gives 1; time 6 leaves 2 and gives the
  // peak, 2. Floor keeps the remainder positive for negative products, and the clamp absorbs
  // rounding.
  const double r = std::clamp(scaled - period * std::floor(scaled / period), 0.0, period);
  return static_cast<float>(length - std::abs(r - length));
}

void VRWarning::Update() {
  // The back key leaves, and the picture still moves in this frame.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) MainMenu();
  if (GameGlobal::gameMode == GameMode::normal) return;
  engine::RectTransform* mobile = imageMobile.Get();
  if (!mobile) return;
  const float d = PhoneDrop(engine::Time::time(), speed, lenght);
  mobile->SetLocalPosition({startPosition.x, startPosition.y - d, startPosition.z});
}

namespace {

void Click() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClick();
}

}  // namespace

void VRWarning::PlayFaunaria() {
  Click();
  // Has to be set before the hand-over, because objects in the next scene, such as
  // UIMobileJoystick, read it when they wake.
  GameGlobal::sceneType = Enums::SceneType::faunaria;
  SceneFlow::HandOver(SceneFlow::kPlayFaunaria, SceneFlow::LoadModeForGameMode());
}

void VRWarning::PlayQuarrymark() {
  Click();
  GameGlobal::sceneType = Enums::SceneType::quarrymark;
  SceneFlow::HandOver(SceneFlow::kPlayQuarrymark, SceneFlow::LoadModeForGameMode());
}

void VRWarning::MainMenu() {
  Click();
  SceneFlow::HandOver(SceneFlow::kMainMenu, Enums::SceneLoadMode::normal);
}
