#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct AppState {
  std::string productName = "Faunaria";
  bool deviceBuild = false;
  int targetFrameRate = 60;
};

AppState& State() {
  static AppState state;
  return state;
}

}  // namespace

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
