/*
 * Forwards each banner call to the running ads service, which does the loading and showing, while
 * the view itself guards against use after Destroy. Without a service a call is logged and
 * dropped.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/AdPresenter.h"
#include "engine/ads/AdsService.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AdsService* Service(const char* what) {
  AdsService* service = AdsService::Find();
  if (!service) Log::WarningOnce("banner-no-service", std::string("Banner ") + what + " with no ads service running: ignored.");
  return service;
}

}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position, int presenterId)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position), presenterId_(presenterId) {}

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) {
    Log::WarningOnce("banner-destroyed-load", "A destroyed banner was asked to load an advert: ignored.");
    return;
  }
  // The service takes shared ownership for a load, and the lock yields null when no shared_ptr
  // owns this banner, for instance one built on the stack.
  BannerViewPtr self = weak_from_this().lock();
  if (!self) {
    Log::ErrorOnce("banner-not-shared", "A banner not made by the ads service cannot load adverts.");
    return;
  }
  if (AdsService* s = Service("load")) s->LoadBanner(self, request);
}

void BannerView::Show() {
  if (AdsService* s = Service("show")) s->ShowBanner(*this);
}

void BannerView::Hide() {
  if (AdsService* s = Service("hide")) s->HideBanner(*this);
}

void BannerView::Destroy() {
  if (destroyed_) return;
  // Marked before the service is looked up, so the banner counts as destroyed even when none is
  // running, and a second Destroy does nothing.
  destroyed_ = true;
  if (AdsService* s = Service("destroy")) s->DestroyBanner(*this);
}

bool BannerView::isVisible() const {
  const AdPresenter* presenter = AdPresenter::Find();
  return !destroyed_ && presenter && presenter->bannerVisible(presenterId_);
}

}  // namespace engine
