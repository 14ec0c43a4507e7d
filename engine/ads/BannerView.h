#pragma once
// A banner slot of the ads service: created for an ad unit, a size and a place on the
// screen, empty until an advert has loaded into it. A loaded advert shows itself (also after
// Hide); Destroy removes the slot for good and drops loads still on their way.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"

namespace engine {

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position, int presenterId);

  std::function<void()> onBannerAdLoaded;
  std::function<void(const AdError&)> onBannerAdLoadFailed;
  std::function<void()> onAdClicked;
  std::function<void()> onAdImpressionRecorded;
  std::function<void(const AdValue&)> onAdPaid;

  void LoadAd(const AdRequest& request);
  // Shows the last loaded advert again; nothing before one has loaded.
  void Show();
  void Hide();
  void Destroy();

  bool isVisible() const;
  bool isDestroyed() const { return destroyed_; }
  bool hasAd() const { return hasAd_; }
  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  friend class AdsService;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  int presenterId_;
  bool destroyed_ = false;
  bool hasAd_ = false;
  HouseAd ad_;
  bool testAd_ = false;
};

using BannerViewPtr = std::shared_ptr<BannerView>;

}  // namespace engine
