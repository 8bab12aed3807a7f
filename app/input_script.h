// Scripted input for headless runs: one timed event per line (docs/running.md), queued into
// the engine frame by frame.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace mg {
class Engine;
}

namespace mg::app {

// "FILE:LINE: problem".
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptEvent {
  enum class Verb { Press, Move, Release, Tap, Drag, Touch };
  enum class TouchAction { Press, Move, Release, Cancel };
  double time = 0;
  Verb verb = Verb::Press;
  Vec2 from;  // the position (drag: its start)
  Vec2 to;    // drag: its end
  bool hasPosition = false;
  bool pixels = false;  // screen pixels instead of world units
  double seconds = 0;   // drag
  int finger = 0;
  TouchAction action = TouchAction::Press;
  int line = 0;
};

// Events in time order (events at the same time keep the file's order). Throws InputScriptError.
std::vector<ScriptEvent> ParseInputScript(std::string_view text, const std::string& fileName);
std::vector<ScriptEvent> ReadInputScript(const std::string& path);

// Plays a script: before each step, QueueFor queues what is due by the end of that frame.
class InputPlayer {
 public:
  explicit InputPlayer(std::vector<ScriptEvent> events);
  // frame: 1 for the first step; frameEnd: the game time after that step.
  void QueueFor(Engine& engine, long long frame, double frameEnd);
  bool Empty() const { return events_.empty(); }
  // When the last event ends (a drag's release); 0 without events.
  double LastEventTime() const;

 private:
  struct Drag {
    Vec2 from, to;
    bool pixels = false;
    double start = 0, seconds = 0;
    long long pressFrame = 0;
    int line = 0;
  };
  bool ToScreen(Engine& engine, Vec2 p, bool pixels, int line, Vec2& out) const;
  void PointerDown(Engine& engine, Vec2 screen);
  void PointerMove(Engine& engine, Vec2 screen);
  void PointerUp(Engine& engine);
  void Apply(Engine& engine, const ScriptEvent& e, long long frame);

  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::vector<long long> tapReleases_;  // frames in which a tap lets go
  std::vector<Drag> drags_;
  Vec2 pointer_;  // last queued pointer position, screen pixels
};

}  // namespace mg::app
