/*
 * Simulates ads with a clock and a few state fields, and forwards the game's requests to whichever
 * provider is set. A full-screen request claims the one screen and computes a closing time; a
 * later Update frees the screen and delivers the rewarded answer. Prepare has to come first, or a
 * show is counted as refused. The service keeps the event sink and hands it to each new provider,
 * so replacing one doesn't end the reporting.
 */
#include "platform/ads.h"

#include <charconv>
#include <optional>

#include "platform/engine.h"

namespace mg {

const char* BannerPlaceName(BannerPlace p) { return p == BannerPlace::Top ? "top" : "bottom"; }

namespace {

std::optional<float> ParseSeconds(const std::string& text) {
  float v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // The whole text has to be a number: for "5s" parsing stops at the s, so ptr differs from end.
  // Written as !(v >= 0), the test also rejects NaN, and the upper bound rejects infinity.
  if (ec != std::errc() || ptr != end || !(v >= 0) || v > 1e6f) return std::nullopt;
  return v;
}

std::optional<bool> ParseFlag(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

void ReadSeconds(Engine& e, const char* name, float& into) {
  std::string text = e.Setting(name);
  if (text.empty()) return;
  if (auto v = ParseSeconds(text))
    into = *v;
  else
    e.LogErrorLine(std::string("setting ") + name + ": '" + text + "' is not a time in seconds");
}

void ReadFlag(Engine& e, const char* name, bool& into) {
  std::string text = e.Setting(name);
  if (text.empty()) return;
  if (auto v = ParseFlag(text))
    into = *v;
  else
    e.LogErrorLine(std::string("setting ") + name + ": '" + text + "' is not true or false");
}

}  // namespace

LocalAdConfig LocalAdConfigFromSettings(Engine& engine) {
  LocalAdConfig c;
  ReadSeconds(engine, "ads.fullScreenSeconds", c.fullScreenSeconds);
  ReadSeconds(engine, "ads.rewardedSeconds", c.rewardedSeconds);
  ReadFlag(engine, "ads.rewardedCompletes", c.rewardedCompletes);
  ReadSeconds(engine, "ads.appOpenSeconds", c.appOpenSeconds);
  ReadFlag(engine, "ads.appOpenReady", c.appOpenReady);
  return c;
}

// ---- LocalAdProvider ----

void LocalAdProvider::Prepare() {
  ++prepareCount_;
  Emit("prepare");
}

void LocalAdProvider::ShowBanner(BannerPlace place, BannerSize) {
  if (!Prepared()) {
    ++refused_;
    Emit("banner refused: not prepared");
    return;
  }
  banner_ = place == BannerPlace::Top ? Banner::Top : Banner::Bottom;
  Emit(std::string("banner ") + BannerPlaceName(place));
}

void LocalAdProvider::HideBanner() {
  banner_ = Banner::Hidden;
  Emit("banner hidden");
}

bool LocalAdProvider::TakeScreen(Screen kind, float seconds, const char* name) {
  if (!Prepared()) {
    ++refused_;
    Emit(std::string(name) + " refused: not prepared");
    return false;
  }
  if (screen_ != Screen::None) {
    ++refused_;
    Emit(std::string(name) + " refused: another ad is showing");
    return false;
  }
  screen_ = kind;
  // Measured from the clock of the last Update: with now_ at 12 and 5 seconds, the ad closes on
  // the first Update at 17 or later.
  closesAt_ = now_ + seconds;
  ++shown_[kind];
  Emit(std::string(name) + " shown");
  return true;
}

void LocalAdProvider::ShowFullScreen() { TakeScreen(Screen::FullScreen, config_.fullScreenSeconds, "fullscreen"); }

// The callback is stored only once the screen is taken, so a refused request can't overwrite the
// answer owed to a video already showing.
void LocalAdProvider::ShowRewarded(RewardedDone onDone) {
  if (TakeScreen(Screen::Rewarded, config_.rewardedSeconds, "rewarded"))
    rewardedDone_ = std::move(onDone);
  else if (onDone)
    refusedRewarded_.push_back(std::move(onDone));
}

void LocalAdProvider::ShowAppOpen() {
  if (!appOpenReady_) {
    ++refused_;
    Emit("appopen refused: none ready");
    return;
  }
  // A refusal by TakeScreen leaves the ready ad in place; only a shown one uses it up.
  if (TakeScreen(Screen::AppOpen, config_.appOpenSeconds, "appopen")) appOpenReady_ = false;
}

int LocalAdProvider::ShownCount(Screen kind) const {
  auto it = shown_.find(kind);
  return it == shown_.end() ? 0 : it->second;
}

void LocalAdProvider::CloseNow() {
  if (screen_ == Screen::None) return;
  Screen was = screen_;
  // Screen and callback are cleared before done runs, so the callback can start another ad without
  // being refused or losing its own callback.
  screen_ = Screen::None;
  RewardedDone done = std::move(rewardedDone_);
  rewardedDone_ = nullptr;
  if (was == Screen::Rewarded) {
    Emit("rewarded closed early");
    if (done) done(false);
  } else {
    Emit(was == Screen::AppOpen ? "appopen closed" : "fullscreen closed");
  }
}

void LocalAdProvider::Update(double now) {
  if (now > now_) now_ = now;
  // Answers may start new ads, so take them out first.
  auto refused = std::move(refusedRewarded_);
  refusedRewarded_.clear();
  // These answers go out before the expiry test, so a callback that asks again is still refused if
  // the current ad is due to close in this same Update. Its new request then waits in the emptied
  // list for the next one.
  for (auto& done : refused) done(false);
  if (screen_ == Screen::None || now_ < closesAt_) return;
  Screen was = screen_;
  screen_ = Screen::None;
  RewardedDone done = std::move(rewardedDone_);
  rewardedDone_ = nullptr;
  switch (was) {
    case Screen::Rewarded:
      Emit(config_.rewardedCompletes ? "rewarded completed" : "rewarded closed early");
      // The flag is read at closing, so SetConfig during a video still changes its result, though
      // not its closing time.
      if (done) done(config_.rewardedCompletes);
      break;
    case Screen::AppOpen:
      Emit("appopen closed");
      break;
    default:
      Emit("fullscreen closed");
      break;
  }
}

// ---- AdService ----

AdService::AdService() { Reset(); }

void AdService::PrepareAds() { provider_->Prepare(); }
void AdService::ShowBannerAd(BannerPlace place, BannerSize size) { provider_->ShowBanner(place, size); }
void AdService::HideBannerAd() { provider_->HideBanner(); }
void AdService::ShowFullScreenAd() { provider_->ShowFullScreen(); }
void AdService::ShowRewardedAd(RewardedDone onDone) { provider_->ShowRewarded(std::move(onDone)); }
bool AdService::AppOpenAdReady() { return provider_->AppOpenReady(); }
void AdService::ShowAppOpenAd() { provider_->ShowAppOpen(); }
void AdService::Update(double now) {
  // Keep the provider alive through callbacks that might replace it.
  std::shared_ptr<AdProvider> hold = provider_;
  hold->Update(now);
}

void AdService::SetProvider(std::shared_ptr<AdProvider> provider) {
  // A null provider becomes a default local one, so the forwarding methods can use provider_
  // unchecked.
  if (!provider) provider = std::make_shared<LocalAdProvider>();
  provider_ = std::move(provider);
  provider_->SetEventSink(sink_);
}

void AdService::SetEventSink(AdEventSink sink) {
  sink_ = std::move(sink);
  if (provider_) provider_->SetEventSink(sink_);
}

void AdService::Reset() {
  sink_ = nullptr;
  SetProvider(std::make_shared<LocalAdProvider>());
}

AdService& Ads() {
  static AdService service;
  return service;
}

AdTraceBinding::AdTraceBinding(Engine& engine) {
  // The sink holds a reference to the engine, so the engine has to outlive this binding.
  Ads().SetEventSink([&engine](const std::string& detail) { engine.Record("ad", nullptr, detail); });
}

AdTraceBinding::~AdTraceBinding() { Ads().SetEventSink(nullptr); }

}  // namespace mg
