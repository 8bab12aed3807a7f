// Pointer and touch input. Events are queued by the driver (tests, the runner, a window) and
// applied at the start of the next frame, in order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace mg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  Vec3 position;  // screen pixels, z 0
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, TouchCancel };
  Kind kind = Kind::PointerMove;
  int finger = 0;
  Vec2 position;  // screen pixels
};

// A change of the primary pointer within a frame: it went down or up, at this screen point.
struct PointerTransition {
  bool down = false;
  Vec3 position;
};

class Input {
 public:
  // Queueing (screen pixels, origin bottom left).
  void Queue(const InputEvent& e) { queued_.push_back(e); }
  void PointerDown(Vec2 p) { Queue({InputEvent::Kind::PointerDown, 0, p}); }
  void PointerMove(Vec2 p) { Queue({InputEvent::Kind::PointerMove, 0, p}); }
  void PointerUp() { Queue({InputEvent::Kind::PointerUp, 0, pointer_.XY()}); }
  void TouchDown(int finger, Vec2 p) { Queue({InputEvent::Kind::TouchDown, finger, p}); }
  void TouchMove(int finger, Vec2 p) { Queue({InputEvent::Kind::TouchMove, finger, p}); }
  void TouchUp(int finger) { Queue({InputEvent::Kind::TouchUp, finger, {}}); }
  void TouchCancel(int finger) { Queue({InputEvent::Kind::TouchCancel, finger, {}}); }

  // Queries. The primary pointer is the mouse, or the first finger down on a touch screen.
  // Inside a pointer hook: where the pointer was at the press or release being handled.
  Vec3 PointerPosition() const { return inTransition_ ? transitionAt_ : pointer_; }
  // The primary pointer went down in this frame. Inside a physics step: the first physics
  // step run at or after the frame of a press sees it, once.
  bool PointerWentDown() const { return inPhysicsStep_ ? physicsSeesPress_ : wentDown_; }
  bool PointerWentUp() const { return wentUp_; }
  bool PointerIsDown() const { return down_; }
  bool MultiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  Touch TouchAt(int index) const;  // script error when out of range
  void SetCursorVisible(bool v) { cursorVisible_ = v; }
  bool CursorVisible() const { return cursorVisible_; }

  // Engine side.
  void BeginFrame();
  void BeginPhysicsStep(bool seesPress);
  void EndPhysicsStep();
  bool HasQueued() const { return !queued_.empty(); }
  // The primary pointer's presses and releases of this frame, in the order they happened.
  const std::vector<PointerTransition>& PointerTransitions() const { return transitions_; }
  // While the pointer hooks handle one transition, PointerPosition reports its position.
  void BeginTransition(Vec3 at) {
    inTransition_ = true;
    transitionAt_ = at;
  }
  void EndTransition() { inTransition_ = false; }

 private:
  void Apply(const InputEvent& e);
  void GoDown(Vec3 at);
  void GoUp();
  std::vector<InputEvent> queued_;
  std::vector<PointerTransition> transitions_;
  Vec3 transitionAt_;
  bool inTransition_ = false;
  std::vector<Touch> touches_;
  Vec3 pointer_;
  bool down_ = false;
  bool wentDown_ = false;
  bool wentUp_ = false;
  int primaryFinger_ = -1;  // finger that drives the primary pointer
  bool multiTouch_ = true;
  bool cursorVisible_ = true;
  bool inPhysicsStep_ = false;
  bool physicsSeesPress_ = false;
};

}  // namespace mg
