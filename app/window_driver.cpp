#include "app/window_driver.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <system_error>

#include "platform/engine.h"
#include "window/window.h"

namespace mg::app {

namespace {

constexpr double kEps = 1e-9;
constexpr int kMaxStepsPerDraw = 4;  // a slow frame never turns into a burst of catch-up steps

}  // namespace

int RunInWindow(const WindowRunOptions& options, const std::filesystem::path& dataDir, Engine& engine,
                double fps, long long frames, const FrameStep& frame, long long& framesRun,
                std::ostream& err) {
  framesRun = 0;
  std::vector<ShotRequest> shots = options.shots;
  std::stable_sort(shots.begin(), shots.end(),
                   [](const ShotRequest& a, const ShotRequest& b) { return a.time < b.time; });
  for (auto& s : shots) {
    std::ofstream probe(s.file, std::ios::binary | std::ios::trunc);
    if (!probe) {
      err << "marigold: cannot write the shot file '" << s.file << "'\n";
      return 2;
    }
  }

  window::WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.dataDir = dataDir;
  settings.audio = !options.unpaced;
  settings.vsync = !options.unpaced;
  settings.labels = options.labels;
  std::unique_ptr<window::GameWindow> win;
  try {
    win = std::make_unique<window::GameWindow>(settings, engine);
  } catch (const window::WindowError& e) {
    err << "marigold: cannot open a window (" << e.what() << "); run without --window to play headless\n";
    return 2;
  }
  int ow = 0, oh = 0;
  win->OutputSize(ow, oh);
  err << "marigold: window " << ow << "x" << oh << ", " << win->RendererName() << " renderer, sound "
      << (win->HasAudio() ? "on" : "off") << "\n";

  size_t nextShot = 0;
  auto shootDue = [&](double now) {
    bool drawn = false;
    while (nextShot < shots.size() && shots[nextShot].time <= now + kEps) {
      if (!drawn) win->Draw();
      drawn = true;
      window::SavePng(win->ReadPixels(), shots[nextShot].file);
      ++nextShot;
    }
    return drawn;
  };

  const double dt = 1.0 / fps;
  int status = 0;
  try {
    bool drawnNow = shootDue(0);
    double last = window::GameWindow::Seconds();
    double lastShown = -1;
    double backlog = 0;
    long long k = 0;
    while (frames < 0 || k < frames) {
      if (!win->Pump()) break;
      int steps = 0;
      if (options.unpaced) {
        steps = 1;
      } else {
        const double now = window::GameWindow::Seconds();
        backlog = std::min(backlog + (now - last), kMaxStepsPerDraw * dt);
        last = now;
        while (backlog + kEps >= dt && steps < kMaxStepsPerDraw) {
          backlog -= dt;
          ++steps;
        }
      }
      for (int i = 0; i < steps && (frames < 0 || k < frames); ++i) {
        ++k;
        frame(k);
        drawnNow = shootDue(static_cast<double>(k) * dt) || drawnNow;
      }
      win->FeedAudio();
      const double wall = window::GameWindow::Seconds();
      if (!options.unpaced || wall - lastShown >= 1.0 / 30) {
        if (!drawnNow) win->Draw();
        win->Present();
        lastShown = wall;
      }
      drawnNow = false;
      if (!options.unpaced && steps == 0 && backlog + 0.002 < dt) {
        // Without vsync (software renderer) wait out the rest of the frame instead of spinning.
        const double until = last + (dt - backlog) - 0.001;
        while (window::GameWindow::Seconds() < until) window::GameWindow::Sleep(0.001);
      }
    }
    framesRun = k;
  } catch (const window::WindowError& e) {
    err << "marigold: " << e.what() << "\n";
    status = 2;
  }
  for (; nextShot < shots.size(); ++nextShot) {
    std::error_code ec;
    std::filesystem::remove(shots[nextShot].file, ec);
    err << "marigold: the run ended at " << static_cast<double>(framesRun) * dt << " s, before the shot at "
        << shots[nextShot].time << " s ('" << shots[nextShot].file << "' not written)\n";
  }
  return status;
}

}  // namespace mg::app
