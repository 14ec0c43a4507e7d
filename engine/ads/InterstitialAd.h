#pragma once
// A loaded full-screen advert. It can be shown once: while it covers the screen it pauses
// the game when the service is set so, and it ends with closed (the player closed it) or
// failed to show (not ready, already shown, destroyed, another one covering the screen).
// Events arrive on the main thread a moment after what caused them.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"

namespace engine {

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  InterstitialAd(std::string adUnitId, HouseAd ad, bool testAd);

  std::function<void()> onAdFullScreenContentClosed;
  std::function<void(const AdError&)> onAdFullScreenContentFailed;
  std::function<void(const AdValue&)> onAdPaid;
  std::function<void()> onAdImpressionRecorded;
  std::function<void()> onAdClicked;
  std::function<void()> onAdFullScreenContentOpened;

  bool CanShowAd() const { return state_ == State::Ready; }
  void Show();
  // Frees it; one still covering the screen closes.
  void Destroy();

  bool isShowing() const { return state_ == State::Showing; }
  const std::string& adUnitId() const { return adUnitId_; }
  const HouseAd& creative() const { return ad_; }

 private:
  friend class AdsService;
  enum class State { Ready, Showing, Used, Destroyed };
  std::string adUnitId_;
  HouseAd ad_;
  bool testAd_;
  State state_ = State::Ready;
};

using InterstitialAdPtr = std::shared_ptr<InterstitialAd>;

}  // namespace engine
