// The game's window: an SDL window and renderer showing the engine's logical screen
// letterboxed in any window size, mouse and touch input queued into the engine in order, and the
// engine's mixer played on the audio device. Knows the engine layer, nothing of the game; every
// SDL call of the program is under window/.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace mg {
class Engine;
class AudioMixer;
class RenderList;
}  // namespace mg

namespace mg::window {

class AudioFeed;

class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowSettings {
  int width = 0, height = 0;  // 0: a 16:9 window that fits the display
  std::string title = "marigold";
  std::filesystem::path dataDir;  // where sprite images and sound files are found
  bool vsync = true;
  bool software = false;  // SDL's software renderer instead of an accelerated one
  bool audio = true;
};

// RGBA pixels, rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class GameWindow {
 public:
  // Opens the window (and the audio device when asked and there is one). Throws WindowError.
  GameWindow(const WindowSettings& settings, Engine& engine);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Handles pending window events and queues mouse and touch input into the engine, in the
  // order they came. False once the player has closed the window.
  bool Pump();
  // Draws the engine's current scene (not shown until Present).
  void Draw();
  void Present();
  // The frame last drawn as the window shows it, bars included.
  Image ReadPixels();
  // The audio device takes what the mixer renders as it renders it (through an AudioFeed kept a
  // bounded amount ahead of the device). AudioPace: how fast the live loop should run the game
  // clock against the wall clock to keep the feed at its mark (1 without a device).
  double AudioPace() const;
  // Pauses the device's pull (the window hidden); what it holds plays on when resumed.
  void SetAudioPaused(bool paused);
  const AudioFeed* Audio() const;  // nullptr without a device
  // Why there is no sound (the system's reason) when it was asked for; empty otherwise.
  const std::string& AudioProblem() const;
  // Shown and not minimised, and the app not in the background (as the last Pump saw).
  bool Visible() const;

  const RenderList& LastRenderList() const;
  size_t TextureCount() const;  // images, labels and texts made so far
  std::string RendererName() const;
  bool HasAudio() const;
  void OutputSize(int& w, int& h) const;
  uint32_t WindowId() const;  // SDL's id of the window (tests address events to it)
  // Wall clock in seconds (for pacing a live loop).
  static double Seconds();
  static void Sleep(double seconds);

 struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// PNG files (through SDL_image). Throw WindowError.
void SavePng(const Image& image, const std::string& file);
Image LoadPng(const std::string& file);

}  // namespace mg::window
