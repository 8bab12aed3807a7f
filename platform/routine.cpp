/*
 * Passes control between the coroutines of one RoutineRunner. Awaiting a Routine links it to its
 * caller and starts it at once; when it finishes, its final awaiter resumes that caller. Waits
 * only note in the runner which coroutine to resume and when, and leave the resuming to the
 * engine.
 */
#include "platform/routine.h"

#include "platform/engine.h"

namespace mg {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  RoutineRunner* r = p.runner;
  // An unhandled exception has set done before this runs, so callers are not resumed and the whole
  // stack stops.
  if (p.parent && r && !r->done) {
    r->leaf = p.parent;
    return p.parent;  // the caller goes on in the same frame
  }
  if (r && !p.parent) r->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  RoutineRunner* r = runner;
  if (!r) return;
  r->done = true;  // the whole routine stack ends
  try {
    throw;
  } catch (const std::exception& e) {
    r->engine->ReportScriptError("routine", r->owner.Get(), e.what());
  } catch (...) {
    r->engine->ReportScriptError("routine", r->owner.Get(), "unknown error");
  }
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  RoutineRunner* r = caller.promise().runner;
  h_.promise().runner = r;
  h_.promise().parent = caller;
  if (r) r->leaf = h_;
  return h_;  // start the nested routine now
}

namespace {
void Suspend(Routine::Handle h, RoutineRunner::Wait kind, double until) {
  RoutineRunner* r = h.promise().runner;
  if (!r) return;
  r->leaf = h;
  r->wait = kind;
  // Set for every kind of wait, so even WaitSeconds{0} names a frame after the current one.
  r->wakeFrame = r->engine->FrameCount() + 1;
  r->wakeTime = until;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) noexcept {
  Suspend(h, RoutineRunner::Wait::Frame, 0);
}

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
  RoutineRunner* r = h.promise().runner;
  Suspend(h, RoutineRunner::Wait::GameTime, r ? r->engine->GameTime() + seconds : 0);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) noexcept {
  RoutineRunner* r = h.promise().runner;
  Suspend(h, RoutineRunner::Wait::RealTime, r ? r->engine->RealTimeSeconds() + seconds : 0);
}

}  // namespace mg
