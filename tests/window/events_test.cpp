/*
 * Feeds hand-made SDL events through an EventTranslator for a 1280 x 720 logical screen and
 * compares what comes out, written as one line of text, with the expected line. Two builders make
 * the events, a table pairs event lists with results, and a single loop runs the table. Order
 * matters within a case, because the translator remembers which fingers are down.
 */
#include "window/events.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_touch.h>

#include <string>
#include <vector>

using mg::InputEvent;
using mg::window::EventTranslator;
using K = InputEvent::Kind;

namespace {

// SDL_Event is a union, so the values must go into the member that matches the type: motion and
// button events lay out their fields differently.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The name table is indexed by the numeric value of Kind, so its order must follow the enum. Kinds
// from TouchDown on also show their finger number, and positions are cut to whole pixels.
std::string Show(const std::vector<InputEvent>& events) {
  static const char* kNames[] = {"down", "move", "up", "tdown", "tmove", "tup", "tcancel"};
  std::string s;
  for (const InputEvent& e : events) {
    if (!s.empty()) s += " ";
    s += kNames[static_cast<int>(e.kind)];
    if (e.kind >= K::TouchDown) s += "#" + std::to_string(e.finger);
    s += "(" + std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y)) + ")";
  }
  return s;
}

struct Case {
  const char* what;
  std::vector<SDL_Event> in;
  const char* out;
};

TEST(EventTranslator, TurnsSdlEventsIntoEngineInputInOrder) {
  // SDL's y runs down and the engine's runs up: a click at y 20 gives 720 - 20 = 700, and a finger
  // at (0.25, 0.75) gives (320, 180). A finger lifted away from its last position yields a move
  // before the up.
  const std::vector<Case> cases = {
      {"a click, y flipped", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 20), Mouse(SDL_MOUSEBUTTONUP, 100, 20)},
       "down(100,700) up(100,700)"},
      {"a drag", {Mouse(SDL_MOUSEBUTTONDOWN, 0, 720), Mouse(SDL_MOUSEMOTION, 640, 360), Mouse(SDL_MOUSEBUTTONUP, 640, 360)},
       "down(0,0) move(640,360) up(640,360)"},
      {"other buttons are not the pointer",
       {Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 5, 5, 0, SDL_BUTTON_MIDDLE)}, ""},
      {"mouse events SDL makes up from a touch are left out",
       {Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEMOTION, 650, 360, SDL_TOUCH_MOUSEID), Mouse(SDL_MOUSEBUTTONUP, 650, 360, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 9, 0.5f, 0.5f)},
       "tdown#0(640,360) tup#0(640,360)"},
      {"a touch in normalised logical coordinates",
       {Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.75f, 0.5f)},
       "tdown#0(320,180) tmove#0(640,360) tmove#0(960,360) tup#0(960,360)"},
      {"each finger its own id, the smallest free one",
       {Finger(SDL_FINGERDOWN, 100, 0, 0), Finger(SDL_FINGERDOWN, 200, 0, 0), Finger(SDL_FINGERUP, 100, 0, 0),
        Finger(SDL_FINGERDOWN, 300, 0, 0), Finger(SDL_FINGERDOWN, 400, 0, 0)},
       "tdown#0(0,720) tdown#1(0,720) tup#0(0,720) tdown#0(0,720) tdown#2(0,720)"},
      {"a finger that went down before is ignored", {Finger(SDL_FINGERMOTION, 5, 0, 0), Finger(SDL_FINGERUP, 5, 0, 0)}, ""},
      {"a repeated down is one touch", {Finger(SDL_FINGERDOWN, 5, 0, 0), Finger(SDL_FINGERDOWN, 5, 0.5f, 0)}, "tdown#0(0,720)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new translator for each case, so a finger left down in one case takes no id in the next.
    EventTranslator t({1280, 720});
    std::vector<InputEvent> out;
    for (const SDL_Event& e : c.in) t.Translate(e, out);
    EXPECT_EQ(Show(out), c.out);
  }
}

}  // namespace
