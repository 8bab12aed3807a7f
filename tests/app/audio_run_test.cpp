// --audio: the mixed sound of a run as a WAV file, headless and in the window, and where the
// run finds its voices and sound files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

#include "../window/sdl_env.h"
#include "app/runner.h"
#include "app/window_driver.h"
#include "platform/engine.h"
#include "platform/audio_mixer.h"
#include "platform/sound_files.h"
#include "platform/wav_file.h"

namespace {

namespace fs = std::filesystem;

const bool kSdl = windowtest::UseHeadlessSdl();

struct Result {
  int code = -1;
  std::string out, err;
};

// A game whose start scene sounds a pop, a file, a voice and a music loop at their times.
class AudioRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mg_audio_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "sounds");
    fs::create_directories(dir / "voices");
    Write("game.json", R"({"assets": ["assets.json"], "scenes": [{"name": "start", "file": "start.json"}]})");
    Write("assets.json", R"({"assets": [
      {"kind": "sound", "path": "fx/pop", "length": 0.3, "recipe": "pop"},
      {"kind": "sound", "path": "fx/flat", "length": 0.2, "file": "sounds/flat.wav"},
      {"kind": "sound", "path": "say/hello", "length": 0.5, "voice": "Hello!"},
      {"kind": "sound", "path": "menu/music", "length": 2, "loop": true, "recipe": "music"}]})");
    Write("start.json", R"({"objects": [
      {"name": "pop", "components": [{"type": "SoundPlayer", "fields": {"clip": "fx/pop"}}]},
      {"name": "music", "components": [{"type": "SoundPlayer", "fields": {"clip": "menu/music", "volume": 0.5}}]}]})");
    // A flat half-level recording, 0.1 s at 8 kHz.
    std::string flat = mg::wav::Header16(800, 8000);
    flat.resize(44);
    flat.replace(4, 4, std::string("\x4c\x06\0\0", 4));
    flat.replace(40, 4, std::string("\x40\x06\0\0", 4));
    flat.replace(24, 4, std::string("\x40\x1f\0\0", 4));
    for (int i = 0; i < 800; ++i) flat += std::string("\x00\x40", 2);
    Write("sounds/flat.wav", flat);
    setenv("MARIGOLD_VOICES", (dir / "voices").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("MARIGOLD_VOICES");
    fs::remove_all(dir);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel, std::ios::binary) << text; }
  std::string Read(const std::string& rel) const {
    std::ifstream in(dir / rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Path(const std::string& rel) const { return (dir / rel).string(); }
  Result Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    Result r;
    r.code = mg::app::RunMarigold(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  std::vector<float> Samples(const std::string& rel) const {
    mg::wav::Sound s = mg::wav::Decode(Read(rel), mg::AudioMixer::kSampleRate);
    EXPECT_TRUE(s) << s.problem;
    EXPECT_EQ(s.sourceRate, mg::AudioMixer::kSampleRate);
    EXPECT_EQ(s.sourceChannels, 1);
    return s.samples;
  }
  fs::path dir;
};

uint32_t U32(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8 |
         static_cast<unsigned char>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

TEST_F(AudioRun, TheFileHoldsTheSamplesOfTheGameTimeThatPassed) {
  struct Case {
    std::vector<std::string> args;
    uint32_t samples;
  };
  const Case cases[] = {
      {{"--frames", "37"}, 29600},                  // 37/60 s
      {{"--frames", "10", "--fps", "7"}, 68571},    // 10/7 s, rounded
      {{"--seconds", "1.25"}, 60000},
      {{"--frames", "0"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> args = {Path("game.json"), "--audio", Path("out.wav")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = Run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string b = Read("out.wav");
    ASSERT_EQ(b.size(), 44 + 2 * static_cast<size_t>(c.samples));
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(U32(b, 4), 36 + 2 * c.samples);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U32(b, 20), 1u | (1u << 16));  // PCM, one channel
    EXPECT_EQ(U32(b, 24), 48000u);
    EXPECT_EQ(U32(b, 28), 96000u);
    EXPECT_EQ(U32(b, 32), 2u | (16u << 16));  // 2-byte frames of 16 bits
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(U32(b, 40), 2 * c.samples);
  }
}

TEST_F(AudioRun, ItSoundsTheSameEveryRunAndTheCuesAtTheirTimes) {
  ASSERT_EQ(Run({Path("game.json"), "--seconds", "1", "--audio", Path("a.wav")}).code, 0);
  ASSERT_EQ(Run({Path("game.json"), "--seconds", "1", "--audio", Path("b.wav")}).code, 0);
  EXPECT_EQ(Read("a.wav"), Read("b.wav"));
  const std::vector<float> s = Samples("a.wav");
  // Both players start on the first frame (1/60 s): silence before, sound right after.
  for (size_t i = 0; i < 790; ++i) ASSERT_EQ(s[i], 0.0f) << i;
  float peak = 0;
  for (size_t i = 800; i < 800 + 4800; ++i) peak = std::max(peak, std::fabs(s[i]));
  EXPECT_GT(peak, 0.2f);
  for (float v : s) ASSERT_LE(std::fabs(v), mg::AudioMixer::kCeiling + 1e-4f);
}

TEST_F(AudioRun, ARecordingAndASpokenVoiceArePlayedFromTheirFiles) {
  // The pop player plays the flat file, then the voice; a recorded voice replaces its tone.
  Write("start.json", R"({"objects": [
    {"name": "p", "components": [{"type": "SoundPlayer", "fields": {"clip": "fx/flat"}}]},
    {"name": "v", "components": [{"type": "SoundPlayer", "fields": {"clip": "say/hello"}}]}]})");
  Write("voices/" + mg::voices::FileName("Hello!", ""), Read("sounds/flat.wav"));
  ASSERT_EQ(Run({Path("game.json"), "--frames", "20", "--audio", Path("with.wav"), "--trace", Path("with.jsonl")}).code, 0);
  const std::vector<float> with = Samples("with.wav");
  // The flat file (an effect) and the flat voice together, each at its layer's level.
  EXPECT_NEAR(with[900], 0.5f * (mg::AudioMixer::kEffectLevel + mg::AudioMixer::kVoiceLevel), 0.01f);
  fs::remove(dir / "voices" / mg::voices::FileName("Hello!", ""));
  ASSERT_EQ(Run({Path("game.json"), "--frames", "20", "--audio", Path("without.wav"), "--trace", Path("without.jsonl")}).code, 0);
  EXPECT_NE(Samples("without.wav"), with);  // a tone instead
  // The game sees the same run whether the voices were spoken or not.
  EXPECT_EQ(Read("with.jsonl"), Read("without.jsonl"));
}

TEST_F(AudioRun, ItIsRefusedWhereItWouldOverwriteAnInputOrAnotherOutput) {
  Write("input.txt", "0.1 tap 0 0\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string game = Path("game.json");
  const std::vector<Case> cases = {
      {{game, "--audio", "-"}, "marigold: --audio needs a file (not standard output)"},
      {{game, "--audio", ""}, "marigold: --audio needs a file (not standard output)"},
      {{game, "--audio"}, "marigold: --audio needs a value"},
      {{game, "--audio", Path("input.txt"), "--input", Path("input.txt")},
       "marigold: --audio '" + Path("input.txt") + "' would overwrite the input file"},
      {{game, "--trace", Path("sounds/flat.wav")}, "marigold: --trace '" + Path("sounds/flat.wav") + "' would overwrite a sound file of the game"},
      {{game, "--audio", Path("sounds/flat.wav")}, "marigold: --audio '" + Path("sounds/flat.wav") + "' would overwrite a sound file of the game"},
      {{game, "--audio", game}, "marigold: --audio '" + game + "' would overwrite a game data file"},
      {{game, "--audio", Path("x"), "--trace", Path("x")}, "marigold: --trace and --audio write to one file, '" + Path("x") + "'"},
      {{game, "--audio", Path("x"), "--snapshot", "1:" + Path("x")}, "write to one file"},
      {{game, "--audio", Path("nowhere/x.wav")}, "marigold: cannot write the audio file '" + Path("nowhere/x.wav") + "'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Result r = Run(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(Read("input.txt"), "0.1 tap 0 0\n");
  }
}

TEST_F(AudioRun, AFullDiskStopsTheRunWithTheReason) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Result r = Run({Path("game.json"), "--seconds", "5", "--audio", "/dev/full"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("marigold: cannot write the audio file '/dev/full': No space left on device"), std::string::npos)
      << r.err;
}

TEST_F(AudioRun, TheWindowWritesTheSameSamplesAsAHeadlessRun) {
  ASSERT_EQ(Run({Path("game.json"), "--frames", "45", "--audio", Path("headless.wav")}).code, 0);
  Result r = Run({Path("game.json"), "--window", "--unpaced", "--window-size", "320x180", "--frames", "45",
                  "--audio", Path("window.wav")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Read("window.wav"), Read("headless.wav"));
}

// A paced window with SDL's disk driver: what the device was given is the --audio file's
// sound, a bounded time later, with no gap. It runs on the wall clock, so a machine too busy to
// keep up starves the device (the feed then gives silence, as it should): up to three tries.
TEST_F(AudioRun, TheDeviceGetsTheSameSoundWithoutGapsAndStaysClose) {
  const std::string raw = Path("device.raw");
  Write("start.json", R"({"objects": [
    {"name": "music", "components": [{"type": "SoundPlayer", "fields": {"clip": "menu/music"}}]}]})");
  // Empty when the device's sound is the twin's, else what was wrong.
  auto attempt = [&]() -> std::string {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    Result r = Run({Path("game.json"), "--window", "--window-size", "320x180", "--seconds", "2.5", "--audio", Path("twin.wav")});
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    if (r.code != 0) return "exit " + std::to_string(r.code) + ": " + r.err;
    if (r.err.find("sound on") == std::string::npos) return "no sound: " + r.err;
    const std::string bytes = Read("device.raw");
    std::vector<float> device(bytes.size() / sizeof(float));
    std::memcpy(device.data(), bytes.data(), device.size() * sizeof(float));
    const std::vector<float> twin = Samples("twin.wav");
    if (device.size() <= twin.size() / 2) return "the device got " + std::to_string(device.size()) + " samples";
    // Where the twin's sound at 0.5 s and at 2 s is in the device's stream.
    auto lagAt = [&](size_t at) -> long {
      const size_t w = 1024;
      for (long d = -2400; d < 48000; ++d) {
        const long p = static_cast<long>(at) + d;
        if (p < 0 || static_cast<size_t>(p) + w > device.size()) continue;
        bool same = true;
        for (size_t i = 0; i < w && same; ++i) same = std::fabs(device[static_cast<size_t>(p) + i] - twin[at + i]) < 1e-3f;
        if (same) return d;
      }
      return -1000000;
    };
    const long early = lagAt(24000), late = lagAt(96000);
    if (early == -1000000 || late == -1000000) return "the sound never reached the device";
    if (std::abs(early) / 48.0 >= 50) return std::to_string(std::abs(early) / 48.0) + " ms late";
    if (std::abs(late - early) / 48.0 >= 10) return std::to_string(std::abs(late - early) / 48.0) + " ms of drift";
    // No gap: from the music's first sample on, no run of exact silence longer than 0.3 ms.
    size_t first = 0;
    while (first < device.size() && device[first] == 0.0f) ++first;
    size_t run = 0, longest = 0;
    for (size_t i = first; i < device.size() && i < first + 96000; ++i) {
      run = device[i] == 0.0f ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest >= 15) return "a gap of " + std::to_string(longest) + " samples";
    return "";
  };
  std::string tries;
  for (int i = 0; i < 3; ++i) {
    const std::string wrong = attempt();
    if (wrong.empty()) return;
    tries += "\n  try " + std::to_string(i + 1) + ": " + wrong;
  }
  ADD_FAILURE() << "the device's sound was not the --audio file's on any try:" << tries;
}

TEST_F(AudioRun, WithoutADeviceOneLineSaysWhyAndHowToChooseAndTheGamePlaysOn) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  Result r = Run({Path("game.json"), "--window", "--window-size", "320x180", "--seconds", "0.3"});
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(r.code, 0) << r.err;
  const auto at = r.err.find("marigold: no sound: ");
  ASSERT_NE(at, std::string::npos) << r.err;
  const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
  EXPECT_EQ(r.err.find("no sound", at + line.size()), std::string::npos) << "said more than once";
  EXPECT_NE(line.find("no_such_driver"), std::string::npos) << line;  // the system's reason
  EXPECT_NE(line.find("SDL_AUDIODRIVER="), std::string::npos) << line;
  EXPECT_NE(r.err.find("sound off"), std::string::npos);
  EXPECT_NE(r.err.find("18 frames"), std::string::npos) << r.err;
}

// The highest window id SDL knows: the window the driver opened.
uint32_t OpenWindowId() {
  uint32_t id = 0;
  for (uint32_t i = 1; i < 4096; ++i)
    if (SDL_GetWindowFromID(i)) id = i;
  return id;
}

TEST_F(AudioRun, AHiddenWindowPausesGameTimeAndCatchesNothingUpOnReturn) {
  mg::Engine engine;
  engine.LoadSceneFrom([](mg::Engine&) {});
  mg::app::WindowRunOptions options;
  options.width = 160;
  options.height = 90;
  using Clock = std::chrono::steady_clock;
  std::vector<Clock::time_point> at(41);
  std::thread back;
  long long ran = 0;
  std::ostringstream err;
  const int status = mg::app::RunInWindow(
      options, dir, engine, 60, 40,
      [&](long long k) {
        engine.Step(1.0f / 60);
        at[static_cast<size_t>(k)] = Clock::now();
        if (k != 10) return;
        const uint32_t id = OpenWindowId();
        auto push = [id](Uint8 what) {
          SDL_Event e{};
          e.type = SDL_WINDOWEVENT;
          e.window.windowID = id;
          e.window.event = what;
          SDL_PushEvent(&e);
        };
        push(SDL_WINDOWEVENT_MINIMIZED);
        back = std::thread([push] {
          std::this_thread::sleep_for(std::chrono::milliseconds(400));
          push(SDL_WINDOWEVENT_RESTORED);
        });
      },
      ran, err);
  if (back.joinable()) back.join();
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_EQ(ran, 40);
  auto ms = [&](int a, int b) { return std::chrono::duration<double, std::milli>(at[b] - at[a]).count(); };
  EXPECT_GT(ms(10, 11), 350) << "frames went on while minimised";
  // Back: frames at their pace, not a burst for the time away.
  EXPECT_GT(ms(11, 15), 3.5 * 1000 / 60);
}

}  // namespace
