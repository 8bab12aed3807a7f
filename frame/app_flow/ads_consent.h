// Advertising triggers and the consent component.
#pragma once

#include <memory>

#include "platform/consent.h"
#include "platform/script.h"

namespace frame {

// Per-scene advertising: prepares the service when created; on the first frame shows or hides
// the banner, then asks for the full-screen ads its flags select.
class ShowAdsss : public mg::ObjectScript {
  MG_CLASS(ShowAdsss, mg::ObjectScript)
 public:
  bool top_center = false;
  bool bottom_center = false;
  bool hide = false;
  bool intersitial_ads = false;
  bool rewardedVedo_ads = false;
  bool app_open = false;

  void OnCreated() override;
  void OnFirstFrame() override;
  void ShowAdssss();
  // The rewarded video's answer. Nothing is granted for a watched video.
  void CompleteMethod(bool completed);

  static void Describe(mg::ClassBuilder<ShowAdsss>& c);
};

// Asks for consent information when its scene starts, loads the form when one is available and
// shows it again after each dismissal while consent stays required.
//
// The service answers on its own thread. The chain lives in a shared Flow that every callback
// holds; the component only owns it, and when the component goes the flow is closed, so a late
// answer touches nothing of the scene (and nothing of an engine that is gone).
class GDPRScript : public mg::ObjectScript {
  MG_CLASS(GDPRScript, mg::ObjectScript)
 public:
  GDPRScript();
  ~GDPRScript() override;

  void OnFirstFrame() override;
  // The form of the last successful load (any thread).
  mg::ConsentFormHandle ConsentForm() const;
  // The request the first frame builds from the settings.
  static mg::ConsentRequest BuildRequest(mg::Engine& engine);

  struct Flow;

 protected:
  void OnDetach() override;

 private:
  std::shared_ptr<Flow> flow_;
};

// Empty advertising hooks: AdsShow runs 4 s after the first frame and does nothing.
class AdsScript_Show : public mg::ObjectScript {
  MG_CLASS(AdsScript_Show, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
  void AdsShow() {}
  static void Describe(mg::ClassBuilder<AdsScript_Show>& c);
};

class Final_Scene : public mg::ObjectScript {
  MG_CLASS(Final_Scene, mg::ObjectScript)
 public:
  void OnFirstFrame() override;
  void AdsShow() {}
  static void Describe(mg::ClassBuilder<Final_Scene>& c);
};

namespace consent_settings {
inline constexpr const char* kUnderAgeOfConsent = "consent.underAgeOfConsent";
inline constexpr const char* kDebugGeography = "consent.debugGeography";
inline constexpr const char* kTestDeviceId = "consent.testDeviceId";
inline constexpr const char* kDefaultUnderAgeOfConsent = "false";
inline constexpr const char* kDefaultDebugGeography = "EEA";
inline constexpr const char* kDefaultTestDeviceId = "5F3A9C0D7E21B84C6A0F93D2E7B1C458";
}  // namespace consent_settings

}  // namespace frame
