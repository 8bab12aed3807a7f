// The window's sound device and visibility, under SDL's disk and dummy drivers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "platform/audio_mixer.h"
#include "platform/engine.h"
#include "sdl_env.h"
#include "window/audio_feed.h"
#include "window/window.h"

using mg::window::GameWindow;

namespace {

const bool kHeadless = windowtest::UseHeadlessSdl();
namespace fs = std::filesystem;

// SDL_AUDIODRIVER for one test.
struct Driver {
  explicit Driver(const char* name, const char* file = nullptr) {
    setenv("SDL_AUDIODRIVER", name, 1);
    if (file) setenv("SDL_DISKAUDIOFILE", file, 1);
  }
  ~Driver() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
  }
};

mg::window::WindowSettings WithSound() {
  auto s = windowtest::TestWindow(160, 90, fs::temp_directory_path());
  s.audio = true;
  return s;
}

TEST(WindowAudio, WithoutADeviceTheWindowOpensSilentAndSaysWhy) {
  ASSERT_TRUE(kHeadless);
  Driver none("no_such_driver");
  mg::Engine engine;
  GameWindow win(WithSound(), engine);
  EXPECT_FALSE(win.HasAudio());
  EXPECT_EQ(win.Audio(), nullptr);
  EXPECT_FALSE(win.AudioProblem().empty());
  EXPECT_NE(win.AudioProblem().find("no_such_driver"), std::string::npos) << win.AudioProblem();
  EXPECT_EQ(win.AudioPace(), 1.0);
  engine.Step(1.0f / 60);  // the game plays on
  EXPECT_TRUE(win.Pump());
}

TEST(WindowAudio, NoSoundAskedForIsNoProblem) {
  mg::Engine engine;
  GameWindow win(windowtest::TestWindow(160, 90, fs::temp_directory_path()), engine);
  EXPECT_FALSE(win.HasAudio());
  EXPECT_TRUE(win.AudioProblem().empty());
}

TEST(WindowAudio, TheDevicePullsWhatTheMixerRendersAndStopsWhilePaused) {
  const fs::path raw = fs::temp_directory_path() / ("mg_disk_" + std::to_string(::getpid()) + ".raw");
  {
    Driver disk("disk", raw.c_str());
    mg::Engine engine;
    GameWindow win(WithSound(), engine);
    ASSERT_TRUE(win.HasAudio()) << win.AudioProblem();
    ASSERT_NE(win.Audio(), nullptr);
    SDL_Delay(30);
    EXPECT_EQ(win.Audio()->Pulled(), 0) << "the device starts with the game's first samples";
    engine.Step(0.05f);  // the mixer renders 50 ms straight into the feed
    EXPECT_GE(win.Audio()->Fill() + static_cast<size_t>(win.Audio()->Pulled()), 2400u);
    EXPECT_EQ(win.Audio()->Skipped(), 0);
    SDL_Delay(60);
    EXPECT_GT(win.Audio()->Pulled(), 0);
    win.SetAudioPaused(true);
    SDL_Delay(30);  // a callback under way finishes
    const int64_t pulled = win.Audio()->Pulled();
    SDL_Delay(80);
    EXPECT_EQ(win.Audio()->Pulled(), pulled) << "pulled while paused";
    win.SetAudioPaused(false);
    SDL_Delay(80);
    EXPECT_GT(win.Audio()->Pulled(), pulled);
  }
  std::error_code ec;
  fs::remove(raw, ec);
}

TEST(WindowAudio, HidingMinimisingAndTheBackgroundMakeTheWindowInvisible) {
  mg::Engine engine;
  GameWindow win(windowtest::TestWindow(160, 90, fs::temp_directory_path()), engine);
  ASSERT_TRUE(win.Pump());
  EXPECT_TRUE(win.Visible());
  auto send = [&](Uint8 what, uint32_t id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = what;
    SDL_PushEvent(&e);
    EXPECT_TRUE(win.Pump());
  };
  const struct {
    Uint8 away, back;
  } cases[] = {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
               {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
  for (auto c : cases) {
    send(c.away, win.WindowId() + 1000);  // another window's
    EXPECT_TRUE(win.Visible());
    send(c.away, win.WindowId());
    EXPECT_FALSE(win.Visible());
    send(c.back, win.WindowId());
    EXPECT_TRUE(win.Visible());
  }
  SDL_Event bg{};
  bg.type = SDL_APP_DIDENTERBACKGROUND;
  SDL_PushEvent(&bg);
  win.Pump();
  EXPECT_FALSE(win.Visible());
  SDL_Event fg{};
  fg.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&fg);
  win.Pump();
  EXPECT_TRUE(win.Visible());
}

}  // namespace
