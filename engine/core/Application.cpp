/*
 * Keeps application-wide settings in one static record, and passes quit and address requests on to
 * the engine and the platform. An address must pass Openable before the platform is asked, and
 * each way of failing is logged and returns false.
 */
#include "engine/core/Application.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformServices.h"

namespace engine {
namespace {

struct AppState {
  std::string productName = "Faunaria";
  bool deviceBuild = false;
  int targetFrameRate = 60;
};

AppState& State() {
  // Built on first use. productName returns a reference into it, so a name held that way changes
  // with SetProductName.
  static AppState state;
  return state;
}

bool Openable(std::string_view url) {
  constexpr size_t kLongest = 2048;
  if (url.empty() || url.size() > kLongest) return false;
  // The cast matters where char is signed: bytes above 0x7f would be negative there, and so be
  // refused as control characters.
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; })) {
    return false;
  }
  for (std::string_view scheme : {"https://", "http://", "market://"}) {
    if (url.starts_with(scheme) && url.size() > scheme.size()) return true;
  }
  return false;
}

}  // namespace

bool Application::OpenURL(std::string_view url) {
  if (!Openable(url)) {
    // A refused address can be of any length, so the log gets its first 200 characters at most.
    Log::Error("Refused to open \"" + std::string(url.substr(0, 200)) +
               "\": only http, https and market addresses without spaces are opened.");
    return false;
  }
  PlatformServices* platform = PlatformServices::Installed();
  if (!platform) {
    Log::Info("Not opening " + std::string(url) + ": no platform to open it with.");
    return false;
  }
  if (platform->OpenURL(std::string(url))) return true;
  Log::Warning("The address " + std::string(url) + " could not be opened.");
  return false;
}

void Application::Quit() {
  if (Engine* e = Engine::Current()) e->RequestQuit();
}

const std::string& Application::productName() { return State().productName; }
void Application::SetProductName(std::string name) { State().productName = std::move(name); }
bool Application::isDeviceBuild() { return State().deviceBuild; }
void Application::SetDeviceBuild(bool deviceBuild) { State().deviceBuild = deviceBuild; }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

}  // namespace engine
