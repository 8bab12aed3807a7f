// The game run in process the way the marigold runner runs it: every class registered, a game
// file read and installed, the local ad and consent services, frames of 1/60 s. For tests that
// play the shipped scenes (or a game file of their own) from a scene-list position.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace support {

// scenes/game.json of the source tree the tests were built from.
std::filesystem::path ShippedGameFile();

class GameRun {
 public:
  struct Options {
    std::filesystem::path game = ShippedGameFile();
    int position = 0;   // the scene-list position loaded first
    uint32_t seed = 1;  // the engine's random source
    float fps = 60;
  };

  // Throws mg::LoadError for a broken game file and std::out_of_range for a position outside
  // the scene list.
  explicit GameRun(const Options& options);
  GameRun() : GameRun(Options{}) {}
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  mg::Engine& Engine() { return *engine_; }
  double Time() const { return engine_->GameTime(); }
  double Dt() const { return dt_; }
  long long FrameCount() const { return frames_; }

  // One frame, then what the runner does after each frame (ads close, consent answers land).
  // Frame k ends at k / fps, as in the runner.
  void Frame();
  // Frames until game time t has been reached.
  void RunUntil(double t);
  // Plays input in the runner's format (docs/running.md), its times counted from now, for
  // `seconds` of game time (by default until 2 s after its last event). Throws
  // mg::app::InputScriptError for a bad script. At the start of a run, this is what
  // `marigold --scene N --input FILE` plays.
  void Play(std::string_view script, double seconds = -1);

  // The error lines of the debug log so far.
  std::vector<std::string> ErrorLines() const;
  // Live objects (not waiting for removal), the kept ones included.
  size_t LiveObjects() const;

 private:
  std::unique_ptr<mg::Engine> engine_;
  double dt_;
  long long frames_ = 0;
};

}  // namespace support
