#include "app/input_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/cli_text.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/text_file.h"

namespace mg::app {

namespace {

// Frame ends come from floating-point products and can fall a hair short of a scripted time; this
// slack keeps the event in that frame.
constexpr double kEps = 1e-9;
constexpr double kMaxCoordinate = 1e9;
constexpr uintmax_t kMaxInputBytes = 16u << 20;

std::string LimitText(double limit) {
  if (std::fabs(limit) == kMaxCoordinate) return limit < 0 ? "-1e9" : "1e9";
  return NumberText(limit);
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) out.emplace_back(line.substr(start, i - start));
  }
  return out;
}

class LineReader {
 public:
  LineReader(const std::string& file, int line, std::vector<std::string> words)
      : file_(file), line_(line), words_(std::move(words)) {}

  [[noreturn]] void Fail(const std::string& problem) const {
    throw InputScriptError(file_ + ":" + std::to_string(line_) + ": " + problem);
  }
  bool More() const { return pos_ < words_.size(); }
  const std::string& Peek() const { return words_[pos_]; }
  std::string Word(const char* what) {
    if (!More()) Fail(std::string("missing ") + what);
    return words_[pos_++];
  }
  // A number from min to max; below 0 for a quantity that cannot be negative says so.
  double Number(const char* what, double min = -kMaxCoordinate, double max = kMaxCoordinate) {
    std::string w = Word(what);
    Decimal d = ParseDecimal(w);
    if (d.kind == Decimal::Kind::NotANumber)
      Fail(std::string(what) + " must be a number, not " + Quoted(w));
    if (min == 0 && d.value < 0) Fail(std::string(what) + " must not be negative");
    if (d.value > max) Fail(OutOfRange(what, w, "at most " + LimitText(max)));
    if (d.value < min) Fail(OutOfRange(what, w, "at least " + LimitText(min)));
    return d.value;
  }
  int Finger() {
    std::string w = Word("a finger number");
    WholeNumber v = ParseWhole(w);
    if (v.kind != Decimal::Kind::Number || v.value < 0 || v.value > 1000)
      Fail("a finger is a whole number from 0 to 1000, not " + Quoted(w));
    return static_cast<int>(v.value);
  }
  Vec2 Point() {
    double x = Number("X");
    double y = Number("Y");
    return {static_cast<float>(x), static_cast<float>(y)};
  }
  bool Pixels() {
    if (More() && Peek() == "px") {
      ++pos_;
      return true;
    }
    return false;
  }
  void End() const {
    if (More()) Fail("unexpected " + Quoted(words_[pos_]) + " at the end of the line");
  }

 private:
  const std::string& file_;
  int line_;
  std::vector<std::string> words_;
  size_t pos_ = 0;
};

}  // namespace

std::vector<ScriptEvent> ParseInputScript(std::string_view text, const std::string& fileName) {
  std::vector<ScriptEvent> out;
  int lineNo = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    // The cut comes before the split into words, so a # inside a word also starts a comment: 4#x
    // reads as 4.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto words = Words(line);
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    LineReader r(fileName, lineNo, std::move(words));
    ScriptEvent e;
    e.line = lineNo;
    e.time = r.Number("TIME", 0, kLongestRun);
    std::string verb = r.Word("a verb");
    if (verb == "press" || verb == "move" || verb == "tap") {
      e.verb = verb == "press"  ? ScriptEvent::Verb::Press
               : verb == "move" ? ScriptEvent::Verb::Move
                                : ScriptEvent::Verb::Tap;
      e.from = r.Point();
      e.hasPosition = true;
      e.pixels = r.Pixels();
    } else if (verb == "release") {
      e.verb = ScriptEvent::Verb::Release;
    } else if (verb == "drag") {
      e.verb = ScriptEvent::Verb::Drag;
      e.from = r.Point();
      e.to = r.Point();
      e.hasPosition = true;
      e.pixels = r.Pixels();
      e.seconds = r.Number("SECONDS", 0, kLongestRun);
      // Both numbers passed their own limit, but the sum may not: 999999 plus 2 is past 1000000.
      if (e.time + e.seconds > kLongestRun)
        r.Fail("the drag ends at " + NumberText(e.time + e.seconds) + " s, past the longest run (" +
               NumberText(kLongestRun) + " s)");
      // px may follow the points or the seconds; either way it holds for both ends.
      if (r.Pixels()) e.pixels = true;
    } else if (verb == "touch") {
      e.verb = ScriptEvent::Verb::Touch;
      e.finger = r.Finger();
      std::string action = r.Word("press, move, release or cancel");
      if (action == "press" || action == "move") {
        e.action =
            action == "press" ? ScriptEvent::TouchAction::Press : ScriptEvent::TouchAction::Move;
        e.from = r.Point();
        e.hasPosition = true;
        e.pixels = r.Pixels();
      } else if (action == "release") {
        e.action = ScriptEvent::TouchAction::Release;
        if (r.More()) {
          e.from = r.Point();
          e.hasPosition = true;
          e.pixels = r.Pixels();
        }
      } else if (action == "cancel") {
        e.action = ScriptEvent::TouchAction::Cancel;
      } else {
        r.Fail("a touch is 'press', 'move', 'release' or 'cancel', not " + Quoted(action));
      }
    } else {
      r.Fail("unknown verb " + Quoted(verb) + " (press, move, release, tap, drag, touch)");
    }
    r.End();
    out.push_back(e);
    if (end == text.size()) break;
  }
  // Stable, so a press and a release given for the same time stay in file order.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return out;
}

std::vector<ScriptEvent> ReadInputScript(const std::string& path) {
  TextFile f = ReadTextFile(path, kMaxInputBytes);
  switch (f.problem) {
    case FileProblem::None:
      return ParseInputScript(f.text, path);
    case FileProblem::Folder:
      throw InputScriptError(path + ": is a folder, not an input file");
    case FileProblem::Missing:
      throw InputScriptError(path + ": cannot be read: no such file");
    case FileProblem::LinkLoop:
      throw InputScriptError(path + ": cannot be read: a loop of symbolic links");
    case FileProblem::NotRegular:
      throw InputScriptError(path + ": cannot be read: not a regular file");
    case FileProblem::TooLarge:
      throw InputScriptError(path + ": cannot be read: larger than " +
                             std::to_string(kMaxInputBytes >> 20) + " MB");
    case FileProblem::Unreadable:
      break;
  }
  throw InputScriptError(path + ": cannot be read: " + std::strerror(f.error));
}

InputPlayer::InputPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

double InputPlayer::LastEventTime() const {
  // The list is sorted by start, yet a drag can outlast later events: one from 1 s lasting 5 s
  // ends at 6, after a tap at 3. Hence the full scan.
  double last = 0;
  for (auto& e : events_)
    last = std::max(last, e.time + (e.verb == ScriptEvent::Verb::Drag ? e.seconds : 0));
  return last;
}

bool InputPlayer::ToScreen(Engine& engine, Vec2 p, bool pixels, int line, Vec2& out) const {
  if (pixels) {
    out = p;
    return true;
  }
  SceneCamera* cam = engine.MainCamera();
  if (!cam) {
    engine.LogErrorLine("input line " + std::to_string(line) +
                        ": no main camera to place world units; the event is skipped");
    return false;
  }
  out = cam->WorldToScreen({p.x, p.y, 0}).XY();
  return true;
}

void InputPlayer::PointerDown(Engine& engine, Vec2 s) {
  pointer_ = s;
  engine.GetInput().Queue({InputEvent::Kind::PointerDown, 0, s});
}

void InputPlayer::PointerMove(Engine& engine, Vec2 s) {
  pointer_ = s;
  engine.GetInput().Queue({InputEvent::Kind::PointerMove, 0, s});
}

void InputPlayer::PointerUp(Engine& engine) {
  // A release carries no position in the script, so it happens where the pointer last was.
  engine.GetInput().Queue({InputEvent::Kind::PointerUp, 0, pointer_});
}

void InputPlayer::Apply(Engine& engine, const ScriptEvent& e, long long frame) {
  Vec2 s;
  using V = ScriptEvent::Verb;
  switch (e.verb) {
    case V::Press:
      if (ToScreen(engine, e.from, e.pixels, e.line, s)) PointerDown(engine, s);
      break;
    case V::Move:
      if (ToScreen(engine, e.from, e.pixels, e.line, s)) PointerMove(engine, s);
      break;
    case V::Release:
      PointerUp(engine);
      break;
    case V::Tap:
      if (ToScreen(engine, e.from, e.pixels, e.line, s)) {
        PointerDown(engine, s);
        // The release waits for the next frame, so the press lasts for one whole step.
        tapReleases_.push_back(frame + 1);
      }
      break;
    case V::Drag:
      // If the press cannot be placed, no drag is recorded, so no moves or release follow it.
      if (ToScreen(engine, e.from, e.pixels, e.line, s)) {
        PointerDown(engine, s);
        drags_.push_back({e.from, e.to, e.pixels, e.time, e.seconds, frame, e.line});
      }
      break;
    case V::Touch: {
      Input& in = engine.GetInput();
      using A = ScriptEvent::TouchAction;
      if (e.action == A::Cancel) {
        in.TouchCancel(e.finger);
        break;
      }
      if (e.hasPosition && !ToScreen(engine, e.from, e.pixels, e.line, s)) break;
      if (e.action == A::Press) in.TouchDown(e.finger, s);
      if (e.action == A::Move) in.TouchMove(e.finger, s);
      if (e.action == A::Release) {
        // TouchUp takes just the finger, so the final position has to go in as a move before it.
        if (e.hasPosition) in.TouchMove(e.finger, s);
        in.TouchUp(e.finger);
      }
      break;
    }
  }
}

void InputPlayer::QueueFor(Engine& engine, long long frame, double frameEnd) {
  // Gestures under way first: tap releases, then drag moves (and their releases). Those done
  // are dropped in one pass, so many at one instant cost no more than one each.
  size_t kept = 0;
  for (long long releaseFrame : tapReleases_) {
    if (releaseFrame <= frame)
      PointerUp(engine);
    else
      tapReleases_[kept++] = releaseFrame;
  }
  tapReleases_.resize(kept);
  kept = 0;
  for (size_t i = 0; i < drags_.size(); ++i) {
    const Drag& d = drags_[i];
    bool last = false;
    if (frame > d.pressFrame) {
      last = frameEnd + kEps >= d.start + d.seconds;
      double f =
          last || d.seconds <= 0 ? 1.0 : std::clamp((frameEnd - d.start) / d.seconds, 0.0, 1.0);
      Vec2 p = d.from + (d.to - d.from) * static_cast<float>(f);
      Vec2 s;
      if (ToScreen(engine, p, d.pixels, d.line, s)) PointerMove(engine, s);
      if (last) PointerUp(engine);
    }
    if (!last) {
      if (kept != i) drags_[kept] = d;
      ++kept;
    }
  }
  drags_.resize(kept);
  while (next_ < events_.size() && events_[next_].time <= frameEnd + kEps)
    Apply(engine, events_[next_++], frame);
}

}  // namespace mg::app
