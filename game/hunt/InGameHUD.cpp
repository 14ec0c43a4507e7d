/*
 * Keeps score, health, messages, fade and end panel in step with the shared game state.
 * AwakeInstance hides the canvases and looks up the materials that later calls tint; ShowUI opens
 * the canvas of the current mode and, in the hunt, sets the goal. Reaching that goal in AddScore
 * switches the state to missionCompleted, and FixedUpdate then keeps the panel in front of the
 * player. Outside the hunt scene, the set-up of score, health, blood and panel is skipped.
 */
#include "game/hunt/InGameHUD.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/core/MainManager.h"
#include "game/core/StoredSettings.h"
#include "game/hunt/CardboardReticle.h"

using Enums::GameMode;
using Enums::GameState;
using Enums::SceneType;

namespace {

bool InHunt() { return GameGlobal::sceneType == SceneType::quarrymark; }

// Like the helpers below, passes over an empty handle, so a scene may leave a label unassigned.
void Write(const InGameHUD::Label& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

void Enable(const InGameHUD::Label& label, bool enabled) {
  if (engine::Text* t = label.Get()) t->SetEnabled(enabled);
}

void SetActive(const engine::Handle<engine::GameObject>& o, bool active) {
  if (engine::GameObject* g = o.Get()) g->SetActive(active);
}

engine::Material* MaterialOf(const engine::Handle<engine::GameObject>& o) {
  engine::GameObject* g = o.Get();
  engine::Renderer* r = g ? g->GetComponentInChildren<engine::Renderer>(true) : nullptr;
  return r ? r->material() : nullptr;
}

}  // namespace

void InGameHUD::AwakeInstance() {
  vrCameraTransform = transform();
  HideMessage();
  SetActive(uiCanvas, false);
  SetActive(uiCanvasVR, false);
  fadeMaterial = MaterialOf(uiFade);
  if (!InHunt()) return;
  score = oldScore = 0;
  ShowScore(0);
  GameGlobal::health = 100;
  ShowHealth();
  bloodMaterial = MaterialOf(uiBlood);
  if (bloodMaterial) bloodMaterial->SetColor("_Color", bloodColor);
  // Zero means that no flash is running, which is what FixedUpdate tests.
  bloodColor.a = 0;
  SetActive(uiBlood, false);
  uiGameOverTransform = uiGameOver ? uiGameOver->transform() : nullptr;
  SetActive(uiGameOver, false);
}

void InGameHUD::Start() {
  if (fadeOnStart) Fade(1, 0);
  if (!InHunt()) ShowUI(true);
}

void InGameHUD::ShowUI(bool active) {
  SetActive(GameGlobal::gameMode == GameMode::vr ? uiCanvasVR : uiCanvas, active);
  if (!InHunt()) return;
  // Level 0 needs 50 and level 3 needs 65. Set before ShowScore, which prints it.
  GameGlobal::scoreMax = GameGlobal::gameLevel * 5 + 50;
  ShowScore(0);
  ShowHealth();
}

void InGameHUD::ShowScore(int value) {
  // Three kills on level 0 read "50 / 3".
  const std::string text = std::to_string(GameGlobal::scoreMax) + " / " + std::to_string(value);
  Write(txtScore, text);
  Write(txtScoreVR, text);
}

void InGameHUD::AddScore(int value) {
  score += value;
  if (score >= GameGlobal::scoreMax) {
    // Enemies and pickups read this state and take themselves away in their next Update.
    GameGlobal::gameState = GameState::missionCompleted;
    ShowMissionCompleted();
    ShowScore(score);
    // Comes last because ShowMissionCompleted may switch the message label off, and ShowNotice
    // switches it on again.
    if (!StoredSettings::StoreLevelCompleted(GameGlobal::gameLevel)) ShowNotice(kProgressNotSaved);
  } else if (score != oldScore) {
    ShowScore(score);
    oldScore = score;
  }
}

void InGameHUD::ShowHealth() {
  // Clamped in the shared value itself, so later readers see no negative health either.
  if (GameGlobal::health < 0) GameGlobal::health = 0;
  const std::string text = std::to_string(GameGlobal::health);
  Write(txtHealth, text);
  Write(txtHealthVR, text);
}

void InGameHUD::ShowMessage(const std::string& message) {
  if (message == oldMessage) return;
  Write(txtMessage, message);
  Write(txtMessageVR, message);
  oldMessage = message;
}

void InGameHUD::HideMessage() {
  Write(txtMessage, notice);
  Write(txtMessageVR, notice);
  // Without this the same message could not come back, as ShowMessage skips a repeat.
  oldMessage.clear();
}

void InGameHUD::ShowNotice(const std::string& text) {
  notice = text;
  Enable(txtMessage, true);
  Enable(txtMessageVR, true);
  HideMessage();
}

// Only raises the alpha; FixedUpdate writes it to the material and fades it. A second hit during
// the flash starts it again from full.
void InGameHUD::ShowBlood() {
  bloodColor.a = 1;
  SetActive(uiBlood, true);
}

void InGameHUD::FixedUpdate() {
  if (!InHunt()) return;
  if (bloodColor.a >= 0.001f) {
    // The frame interval, though this runs per physics step: the flash lasts 1.25 s when the
    // two rates match.
    bloodColor.a = std::max(bloodColor.a - 0.8f * MainManager::SmartRealTime(), 0.0f);
    if (bloodMaterial) bloodMaterial->SetColor("_Color", bloodColor);
    if (bloodColor.a <= 0.001f) {
      bloodColor.a = 0;
      SetActive(uiBlood, false);
    }
  }
  const GameState state = GameGlobal::gameState;
  if (state == GameState::gameOver || state == GameState::missionCompleted) {
    // The absolute value is taken because a quaternion and its negative are the same rotation; the
    // cap at 1 keeps rounding from taking acos out of its domain.
    const float dot = std::min(std::fabs(glm::dot(vrCameraTransform->rotation(), uiGameOverRotation)), 1.0f);
    if (dot > 0.999999f) return;
    // The dot is the cosine of half the angle: 0.93 is about 43 degrees and leaves the panel
    // alone, 0.92 is about 46 and brings it round.
    if (2 * std::acos(dot) * engine::math::kRad2Deg > 45) SetGameOverPosition();
  }
}

void InGameHUD::ShowEndPanel(const char* title) {
  if (CardboardReticle* r = cardboardReticle.Get()) r->gazeWaitTime = 1;
  Write(txtGameOver, title);
  SetActive(uiBlood, false);
  SetGameOverPosition();
  SetActive(uiGameOver, true);
}

// Switches both message labels off, a standing notice included, unlike the completed level.
void InGameHUD::ShowDead() {
  Enable(txtMessage, false);
  Enable(txtMessageVR, false);
  ShowEndPanel("GAME OVER");
}

void InGameHUD::ShowMissionCompleted() {
  Write(txtRestart, "NEXT LEVEL");
  if (notice.empty()) Enable(txtMessage, false);  // the VR message label stays on
  ShowEndPanel("MISSION COMPLETED");
}

void InGameHUD::SetGameOverPosition() {
  if (!uiGameOverTransform) return;
  const engine::vec3 p = vrCameraTransform->position();
  const engine::vec3 f = vrCameraTransform->forward();
  // Only the horizontal part of the view direction is used, at its own length: looking level puts
  // the panel 4 units away, looking 60 degrees down puts it 2 away, and its height stays 0.4 above
  // the camera.
  uiGameOverTransform->SetPosition({p.x + 4 * f.x, p.y + 0.4f, p.z + 4 * f.z});
  // Face the camera, then turn round so the front reads from it.
  uiGameOverTransform->LookAt(p);
  uiGameOverTransform->SetForward(-uiGameOverTransform->forward());
  // Kept so that FixedUpdate can tell how far the view has turned since the panel was placed.
  uiGameOverRotation = vrCameraTransform->rotation();
}

void InGameHUD::Fade(float alphaIn, float alphaOut) { StartCoroutine(FadeRoutine(alphaIn, alphaOut)); }

engine::Coroutine InGameHUD::FadeRoutine(float alphaIn, float alphaOut) {
  float timer = 0;
  while (timer <= fadeDuration) {
    if (fadeMaterial) {
      engine::vec4 c = fadeColor;
      // Halfway through a fade from 1 to 0 this is 1 + 0.5 * (0 - 1) = 0.5.
      c.a = alphaIn + std::clamp(timer / fadeDuration, 0.0f, 1.0f) * (alphaOut - alphaIn);
      fadeMaterial->SetColor("_Color", c);
    }
    timer += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The loop can end without having drawn its last step, so the end alpha is written outright.
  if (fadeMaterial) {
    engine::vec4 c = fadeColor;
    c.a = alphaOut;
    fadeMaterial->SetColor("_Color", c);
  }
  SetActive(uiFade, false);
}
