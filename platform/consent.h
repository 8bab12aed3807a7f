// Privacy consent: the operations the game uses, over a provider. The process-wide service
// Consent() starts with a local provider that keeps real state (consent state, form available,
// form shown and dismissed, configured errors) for desktop runs and tests.
//
// Threads: every callback the game passes is delivered on the service's own thread, never on the
// caller's and never inside the call that asked for it. All operations may be called from any
// thread (the game calls them from inside its callbacks). WaitIdle() lets the main thread wait
// until every callback queued so far, and everything those callbacks queue, has run. With
// callbacks held (SetHoldCallbacks), they wait in the queue until a WaitIdle() releases them,
// so a frame loop that calls WaitIdle() at a fixed point gets them at that point, every run.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace mg {

class Engine;

enum class ConsentState { Unknown, Required, NotRequired, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };
const char* ConsentStateName(ConsentState s);
const char* DebugGeographyName(DebugGeography g);
// "EEA", "NotEEA", "Disabled"; nullopt for anything else.
std::optional<DebugGeography> ParseDebugGeography(std::string_view text);
// A test-device identifier: exactly 32 upper-case hexadecimal digits.
bool IsTestDeviceId(std::string_view text);

struct ConsentRequest {
  bool underAgeOfConsent = false;
  DebugGeography debugRegion = DebugGeography::Disabled;
  std::vector<std::string> debugDeviceIds;
};

struct ConsentError {
  int code = 0;
  std::string message;
  std::string ToString() const;  // "consent error 3: form unavailable"
};

// A loaded consent form; opaque to the game.
struct ConsentForm {
  int id = 0;
};
using ConsentFormHandle = std::shared_ptr<const ConsentForm>;

using ConsentUpdated = std::function<void(std::optional<ConsentError>)>;
using ConsentFormLoaded = std::function<void(ConsentFormHandle, std::optional<ConsentError>)>;
using ConsentFormClosed = std::function<void(std::optional<ConsentError>)>;
using ConsentEventSink = std::function<void(const std::string& detail)>;

// A provider may answer on any thread, inside the call or later; it must be safe to call from
// any thread.
class ConsentProvider {
 public:
  virtual ~ConsentProvider() = default;
  virtual void RequestInfo(const ConsentRequest& request, ConsentUpdated onUpdated) = 0;
  virtual bool FormAvailable() = 0;
  virtual void FetchForm(ConsentFormLoaded onLoaded) = 0;
  virtual ConsentState State() = 0;
  virtual void ShowForm(ConsentFormHandle form, ConsentFormClosed onClosed) = 0;
};

struct LocalConsentConfig {
  // The state a successful request finds; unset: from the request's debug region (EEA:
  // Required unless already Obtained; otherwise NotRequired).
  std::optional<ConsentState> stateOnRequest;
  bool formAvailable = true;  // after a successful request
  std::optional<ConsentError> requestError;
  std::optional<ConsentError> loadError;
  std::optional<ConsentError> showError;
  // A shown form is dismissed at once, leaving this state. Not applied when that state is
  // Required (the form would come back without end); such a form waits for DismissForm.
  bool autoDismiss = true;
  ConsentState stateAfterDismiss = ConsentState::Obtained;
};

// Reads "consent.state", "consent.formAvailable", "consent.autoDismiss",
// "consent.stateAfterDismiss", "consent.requestError", "consent.loadError", "consent.showError"
// (an error setting is its message text; empty: none). Bad values keep the default and write an
// error line.
LocalConsentConfig LocalConsentConfigFromSettings(Engine& engine);

class LocalConsentProvider : public ConsentProvider {
 public:
  explicit LocalConsentProvider(LocalConsentConfig config = {}) : config_(std::move(config)) {}

  void RequestInfo(const ConsentRequest& request, ConsentUpdated onUpdated) override;
  bool FormAvailable() override;
  void FetchForm(ConsentFormLoaded onLoaded) override;
  ConsentState State() override;
  void ShowForm(ConsentFormHandle form, ConsentFormClosed onClosed) override;

  // The child closes the form on screen: the state becomes newState (when given) and the form's
  // callback gets error. False when no form is showing.
  bool DismissForm(std::optional<ConsentState> newState = ConsentState::Obtained,
                   std::optional<ConsentError> error = std::nullopt);

  // ---- configuration and state (all thread-safe) ----
  LocalConsentConfig Config() const;
  void SetConfig(LocalConsentConfig config);
  void SetState(ConsentState s);
  int RequestCount() const;
  std::optional<ConsentRequest> LastRequest() const;
  int LoadCount() const;
  int ShowCount() const;
  bool FormShowing() const;
  ConsentFormHandle ShowingForm() const;

 private:
  mutable std::mutex mutex_;
  LocalConsentConfig config_;
  ConsentState state_ = ConsentState::Unknown;
  bool infoUpdated_ = false;
  int requests_ = 0;
  std::optional<ConsentRequest> lastRequest_;
  int loads_ = 0;
  int shows_ = 0;
  int nextFormId_ = 1;
  ConsentFormHandle showing_;
  ConsentFormClosed onClosed_;
};

class ConsentService {
 public:
  ConsentService();
  ~ConsentService();
  ConsentService(const ConsentService&) = delete;
  ConsentService& operator=(const ConsentService&) = delete;

  void RequestConsentInfo(const ConsentRequest& request, ConsentUpdated onUpdated);
  bool ConsentFormAvailable();
  void FetchConsentForm(ConsentFormLoaded onLoaded);
  ConsentState CurrentConsentState();
  void ShowConsentForm(ConsentFormHandle form, ConsentFormClosed onClosed);

  void SetProvider(std::shared_ptr<ConsentProvider> provider);
  std::shared_ptr<ConsentProvider> Provider() const;
  // The local provider in use, or nullptr when another provider is set.
  std::shared_ptr<LocalConsentProvider> Local() const;
  void SetEventSink(ConsentEventSink sink);
  // Waits until no callback is queued or running (releasing held ones). Does nothing on the
  // service's own thread.
  void WaitIdle();
  // Held: queued callbacks run only while some thread waits in WaitIdle(). Off again: they run
  // as they come.
  void SetHoldCallbacks(bool hold);
  bool OnServiceThread() const;
  // Waits for the queue, then a fresh local provider with the default configuration, no sink,
  // callbacks not held.
  void Reset();

 private:
  void Post(std::function<void()> fn);
  void Emit(const std::string& detail);
  void RunQueue();

  mutable std::mutex providerMutex_;
  std::shared_ptr<ConsentProvider> provider_;

  std::mutex sinkMutex_;
  ConsentEventSink sink_;

  std::mutex queueMutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stop_ = false;
  bool hold_ = false;
  int waiters_ = 0;  // threads in WaitIdle
  std::thread thread_;
  std::thread::id threadId_;
};

ConsentService& Consent();

// Records the service's effects as "consent" events in an engine's trace while it lives.
class ConsentTraceBinding {
 public:
  explicit ConsentTraceBinding(Engine& engine);
  ~ConsentTraceBinding();
  ConsentTraceBinding(const ConsentTraceBinding&) = delete;
  ConsentTraceBinding& operator=(const ConsentTraceBinding&) = delete;
};

}  // namespace mg
