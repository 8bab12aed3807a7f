#include "app/window_driver.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <system_error>

#include "platform/audio_mixer.h"
#include "platform/engine.h"
#include "window/window.h"

namespace mg::app {

namespace {

constexpr double kEps = 1e-9;

}  // namespace

int FramePacer::Steps(double now, double pace, bool paused) {
  const double passed = last_ < 0 ? 0 : std::max(0.0, now - last_);
  last_ = now;
  if (paused) {
    backlog_ = 0;
    return 0;
  }
  backlog_ = std::min(backlog_ + passed * pace, kMaxSteps * dt_);
  int steps = 0;
  while (backlog_ + kEps >= dt_ && steps < kMaxSteps) {
    backlog_ -= dt_;
    ++steps;
  }
  return steps;
}

double FramePacer::UntilNext(double pace) const { return std::max(0.0, dt_ - backlog_) / std::max(pace, 0.01); }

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
  std::unique_ptr<window::GameWindow> win;
  try {
    win = std::make_unique<window::GameWindow>(settings, engine);
  } catch (const window::WindowError& e) {
    err << "marigold: cannot open a window (" << e.what() << "); run without --window to play headless\n";
    return 2;
  }
  if (!win->AudioProblem().empty())
    err << "marigold: no sound: no audio device could be opened (" << win->AudioProblem()
        << "); the game plays on silent. SDL_AUDIODRIVER chooses the driver (e.g. "
           "SDL_AUDIODRIVER=pulseaudio, pipewire, alsa or disk)\n";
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
  const bool sound = win->HasAudio();
  int status = 0;
  try {
    bool drawnNow = shootDue(0);
    FramePacer pacer(dt);
    bool paused = false;
    long long k = 0;
    while (frames < 0 || k < frames) {
      if (!win->Pump()) break;
      // Hidden or minimised: game time and sound wait; nothing is caught up on return.
      const bool hide = !options.unpaced && !win->Visible();
      if (hide != paused) win->SetAudioPaused(paused = hide);
      const double now = window::GameWindow::Seconds();
      if (paused) {
        pacer.Steps(now, 1, true);
        window::GameWindow::Sleep(0.02);
        continue;
      }
      const int steps = options.unpaced ? 1 : pacer.Steps(now, win->AudioPace(), false);
      for (int i = 0; i < steps && (frames < 0 || k < frames); ++i) {
        ++k;
        frame(k);
        // The next frame's sound depends only on what this one left: render it now, so the
        // device has it a frame sooner (the same samples as rendering it in the next step).
        if (sound) engine.Audio().AdvanceTo(engine.GameTime() + static_cast<double>(static_cast<float>(dt)));
        drawnNow = shootDue(static_cast<double>(k) * dt) || drawnNow;
      }
      if (steps > 0) {
        if (!drawnNow) win->Draw();
        win->Present();
      } else {
        // Nothing due: sleep until the next frame is (without vsync nothing else waits).
        const double wait = pacer.UntilNext(win->AudioPace());
        window::GameWindow::Sleep(wait > 0.002 ? wait - 0.001 : 0.001);
      }
      drawnNow = false;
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
