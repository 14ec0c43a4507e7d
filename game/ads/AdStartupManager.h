#pragma once
// Starts the consent and ads services for the whole run and tells the splash when the game
// may start: once consent is settled one way or another, and only once. Lives on one object
// of the first scene with its three controllers (ConsentController, BannerViewController,
// InterstitialAdController) and survives every scene after it.
//
//   consent settled in an earlier run   the splash starts in this manager's Start
//   no form needed                      after the consent update
//   form shown                          after the player answers or closes it
//   an error of either step             through the error path
//   no answer at all                    the splash waits (no time-out)
// The ads service starts whenever consent allows adverts; a start-up that ends without a
// status is tried again by the next ActivateSplash or consent answer.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/SingletonBehaviour.h"

class Splash;
class ConsentController;
class BannerViewController;
class InterstitialAdController;

class AdStartupManager : public SingletonBehaviour<AdStartupManager> {
 public:
  engine::Handle<Splash> splash;
  // Unset: the ads service is not started; false: its start-up is under way; true: started.
  // For the whole run, like the service itself.
  static inline std::optional<bool> _isInitialized;

  AdStartupManager();

  // The manager of the first scene if there is one. Unlike Instance() it never creates one:
  // in a scene started without the first scene the ad calls do nothing.
  static AdStartupManager* Existing();

  void ActivateSplash();
  void ShowBannerAd();
  void HideBannerAd();
  void DestroyBannerAd();
  void ShowInterstitialAd();
  void OpenPrivacyOptions();
  const std::vector<std::string>& GetTestDeviceIds() const { return TestDeviceIds; }
  // True once the game may start (the splash was told, or would have been had there been one).
  bool isGameStarted() const { return gameStarted; }

  void Start() override;

 protected:
  void AwakeInstance() override;

 private:
  void FindControllers();
  void AdsStartUp();
  void OnConsentGathered(const std::optional<std::string>& error);

  engine::Handle<BannerViewController> bannerViewController;
  engine::Handle<InterstitialAdController> interstitialAdController;
  bool gameStarted = false;
  std::vector<std::string> TestDeviceIds;
  engine::Handle<ConsentController> consentController;
};
