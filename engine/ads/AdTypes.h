#pragma once
// Plain data of the ads service: requests, sizes, results and the house adverts it shows.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Why an advert did or did not reach the screen; callers branch on it, people read the message.
enum class AdStatus {
  Shown,            // it covers the screen or stands in its banner
  Closed,           // the player closed it
  NoFill,           // the service had no advert to give
  NotReady,         // asked too early: not started, not loaded, or already shown
  ConsentRequired,  // the player's consent does not allow adverts yet
  Failed,           // anything else: no network, a bad ad unit id
};
const char* ToString(AdStatus status);

struct AdError {
  AdStatus status = AdStatus::Failed;
  std::string message;
};

// A fresh request for one advert. Keywords narrow the choice of house advert (none: any).
struct AdRequest {
  std::vector<std::string> keywords;
  // What a press on the advert opens, as a real advert opens its landing page; run by the
  // service on the main thread once the press is counted (after an interstitial closed).
  // None: the press is only counted.
  std::function<void()> open;
};

// Density-independent pixels: a phone's short side is about 360 of them.
struct AdSize {
  int width = 320;
  int height = 50;
  // The service's standard banner.
  static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

struct RequestConfiguration {
  // Devices that get adverts marked as tests. "SIMULATOR" stands for a desktop or simulator.
  std::vector<std::string> testDeviceIds;
};

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
  AdapterState state = AdapterState::NotReady;
  std::string description;
  int latencyMillis = 0;
};
// Per ad source, by name.
using InitializationStatus = std::map<std::string, AdapterStatus>;

// What an impression earned. House adverts earn nothing.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode = "EUR";
};

// One of our own adverts: a picture and a few words, drawn by the game.
struct HouseAd {
  std::string title;         // what is advertised ("Quarrymark")
  std::string headline;      // a short line (banners have room for about 24 letters)
  std::string body;
  std::string callToAction;  // a word or two
  TexturePtr art;              // null: a plain panel in `accent`
  vec4 accent{0.95f, 0.62f, 0.16f, 1};
  std::vector<std::string> keywords;
  // What a press on the advert opens, as a real advert opens its landing page; run by the
  // service on the main thread once the press is counted (after an interstitial closed).
  // None: the press is only counted.
  std::function<void()> open;
};

}  // namespace engine
