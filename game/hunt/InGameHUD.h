#pragma once
// The heads-up display of both play scenes: score (goal first, then kills) and health on the
// canvas of the current mode, the message line, the fade from black at start, the blood flash,
// and the world-placed end panel whose buttons the gaze presses. Completing a level opens the
// next one and stores the level list; when that cannot be kept, the message line says so
// ("LEVEL PROGRESS NOT SAVED") until the scene ends.
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/core/SingletonBehaviour.h"

namespace engine {
class Material;
class Text;
}  // namespace engine
class CardboardReticle;

class InGameHUD : public SingletonBehaviour<InGameHUD> {
 public:
  using Label = engine::Handle<engine::Text>;

  engine::Transform* vrCameraTransform = nullptr;
  engine::Handle<CardboardReticle> cardboardReticle;
  std::string oldMessage;
  // What the message line shows when no message is up; empty for nothing.
  std::string notice;
  static constexpr const char* kProgressNotSaved = "LEVEL PROGRESS NOT SAVED";
  int score = 0;
  int oldScore = 0;
  engine::Handle<engine::GameObject> uiCanvas;
  Label txtScoreTitle, txtScore, txtHealthTitle, txtHealth, txtMessage;
  engine::Handle<engine::GameObject> uiCanvasVR;
  Label txtScoreTitleVR, txtScoreVR, txtHealthTitleVR, txtHealthVR, txtMessageVR;
  bool fadeOnStart = true;
  engine::Handle<engine::GameObject> uiFade;
  engine::Material* fadeMaterial = nullptr;
  engine::vec4 fadeColor{0, 0, 0, 1};
  float fadeDuration = 2;
  engine::Handle<engine::GameObject> uiBlood;
  engine::Material* bloodMaterial = nullptr;
  engine::vec4 bloodColor{1, 0, 0, 1};
  engine::Handle<engine::GameObject> uiGameOver;
  engine::Transform* uiGameOverTransform = nullptr;
  engine::quat uiGameOverRotation{1, 0, 0, 0};
  Label txtGameOver;
  Label txtRestart;

  void ShowUI(bool active);
  void AddScore(int value);
  void ShowScore(int value);
  void ShowHealth();
  void ShowMessage(const std::string& message);
  void HideMessage();
  void ShowNotice(const std::string& text);
  void ShowBlood();
  void ShowDead();
  void ShowMissionCompleted();
  void SetGameOverPosition();
  void Fade(float alphaIn, float alphaOut);
  void FadeIn() { Fade(1, 0); }
  void FadeOut() { Fade(0, 1); }

  void AwakeInstance() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Coroutine FadeRoutine(float alphaIn, float alphaOut);
  void ShowEndPanel(const char* title);
};
