#pragma once
// Application-wide facts and requests that do not need a window.
#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  // Asks the main loop to end after this frame; it then runs the quit steps.
  static void Quit();
  static const std::string& productName();
  static void SetProductName(std::string name);
  // True on a phone build; false on a desktop build unless a test says otherwise.
  static bool isDeviceBuild();
  static void SetDeviceBuild(bool deviceBuild);
  // Opens a web address in the browser or store. Only for addresses the game itself holds:
  // http, https and market addresses without spaces or control characters; anything else is
  // refused and logged. False when refused or when the platform could not open it.
  static bool OpenURL(std::string_view url);
  // Frames per second the main loop aims at; 0 or less means as fast as the display allows.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
