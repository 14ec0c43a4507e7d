// Application and screen requests reach the installed platform; web addresses that are not
// plainly the game's own links never do.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformServices.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlPlatform.h"

using namespace engine;

namespace {

// Stands in for the device: it notes each request in order and reports success, except that a test
// can make brightness fail.
struct RecordingPlatform final : PlatformServices {
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void ApplySleepTimeout(int seconds) override { sleepTimeouts.push_back(seconds); }
  bool ApplyBrightness(float brightness) override {
    brightnesses.push_back(brightness);
    return brightnessWorks;
  }
  std::vector<std::string> opened;
  std::vector<int> sleepTimeouts;
  std::vector<float> brightnesses;
  bool brightnessWorks = true;
};

// Installs the recorder for one test. The installed platform is a global pointer to a member of
// this fixture, so the destructor clears it before that member goes away.
struct PlatformTest : ::testing::Test {
  PlatformTest() {
    // Some messages are logged only once, so a count of one would fail if an earlier test had
    // already used the message up.
    Log::ResetOnce();
    PlatformServices::Install(&platform);
  }
  ~PlatformTest() override { PlatformServices::Install(nullptr); }
  RecordingPlatform platform;
  LogCapture log;
};

TEST_F(PlatformTest, OpensOnlyTheGamesOwnKindOfAddress) {
  const char* accepted[] = {"https://www.instagram.com/maker/", "http://example.com/privacy",
                            "market://details?id=com.maker.faunaria"};
  for (const char* url : accepted) EXPECT_TRUE(Application::OpenURL(url)) << url;
  EXPECT_EQ(platform.opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));

  const std::string refused[] = {
      "", "https://", "file:///etc/passwd", "javascript:alert(1)", "--help", "https://a b",
      "https://a\nb", std::string("https://a\0b", 11), "ftp://host/file", "https://" + std::string(3000, 'a'),
  };
  for (const std::string& url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;
  // Still the three accepted addresses: a refusal happens before the platform is asked.
  EXPECT_EQ(platform.opened.size(), std::size(accepted));
  EXPECT_EQ(log.Count(LogLevel::Error, "Refused to open"), static_cast<int>(std::size(refused)));
}

// The address is an acceptable one, so only the missing platform can stop it, and that is logged
// as information, not as an error. Screen keeps the brightness itself and needs no platform to
// report it back.
TEST_F(PlatformTest, WithoutAPlatformNothingOpens) {
  PlatformServices::Install(nullptr);
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  EXPECT_EQ(log.Count(LogLevel::Info, "no platform"), 1);
  Screen::SetBrightness(0.5f);
  EXPECT_EQ(Screen::brightness(), 0.5f);
  EXPECT_TRUE(log.Count(LogLevel::Warning) == 0);
  // Screen's brightness is global and outlives the test, so it is put back to full.
  Screen::SetBrightness(1);
}

TEST_F(PlatformTest, SleepTimeOutAndBrightnessReachThePlatform) {
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  Screen::SetSleepTimeout(-7);  // nonsense: back to the system's setting
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);
  EXPECT_EQ(platform.sleepTimeouts, (std::vector<int>{Screen::kNeverSleep, Screen::kSystemSetting}));

  // 2 is clamped to 1 and NaN is dropped, so the platform sees a single value.
  Screen::SetBrightness(2);
  Screen::SetBrightness(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Screen::brightness(), 1);
  EXPECT_EQ(platform.brightnesses, (std::vector<float>{1}));

  // The brightness is 1 already, so the warning also shows that setting an unchanged value still
  // asks the platform. Two failures give one warning.
  platform.brightnessWorks = false;
  Screen::SetBrightness(1);
  Screen::SetBrightness(1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "brightness cannot be set"), 1);
}

// Construction installs the object and destruction restores whatever was installed before, which
// is checked with a recorder put in first.
TEST(SdlPlatform, InstallsItselfWhileItLives) {
  RecordingPlatform before;
  PlatformServices::Install(&before);
  {
    SdlPlatform sdl;
    EXPECT_EQ(PlatformServices::Installed(), &sdl);
    EXPECT_FALSE(sdl.ApplyBrightness(1));  // no window yet
  }
  EXPECT_EQ(PlatformServices::Installed(), &before);
  // The recorder is a local variable, so the global pointer must be cleared before it goes out of
  // scope.
  PlatformServices::Install(nullptr);
}

}  // namespace
