// Routines: C++20 coroutines run by the engine once per frame.
//
//   Routine Blink() {
//     for (;;) { Hide(); co_await WaitSeconds{0.5f}; Show(); co_await NextFrame{}; }
//   }
//   StartRoutine(Blink());
//
// A routine runs to its first wait at once. co_await on another Routine runs it nested; the
// caller goes on in the same frame in which the nested routine ends (at once if it never waits).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/ref.h"

namespace mg {

class Engine;
class Component;
struct RoutineRunner;

class Routine {
 public:
  struct promise_type {
    RoutineRunner* runner = nullptr;
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // Awaiting a routine runs it nested.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(h_, {}); }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Wait until the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Wait game seconds (at least to the next frame).
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Wait real seconds (at least to the next frame).
struct WaitRealSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// One started routine stack, owned by the engine.
struct RoutineRunner {
  enum class Wait { None, Frame, GameTime, RealTime };
  Engine* engine = nullptr;
  Routine::Handle root;
  Routine::Handle leaf;  // innermost running routine
  Wait wait = Wait::None;
  uint64_t wakeFrame = 0;
  double wakeTime = 0;
  bool done = false;
  bool cancelled = false;
  bool running = false;
  uint64_t id = 0;
  Ref<Component> owner;
  const Component* ownerPtr = nullptr;
  const Component* ownerRaw() const { return ownerPtr; }
};

}  // namespace mg
