/*
 * Requests the ads that a scene's flags select and, separately, takes the user through the consent
 * form. The consent chain runs from the information request to loading the form to showing it, and
 * each dismissal loads the form again until consent is no longer required, an error arrives or the
 * flow is closed. The scene side and the service callbacks share one Flow and take its mutex in
 * turn.
 */
#include "frame/app_flow/ads_consent.h"

#include <mutex>
#include <optional>
#include <utility>

#include "platform/ads.h"
#include "platform/trace.h"

namespace frame {

// ---- ShowAdsss ----

void ShowAdsss::Describe(mg::ClassBuilder<ShowAdsss>& c) {
  c.Field("top_center", &ShowAdsss::top_center)
      .Field("bottom_center", &ShowAdsss::bottom_center)
      .Field("hide", &ShowAdsss::hide)
      .Field("intersitial_ads", &ShowAdsss::intersitial_ads)
      .Field("rewardedVedo_ads", &ShowAdsss::rewardedVedo_ads)
      .Field("app_open", &ShowAdsss::app_open)
      .Method("ShowAdssss", &ShowAdsss::ShowAdssss);
}

void ShowAdsss::OnCreated() { mg::Ads().PrepareAds(); }

void ShowAdsss::OnFirstFrame() {
  // Queued rather than called, so the banner requests below go out before the full-screen ones.
  // The hide flag is tested last: with top_center also set, the banner is requested and then
  // hidden.
  CallLater("ShowAdssss", 0);
  if (top_center) mg::Ads().ShowBannerAd(mg::BannerPlace::Top, mg::BannerSize::Standard);
  if (bottom_center) mg::Ads().ShowBannerAd(mg::BannerPlace::Bottom, mg::BannerSize::Standard);
  if (hide) mg::Ads().HideBannerAd();
}

// The flags are tested independently, so one call can request up to three ads. An app-open ad that
// is not ready is skipped, not retried.
void ShowAdsss::ShowAdssss() {
  if (intersitial_ads) {
    mg::Ads().ShowFullScreenAd();
    LogLine("call....ads....");
  }
  if (rewardedVedo_ads) {
    // The answer may come after this scene is gone.
    mg::Ref<ShowAdsss> self(this);
    mg::Ads().ShowRewardedAd([self](bool completed) {
      if (ShowAdsss* s = self.Get()) s->CompleteMethod(completed);
    });
  }
  if (app_open && mg::Ads().AppOpenAdReady()) mg::Ads().ShowAppOpenAd();
}

void ShowAdsss::CompleteMethod(bool completed) {
  if (completed) LogLine("test for week");
}

// ---- GDPRScript ----

// Everything the consent callbacks touch. `log` and `open` are guarded by `mutex`; the
// component closes the flow (under the mutex) before it goes, so a callback either finishes
// while the log is there or finds the flow closed and drops its answer.
struct GDPRScript::Flow : std::enable_shared_from_this<GDPRScript::Flow> {
  mutable std::mutex mutex;
  bool open = true;
  mg::Log* log = nullptr;
  // Written and read under the mutex as well; a failed load leaves the earlier form in place.
  mg::ConsentFormHandle consentForm;  // _consentForm

  // Waits for a callback that holds the mutex, then shuts the flow for good, as nothing sets
  // `open` back to true. A second call, from the destructor after OnDetach, changes nothing.
  void Close() {
    std::lock_guard lock(mutex);
    open = false;
    log = nullptr;
  }

  void Start(const mg::ConsentRequest& request) {
    // Each callback holds a shared_ptr, which keeps the Flow alive until its answer is handled.
    // shared_from_this needs such an owner, which the make_shared in the GDPRScript constructor
    // provides.
    auto self = shared_from_this();
    mg::Consent().RequestConsentInfo(
        request, [self](std::optional<mg::ConsentError> error) { self->OnConsentInfoUpdated(error); });
  }

  // An answer of the service: dropped once the flow is closed, logged when it is an error, and
  // otherwise followed by `then`, under the mutex.
  template <class Then>
  void OnAnswer(const std::optional<mg::ConsentError>& error, Then then) {
    // The lock spans the check and all of `then`, so Close cannot clear the log in between. The
    // mutex is not recursive: nothing called from `then` may re-enter OnAnswer or Close on the
    // same thread.
    std::lock_guard lock(mutex);
    if (!open) return;
    if (error) {
      log->WriteError(error->ToString());
      return;
    }
    then();
  }

  void OnConsentInfoUpdated(const std::optional<mg::ConsentError>& error) {
    OnAnswer(error, [this] {
      if (mg::Consent().ConsentFormAvailable()) LoadConsentForm();
    });
  }

  // Called with the mutex held.
  void LoadConsentForm() {
    auto self = shared_from_this();
    mg::Consent().FetchConsentForm(
        [self](mg::ConsentFormHandle form, std::optional<mg::ConsentError> error) {
          self->OnLoadConsentForm(std::move(form), error);
        });
  }

  void OnLoadConsentForm(mg::ConsentFormHandle form, const std::optional<mg::ConsentError>& error) {
    // Capturing `form` by reference works because OnAnswer runs the lambda before it returns. When
    // consent is not required, the form is stored but not shown and the chain ends.
    OnAnswer(error, [this, &form] {
      consentForm = std::move(form);
      if (mg::Consent().CurrentConsentState() == mg::ConsentState::Required) {
        auto self = shared_from_this();
        mg::Consent().ShowConsentForm(
            consentForm, [self](std::optional<mg::ConsentError> e) { self->OnShowForm(e); });
      }
    });
  }

  void OnShowForm(const std::optional<mg::ConsentError>& error) {
    OnAnswer(error, [this] { LoadConsentForm(); });
  }
};

GDPRScript::GDPRScript() : flow_(std::make_shared<Flow>()) {}

GDPRScript::~GDPRScript() { flow_->Close(); }

void GDPRScript::OnDetach() { flow_->Close(); }

mg::ConsentFormHandle GDPRScript::ConsentForm() const {
  std::lock_guard lock(flow_->mutex);
  return flow_->consentForm;
}

// Bad settings are logged but do not stop the request. An under-age value must be exactly true or
// false; "True", for example, leaves the field as ConsentRequest initialises it.
mg::ConsentRequest GDPRScript::BuildRequest(mg::Engine& engine) {
  using namespace consent_settings;
  mg::ConsentRequest request;
  std::string under = engine.Setting(kUnderAgeOfConsent, kDefaultUnderAgeOfConsent);
  if (under == "true" || under == "false")
    request.underAgeOfConsent = under == "true";
  else
    engine.LogErrorLine("setting consent.underAgeOfConsent: '" + under + "' is not true or false");
  std::string region = engine.Setting(kDebugGeography, kDefaultDebugGeography);
  if (auto g = mg::ParseDebugGeography(region)) {
    request.debugRegion = *g;
  } else {
    engine.LogErrorLine("setting consent.debugGeography: '" + region + "' is not EEA, NotEEA or Disabled");
    request.debugRegion = mg::DebugGeography::EEA;
  }
  std::string device = engine.Setting(kTestDeviceId, kDefaultTestDeviceId);
  if (mg::IsTestDeviceId(device))
    request.debugDeviceIds.push_back(device);
  else
    engine.LogErrorLine("setting consent.testDeviceId: '" + device +
                        "' is not 32 upper-case hexadecimal digits; no test device is sent");
  return request;
}

void GDPRScript::OnFirstFrame() {
  mg::ConsentRequest request = BuildRequest(GetEngine());
  {
    // The log must be set before Start, since an error answer writes to it. The block releases the
    // mutex first, because the answer needs it too.
    std::lock_guard lock(flow_->mutex);
    if (!flow_->open) return;
    flow_->log = &GetEngine().GetLog();
  }
  flow_->Start(request);
}

// ---- empty hooks ----

void AdsScript_Show::Describe(mg::ClassBuilder<AdsScript_Show>& c) {
  c.Method("AdsShow", &AdsScript_Show::AdsShow);
}
void AdsScript_Show::OnFirstFrame() { CallLater("AdsShow", 4); }

void Final_Scene::Describe(mg::ClassBuilder<Final_Scene>& c) { c.Method("AdsShow", &Final_Scene::AdsShow); }
void Final_Scene::OnFirstFrame() { CallLater("AdsShow", 4); }

}  // namespace frame
