/*
 * Runs the ad and consent components against local providers that record what they are asked. In
 * the ad half, a scene is built with chosen flags, the game clock and the ads' clock are stepped
 * together, and the trace shows which requests went out and in what order. In the consent half,
 * the first frame starts a chain of request, load, show and reload, and a test waits until the
 * service is idle before it counts the steps. Both halves also replace the scene while an answer
 * is outstanding, since providers outlive the components that asked them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "frame/app_flow/ads_consent.h"
#include "platform/ads.h"
#include "platform/consent.h"
#include "tests/frame/app_flow_fixture.h"

using namespace frame;

namespace {

using flowtest::FlowTest;
using Screen = mg::LocalAdProvider::Screen;
using Banner = mg::LocalAdProvider::Banner;

// ---- ShowAdsss ----

struct Flags {
  // Everything is off by default, so a test names just what it switches on. Designated
  // initializers must follow this order: .top may come before .hide, but not after it.
  bool top = false, bottom = false, hide = false, interstitial = false, rewarded = false, appOpen = false;
};

class AdsTest : public FlowTest {
 protected:
  // Copies ad activity into the engine's trace as "ad" events. AdEvents reads nothing without it,
  // so it lives as long as the test.
  std::unique_ptr<mg::AdTraceBinding> binding;
  ShowAdsss* ads = nullptr;

  void SetUp() override {
    FlowTest::SetUp();
    binding = std::make_unique<mg::AdTraceBinding>(engine);
  }
  void TearDown() override {
    // The binding was built on the engine, so it goes before the base fixture is torn down.
    binding.reset();
    FlowTest::TearDown();
  }
  // Dereferenced without a check: these tests need the local provider to be the one in use.
  mg::LocalAdProvider& Local() { return *mg::Ads().Local(); }
  void LoadAds(const Flags& f) {
    Build([&](mg::Engine& e) {
      ads = e.AttachComponent<ShowAdsss>(e.CreateObject("Ads"));
      ads->top_center = f.top;
      ads->bottom_center = f.bottom;
      ads->hide = f.hide;
      ads->intersitial_ads = f.interstitial;
      ads->rewardedVedo_ads = f.rewarded;
      ads->app_open = f.appOpen;
    });
  }
  // Frames with the ads' clock following the game's, as the runner drives it.
  void RunAds(double seconds) {
    // The small allowance absorbs rounding. If the summed steps end a hair below the target, the
    // loop would otherwise run one frame too many.
    double end = engine.GameTime() + seconds - 1e-9;
    while (engine.GameTime() < end) {
      engine.Step(flowtest::kDt);
      // Called after the step, so the ads see the time just reached. Stepping the engine alone
      // would leave a shown ad on the screen, because its closing depends on this clock.
      mg::Ads().Update(engine.GameTime());
    }
  }
  std::vector<std::string> AdEvents() {
    std::vector<std::string> out;
    for (auto& e : Events("ad")) out.push_back(e.detail);
    return out;
  }
};

TEST_F(AdsTest, AllFlagsOffOnlyPrepares) {
  LoadAds({});
  EXPECT_EQ(Local().PrepareCount(), 1);  // when created, before the first frame
  RunAds(1);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"prepare"}));
  EXPECT_EQ(Local().BannerState(), Banner::Hidden);
  EXPECT_EQ(Local().Showing(), Screen::None);
}

// The events are those that follow "prepare", which the test itself puts in front because it is
// common to all cases.
struct BannerCase {
  Flags flags;
  Banner expected;
  std::vector<std::string> events;
};
class BannerTest : public AdsTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTest, BannerRequestsRunInOrderOnTheFirstFrame) {
  LoadAds(GetParam().flags);
  engine.Step(flowtest::kDt);
  EXPECT_EQ(Local().BannerState(), GetParam().expected);
  auto expected = GetParam().events;
  expected.insert(expected.begin(), "prepare");
  EXPECT_EQ(AdEvents(), expected);
}

// Requests run in the order top, bottom, hide, and the last one decides the state. Top with bottom
// ends as Bottom, yet the trace holds both events, so an earlier request is carried out and not
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Flags, BannerTest,
    ::testing::Values(BannerCase{{.top = true}, Banner::Top, {"banner top"}},
                      BannerCase{{.bottom = true}, Banner::Bottom, {"banner bottom"}},
                      BannerCase{{.top = true, .hide = true}, Banner::Hidden, {"banner top", "banner hidden"}},
                      BannerCase{{.top = true, .bottom = true}, Banner::Bottom, {"banner top", "banner bottom"}},
                      BannerCase{{.hide = true}, Banner::Hidden, {"banner hidden"}}));

// The banner's state belongs to the provider and not to the scene. Loading a scene without flags
// therefore leaves it standing, and it takes an explicit hide to remove it.
TEST_F(AdsTest, BannerOfAnEarlierSceneStaysUntilAHideFlag) {
  LoadAds({.bottom = true});
  RunAds(0.5);
  LoadAds({});
  RunAds(0.5);
  EXPECT_EQ(Local().BannerState(), Banner::Bottom);
  LoadAds({.hide = true});
  RunAds(0.5);
  EXPECT_EQ(Local().BannerState(), Banner::Hidden);
  EXPECT_EQ(Local().PrepareCount(), 3);  // every ShowAdsss prepares
}

TEST_F(AdsTest, InterstitialComesAfterTheBannerAndLogs) {
  LoadAds({.top = true, .interstitial = true});
  RunAds(0.1);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"prepare", "banner top", "fullscreen shown"}));
  EXPECT_EQ(engine.GetLog().Count("call....ads...."), 1u);
  // Nobody closes the interstitial here; it goes away by itself within these five seconds of the
  // ads' clock.
  RunAds(5.0);
  EXPECT_EQ(Local().Showing(), Screen::None);
  EXPECT_EQ(AdEvents().back(), "fullscreen closed");
}

TEST_F(AdsTest, WatchedRewardedVideoWritesItsLine) {
  LoadAds({.rewarded = true});
  RunAds(1);
  EXPECT_EQ(Local().Showing(), Screen::Rewarded);
  EXPECT_FALSE(engine.GetLog().Contains("test for week"));
  // One second in, the video is still running and nothing is written. The line must appear once by
  // 5.5 seconds, when it has been watched to its end.
  RunAds(4.5);
  EXPECT_EQ(engine.GetLog().Count("test for week"), 1u);
}

TEST_F(AdsTest, RewardedVideoClosedEarlyWritesNothing) {
  LoadAds({.rewarded = true});
  RunAds(1);
  Local().CloseNow();
  // Runs past the time a full video would take, to show that the early close is final and no late
  // reward follows.
  RunAds(6);
  EXPECT_FALSE(engine.GetLog().Contains("test for week"));
  EXPECT_EQ(AdEvents().back(), "rewarded closed early");
}

TEST_F(AdsTest, RewardedAnswerAfterTheSceneIsGoneIsDropped) {
  LoadAds({.rewarded = true});
  RunAds(1);
  // Replaces the scene while the video is still up. The provider plays on and reports completion,
  // but the component that would write the line no longer exists.
  Build([](mg::Engine& e) { e.CreateObject("next"); });
  RunAds(6);
  EXPECT_FALSE(engine.GetLog().Contains("test for week"));
  EXPECT_EQ(AdEvents().back(), "rewarded completed");
}

TEST_F(AdsTest, AppOpenShowsOnlyWhenReady) {
  Local().SetAppOpenReady(true);
  LoadAds({.appOpen = true});
  RunAds(0.1);
  EXPECT_EQ(Local().ShownCount(Screen::AppOpen), 1);
  // Showing the ad uses up its readiness, so a second request would need a new one.
  EXPECT_FALSE(Local().AppOpenReady());
}

TEST_F(AdsTest, AppOpenNotReadyShowsNothingAndNeverRetries) {
  LoadAds({.appOpen = true});
  RunAds(10);
  // Readiness is looked at once, at the start. Becoming ready after ten seconds changes nothing,
  // and the zero refusals show that the component kept quiet and did not ask in vain.
  Local().SetAppOpenReady(true);
  RunAds(1);
  EXPECT_EQ(Local().ShownCount(Screen::AppOpen), 0);
  EXPECT_EQ(Local().RefusedCount(), 0);  // not asked at all
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"prepare"}));
}

TEST_F(AdsTest, FullScreenRequestsGoInOrderAndTheScreenTakesOneAtATime) {
  Local().SetAppOpenReady(true);
  // The interstitial takes the screen first, so the rewarded video and then the app-open ad are
  // refused. The refusals come in request order, and neither is queued for later.
  LoadAds({.interstitial = true, .rewarded = true, .appOpen = true});
  RunAds(0.1);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"prepare", "fullscreen shown",
                                                  "rewarded refused: another ad is showing",
                                                  "appopen refused: another ad is showing"}));
  EXPECT_FALSE(engine.GetLog().Contains("test for week"));  // refused: not completed
}

TEST_F(AdsTest, EmptyHooksScheduleAdsShowFourSecondsLater) {
  AdsScript_Show* a = nullptr;
  Final_Scene* f = nullptr;
  Build([&](mg::Engine& e) {
    a = e.AttachComponent<AdsScript_Show>(e.CreateObject("a"));
    f = e.AttachComponent<Final_Scene>(e.CreateObject("f"));
  });
  Frames(1);
  EXPECT_TRUE(engine.HasPendingCall(a, "AdsShow"));
  EXPECT_TRUE(engine.HasPendingCall(f, "AdsShow"));
  // The two waits bracket the delay: the call is still pending 3.9 seconds after the first frame
  // and gone at 4.1.
  Seconds(3.9);
  EXPECT_TRUE(engine.HasPendingCall(a, "AdsShow"));
  Seconds(0.2);
  EXPECT_FALSE(engine.HasPendingCall(a, "AdsShow"));
  EXPECT_FALSE(engine.HasPendingCall(f, "AdsShow"));
  EXPECT_FALSE(ErrorLogged());
}

// ---- GDPRScript ----

class ConsentTest : public FlowTest {
 protected:
  GDPRScript* gdpr = nullptr;
  std::shared_ptr<mg::LocalConsentProvider> local;

  void SetUp() override {
    FlowTest::SetUp();
    local = mg::Consent().Local();
  }
  void TearDown() override {
    local.reset();
    FlowTest::TearDown();
  }
  // Works on a copy and sets it back whole, so values that the test does not mention keep their
  // defaults.
  void Configure(const std::function<void(mg::LocalConsentConfig&)>& fn) {
    auto c = local->Config();
    fn(c);
    local->SetConfig(c);
  }
  // Kept apart from Start so that a test can step a frame and leave the answer outstanding,
  // without waiting for the service.
  void LoadConsent() {
    Build([&](mg::Engine& e) { gdpr = e.AttachComponent<GDPRScript>(e.CreateObject("GDPR")); });
  }
  // The first frame starts the chain; wait until the service has nothing left to deliver.
  void Start() {
    LoadConsent();
    Frames(1);
    mg::Consent().WaitIdle();
  }
  // Collects error lines only, in the order logged, so a test can demand an exact list or none at
  // all.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (auto& l : engine.GetLog().Lines())
      if (l.error) out.push_back(l.text);
    return out;
  }
};

TEST_F(ConsentTest, RequestCarriesTheDebugSettings) {
  Start();
  auto req = local->LastRequest();
  ASSERT_TRUE(req.has_value());
  EXPECT_FALSE(req->underAgeOfConsent);
  EXPECT_EQ(req->debugRegion, mg::DebugGeography::EEA);
  EXPECT_EQ(req->debugDeviceIds, std::vector<std::string>{consent_settings::kDefaultTestDeviceId});
  // The built-in id has to pass the same check as one from the settings.
  EXPECT_TRUE(mg::IsTestDeviceId(consent_settings::kDefaultTestDeviceId));
}

TEST_F(ConsentTest, RequestSettingsFromTheGameFile) {
  engine.SetSetting("consent.underAgeOfConsent", "true");
  engine.SetSetting("consent.debugGeography", "NotEEA");
  engine.SetSetting("consent.testDeviceId", "0123456789ABCDEF0123456789ABCDEF");
  // Builds the request straight from the engine's settings; no scene or component is needed.
  mg::ConsentRequest r = GDPRScript::BuildRequest(engine);
  EXPECT_TRUE(r.underAgeOfConsent);
  EXPECT_EQ(r.debugRegion, mg::DebugGeography::NotEEA);
  EXPECT_EQ(r.debugDeviceIds, std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF"});
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ConsentTest, BadRequestSettingsFallBackWithErrorLines) {
  engine.SetSetting("consent.underAgeOfConsent", "maybe");
  engine.SetSetting("consent.debugGeography", "Mars");
  // The same digits in capitals are accepted in the test above, so letter case matters. A refused
  // id leaves the device list empty and does not bring back the default id, whereas the region
  // does return to EEA.
  engine.SetSetting("consent.testDeviceId", "0123456789abcdef0123456789abcdef");
  mg::ConsentRequest r = GDPRScript::BuildRequest(engine);
  EXPECT_FALSE(r.underAgeOfConsent);
  EXPECT_EQ(r.debugRegion, mg::DebugGeography::EEA);
  EXPECT_TRUE(r.debugDeviceIds.empty());
  EXPECT_EQ(Errors().size(), 3u);
}

TEST_F(ConsentTest, RequiredFormIsShownAndTheChainEndsOnceConsentIsObtained) {
  Start();  // EEA: required; the local form is dismissed at once with consent obtained
  EXPECT_EQ(local->RequestCount(), 1);
  EXPECT_EQ(local->ShowCount(), 1);
  EXPECT_EQ(local->LoadCount(), 2);  // loaded again after the dismissal, then not shown
  EXPECT_EQ(local->State(), mg::ConsentState::Obtained);
  ASSERT_NE(gdpr->ConsentForm(), nullptr);
  EXPECT_EQ(gdpr->ConsentForm()->id, 2);  // the last load's form is kept
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ConsentTest, FormIsShownAgainAfterEveryDismissalWhileRequired) {
  Configure([](auto& c) { c.autoDismiss = false; });
  Start();
  EXPECT_EQ(local->ShowCount(), 1);
  ASSERT_TRUE(local->FormShowing());
  // Start has already made load and show number 1. Each dismissal that leaves consent required
  // adds one of both, so round 2 gives 2 and 2, up to 4 and 4. The last dismissal reports consent
  // obtained: a fifth load follows, but no fifth show.
  for (int round = 2; round <= 4; ++round) {
    ASSERT_TRUE(local->DismissForm(mg::ConsentState::Required));
    mg::Consent().WaitIdle();
    EXPECT_EQ(local->ShowCount(), round);
    EXPECT_EQ(local->LoadCount(), round);
    EXPECT_TRUE(local->FormShowing());
    EXPECT_EQ(gdpr->ConsentForm(), local->ShowingForm());
  }
  ASSERT_TRUE(local->DismissForm(mg::ConsentState::Obtained));
  mg::Consent().WaitIdle();
  EXPECT_EQ(local->LoadCount(), 5);
  EXPECT_EQ(local->ShowCount(), 4);
  EXPECT_FALSE(local->FormShowing());
}

// The expected end of one path through the chain: how many loads and shows were counted, whether
// the component still holds a form, and the exact error lines.
struct ChainCase {
  const char* name;
  std::function<void(mg::LocalConsentConfig&)> config;
  int loads, shows;
  bool formKept;
  std::vector<std::string> errors;
};
class ConsentChainTest : public ConsentTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ConsentChainTest, EachBranchEndsWhereItShould) {
  Configure(GetParam().config);
  Start();
  EXPECT_EQ(local->RequestCount(), 1);
  EXPECT_EQ(local->LoadCount(), GetParam().loads);
  EXPECT_EQ(local->ShowCount(), GetParam().shows);
  EXPECT_EQ(gdpr->ConsentForm() != nullptr, GetParam().formKept);
  EXPECT_EQ(Errors(), GetParam().errors);
}

// The cases stop the chain at successive points. A request error or no available form ends it
// before loading. A load error counts one load and keeps no form. When consent is not required or
// already obtained, the form is loaded and kept but not shown. A failed show is not counted as a
// show, keeps the form and does not load again. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Branches, ConsentChainTest,
    ::testing::Values(
        ChainCase{"RequestError", [](auto& c) { c.requestError = mg::ConsentError{7, "offline"}; }, 0, 0, false,
                  {"consent error 7: offline"}},
        ChainCase{"NoFormAvailable", [](auto& c) { c.formAvailable = false; }, 0, 0, false, {}},
        ChainCase{"LoadError", [](auto& c) { c.loadError = mg::ConsentError{8, "form failed"}; }, 1, 0, false,
                  {"consent error 8: form failed"}},
        ChainCase{"NotRequired", [](auto& c) { c.stateOnRequest = mg::ConsentState::NotRequired; }, 1, 0, true,
                  {}},
        ChainCase{"AlreadyObtained", [](auto& c) { c.stateOnRequest = mg::ConsentState::Obtained; }, 1, 0, true,
                  {}},
        ChainCase{"ShowError", [](auto& c) { c.showError = mg::ConsentError{9, "cannot show"}; }, 1, 0, true,
                  {"consent error 9: cannot show"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentTest, DismissalWithAnErrorEndsTheChain) {
  Configure([](auto& c) { c.autoDismiss = false; });
  Start();
  // The state is still Required, which would normally bring a reload; the error takes precedence,
  // so the load count stays at 1.
  ASSERT_TRUE(local->DismissForm(mg::ConsentState::Required, mg::ConsentError{4, "dismissed badly"}));
  mg::Consent().WaitIdle();
  EXPECT_EQ(local->LoadCount(), 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{"consent error 4: dismissed badly"});
}

TEST_F(ConsentTest, AnswerAfterTheSceneIsUnloadedIsDropped) {
  Configure([](auto& c) { c.autoDismiss = false; });
  Start();
  ASSERT_TRUE(local->FormShowing());
  Build([](mg::Engine& e) { e.CreateObject("next"); });  // the component is gone
  ASSERT_TRUE(local->DismissForm(mg::ConsentState::Required));
  mg::Consent().WaitIdle();
  EXPECT_EQ(local->LoadCount(), 1);  // no reload, no show
  EXPECT_EQ(local->ShowCount(), 1);
}

TEST_F(ConsentTest, AnswerAfterTheEngineIsGoneIsDropped) {
  Configure([](auto& c) { c.autoDismiss = false; });
  {
    // The inner scope destroys this engine while its form is still showing. The dismissal then
    // arrives at a consent service that outlived both component and engine.
    mg::Engine other;
    other.LoadSceneFrom([](mg::Engine& e) { e.AttachComponent<GDPRScript>(e.CreateObject("GDPR")); });
    other.Step(flowtest::kDt);
    mg::Consent().WaitIdle();
    ASSERT_TRUE(local->FormShowing());
  }
  ASSERT_TRUE(local->DismissForm(mg::ConsentState::Required));
  mg::Consent().WaitIdle();
  EXPECT_EQ(local->LoadCount(), 1);
}

// Holds each request's answer until the test releases it from a thread of its own.
class HeldProvider : public mg::ConsentProvider {
 public:
  void RequestInfo(const mg::ConsentRequest&, mg::ConsentUpdated onUpdated) override {
    // The list is also emptied by the releasing side, so both take the lock.
    std::lock_guard lock(mutex);
    held.push_back(std::move(onUpdated));
  }
  bool FormAvailable() override {
    ++availableAsked;
    return true;
  }
  void FetchForm(mg::ConsentFormLoaded onLoaded) override {
    ++fetches;
    onLoaded(std::make_shared<const mg::ConsentForm>(mg::ConsentForm{1}), std::nullopt);
  }
  // Not required means a chain that gets this far loads its form and stops, so one fetch is the
  // whole expected result.
  mg::ConsentState State() override { return mg::ConsentState::NotRequired; }
  void ShowForm(mg::ConsentFormHandle, mg::ConsentFormClosed onClosed) override { onClosed(std::nullopt); }
  void ReleaseAllFromAnotherThread() {
    // The answers are moved out under the lock and called after it is released. An answer that led
    // to another RequestInfo would otherwise block on a mutex that is already held.
    std::vector<mg::ConsentUpdated> answers;
    {
      std::lock_guard lock(mutex);
      answers.swap(held);
    }
    // The thread is joined at once, so every answer has been called by the time this returns; what
    // it sets off is then awaited with WaitIdle.
    std::thread([answers] {
      for (auto& a : answers) a(std::nullopt);
    }).join();
  }
  std::mutex mutex;
  std::vector<mg::ConsentUpdated> held;
  std::atomic<int> availableAsked{0};
  std::atomic<int> fetches{0};
};

TEST_F(ConsentTest, RequestAnsweredAfterUnloadTouchesNothing) {
  auto held = std::make_shared<HeldProvider>();
  mg::Consent().SetProvider(held);
  LoadConsent();
  Frames(1);
  LoadConsent();  // a second load: the first component is gone, the second one asks again
  Frames(1);
  Build([](mg::Engine& e) { e.CreateObject("next"); });  // and that one goes too
  // Two answers are held by now, one from each load, and both their components are gone. Neither
  // may get as far as asking whether a form is available.
  held->ReleaseAllFromAnotherThread();
  mg::Consent().WaitIdle();
  EXPECT_EQ(held->availableAsked.load(), 0);
  EXPECT_EQ(held->fetches.load(), 0);
}

// The counterpart to the test above: the same held answer, given while the component lives, must
// carry the chain on to a fetched form.
TEST_F(ConsentTest, LiveComponentGetsItsHeldAnswer) {
  auto held = std::make_shared<HeldProvider>();
  mg::Consent().SetProvider(held);
  LoadConsent();
  Frames(1);
  held->ReleaseAllFromAnotherThread();
  mg::Consent().WaitIdle();
  EXPECT_EQ(held->fetches.load(), 1);
  ASSERT_NE(gdpr->ConsentForm(), nullptr);
}

}  // namespace
