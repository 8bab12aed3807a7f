// SDL mouse and touch events to engine input, in the order they came. SDL maps both to the
// renderer's logical screen (origin top left); the engine's screen has its origin bottom left.
#pragma once

#include <SDL2/SDL_events.h>

#include <map>
#include <vector>

#include "platform/input.h"

namespace mg::window {

class EventTranslator {
 public:
  explicit EventTranslator(Vec2 logicalSize) : size_(logicalSize) {}
  // Appends the input one SDL event makes (none for other events). Mouse events that SDL made
  // up from a touch are left out: the touch itself arrives.
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
  // Fingers down: an engine finger id for each SDL finger, the smallest free one.
  int FingersDown() const { return static_cast<int>(fingers_.size()); }

 private:
  Vec2 FromLogical(float x, float y) const { return {x, size_.y - y}; }
  struct Finger {
    int id = 0;
    Vec2 last;
  };
  Vec2 size_;
  std::map<SDL_FingerID, Finger> fingers_;
};

}  // namespace mg::window
