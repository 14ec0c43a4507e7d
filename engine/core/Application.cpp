#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct AppState {
  std::string productName = "Faunaria";
  bool deviceBuild = false;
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

}  // namespace engine
