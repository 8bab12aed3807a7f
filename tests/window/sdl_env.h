// Every window test runs without a display: SDL's offscreen video, the dummy audio device and
// the software renderer, so pictures are the same on every machine.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "window/window.h"

namespace windowtest {

inline bool UseHeadlessSdl() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);  // no GL behind the window's surface either
  return true;
}

// A window of that size for tests: software renderer, no vsync, no sound.
inline mg::window::WindowSettings TestWindow(int w, int h, std::filesystem::path dataDir) {
  mg::window::WindowSettings s;
  s.width = w;
  s.height = h;
  s.dataDir = std::move(dataDir);
  s.software = true;
  s.vsync = false;
  s.audio = false;
  return s;
}

}  // namespace windowtest
