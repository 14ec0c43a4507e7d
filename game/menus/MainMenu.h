#pragma once
// The main menu: the main panel (play, settings, rate, links, exit), the settings panel with
// the VR-mode and controller switches, a message box and the rating prompt. Play leads to
// the mode selection; exit asks the rating question from the third start on; the back key
// exits.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class MainMenu : public engine::Behaviour {
 public:
  static constexpr const char* kOn = "On";
  static constexpr const char* kOff = "Off";
  static constexpr const char* kAutomatic = "Automatic";
  static constexpr const char* kGamepad = "Gamepad";
  static constexpr const char* kManual = "Manual";

  engine::Handle<engine::GameObject> messageBox;
  engine::Handle<engine::Text> txtMessage;
  engine::Handle<engine::GameObject> btnRate;
  engine::Handle<engine::GameObject> pnlMenu;
  engine::Handle<engine::GameObject> pnlSettings;
  engine::Handle<engine::Text> txtVrModeState;
  engine::Handle<engine::Text> txtController;
  engine::Handle<engine::Text> txtControllerState;
  engine::Handle<engine::GameObject> messageRate;
  engine::Handle<engine::Text> txtRateTitle;

  void PlayGame();
  void ShowSettingsOnClick(bool value);
  void VrModeOnClick();
  void ControllerOnClick();
  void ShowMessage(const std::string& message);
  void HideMessage();
  void RateMessageRemindMeLater();
  void RateMessageYes();
  void RateMessageNo();
  void ExitGame();
  void RateOnClick();
  void FacebookOnClick();
  void InstagramOnClick();
  void PrivacyPolicyOnClick();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static constexpr engine::vec4 disableColor{0.55f, 0.55f, 0.55f, 1.0f};

  void ShowText();
  void OpenLink(const std::string& url);
  engine::Coroutine BannerHideLater();
};
