// The consent tool: forgets the answer, asks as in the EEA, and asks again until answered;
// errors only go to the log.
#include "game/ads/ShowGDPR.h"

#include <gtest/gtest.h>

#include "tests/game/ads/AdsScene.h"

using engine::ConsentStatus;
using engine::FormChoice;

namespace {

void OpenTool(AdsScene& s) {
  s.engine.RegisterScene("Tool", [](engine::Scene& scene) { scene.CreateGameObject("GDPR")->AddComponent<ShowGDPR>(); });
  s.engine.LoadScene("Tool");
  s.Run(0.05);
}

TEST(ShowGDPRTest, AsksAgainUntilAnswered) {
  // Outside the EEA as far as the service knows: the tool asks as if inside it.
  AdsScene s({}, ConsentStatus::Obtained);
  OpenTool(s);
  EXPECT_EQ(s.services.consent->consentStatus(), ConsentStatus::Unknown);  // forgotten
  s.Run(1);
  ASSERT_TRUE(s.formShowing());
  ASSERT_TRUE(s.Press(FormChoice::Close));
  s.Run(1);
  ASSERT_TRUE(s.formShowing());  // still required: shown again
  ASSERT_TRUE(s.Press(FormChoice::Consent));
  s.Run(2);
  EXPECT_FALSE(s.formShowing());
  EXPECT_EQ(s.services.consent->consentStatus(), ConsentStatus::Obtained);
}

TEST(ShowGDPRTest, ErrorsAreLoggedAndEndIt) {
  AdsScene s({.offline = true});
  engine::LogCapture log;
  OpenTool(s);
  s.Run(3);
  EXPECT_FALSE(s.formShowing());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "No network connection"), 1);
}

}  // namespace
