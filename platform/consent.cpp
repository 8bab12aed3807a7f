/*
 * Puts a queue and one worker thread between callers of the consent operations and a replaceable
 * provider that carries them out. A call enters the provider on the caller's thread; the
 * provider's answer is wrapped in a closure and posted, so the caller's callback runs later on the
 * worker, one at a time and in posting order. The local provider keeps its state under its own
 * mutex and answers inside the call. The service has a separate mutex each for the provider, the
 * event sink and the queue. The settings reader turns engine settings into the local provider's
 * configuration.
 */
#include "platform/consent.h"

#include <exception>

#include "platform/engine.h"

namespace mg {

const char* ConsentStateName(ConsentState s) {
  switch (s) {
    case ConsentState::Required: return "Required";
    case ConsentState::NotRequired: return "NotRequired";
    case ConsentState::Obtained: return "Obtained";
    default: return "Unknown";
  }
}

const char* DebugGeographyName(DebugGeography g) {
  switch (g) {
    case DebugGeography::EEA: return "EEA";
    case DebugGeography::NotEEA: return "NotEEA";
    default: return "Disabled";
  }
}

// Matches exactly and with case, so text made by DebugGeographyName reads back to the same value
// while "eea" gives nullopt.
std::optional<DebugGeography> ParseDebugGeography(std::string_view text) {
  if (text == "EEA") return DebugGeography::EEA;
  if (text == "NotEEA") return DebugGeography::NotEEA;
  if (text == "Disabled") return DebugGeography::Disabled;
  return std::nullopt;
}

bool IsTestDeviceId(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

std::string ConsentError::ToString() const {
  return "consent error " + std::to_string(code) + ": " + message;
}

namespace {

// Returns nullopt for a misspelt word, so the caller can tell it from the valid word "Unknown".
std::optional<ConsentState> ParseState(std::string_view t) {
  if (t == "Unknown") return ConsentState::Unknown;
  if (t == "Required") return ConsentState::Required;
  if (t == "NotRequired") return ConsentState::NotRequired;
  if (t == "Obtained") return ConsentState::Obtained;
  return std::nullopt;
}

// An empty or unusable text leaves into untouched, which is how the defaults in the config struct
// survive. The match is exact: "True" is logged and ignored.
void ReadFlag(Engine& e, const char* name, bool& into) {
  std::string t = e.Setting(name);
  if (t.empty()) return;
  if (t == "true" || t == "false")
    into = t == "true";
  else
    e.LogErrorLine(std::string("setting ") + name + ": '" + t + "' is not true or false");
}

void ReadState(Engine& e, const char* name, std::optional<ConsentState>& into) {
  std::string t = e.Setting(name);
  if (t.empty()) return;
  if (auto s = ParseState(t))
    into = *s;
  else
    e.LogErrorLine(std::string("setting ") + name + ": '" + t + "' is not a consent state");
}

// Takes whatever text is there as the message, so even "false" switches the error on. The code
// comes from the caller.
void ReadError(Engine& e, const char* name, int code, std::optional<ConsentError>& into) {
  std::string t = e.Setting(name);
  if (!t.empty()) into = ConsentError{code, t};
}

}  // namespace

LocalConsentConfig LocalConsentConfigFromSettings(Engine& engine) {
  LocalConsentConfig c;
  ReadState(engine, "consent.state", c.stateOnRequest);
  ReadFlag(engine, "consent.formAvailable", c.formAvailable);
  ReadFlag(engine, "consent.autoDismiss", c.autoDismiss);
  // Read through an optional because stateAfterDismiss is a plain state: only a value that was
  // really parsed may replace its default.
  std::optional<ConsentState> after;
  ReadState(engine, "consent.stateAfterDismiss", after);
  if (after) c.stateAfterDismiss = *after;
  // The codes tell the stages apart: 1 request, 2 load, 3 show. The provider's built-in load and
  // show errors below use the same 2 and 3.
  ReadError(engine, "consent.requestError", 1, c.requestError);
  ReadError(engine, "consent.loadError", 2, c.loadError);
  ReadError(engine, "consent.showError", 3, c.showError);
  return c;
}

// ---- LocalConsentProvider: answers inside the call (the service moves them to its thread) ----

void LocalConsentProvider::RequestInfo(const ConsentRequest& request, ConsentUpdated onUpdated) {
  // The answer is decided under the lock and carried out in a local, so the callback can run with
  // the mutex free.
  std::optional<ConsentError> error;
  {
    std::lock_guard lock(mutex_);
    ++requests_;
    lastRequest_ = request;
    if (config_.requestError) {
      error = config_.requestError;
    } else {
      // Reached on success alone: a failing request leaves infoUpdated_ and state_ as an earlier
      // success set them, so a form may still be available after it.
      infoUpdated_ = true;
      // A configured state beats the region. Without one, an EEA request keeps Obtained, while a
      // request for another region turns even Obtained into NotRequired.
      if (config_.stateOnRequest)
        state_ = *config_.stateOnRequest;
      else if (request.debugRegion == DebugGeography::EEA)
        state_ = state_ == ConsentState::Obtained ? ConsentState::Obtained : ConsentState::Required;
      else
        state_ = ConsentState::NotRequired;
    }
  }
  // Called after unlocking because mutex_ is not recursive: a callback that asks for State() or
  // shows a form would otherwise block on itself.
  if (onUpdated) onUpdated(error);
}

bool LocalConsentProvider::FormAvailable() {
  std::lock_guard lock(mutex_);
  return infoUpdated_ && config_.formAvailable;
}

void LocalConsentProvider::FetchForm(ConsentFormLoaded onLoaded) {
  ConsentFormHandle form;
  std::optional<ConsentError> error;
  {
    std::lock_guard lock(mutex_);
    // Counts attempts, including those that end in an error.
    ++loads_;
    // The configured error is tested first, so it is reported even before any request has
    // succeeded. Ids are used up by successful loads only: 1, 2, 3 and so on.
    if (config_.loadError)
      error = config_.loadError;
    else if (!infoUpdated_ || !config_.formAvailable)
      error = ConsentError{2, "no consent form is available"};
    else
      form = std::make_shared<const ConsentForm>(ConsentForm{nextFormId_++});
  }
  if (onLoaded) onLoaded(form, error);
}

ConsentState LocalConsentProvider::State() {
  std::lock_guard lock(mutex_);
  return state_;
}

void LocalConsentProvider::ShowForm(ConsentFormHandle form, ConsentFormClosed onClosed) {
  std::optional<ConsentError> error;
  bool closeNow = false;
  {
    std::lock_guard lock(mutex_);
    // The checks run from the caller's mistake to the configured failure, so a null form or a
    // second form is reported as such even when showError is set. shows_ counts only forms that
    // pass all three.
    if (!form) {
      error = ConsentError{3, "no form to show"};
    } else if (showing_) {
      error = ConsentError{3, "a consent form is showing already"};
    } else if (config_.showError) {
      error = config_.showError;
    } else {
      ++shows_;
      if (config_.autoDismiss && config_.stateAfterDismiss != ConsentState::Required) {
        // An automatic dismissal opens and closes within one call: showing_ stays empty and the
        // callback gets no error.
        state_ = config_.stateAfterDismiss;
        closeNow = true;
      } else {
        // Form and callback are stored under one lock, so DismissForm finds both. The return skips
        // the call at the end, where the callback has already been moved away.
        showing_ = std::move(form);
        onClosed_ = std::move(onClosed);
        return;
      }
    }
  }
  if (onClosed && (error || closeNow)) onClosed(error);
}

bool LocalConsentProvider::DismissForm(std::optional<ConsentState> newState,
                                       std::optional<ConsentError> error) {
  ConsentFormClosed done;
  {
    // Whoever clears showing_ first owns the callback, so of two threads closing the same form one
    // gets false and the callback runs once. It runs after unlocking and may show another form
    // straight away.
    std::lock_guard lock(mutex_);
    if (!showing_) return false;
    showing_.reset();
    if (newState) state_ = *newState;
    done = std::move(onClosed_);
    // A moved-from std::function has an unspecified value, hence the explicit null.
    onClosed_ = nullptr;
  }
  if (done) done(error);
  return true;
}

LocalConsentConfig LocalConsentProvider::Config() const {
  std::lock_guard lock(mutex_);
  return config_;
}
// Takes effect from the next call on; the state, the counters and a form already showing stay as
// they are.
void LocalConsentProvider::SetConfig(LocalConsentConfig config) {
  std::lock_guard lock(mutex_);
  config_ = std::move(config);
}
void LocalConsentProvider::SetState(ConsentState s) {
  std::lock_guard lock(mutex_);
  state_ = s;
}
int LocalConsentProvider::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_;
}
std::optional<ConsentRequest> LocalConsentProvider::LastRequest() const {
  std::lock_guard lock(mutex_);
  return lastRequest_;
}
int LocalConsentProvider::LoadCount() const {
  std::lock_guard lock(mutex_);
  return loads_;
}
int LocalConsentProvider::ShowCount() const {
  std::lock_guard lock(mutex_);
  return shows_;
}
bool LocalConsentProvider::FormShowing() const {
  std::lock_guard lock(mutex_);
  return showing_ != nullptr;
}
ConsentFormHandle LocalConsentProvider::ShowingForm() const {
  std::lock_guard lock(mutex_);
  return showing_;
}

// ---- ConsentService ----

ConsentService::ConsentService() : provider_(std::make_shared<LocalConsentProvider>()) {
  // Started in the body, when all members exist, because RunQueue uses the queue and its mutex at
  // once. The queue is still empty, so no callback can ask for threadId_ before it is set.
  thread_ = std::thread([this] { RunQueue(); });
  threadId_ = thread_.get_id();
}

ConsentService::~ConsentService() {
  {
    // Setting stop_ under the queue mutex keeps the worker from missing it between testing its
    // condition and going to sleep. The join then waits while the worker runs what is left, held
    // callbacks included.
    std::lock_guard lock(queueMutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ConsentService::RunQueue() {
  std::unique_lock lock(queueMutex_);
  for (;;) {
    // Held work needs a waiter: with hold_ set, three callbacks queued and waiters_ at 0 the
    // worker sleeps on. stop_ overrides the hold and drains the queue entry by entry.
    wake_.wait(lock, [this] { return stop_ || (!queue_.empty() && (!hold_ || waiters_ > 0)); });
    if (queue_.empty()) return;  // stopping with nothing left
    std::function<void()> fn = std::move(queue_.front());
    queue_.pop_front();
    // Set under the same lock as the pop; otherwise WaitIdle could see an empty queue while the
    // taken callback has yet to run.
    busy_ = true;
    lock.unlock();
    // An exception leaving the thread function would end the process, so a failing callback
    // becomes an event and the loop goes on.
    try {
      fn();
    } catch (const std::exception& e) {
      Emit(std::string("callback failed: ") + e.what());
    } catch (...) {
      Emit("callback failed");
    }
    fn = nullptr;  // captures go before the queue is seen as idle
    lock.lock();
    busy_ = false;
    // A callback that posted another leaves the queue non-empty, so waiters sleep until the whole
    // chain has run.
    if (queue_.empty()) idle_.notify_all();
  }
}

void ConsentService::Post(std::function<void()> fn) {
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(fn));
  }
  wake_.notify_one();
}

void ConsentService::WaitIdle() {
  // A callback waiting here would wait for its own busy_ flag to clear, which cannot happen until
  // it returns.
  if (OnServiceThread()) return;
  std::unique_lock lock(queueMutex_);
  // Being counted is what lifts the hold; the notify makes the worker test its condition again.
  // Once the count is back at 0 the hold applies to later callbacks.
  ++waiters_;
  wake_.notify_one();
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  --waiters_;
}

void ConsentService::SetHoldCallbacks(bool hold) {
  {
    std::lock_guard lock(queueMutex_);
    hold_ = hold;
  }
  wake_.notify_one();
}

bool ConsentService::OnServiceThread() const { return std::this_thread::get_id() == threadId_; }

void ConsentService::Emit(const std::string& detail) {
  // The sink runs with sinkMutex_ held, on the caller's or the worker's thread. A sink must
  // therefore not call back into anything that emits or sets the sink. In return, once
  // SetEventSink returns, the old sink is no longer running.
  std::lock_guard lock(sinkMutex_);
  if (sink_) sink_(detail);
}

void ConsentService::SetEventSink(ConsentEventSink sink) {
  std::lock_guard lock(sinkMutex_);
  sink_ = std::move(sink);
}

void ConsentService::SetProvider(std::shared_ptr<ConsentProvider> provider) {
  // Null means a fresh local provider, so the operations below can use Provider() without a test.
  if (!provider) provider = std::make_shared<LocalConsentProvider>();
  std::shared_ptr<ConsentProvider> old;
  {
    std::lock_guard lock(providerMutex_);
    old = std::move(provider_);
    provider_ = std::move(provider);
  }
  // old goes here, outside the lock.
}

std::shared_ptr<ConsentProvider> ConsentService::Provider() const {
  std::lock_guard lock(providerMutex_);
  // The returned copy keeps a provider alive through a call even if SetProvider replaces it
  // meanwhile.
  return provider_;
}

std::shared_ptr<LocalConsentProvider> ConsentService::Local() const {
  return std::dynamic_pointer_cast<LocalConsentProvider>(Provider());
}

void ConsentService::Reset() {
  // Waiting comes first, so callbacks already queued still run against the old provider and report
  // to the old sink.
  WaitIdle();
  SetHoldCallbacks(false);
  SetEventSink(nullptr);
  SetProvider(std::make_shared<LocalConsentProvider>());
}

void ConsentService::RequestConsentInfo(const ConsentRequest& request, ConsentUpdated onUpdated) {
  Emit(std::string("request region ") + DebugGeographyName(request.debugRegion) + ", " +
       std::to_string(request.debugDeviceIds.size()) + " test device(s), under age " +
       (request.underAgeOfConsent ? "true" : "false"));
  // The closures live in std::function and get copied; sharing the callback means its captures are
  // not copied with them.
  auto done = std::make_shared<ConsentUpdated>(std::move(onUpdated));
  Provider()->RequestInfo(request, [this, done](std::optional<ConsentError> error) {
    // The provider may answer on any thread, even inside this call; posting moves the event and
    // the callback to the service's thread, the event just before the callback.
    Post([this, done, error] {
      Emit(error ? "info updated: " + error->ToString() : std::string("info updated"));
      if (*done) (*done)(error);
    });
  });
}

bool ConsentService::ConsentFormAvailable() { return Provider()->FormAvailable(); }

void ConsentService::FetchConsentForm(ConsentFormLoaded onLoaded) {
  Emit("fetch form");
  auto done = std::make_shared<ConsentFormLoaded>(std::move(onLoaded));
  Provider()->FetchForm([this, done](ConsentFormHandle form, std::optional<ConsentError> error) {
    Post([this, done, form, error] {
      // Id 0 in an event stands for a missing form, since the local provider numbers from 1.
      Emit(error ? "form load failed: " + error->ToString()
                 : "form loaded " + std::to_string(form ? form->id : 0));
      if (*done) (*done)(form, error);
    });
  });
}

ConsentState ConsentService::CurrentConsentState() { return Provider()->State(); }

void ConsentService::ShowConsentForm(ConsentFormHandle form, ConsentFormClosed onClosed) {
  // The id has to be read here, before the handle is moved into the provider call.
  Emit("show form " + std::to_string(form ? form->id : 0));
  auto done = std::make_shared<ConsentFormClosed>(std::move(onClosed));
  Provider()->ShowForm(std::move(form), [this, done](std::optional<ConsentError> error) {
    Post([this, done, error] {
      Emit(error ? "form closed: " + error->ToString() : std::string("form dismissed"));
      if (*done) (*done)(error);
    });
  });
}

ConsentService& Consent() {
  // Built at the first call, which C++ makes thread-safe for a local static; the worker thread
  // starts then.
  static ConsentService service;
  return service;
}

ConsentTraceBinding::ConsentTraceBinding(Engine& engine) {
  // The sink keeps a reference to the engine, so the binding must end before the engine does.
  // There is one sink: a later binding replaces it, and the end of either binding clears it.
  Consent().SetEventSink(
      [&engine](const std::string& detail) { engine.Record("consent", nullptr, detail); });
}

ConsentTraceBinding::~ConsentTraceBinding() { Consent().SetEventSink(nullptr); }

}  // namespace mg
