// Advertising: the operations the game uses, over a provider. The process-wide service Ads()
// starts with a local provider that keeps real state (banner place, full-screen and rewarded
// ads that close after a set time, app-open readiness) for desktop runs and tests.
//
// Everything here runs on the engine's main thread. Time passes for the ads only through
// Update(now): call it once per frame with the engine's game time (the runner does); rewarded
// results are delivered from there, never from inside the Show call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mg {

class Engine;

enum class BannerPlace { Top, Bottom };
enum class BannerSize { Standard };
const char* BannerPlaceName(BannerPlace p);

using RewardedDone = std::function<void(bool completed)>;
// One line per observable ad effect ("prepare", "banner top", "fullscreen shown", ...).
using AdEventSink = std::function<void(const std::string& detail)>;

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual void Prepare() = 0;
  virtual void ShowBanner(BannerPlace place, BannerSize size) = 0;
  virtual void HideBanner() = 0;
  virtual void ShowFullScreen() = 0;
  virtual void ShowRewarded(RewardedDone onDone) = 0;
  virtual bool AppOpenReady() = 0;
  virtual void ShowAppOpen() = 0;
  // Game time in seconds; ads whose time is up close here.
  virtual void Update(double now) = 0;
  // Where the provider reports its effects; the service sets it.
  virtual void SetEventSink(AdEventSink sink) = 0;
};

struct LocalAdConfig {
  float fullScreenSeconds = 5;   // an interstitial closes after this
  float rewardedSeconds = 5;     // a rewarded video ends after this
  bool rewardedCompletes = true;  // false: the child closes it early
  float appOpenSeconds = 3;
  bool appOpenReady = false;     // one app-open ad loaded at start
};

// Reads "ads.fullScreenSeconds", "ads.rewardedSeconds", "ads.rewardedCompletes",
// "ads.appOpenSeconds", "ads.appOpenReady" from the engine's settings. A value that does not
// parse (or a negative time) keeps the default and writes an error line.
LocalAdConfig LocalAdConfigFromSettings(Engine& engine);

// One screen for full-screen ads: a request while one is showing is refused (a refused rewarded
// video reports "not completed" on the next Update). Shows before Prepare are refused too.
class LocalAdProvider : public AdProvider {
 public:
  enum class Banner { Hidden, Top, Bottom };
  enum class Screen { None, FullScreen, Rewarded, AppOpen };

  explicit LocalAdProvider(LocalAdConfig config = {}) : config_(config), appOpenReady_(config.appOpenReady) {}

  void Prepare() override;
  void ShowBanner(BannerPlace place, BannerSize size) override;
  void HideBanner() override;
  void ShowFullScreen() override;
  void ShowRewarded(RewardedDone onDone) override;
  bool AppOpenReady() override { return appOpenReady_; }
  void ShowAppOpen() override;
  void Update(double now) override;
  void SetEventSink(AdEventSink sink) override { sink_ = std::move(sink); }

  // ---- state, for tests and the desktop overlay ----
  const LocalAdConfig& Config() const { return config_; }
  void SetConfig(const LocalAdConfig& c) { config_ = c; }
  void SetAppOpenReady(bool ready) { appOpenReady_ = ready; }
  int PrepareCount() const { return prepareCount_; }
  bool Prepared() const { return prepareCount_ > 0; }
  Banner BannerState() const { return banner_; }
  Screen Showing() const { return screen_; }
  double ClosesAt() const { return closesAt_; }
  int ShownCount(Screen kind) const;
  int RefusedCount() const { return refused_; }
  // The child closes the ad on screen now (a rewarded video then counts as not completed).
  void CloseNow();

 private:
  bool TakeScreen(Screen kind, float seconds, const char* name);
  void Emit(const std::string& detail) const {
    if (sink_) sink_(detail);
  }

  LocalAdConfig config_;
  AdEventSink sink_;
  double now_ = 0;
  int prepareCount_ = 0;
  Banner banner_ = Banner::Hidden;
  Screen screen_ = Screen::None;
  double closesAt_ = 0;
  RewardedDone rewardedDone_;
  std::vector<RewardedDone> refusedRewarded_;  // answered "false" on the next Update
  std::map<Screen, int> shown_;
  int refused_ = 0;
  bool appOpenReady_ = false;
};

class AdService {
 public:
  AdService();
  void PrepareAds();
  void ShowBannerAd(BannerPlace place, BannerSize size = BannerSize::Standard);
  void HideBannerAd();
  void ShowFullScreenAd();
  void ShowRewardedAd(RewardedDone onDone);
  bool AppOpenAdReady();
  void ShowAppOpenAd();
  void Update(double now);

  void SetProvider(std::shared_ptr<AdProvider> provider);
  std::shared_ptr<AdProvider> Provider() const { return provider_; }
  // The local provider in use, or nullptr when another provider is set.
  LocalAdProvider* Local() const { return dynamic_cast<LocalAdProvider*>(provider_.get()); }
  void SetEventSink(AdEventSink sink);
  // A fresh local provider with the default configuration and no sink.
  void Reset();

 private:
  std::shared_ptr<AdProvider> provider_;
  AdEventSink sink_;
};

AdService& Ads();

// Records the service's effects as "ad" events in an engine's trace while it lives.
class AdTraceBinding {
 public:
  explicit AdTraceBinding(Engine& engine);
  ~AdTraceBinding();
  AdTraceBinding(const AdTraceBinding&) = delete;
  AdTraceBinding& operator=(const AdTraceBinding&) = delete;
};

}  // namespace mg
