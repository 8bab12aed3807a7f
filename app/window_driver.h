// Runs the game's frames in a window: paced by the wall clock (or as fast as they draw), live
// mouse and touch input, sound, and PNG shots of chosen moments. A hidden or minimised window
// pauses game time and sound.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace mg {
class Engine;
}

namespace mg::app {

struct ShotRequest {
  double time = 0;  // game time, by the snapshot rule
  std::string file;
};

struct WindowRunOptions {
  int width = 0, height = 0;  // 0: fit the display
  bool unpaced = false;       // every frame drawn, as fast as they draw, no sound (scripted runs, shots)
  std::vector<ShotRequest> shots;
};

// The live loop's clock: frames of `dt` from the wall time that passed, scaled by `pace` (the
// sound device's: a few percent either way keep its feed at its mark), at most kMaxSteps a turn
// (the rest of a stall is dropped, never caught up in a burst); none while paused, and no
// catch-up for the time it was paused.
class FramePacer {
 public:
  static constexpr int kMaxSteps = 4;
  explicit FramePacer(double dt) : dt_(dt) {}
  int Steps(double now, double pace, bool paused);
  // Wall seconds until the next frame is due at this pace.
  double UntilNext(double pace) const;

 private:
  double dt_;
  double last_ = -1;
  double backlog_ = 0;
};

// Frame k (1, 2, ...): queue what is due, step, write what is due at its end.
using FrameStep = std::function<void(long long frame)>;

// Steps `frame` at 1 / fps until `frames` have run (a negative count: until the window is
// closed). The first scene must be loaded. Returns the exit status (2 when the window cannot
// be opened or a shot cannot be written, with a message on err) and the frames run.
int RunInWindow(const WindowRunOptions& options, const std::filesystem::path& dataDir, Engine& engine,
                double fps, long long frames, const FrameStep& frame, long long& framesRun,
                std::ostream& err);

}  // namespace mg::app
