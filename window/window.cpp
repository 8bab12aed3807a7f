#include "window/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/assets.h"
#include "platform/audio_mixer.h"
#include "platform/engine.h"
#include "platform/render_list.h"
#include "window/audio_device.h"
#include "window/events.h"
#include "window/painter.h"

namespace mg::window {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw WindowError(what + ": " + SDL_GetError()); }

// The largest 16:9 window up to the logical size that fits 90% of the display.
void DefaultSize(int& w, int& h, Vec2 logical) {
  w = static_cast<int>(logical.x);
  h = static_cast<int>(logical.y);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  // The 1.0 cap keeps the window from exceeding the logical size. For 1920x1080 on a usable
  // 1366x768 the fit is about 0.64, giving 1228x691.
  const float fit = std::min({1.0f, 0.9f * static_cast<float>(usable.w) / logical.x,
                              0.9f * static_cast<float>(usable.h) / logical.y});
  w = std::max(320, static_cast<int>(logical.x * fit));
  h = std::max(180, static_cast<int>(logical.y * fit));
}

}  // namespace

struct GameWindow::Impl {
  Engine& engine;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<AudioDevice> audio;
  std::string audioProblem;
  bool videoUp = false;
  bool visible = true;
  std::unique_ptr<Painter> painter;
  std::unique_ptr<EventTranslator> events;
  RenderList list;
  std::vector<InputEvent> input;
  explicit Impl(Engine& e) : engine(e) {}
};

namespace {

// Hidden, minimised or sent to the background: the live loop pauses until it is back.
void TrackVisibility(GameWindow::Impl& m, const SDL_Event& e) {
  if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND) m.visible = false;
  if (e.type == SDL_APP_DIDENTERFOREGROUND) m.visible = true;
  if (e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(m.window)) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED: m.visible = false; break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED: m.visible = true; break;
    default: break;
  }
}

}  // namespace

GameWindow::GameWindow(const WindowSettings& settings, Engine& engine)
    : impl_(std::make_unique<Impl>(engine)) {
  Impl& m = *impl_;
  // Touches arrive as touches and the mouse as the mouse: SDL makes up neither from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (settings.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("cannot start the video");
  m.videoUp = true;
  const Vec2 logical = engine.Config().screenSize;
  int w = settings.width, h = settings.height;
  if (w <= 0 || h <= 0) DefaultSize(w, h, logical);
  m.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m.window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Fail("cannot open the window");
  }
  const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!settings.software) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE | vsync);
  if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
  if (!m.renderer) {
    SDL_DestroyWindow(m.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Fail("cannot make a renderer");
  }
  SDL_RenderSetLogicalSize(m.renderer, static_cast<int>(logical.x), static_cast<int>(logical.y));
  m.painter = std::make_unique<Painter>(m.renderer, settings.dataDir, logical);
  m.events = std::make_unique<EventTranslator>(logical);

  if (settings.audio) {
    m.audio = std::make_unique<AudioDevice>(engine.Audio());
    if (!m.audio->Open()) {
      m.audioProblem = m.audio->Problem();
      m.audio.reset();
    }
  }
  m.visible = (SDL_GetWindowFlags(m.window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

GameWindow::~GameWindow() {
  Impl& m = *impl_;
  m.audio.reset();
  m.painter.reset();
  if (m.renderer) SDL_DestroyRenderer(m.renderer);
  if (m.window) SDL_DestroyWindow(m.window);
  if (m.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool GameWindow::Pump() {
  Impl& m = *impl_;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      open = false;
      continue;
    }
    TrackVisibility(m, e);
    m.input.clear();
    m.events->Translate(e, m.input);
    for (const InputEvent& in : m.input) m.engine.GetInput().Queue(in);
  }
  return open;
}

void GameWindow::Draw() {
  Impl& m = *impl_;
  m.list.Build(m.engine);
  m.painter->Paint(m.list, m.engine.MainCamera());
}

void GameWindow::Present() { SDL_RenderPresent(impl_->renderer); }

// Call it after Draw and before Present, because the back buffer's contents are undefined once
// presented.
Image GameWindow::ReadPixels() {
  Impl& m = *impl_;
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(m.renderer, &lw, &lh);
  SDL_RenderSetLogicalSize(m.renderer, 0, 0);  // the whole output, bars included
  Image img;
  SDL_GetRendererOutputSize(m.renderer, &img.width, &img.height);
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  const int status = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
  // Restored before the status is checked, so a failed read does not leave the renderer without
  // its logical size.
  SDL_RenderSetLogicalSize(m.renderer, lw, lh);
  if (status != 0) Fail("cannot read the frame");
  return img;
}

void GameWindow::SetAudioPaused(bool paused) {
  if (impl_->audio) impl_->audio->SetPaused(paused);
}

double GameWindow::AudioPace() const { return impl_->audio ? impl_->audio->Feed().Pace() : 1.0; }

const AudioFeed* GameWindow::Audio() const { return impl_->audio ? &impl_->audio->Feed() : nullptr; }

const std::string& GameWindow::AudioProblem() const { return impl_->audioProblem; }

bool GameWindow::Visible() const { return impl_->visible; }

const RenderList& GameWindow::LastRenderList() const { return impl_->list; }

size_t GameWindow::TextureCount() const { return impl_->painter->TextureCount(); }

std::string GameWindow::RendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "unknown";
  return info.name;
}

bool GameWindow::HasAudio() const { return impl_->audio != nullptr; }

void GameWindow::OutputSize(int& w, int& h) const { SDL_GetRendererOutputSize(impl_->renderer, &w, &h); }

uint32_t GameWindow::WindowId() const { return SDL_GetWindowID(impl_->window); }

double GameWindow::Seconds() {
  // The counter's starting point is arbitrary, so only differences between two calls mean
  // anything.
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Fractions of a millisecond are cut off: 0.0166 waits 16 ms. Negative times count as zero.
void GameWindow::Sleep(double seconds) { SDL_Delay(static_cast<Uint32>(std::max(0.0, seconds) * 1000)); }

void SavePng(const Image& image, const std::string& file) {
  // The surface borrows the image's pixels without copying, so rgba must hold width * height * 4
  // bytes and outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) Fail("cannot make the picture");
  const int status = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (status != 0) throw WindowError("cannot write '" + file + "': " + IMG_GetError());
}

Image LoadPng(const std::string& file) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) throw WindowError("cannot read '" + file + "': " + IMG_GetError());
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) Fail("cannot convert '" + file + "'");
  Image img;
  img.width = s->w;
  img.height = s->h;
  img.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  // Copied row by row because a surface's pitch may be larger than its width times 4.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&img.rgba[static_cast<size_t>(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return img;
}

}  // namespace mg::window
