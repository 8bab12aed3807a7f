/*
 * Turns queued events into the pointer and touch state that one frame sees. BeginFrame drops the
 * last frame's edges and finished touches, then passes each queued event to Apply, which updates
 * the touch list and reports presses and releases through GoDown and GoUp. Mouse and primary
 * finger share down_ and pointer_, so while one holds the pointer down, a press by the other adds
 * no second transition.
 */
#include "platform/input.h"

#include <algorithm>
#include <string>

#include "platform/ref.h"

namespace mg {

Touch Input::TouchAt(int index) const {
  if (index < 0 || index >= TouchCount())
    ThrowScriptError("touch " + std::to_string(index) + " out of range");
  return touches_[static_cast<size_t>(index)];
}

void Input::BeginFrame() {
  wentDown_ = false;
  wentUp_ = false;
  transitions_.clear();
  // Ended and cancelled touches were seen for one frame; the rest become stationary.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended ||
                                         t.phase == TouchPhase::Cancelled;
                                }),
                 touches_.end());
  // Must run before the events are applied, or it would overwrite the phases they set.
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;
  auto events = std::move(queued_);
  queued_.clear();
  for (auto& e : events) Apply(e);
}

void Input::Apply(const InputEvent& e) {
  Vec3 p{e.position.x, e.position.y, 0};
  auto find = [&](int finger) {
    return std::find_if(touches_.begin(), touches_.end(),
                        [&](const Touch& t) { return t.fingerId == finger; });
  };
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      pointer_ = p;
      if (!down_) GoDown(p);
      break;
    case InputEvent::Kind::PointerMove:
      pointer_ = p;
      break;
    case InputEvent::Kind::PointerUp:
      if (down_) GoUp();
      break;
    case InputEvent::Kind::TouchDown: {
      auto it = find(e.finger);
      if (it != touches_.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Cancelled)
        break;  // already down
      // The finger was lifted earlier in this frame and is back. Down, up, down of finger 0 in one
      // frame leaves one Began touch, while transitions_ keeps all three changes.
      if (it != touches_.end()) touches_.erase(it);
      touches_.push_back({e.finger, p, TouchPhase::Began});
      if (primaryFinger_ < 0 && !down_) {
        primaryFinger_ = e.finger;
        pointer_ = p;
        GoDown(p);
      }
      break;
    }
    case InputEvent::Kind::TouchMove: {
      auto it = find(e.finger);
      if (it == touches_.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Cancelled)
        break;
      it->position = p;
      // A touch that begins and moves in one frame stays Began, so its start is still seen.
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      if (e.finger == primaryFinger_) pointer_ = p;
      break;
    }
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::TouchCancel: {
      auto it = find(e.finger);
      if (it == touches_.end()) break;
      it->phase = e.kind == InputEvent::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
      // No finger still held takes over; the next TouchDown with the pointer up becomes primary.
      if (e.finger == primaryFinger_) {
        primaryFinger_ = -1;
        // A PointerUp event may already have released the press, as it leaves primaryFinger_ set.
        if (down_) GoUp();
      }
      break;
    }
  }
}

void Input::GoDown(Vec3 at) {
  wentDown_ = true;
  down_ = true;
  transitions_.push_back({true, at});
}

void Input::GoUp() {
  wentUp_ = true;
  down_ = false;
  transitions_.push_back({false, pointer_});
}

void Input::BeginPhysicsStep(bool seesPress) {
  inPhysicsStep_ = true;
  physicsSeesPress_ = seesPress;
}

void Input::EndPhysicsStep() {
  inPhysicsStep_ = false;
  physicsSeesPress_ = false;
}

}  // namespace mg
