#include "support/random_play.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/media.h"
#include "platform/object.h"
#include "platform/shapes.h"

namespace support {

namespace {

// splitmix64: the input is the same on every machine for one seed.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hiInclusive) {
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiInclusive - lo + 1));
  }
  bool Chance(double p) { return Unit() < p; }

 private:
  uint64_t state_;
};

std::string Fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// A runner input file with every event time moved on by `by` seconds (comments dropped).
std::string Shifted(const std::string& script, double by) {
  std::istringstream in(script);
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t end = line.find_first_of(" \t", start);
    out << Fmt(std::stod(line.substr(start, end - start)) + by)
        << (end == std::string::npos ? "" : line.substr(end)) << "\n";
  }
  return out.str();
}

// Records what is queued, as lines of a runner input file. An event queued before frame k is
// written at the middle of that frame, so the runner queues it before the same frame.
class Feed {
 public:
  Feed(mg::Engine& engine, std::ostringstream& log) : input_(engine.GetInput()), log_(log) {}
  void At(double t) { t_ = t; }
  void Press(mg::Vec2 p) {
    input_.PointerDown(p);
    Line("press " + Fmt(p.x) + " " + Fmt(p.y) + " px");
  }
  void Move(mg::Vec2 p) {
    input_.PointerMove(p);
    Line("move " + Fmt(p.x) + " " + Fmt(p.y) + " px");
  }
  void Release() {
    input_.PointerUp();
    Line("release");
  }
  void Touch(int finger, const char* action, mg::Vec2 p) {
    const std::string what = action;
    if (what == "press") input_.TouchDown(finger, p);
    if (what == "move") input_.TouchMove(finger, p);
    if (what == "release") input_.TouchUp(finger);
    Line("touch " + std::to_string(finger) + " " + what +
         (what == "release" ? std::string() : " " + Fmt(p.x) + " " + Fmt(p.y) + " px"));
  }

 private:
  void Line(const std::string& text) { log_ << std::fixed << t_ << " " << text << "\n"; }
  mg::Input& input_;
  std::ostringstream& log_;
  double t_ = 0;
};

// Where a gesture goes: anywhere on screen, or near something a press can reach (or, for
// where a drag heads, something drawn: a drop zone, say). Objects with a live script (an armed
// tool, a task button switched on) are picked four times as often as the rest.
mg::Vec2 Target(mg::Engine& engine, Dice& dice, const RandomPlay& how, bool drawnToo) {
  const mg::Vec2 screen = engine.Config().screenSize;
  const mg::SceneCamera* cam = engine.MainCamera();
  if (cam && dice.Chance(how.aimShare)) {
    std::vector<mg::Vec3> picks;
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      if (o->IsRemovalPending() || !o->IsActiveInTree()) return;
      if (std::find(how.avoid.begin(), how.avoid.end(), o->Name()) != how.avoid.end()) return;
      const mg::Component* shape = o->FindComponent<mg::Shape2D>();
      if (!shape) shape = o->FindComponent<mg::Shape3D>();
      if (!shape && drawnToo) shape = o->FindComponent<mg::Drawable>();
      if (!shape || !shape->Enabled()) return;
      bool live = false;
      for (const auto& c : o->Components())
        live = live || (c->IsScript() && c->Enabled() && !c->IsRemovalPending());
      for (int i = live ? 4 : 1; i > 0; --i) picks.push_back(o->WorldPosition());
    });
    if (!picks.empty()) {
      const mg::Vec3 s = cam->WorldToScreen(picks[dice.Next() % picks.size()]);
      return {std::clamp(static_cast<float>(s.x + dice.Range(-20, 20)), 0.0f, screen.x),
              std::clamp(static_cast<float>(s.y + dice.Range(-20, 20)), 0.0f, screen.y)};
    }
  }
  return {static_cast<float>(dice.Range(0, screen.x)), static_cast<float>(dice.Range(0, screen.y))};
}

}  // namespace

RandomPlayReport PlayRandomly(const RandomPlay& how) {
  RandomPlayReport report;
  GameRun run(how.run);
  mg::Engine& engine = run.Engine();
  Dice dice(how.inputSeed);
  std::ostringstream input;
  input << "# seeded random play: position " << how.run.position << ", input seed " << how.inputSeed
        << ", engine seed " << how.run.seed << "\n";
  Feed feed(engine, input);
  // Error lines come through the trace as they are written; the log itself is emptied every
  // frame, so a long run keeps no more than one frame of it.
  engine.GetTrace().SetSink([&report](const mg::TraceEvent& e) {
    if (e.kind == "error") report.errors.push_back({e.t, e.detail});
    if (e.kind == "message" || e.kind == "call") ++report.reached[e.detail];
  });
  if (!how.prelude.empty()) {
    run.Play(how.prelude);
    input << "# prelude\n" << how.prelude << "\n# random input from " << run.Time() << " s\n";
  }

  // The pointer's gesture under way: frames left, and where it heads while held.
  int heldFrames = -1;  // -1: the pointer is up
  mg::Vec2 pointer, heading;
  // The second finger.
  int touchFrames = -1;
  mg::Vec2 finger;

  const double dt = run.Dt();
  const double startChance = how.gestureRate * dt;
  double nextSample = 0;
  bool returning = false;
  while (run.Time() < how.seconds - 1e-9) {
    feed.At(static_cast<double>(run.FrameCount()) * dt + dt / 2);
    if (heldFrames > 0) {
      --heldFrames;
      if (dice.Chance(0.7)) {
        pointer = pointer + (heading - pointer) * 0.25f;
        feed.Move(pointer);
      }
      // Arrived: wander on to the next place (a long drag rubs over several spots).
      if ((heading - pointer).Length() < 8) heading = Target(engine, dice, how, true);
    } else if (heldFrames == 0) {
      if (dice.Chance(0.3)) feed.Move(Target(engine, dice, how, true));
      feed.Release();
      heldFrames = -1;
    } else if (dice.Chance(startChance)) {
      ++report.gestures;
      pointer = Target(engine, dice, how, false);
      heading = Target(engine, dice, how, true);
      feed.Press(pointer);
      // A tap (released the next frame), a short press, a drag of up to 1.5 s or a long one.
      const double kind = dice.Unit();
      heldFrames = kind < 0.35   ? 0
                   : kind < 0.55 ? dice.Int(1, 10)
                   : kind < 0.85 ? dice.Int(10, 90)
                                 : dice.Int(90, 300);
      if (dice.Chance(how.touchShare) && touchFrames < 0) {
        finger = Target(engine, dice, how, false);
        feed.Touch(1, "press", finger);
        touchFrames = dice.Int(1, 40);
      }
    }
    if (touchFrames > 0) {
      --touchFrames;
      if (dice.Chance(0.5)) {
        finger = {std::clamp(finger.x + static_cast<float>(dice.Range(-30, 30)), 0.0f,
                             engine.Config().screenSize.x),
                  std::clamp(finger.y + static_cast<float>(dice.Range(-30, 30)), 0.0f,
                             engine.Config().screenSize.y)};
        feed.Touch(1, "move", finger);
      }
    } else if (touchFrames == 0) {
      feed.Touch(1, "release", finger);
      touchFrames = -1;
    }

    const int before = engine.CurrentSceneIndex();
    run.Frame();

    engine.GetLog().Clear();
    const int scene = engine.CurrentSceneIndex();
    report.scenes.insert(scene);
    if (scene != before) report.arrivals.push_back({run.Time(), scene, before, run.LiveObjects()});
    const bool allowed = how.stayInScene ? scene == how.run.position
                                         : how.within.empty() || how.within.count(scene) > 0;
    if (allowed) {
      returning = false;
    } else if (!returning) {
      ++report.returns;
      returning = true;
      engine.SwitchScene(how.run.position);  // at the end of the next frame
    }
    if (run.Time() + 1e-9 >= nextSample) {
      const size_t n = run.LiveObjects();
      report.samples.push_back({run.Time(), n, engine.CurrentSceneIndex()});
      report.maxObjects = std::max(report.maxObjects, n);
      nextSample += how.sampleEvery;
    }
  }
  report.reachedBeforeFinale = report.reached;
  if (!how.finale.empty()) {
    feed.At(static_cast<double>(run.FrameCount()) * dt + dt / 2);
    if (heldFrames >= 0) feed.Release();
    if (touchFrames >= 0) feed.Touch(1, "release", finger);
    // A load that a late press of the stretch asked for (Back, Next) lands before the finale.
    run.RunUntil(run.Time() + 3);
    if (how.stayInScene && engine.CurrentSceneIndex() != how.run.position) {
      ++report.returns;
      engine.SwitchScene(how.run.position);
      run.Frame();
    }
    const double start = static_cast<double>(run.FrameCount()) * dt;
    input << "# finale from " << start << " s\n" << Shifted(how.finale, start);
    run.Play(how.finale);
    run.RunUntil(run.Time() + 3);  // a scene load that the last press asked for
  }
  report.finalScene = engine.CurrentSceneIndex();
  engine.GetTrace().SetSink(nullptr);
  report.input = input.str();
  return report;
}

std::vector<RandomPlayReport::Line> RandomPlayReport::Unexpected(
    const std::vector<std::string>& allowed) const {
  std::vector<Line> out;
  for (const Line& l : errors) {
    const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) {
      return l.text.find(a) != std::string::npos;
    });
    if (!known) out.push_back(l);
  }
  return out;
}

std::string RandomPlayReport::Describe(const std::vector<std::string>& allowed) const {
  std::ostringstream s;
  s << gestures << " gestures; scenes";
  for (int p : scenes) s << " " << p;
  s << "; " << returns << " returns";
  s << "; at most " << maxObjects << " live objects\nreached:";
  for (auto& [method, n] : reached) s << " " << method << " " << n;
  s << "\n";
  for (const Line& l : Unexpected(allowed)) s << "  " << Fmt(l.t) << " s: " << l.text << "\n";
  s << "input (replay with marigold --scene N --input FILE):\n" << input;
  return s.str();
}

}  // namespace support
