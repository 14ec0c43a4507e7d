// The consent service over both presenters: what an update finds by region and failure,
// the forms' answers and how they are kept, and the privacy options.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteSettingsStore.h"
#include "tests/engine/ads/AdsWorld.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

using testing::AdsWorld;
using testing::PresenterKind;

// What a completion received, once it arrived.
struct Outcome {
  bool arrived = false;
  std::optional<FormError> error;
  // The callback captures this Outcome by address, so the Outcome must stay in place and outlive
  // every engine step that may still deliver to it. Nothing sets arrived back to false, so each
  // call under test needs an Outcome of its own.
  ConsentCompletion Record() {
    return [this](std::optional<FormError> e) {
      arrived = true;
      error = std::move(e);
    };
  }
};

ConsentRequestParameters Request(DebugGeography geography = DebugGeography::Disabled) {
  ConsentRequestParameters r;
  r.consentDebugSettings.debugGeography = geography;
  return r;
}

class ConsentServiceTest : public ::testing::TestWithParam<PresenterKind> {
 protected:
  // GetParam picks the presenter, so each test body runs once with drawn buttons and once with the
  // headless answers. A null store makes AdsWorld supply an empty memory store, so a new world
  // starts with no saved answer.
  std::unique_ptr<AdsWorld> MakeWorld(AdServiceOptions options = {}, std::unique_ptr<SettingsStore> store = nullptr) {
    return std::make_unique<AdsWorld>(GetParam(), options, std::move(store));
  }
  // An update that succeeded, in the region the options or the request give.
  static void Updated(AdsWorld& w, DebugGeography geography = DebugGeography::Disabled) {
    Outcome o;
    w.services.consent->Update(Request(geography), o.Record());
    // One second has to outlast the update's latency, because the callback points at the local
    // Outcome, which is gone once this helper returns.
    w.Run(1);
    // A fatal assertion returns from this helper only; the calling test carries on after it.
    ASSERT_TRUE(o.arrived);
    ASSERT_FALSE(o.error) << o.error->message;
  }
  // As a fixture member it is listening before the test body makes its world, so warnings logged
  // during setup are captured too.
  LogCapture log;
};

TEST_P(ConsentServiceTest, UpdateFindsTheRegionAfterItsLatency) {
  struct Case {
    DebugGeography option, request;
    ConsentStatus status;
    PrivacyOptionsRequirementStatus privacy;
  };
  using G = DebugGeography;
  using P = PrivacyOptionsRequirementStatus;
  for (const Case c : {Case{G::Disabled, G::Disabled, ConsentStatus::Required, P::Required},  // a desktop counts as EEA
                       Case{G::Disabled, G::NotEEA, ConsentStatus::NotRequired, P::NotRequired},
                       Case{G::EEA, G::NotEEA, ConsentStatus::Required, P::Required},  // the option outranks the request
                       Case{G::NotEEA, G::EEA, ConsentStatus::NotRequired, P::NotRequired}}) {
    SCOPED_TRACE(std::string(ToString(c.option)) + " / " + ToString(c.request));
    auto w = MakeWorld({.geography = c.option});
    ConsentService& consent = *w->services.consent;
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown);
    Outcome o;
    consent.Update(Request(c.request), o.Record());
    const double latency = AdLatency{}.consentUpdate;
    // The arrival is bracketed: this stops 0.05 s short of the latency and the next run ends 0.05
    // s past it. At 1/60 s a frame that is three frames on either side, more than the one frame by
    // which Run can overshoot.
    w->Run(latency - 0.05);
    EXPECT_FALSE(o.arrived);
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown);
    w->Run(0.1);
    ASSERT_TRUE(o.arrived);
    EXPECT_FALSE(o.error);
    EXPECT_EQ(consent.consentStatus(), c.status);
    EXPECT_EQ(consent.isConsentFormAvailable(), c.status == ConsentStatus::Required);
    EXPECT_EQ(consent.privacyOptionsRequirementStatus(), c.privacy);
    // The setting holds the enum's own number, so renumbering ConsentStatus would change the
    // meaning of answers already saved.
    EXPECT_EQ(PlayerPrefs::GetInt(ConsentService::kStatusKey), static_cast<int32_t>(c.status));
  }
}

TEST_P(ConsentServiceTest, AFailedUpdateLeavesTheStoredAnswer) {
  struct Case {
    AdServiceOptions options;
    int code;
  };
  for (const Case& c : {Case{{.offline = true}, FormError::kNetwork}, Case{{.failConsentUpdate = true}, FormError::kInternal}}) {
    SCOPED_TRACE(c.code);
    auto w = MakeWorld(c.options);
    // Written straight into the settings, with no form shown, so the status checked below can come
    // only from the stored value. The failed update must neither clear it nor replace it with a
    // region's default.
    PlayerPrefs::SetInt(ConsentService::kStatusKey, static_cast<int32_t>(ConsentStatus::Obtained));
    Outcome o;
    w->services.consent->Update(Request(), o.Record());
    w->Run(1);
    ASSERT_TRUE(o.arrived && o.error);
    EXPECT_EQ(o.error->errorCode, c.code);
    EXPECT_FALSE(o.error->message.empty());
    EXPECT_EQ(w->services.consent->consentStatus(), ConsentStatus::Obtained);
    // A stored answer does not make a form available; that takes an update that succeeds.
    EXPECT_FALSE(w->services.consent->isConsentFormAvailable());
  }
}

TEST_P(ConsentServiceTest, EachButtonOfTheConsentForm) {
  struct Case {
    FormChoice choice;
    ConsentStatus status;
    bool personalised;
  };
  // Obtained means that the player answered, not that they agreed: both answers store it, and
  // personalisedAds tells them apart. Close is no answer, so the status stays Required and the
  // question remains open.
  for (const Case c : {Case{FormChoice::Consent, ConsentStatus::Obtained, true},
                       Case{FormChoice::DoNotConsent, ConsentStatus::Obtained, false},
                       Case{FormChoice::Close, ConsentStatus::Required, false}}) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    auto w = MakeWorld();
    Updated(*w);
    Outcome o;
    w->services.consent->LoadAndShowConsentFormIfRequired(o.Record());
    EXPECT_FALSE(w->services.presenter->formShowing());  // still loading
    w->Run(0.5);
    ASSERT_TRUE(w->services.presenter->formShowing());
    EXPECT_EQ(w->services.presenter->form()->kind, FormKind::Consent);
    EXPECT_EQ(w->services.presenter->form()->title, "We value your privacy");
    w->Run(5);
    EXPECT_FALSE(o.arrived);  // the player takes their time
    ASSERT_TRUE(w->Press(c.choice));
    // The form goes away with the press itself, before another frame runs, while the completion is
    // given half a second more to arrive.
    EXPECT_FALSE(w->services.presenter->formShowing());
    w->Run(0.5);
    ASSERT_TRUE(o.arrived);
    EXPECT_FALSE(o.error);
    EXPECT_EQ(w->services.consent->consentStatus(), c.status);
    EXPECT_EQ(w->services.consent->personalisedAds(), c.personalised);
    EXPECT_EQ(PlayerPrefs::GetInt(ConsentService::kStatusKey), static_cast<int32_t>(c.status));
  }
}

TEST_P(ConsentServiceTest, TheAnswerSurvivesARestartUntilReset) {
  // Declared before the worlds, so it is destroyed after them, when no store has the settings file
  // open any longer.
  TempFolder folder;
  const auto file = folder.path() / "settings.db";
  {
    // The inner scope ends the first world, and the store it was given, before the same file is
    // opened again. What the second world knows must therefore have come from the file.
    auto w = MakeWorld({}, SqliteSettingsStore::Open(file));
    Updated(*w);
    // The empty braces pass an empty completion, so the form's whole course also has to work with
    // nobody listening.
    w->services.consent->LoadAndShowConsentFormIfRequired({});
    w->Run(0.5);
    ASSERT_TRUE(w->Press(FormChoice::DoNotConsent));
    w->Run(0.5);
  }
  auto w = MakeWorld({}, SqliteSettingsStore::Open(file));
  ConsentService& consent = *w->services.consent;
  // Known before this run's update, so adverts can start at once.
  EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(consent.personalisedAds());
  // With nothing stored, an update in this region gives Required. Here it must leave the answer
  // from the earlier run alone.
  Updated(*w);
  EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);
  Outcome o;
  // With the answer already obtained, the call completes without an error and without putting up a
  // form, so a game can make it at each start.
  consent.LoadAndShowConsentFormIfRequired(o.Record());
  w->Run(0.1);
  EXPECT_TRUE(o.arrived && !o.error);
  EXPECT_FALSE(w->services.presenter->formShowing());

  consent.Reset();
  EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(consent.isConsentFormAvailable());
  // Reset removes the keys rather than writing defaults, so the settings look as they did before
  // the first question.
  EXPECT_FALSE(PlayerPrefs::HasKey(ConsentService::kStatusKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(ConsentService::kPersonalisedKey));
}

TEST_P(ConsentServiceTest, ALoadedFormShowsOnce) {
  auto w = MakeWorld();
  ConsentService& consent = *w->services.consent;
  ConsentFormPtr form;
  std::optional<FormError> loadError;
  // Each delivery overwrites both captured variables. The successful load below therefore has to
  // clear the first load's error by delivering none.
  auto onLoaded = [&](ConsentFormPtr f, std::optional<FormError> e) {
    form = std::move(f);
    loadError = std::move(e);
  };
  consent.LoadConsentForm(onLoaded);  // before any update: nothing to load
  w->Run(0.5);
  ASSERT_TRUE(loadError);
  EXPECT_EQ(loadError->errorCode, FormError::kUnavailable);
  EXPECT_FALSE(form);

  Updated(*w);
  consent.LoadConsentForm(onLoaded);
  w->Run(0.5);
  ASSERT_TRUE(form);
  EXPECT_FALSE(loadError);
  Outcome first, second;
  form->Show(first.Record());
  EXPECT_TRUE(w->services.presenter->formShowing());
  ASSERT_TRUE(w->Press(FormChoice::Consent));
  w->Run(0.5);
  EXPECT_TRUE(first.arrived && !first.error);
  // The test still holds the form, so the refusal comes from its having been shown already. It
  // arrives through the completion as an error, and nothing is drawn.
  form->Show(second.Record());
  w->Run(0.1);
  ASSERT_TRUE(second.arrived && second.error);
  EXPECT_FALSE(w->services.presenter->formShowing());
}

TEST_P(ConsentServiceTest, ASecondFormWaitsForNone) {
  auto w = MakeWorld();
  Updated(*w);
  Outcome first, second;
  // Both calls are made before any frame runs, so no form is up yet when the second is asked for.
  // One form appears; the other call ends with an error instead of queueing behind it.
  w->services.consent->LoadAndShowConsentFormIfRequired(first.Record());
  w->services.consent->LoadAndShowConsentFormIfRequired(second.Record());
  w->Run(0.5);
  EXPECT_FALSE(first.arrived);
  ASSERT_TRUE(second.arrived && second.error);
  EXPECT_EQ(second.error->errorCode, FormError::kAlreadyShowing);
  EXPECT_TRUE(w->services.presenter->formShowing());
}

TEST_P(ConsentServiceTest, PrivacyOptionsChangeTheAnswer) {
  auto w = MakeWorld();
  ConsentService& consent = *w->services.consent;
  Outcome early;
  consent.ShowPrivacyOptionsForm(early.Record());
  w->Run(0.1);
  ASSERT_TRUE(early.arrived && early.error);  // the region is not known yet
  EXPECT_EQ(early.error->errorCode, FormError::kUnavailable);

  Updated(*w);
  consent.LoadAndShowConsentFormIfRequired({});
  w->Run(0.5);
  ASSERT_TRUE(w->Press(FormChoice::Consent));
  w->Run(0.5);
  ASSERT_TRUE(consent.personalisedAds());

  Outcome o;
  consent.ShowPrivacyOptionsForm(o.Record());
  w->Run(0.5);
  ASSERT_TRUE(w->services.presenter->formShowing());
  EXPECT_EQ(w->services.presenter->form()->kind, FormKind::PrivacyOptions);
  // The note is built from the answer kept a moment ago, so it shows that the form knows the
  // current choice before the player changes it.
  EXPECT_EQ(w->services.presenter->form()->note, "Your choice now: adverts that suit you.");
  ASSERT_TRUE(w->Press(FormChoice::DoNotConsent));
  w->Run(0.5);
  EXPECT_TRUE(o.arrived && !o.error);
  // Changing the answer leaves the status at Obtained; only the personalised flag flips.
  EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(consent.personalisedAds());
}

TEST_P(ConsentServiceTest, ADamagedStoredStatusAsksAgain) {
  auto w = MakeWorld();
  // This number is no valid status. It has to read as Unknown with a warning, not be cast blindly
  // to the enum, and the next update then replaces it with Required.
  PlayerPrefs::SetInt(ConsentService::kStatusKey, 9);
  EXPECT_EQ(w->services.consent->consentStatus(), ConsentStatus::Unknown);
  EXPECT_EQ(log.Count(LogLevel::Warning, ConsentService::kStatusKey), 1);
  Updated(*w);
  EXPECT_EQ(w->services.consent->consentStatus(), ConsentStatus::Required);
}

// Inside namespace engine, plain testing means engine::testing, so GoogleTest's own names need the
// leading colons. The name function ends each test's name in Overlay or Scripted instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Presenters, ConsentServiceTest, ::testing::Values(PresenterKind::Overlay, PresenterKind::Scripted),
                         [](const auto& info) { return std::string(testing::Name(info.param)); });

}  // namespace
}  // namespace engine
