// Seeded random play for robustness tests: the game from a scene-list position, fed random
// taps, presses, drags, releases and a little multi-touch anywhere on screen (and, for part of
// the gestures, aimed at something touchable) for a stretch of game time.
//
//   support::RandomPlay how;
//   how.run.position = 3;
//   how.inputSeed = 7;
//   auto report = support::PlayRandomly(how);
//   EXPECT_TRUE(report.Unexpected({"Script Number is out Of Range"}).empty()) << report.Describe();
//   EXPECT_LE(report.maxObjects, 300u);
//
// report.input is what was fed, as a runner input file: save it and replay it with
// `marigold --scene N --input FILE` to look at a failure.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/game_run.h"

namespace support {

struct RandomPlay {
  GameRun::Options run;      // game file, start position, engine seed
  uint64_t inputSeed = 1;    // the input's own seed
  double seconds = 60;       // game time to play
  double gestureRate = 1.5;  // gestures started per second, on average
  double aimShare = 0.5;     // share of gestures aimed at a touchable object (a drag then heads
                             // for a touchable or drawn one)
  double touchShare = 0.15;  // share of gestures that add a second finger
  double sampleEvery = 0.5;  // seconds between object counts
  // When a press leads out of the start position (Next, Back), load it again at once, so the
  // whole stretch plays the scene under test (each return is counted).
  bool stayInScene = true;
  // With stayInScene off: the positions the play may wander through by its Next, Back and other
  // buttons (empty: any). A press that leads elsewhere loads the start position again.
  std::set<int> within;
  std::vector<std::string> avoid;  // names of objects never aimed at (a Back button, say)
  // Input in the runner's format played first (until 2 s after its last event), so the random
  // input meets the scene's later steps: the wires of a panel joined, say.
  std::string prelude;
  // Input in the runner's format played after the random stretch, its times counted from the
  // end of it (the pointer and any finger lifted first, then 3 s for a scene load under way;
  // with stayInScene the start position is loaded again if one left it): a scripted play that must still finish
  // the scene whatever the random input left behind. The scene is not loaded again meanwhile;
  // the run ends 5 s after the finale's last event.
  std::string finale;
};

struct RandomPlayReport {
  struct Line {
    double t;
    std::string text;
  };
  struct Sample {
    double t;
    size_t objects;  // live objects
    int scene;       // scene-list position
  };
  std::vector<Line> errors;  // every error line, in order
  std::vector<Sample> samples;
  struct Arrival {
    double t;
    int scene;
    int from;        // the position left
    size_t objects;  // live objects right after the load, before the scene's first frame
  };
  std::vector<Arrival> arrivals;  // every scene load after the first, in order
  size_t maxObjects = 0;
  std::set<int> scenes;  // positions the run was in
  int gestures = 0;
  int returns = 0;  // loads of the start position again (stayInScene)
  // Methods reached by messages, tween completions and delayed calls, with their counts: how far
  // the play got ("Button1", "T1_Coming", "Tool1", ...).
  std::map<std::string, int> reached;
  std::string input;  // what was fed, in the runner's input format (pixels)
  int finalScene = -1;  // the scene-list position at the end (after the finale)
  std::map<std::string, int> reachedBeforeFinale;  // `reached` as the random stretch left it

  // The error lines that hold none of the allowed texts.
  std::vector<Line> Unexpected(const std::vector<std::string>& allowed) const;
  // For a failure message: the scenes, the object counts, the unexpected lines and the input.
  std::string Describe(const std::vector<std::string>& allowed = {}) const;
};

RandomPlayReport PlayRandomly(const RandomPlay& how);

}  // namespace support
