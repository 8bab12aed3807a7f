/*
 * Turns each SDL event into zero or more engine input events, flipping y on the way. Mouse events
 * carry id 0, while fingers go through a map that holds their engine id and last position from
 * down to up.
 */
#include "window/events.h"

#include <SDL2/SDL_touch.h>

namespace mg::window {

void EventTranslator::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  using K = InputEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp, 0,
                     FromLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      out.push_back({K::PointerMove, 0,
                     FromLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
      return;
    case SDL_FINGERDOWN: {
      if (fingers_.count(e.tfinger.fingerId)) return;
      int id = 0;  // the smallest engine finger id not in use
      // The map is ordered by SDL id, so one pass may miss an id it raised into: with engine ids
      // 1, 0 in that order, 0 becomes 1, and a second pass makes it 2.
      for (bool taken = true; taken;) {
        taken = false;
        for (auto& [sdl, f] : fingers_)
          if (f.id == id) {
            taken = true;
            ++id;
          }
      }
      const Vec2 p = FromLogical(e.tfinger.x * size_.x, e.tfinger.y * size_.y);
      fingers_[e.tfinger.fingerId] = {id, p};
      out.push_back({K::TouchDown, id, p});
      return;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) return;  // went down before the window looked
      const Vec2 p = FromLogical(e.tfinger.x * size_.x, e.tfinger.y * size_.y);
      Finger& f = it->second;
      // A lift at a new position yields a move first, then the up.
      if (!(p == f.last)) out.push_back({K::TouchMove, f.id, p});
      f.last = p;
      if (e.type == SDL_FINGERUP) {
        out.push_back({K::TouchUp, f.id, p});
        fingers_.erase(it);
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace mg::window
