/*
 * Tests how the platform layer shows ads, asks for consent and opens links, with local providers
 * in place of real networks. Ad screens run on the time a test passes to Update, so their seconds
 * cost no waiting. Answers from the consent service arrive on its own thread, so those tests keep
 * results in atomics and use WaitIdle, or poll, before reading them; calls made straight on the
 * local consent provider answer within the call. The two services are global and are reset around
 * the tests to keep one test's state out of the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/ads.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/link_opener.h"

namespace {

using Screen = mg::LocalAdProvider::Screen;
using Banner = mg::LocalAdProvider::Banner;

// ---- local ad provider ----

class LocalAdsTest : public ::testing::Test {
 protected:
  // In field order: a full screen ad lasts 2 seconds, a rewarded one lasts 3 and completes, an
  // app-open one lasts 1, and an app-open ad is ready. The times in the tests below follow from
  // these.
  mg::LocalAdProvider ads{mg::LocalAdConfig{2, 3, true, 1, true}};
  std::vector<std::string> events;
  void SetUp() override {
    ads.SetEventSink([this](const std::string& d) { events.push_back(d); });
  }
};

TEST_F(LocalAdsTest, NothingShowsBeforePrepare) {
  ads.ShowBanner(mg::BannerPlace::Top, mg::BannerSize::Standard);
  ads.ShowFullScreen();
  bool answered = false, completed = true;
  ads.ShowRewarded([&](bool c) {
    answered = true;
    completed = c;
  });
  EXPECT_EQ(ads.BannerState(), Banner::Hidden);
  EXPECT_EQ(ads.Showing(), Screen::None);
  EXPECT_FALSE(answered);  // never inside the call
  ads.Update(0.1);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(completed);
  EXPECT_EQ(ads.RefusedCount(), 3);
}

TEST_F(LocalAdsTest, BannerMovesAndHides) {
  ads.Prepare();
  ads.ShowBanner(mg::BannerPlace::Bottom, mg::BannerSize::Standard);
  EXPECT_EQ(ads.BannerState(), Banner::Bottom);
  ads.ShowBanner(mg::BannerPlace::Top, mg::BannerSize::Standard);
  EXPECT_EQ(ads.BannerState(), Banner::Top);
  ads.HideBanner();
  EXPECT_EQ(ads.BannerState(), Banner::Hidden);
  // Showing a banner that is already up moves it, so no "banner hidden" comes between bottom and
  // top.
  EXPECT_EQ(events, (std::vector<std::string>{"prepare", "banner bottom", "banner top", "banner hidden"}));
}

TEST_F(LocalAdsTest, FullScreenClosesAfterItsTime) {
  ads.Prepare();
  ads.Update(10);
  ads.ShowFullScreen();
  ads.Update(11.9);
  EXPECT_EQ(ads.Showing(), Screen::FullScreen);
  ads.Update(12.0);
  EXPECT_EQ(ads.Showing(), Screen::None);
  EXPECT_EQ(events.back(), "fullscreen closed");
  // The clock stays at 12 here, so the next ad ends at 14 and is still up at 13.9. Had it gone
  // back to 5, that ad would have ended at 7.
  ads.Update(5);  // time never runs back
  ads.ShowFullScreen();
  ads.Update(13.9);
  EXPECT_EQ(ads.Showing(), Screen::FullScreen);
}

TEST_F(LocalAdsTest, RewardedCompletesOrIsClosedEarly) {
  ads.Prepare();
  std::vector<bool> answers;
  ads.ShowRewarded([&](bool c) { answers.push_back(c); });
  ads.Update(2.9);
  EXPECT_TRUE(answers.empty());
  ads.Update(3.0);
  EXPECT_EQ(answers, std::vector<bool>{true});
  // Shown at 3 seconds and closed at once, so the answer is false and arrives inside CloseNow. The
  // jump to 100 passes the ad's normal end at 6 and must not answer again.
  ads.ShowRewarded([&](bool c) { answers.push_back(c); });
  ads.CloseNow();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  ads.Update(100);
  EXPECT_EQ(answers.size(), 2u);  // answered once
  auto c = ads.Config();
  c.rewardedCompletes = false;
  ads.SetConfig(c);
  ads.ShowRewarded([&](bool v) { answers.push_back(v); });
  ads.Update(200);
  EXPECT_EQ(answers.back(), false);
}

TEST_F(LocalAdsTest, AppOpenIsUsedUpWhenShown) {
  ads.Prepare();
  EXPECT_TRUE(ads.AppOpenReady());
  ads.ShowAppOpen();
  EXPECT_EQ(ads.Showing(), Screen::AppOpen);
  // The ready ad is spent when it is shown, not when it closes, so the second request is refused
  // and the shown count stays 1.
  EXPECT_FALSE(ads.AppOpenReady());
  ads.Update(1);
  EXPECT_EQ(ads.Showing(), Screen::None);
  ads.ShowAppOpen();
  EXPECT_EQ(ads.ShownCount(Screen::AppOpen), 1);
  EXPECT_EQ(events.back(), "appopen refused: none ready");
}

TEST_F(LocalAdsTest, AnswerMayStartTheNextAd) {
  ads.Prepare();
  // This answer runs inside Update. The provider has to be done with the rewarded ad before it
  // calls back; clearing the screen afterwards would wipe out the ad just started.
  ads.ShowRewarded([&](bool) { ads.ShowFullScreen(); });
  ads.Update(3);
  EXPECT_EQ(ads.Showing(), Screen::FullScreen);
}

// A negative time, a word for a number and "yes" for a truth value each log one error and leave
// the default in place, which gives the count of 3. The two good values beside them are still
// taken.
TEST(AdServiceTest, ConfigFromSettingsWithBadValuesKeepingDefaults) {
  mg::Engine e;
  e.SetSetting("ads.fullScreenSeconds", "1.5");
  e.SetSetting("ads.rewardedSeconds", "-2");
  e.SetSetting("ads.rewardedCompletes", "false");
  e.SetSetting("ads.appOpenSeconds", "soon");
  e.SetSetting("ads.appOpenReady", "yes");
  mg::LocalAdConfig c = mg::LocalAdConfigFromSettings(e);
  EXPECT_EQ(c.fullScreenSeconds, 1.5f);
  EXPECT_EQ(c.rewardedSeconds, mg::LocalAdConfig{}.rewardedSeconds);
  EXPECT_FALSE(c.rewardedCompletes);
  EXPECT_EQ(c.appOpenSeconds, mg::LocalAdConfig{}.appOpenSeconds);
  EXPECT_FALSE(c.appOpenReady);
  size_t errors = 0;
  for (auto& l : e.GetLog().Lines()) errors += l.error;
  EXPECT_EQ(errors, 3u);
}

TEST(AdServiceTest, TraceBindingRecordsAdEvents) {
  mg::Ads().Reset();
  mg::Engine e;
  {
    // The binding records for as long as it lives. The block ends it before HideBannerAd, so the
    // trace holds just the two calls made inside.
    mg::AdTraceBinding bind(e);
    mg::Ads().PrepareAds();
    mg::Ads().ShowBannerAd(mg::BannerPlace::Top);
  }
  mg::Ads().HideBannerAd();  // unbound: not recorded
  auto events = e.GetTrace().EventsOfKind("ad");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].detail, "banner top");
  mg::Ads().Reset();
}

// ---- consent service ----

class ConsentServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { mg::Consent().Reset(); }
  void TearDown() override { mg::Consent().Reset(); }
  std::shared_ptr<mg::LocalConsentProvider> Local() { return mg::Consent().Local(); }
};

TEST_F(ConsentServiceTest, CallbacksArriveOnTheServiceThread) {
  std::atomic<bool> called{false};
  std::atomic<bool> onServiceThread{false};
  std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> sameThread{true};
  mg::ConsentRequest req;
  req.debugRegion = mg::DebugGeography::EEA;
  mg::Consent().RequestConsentInfo(req, [&](std::optional<mg::ConsentError> err) {
    sameThread = std::this_thread::get_id() == caller;
    onServiceThread = mg::Consent().OnServiceThread();
    EXPECT_FALSE(err.has_value());
    called = true;
  });
  mg::Consent().WaitIdle();
  ASSERT_TRUE(called);
  EXPECT_FALSE(sameThread);
  EXPECT_TRUE(onServiceThread);
  EXPECT_FALSE(mg::Consent().OnServiceThread());
  EXPECT_EQ(mg::Consent().CurrentConsentState(), mg::ConsentState::Required);
  EXPECT_TRUE(mg::Consent().ConsentFormAvailable());
}

TEST_F(ConsentServiceTest, WaitIdleCoversChainsStartedInsideCallbacks) {
  std::atomic<int> depth{0};
  std::function<void()> next = [&] {
    mg::Consent().FetchConsentForm([&](mg::ConsentFormHandle, std::optional<mg::ConsentError>) {
      // The 20th answer raises depth to 20 and starts nothing more. The callbacks use next and
      // depth by reference, so both must live until WaitIdle has returned.
      if (++depth < 20) next();
    });
  };
  mg::Consent().RequestConsentInfo({}, [&](std::optional<mg::ConsentError>) { next(); });
  mg::Consent().WaitIdle();
  EXPECT_EQ(depth.load(), 20);
}

TEST_F(ConsentServiceTest, HeldCallbacksWaitForWaitIdleAndStillRunOnTheServiceThread) {
  mg::Consent().SetHoldCallbacks(true);
  std::atomic<int> answers{0};
  std::atomic<bool> onServiceThread{false};
  mg::Consent().RequestConsentInfo({}, [&](std::optional<mg::ConsentError>) {
    onServiceThread = mg::Consent().OnServiceThread();
    // A chain started inside a held callback is delivered within the same wait.
    mg::Consent().FetchConsentForm(
        [&](mg::ConsentFormHandle, std::optional<mg::ConsentError>) { ++answers; });
    ++answers;
  });
  // Gives a callback that was wrongly let through time to run, so that the 0 below means
  // something.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(answers.load(), 0) << "held until the frame's fixed point";
  mg::Consent().WaitIdle();
  EXPECT_EQ(answers.load(), 2);
  EXPECT_TRUE(onServiceThread);

  mg::Consent().RequestConsentInfo({}, [&](std::optional<mg::ConsentError>) { ++answers; });
  mg::Consent().SetHoldCallbacks(false);  // released: runs without a wait
  // Polls for about 2 seconds at least before giving up. WaitIdle would deliver held callbacks
  // itself and so hide a failure to release them.
  for (int i = 0; i < 2000 && answers.load() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(answers.load(), 3);
}

// Walks the provider through its states in order: unknown, not required, required, obtained. Later
// steps rely on the state and the form left by earlier ones, so they can't be reordered freely.
TEST_F(ConsentServiceTest, LocalProviderStateMachine) {
  auto local = Local();
  EXPECT_EQ(local->State(), mg::ConsentState::Unknown);
  EXPECT_FALSE(local->FormAvailable());  // nothing known before a request
  std::optional<mg::ConsentError> loadErr;
  local->FetchForm([&](mg::ConsentFormHandle f, std::optional<mg::ConsentError> e) {
    EXPECT_EQ(f, nullptr);
    loadErr = e;
  });
  EXPECT_TRUE(loadErr.has_value());

  mg::ConsentRequest req;
  req.debugRegion = mg::DebugGeography::NotEEA;
  local->RequestInfo(req, nullptr);
  EXPECT_EQ(local->State(), mg::ConsentState::NotRequired);
  req.debugRegion = mg::DebugGeography::EEA;
  local->RequestInfo(req, nullptr);
  EXPECT_EQ(local->State(), mg::ConsentState::Required);

  auto c = local->Config();
  // With auto-dismiss on, the form could close by itself and leave none showing for the second
  // ShowForm to collide with.
  c.autoDismiss = false;
  local->SetConfig(c);
  mg::ConsentFormHandle form;
  local->FetchForm([&](mg::ConsentFormHandle f, std::optional<mg::ConsentError>) { form = f; });
  ASSERT_NE(form, nullptr);
  std::vector<std::optional<mg::ConsentError>> closed;
  local->ShowForm(form, [&](std::optional<mg::ConsentError> e) { closed.push_back(e); });
  EXPECT_TRUE(local->FormShowing());
  local->ShowForm(form, [&](std::optional<mg::ConsentError> e) { closed.push_back(e); });
  ASSERT_EQ(closed.size(), 1u);  // a second form while one shows: error at once
  EXPECT_TRUE(closed[0].has_value());
  EXPECT_TRUE(local->DismissForm(mg::ConsentState::Obtained));
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_FALSE(closed[1].has_value());
  EXPECT_FALSE(local->DismissForm());
  local->RequestInfo(req, nullptr);  // obtained consent stays obtained
  EXPECT_EQ(local->State(), mg::ConsentState::Obtained);
  local->ShowForm(nullptr, [&](std::optional<mg::ConsentError> e) { closed.push_back(e); });
  EXPECT_TRUE(closed.back().has_value());
}

TEST_F(ConsentServiceTest, AutoDismissNeverLeavesTheStateRequired) {
  auto local = Local();
  auto c = local->Config();
  c.stateAfterDismiss = mg::ConsentState::Required;  // would loop: the form waits instead
  local->SetConfig(c);
  local->RequestInfo({{}, mg::DebugGeography::EEA, {}}, nullptr);
  bool closed = false;
  local->FetchForm([&](mg::ConsentFormHandle f, std::optional<mg::ConsentError>) {
    // The form is shown from inside the fetch answer. It must still be open after both calls
    // return, although the test leaves autoDismiss at its default.
    local->ShowForm(f, [&](std::optional<mg::ConsentError>) { closed = true; });
  });
  EXPECT_FALSE(closed);
  EXPECT_TRUE(local->FormShowing());
}

TEST_F(ConsentServiceTest, ConfigFromSettings) {
  mg::Engine e;
  e.SetSetting("consent.state", "NotRequired");
  e.SetSetting("consent.formAvailable", "false");
  e.SetSetting("consent.autoDismiss", "false");
  e.SetSetting("consent.stateAfterDismiss", "Sometimes");
  e.SetSetting("consent.loadError", "no network");
  mg::LocalConsentConfig c = mg::LocalConsentConfigFromSettings(e);
  EXPECT_EQ(c.stateOnRequest, mg::ConsentState::NotRequired);
  EXPECT_FALSE(c.formAvailable);
  EXPECT_FALSE(c.autoDismiss);
  EXPECT_EQ(c.stateAfterDismiss, mg::ConsentState::Obtained);
  ASSERT_TRUE(c.loadError.has_value());
  EXPECT_EQ(c.loadError->message, "no network");
  EXPECT_FALSE(c.requestError.has_value());
  EXPECT_EQ(e.GetLog().Lines().size(), 1u);
}

TEST_F(ConsentServiceTest, TraceBindingRecordsFromTheServiceThread) {
  mg::Engine e;
  {
    mg::ConsentTraceBinding bind(e);
    mg::Consent().RequestConsentInfo({false, mg::DebugGeography::EEA, {"0123456789ABCDEF0123456789ABCDEF"}},
                                     [](std::optional<mg::ConsentError>) {});
    // Has to come before the block ends: the answer is recorded from the service thread, and the
    // binding must still be alive for it.
    mg::Consent().WaitIdle();
  }
  auto events = e.GetTrace().EventsOfKind("consent");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].detail, "request region EEA, 1 test device(s), under age false");
  EXPECT_EQ(events[1].detail, "info updated");
}

TEST_F(ConsentServiceTest, ProviderSwappedWhileCallbacksRun) {
  std::atomic<int> answers{0};
  for (int i = 0; i < 50; ++i) {
    mg::Consent().RequestConsentInfo({}, [&](std::optional<mg::ConsentError>) {
      mg::Consent().ConsentFormAvailable();
      ++answers;
    });
    // Swaps the provider at i = 0, 10, 20, 30 and 40, while earlier requests may still be waiting;
    // none of the 50 answers may be lost. Each callback also calls back into the service, which
    // could hang if callbacks ran under a lock that this call needs.
    if (i % 10 == 0) mg::Consent().SetProvider(std::make_shared<mg::LocalConsentProvider>());
  }
  mg::Consent().WaitIdle();
  EXPECT_EQ(answers.load(), 50);
}

// An id is 32 characters of 0-9 and upper-case A-F. The failing ones are in lower case, 31 long,
// 33 long and ending in G. Region names are case-sensitive too, and an unknown one gives no value.
TEST(ConsentHelpersTest, TestDeviceIdsAndRegions) {
  EXPECT_TRUE(mg::IsTestDeviceId("0123456789ABCDEF0123456789ABCDEF"));
  EXPECT_FALSE(mg::IsTestDeviceId("0123456789abcdef0123456789abcdef"));
  EXPECT_FALSE(mg::IsTestDeviceId("0123456789ABCDEF0123456789ABCDE"));
  EXPECT_FALSE(mg::IsTestDeviceId("0123456789ABCDEF0123456789ABCDEFA"));
  EXPECT_FALSE(mg::IsTestDeviceId("0123456789ABCDEF0123456789ABCDEG"));
  EXPECT_EQ(mg::ParseDebugGeography("EEA"), mg::DebugGeography::EEA);
  EXPECT_EQ(mg::ParseDebugGeography("NotEEA"), mg::DebugGeography::NotEEA);
  EXPECT_EQ(mg::ParseDebugGeography("Disabled"), mg::DebugGeography::Disabled);
  EXPECT_FALSE(mg::ParseDebugGeography("eea").has_value());
}

// ---- links ----

TEST(LinkOpenerTest, AddressIsOneArgumentOfTheProgram) {
  const std::string url = "https://store.example/store/search?q=a b;rm -rf $HOME&hl=en";
  auto argv = mg::LinkOpenerArgv("xdg-open", url);
  EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", url}));
}

TEST(LinkOpenerTest, AcceptableAddresses) {
  EXPECT_TRUE(mg::AcceptableLink("https://store.example/x?q=1"));
  EXPECT_FALSE(mg::AcceptableLink(""));
  EXPECT_FALSE(mg::AcceptableLink("--help"));
  EXPECT_FALSE(mg::AcceptableLink("https://a\nb"));
  EXPECT_FALSE(mg::AcceptableLink(std::string("https://a\0b", 11)));
}

TEST(LinkOpenerTest, SpawnPassesTheTextUntouchedWithoutAShell) {
  // The process id keeps runs at the same time from sharing a directory, which the count of one
  // entry relies on.
  auto dir = std::filesystem::temp_directory_path() / ("mg_link_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // Shell syntax in the argument: a shell would split, expand or run it.
  std::string name = (dir / "a b;touch x$(echo y)&'q'").string();
  // The file is looked for straight afterwards, so the call has to wait for touch to finish. A
  // shell would have split the text at its first space and made "a" in this directory, not the
  // full name.
  EXPECT_EQ(mg::SpawnProgram({"touch", name}, true), 0);
  EXPECT_TRUE(std::filesystem::exists(name));
  int entries = 0;
  for (auto& p : std::filesystem::directory_iterator(dir)) {
    (void)p;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(mg::SpawnProgram({"mg-no-such-program-here"}, true), -1);
  EXPECT_EQ(mg::SpawnProgram({}, true), -1);
}

TEST(LinkOpenerTest, EngineRecordsLinksAndRefusesEmptyOnes) {
  mg::Engine e;
  std::vector<std::string> opened;
  e.SetLinkOpener([&](const std::string& u) { opened.push_back(u); });
  // The empty address is stopped before the opener and the trace and leaves one error line; the
  // good one reaches both and logs nothing.
  e.OpenLink("");
  e.OpenLink("https://store.example/a");
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/a"});
  auto links = e.GetTrace().EventsOfKind("link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].detail, "https://store.example/a");
  ASSERT_EQ(e.GetLog().Lines().size(), 1u);
  EXPECT_TRUE(e.GetLog().Lines()[0].error);
}

// The named program doesn't exist, so nothing is opened. "--version" is refused before any start,
// while the second address passes that check and fails at starting, so the two messages show which
// step stopped each.
TEST(LinkOpenerTest, DesktopOpenerRefusesOptionLikeAddresses) {
  mg::Engine e;
  e.SetLinkOpener(mg::MakeDesktopLinkOpener(e, "mg-no-such-program-here"));
  e.OpenLink("--version");
  e.OpenLink("https://store.example/a");
  auto lines = e.GetLog().Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "OpenLink: the address is refused by the opener");
  EXPECT_EQ(lines[1].text, "OpenLink: mg-no-such-program-here could not be started");
}

}  // namespace
