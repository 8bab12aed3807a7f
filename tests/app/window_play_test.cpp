// The shipped game in a window: colours where the scene puts its objects, golden pictures,
// presses by mouse and by touch, and sound that starts and stops with the trace.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "game_session.h"
#include "platform/audio_mixer.h"
#include "platform/camera.h"
#include "platform/media.h"
#include "platform/render_list.h"
#include "../window/sdl_env.h"
#include "window/painter.h"
#include "window/window.h"

using namespace mg;
using apptest::GameSession;

namespace {

namespace fs = std::filesystem;
// Initialised at namespace scope, so SDL is switched to headless before main runs a test; each
// test asserts it before it opens a window.
const bool kHeadless = windowtest::UseHeadlessSdl();

// The window draws and feeds the session's own engine. Callers declare the session first, so the
// window is destroyed before the engine it was given.
std::unique_ptr<window::GameWindow> OpenOn(GameSession& s, int w, int h) {
  return std::make_unique<window::GameWindow>(windowtest::TestWindow(w, h, MARIGOLD_SOURCE_DATA_DIR), s.engine);
}

// A point of an object's sprite: the middle, then a third of its height down from it.
Vec3 ProbeOf(const SceneObject* o) {
  const auto* img = o->FindComponent<SpriteImage>();
  EXPECT_NE(img, nullptr) << o->Path();
  const Sprite* sp = img->sprite;
  const Vec3 pos = o->WorldPosition();
  const Vec3 scale = o->WorldScale();
  const float cx = (0.5f - sp->pivot.x) * sp->size.x * scale.x;
  const float cy = (0.5f - sp->pivot.y) * sp->size.y * scale.y - sp->size.y * scale.y / 3;
  return {pos.x + cx, pos.y + cy, pos.z};
}

// The pixel of the window picture at an object's probe.
std::array<int, 3> PixelAt(const window::Image& img, const Engine& engine, const std::string& name) {
  const SceneObject* o = engine.FindObject(name.substr(name.find_last_of('/') + 1));
  EXPECT_NE(o, nullptr) << name;
  if (!o) return {0, 0, 0};
  const Vec3 screen = engine.MainCamera()->WorldToScreen(ProbeOf(o));
  const window::Viewport v = window::FitLogical(img.width, img.height, 1280, 720);
  float x = 0, y = 0;
  v.ToOutput(screen.x, screen.y, 720, x, y);
  const uint8_t* px = img.At(static_cast<int>(x), static_cast<int>(y));
  return {px[0], px[1], px[2]};
}

struct Moment {
  double time;
  std::vector<std::string> objects;
};

// The sprites are pictures: each probe must show in every window size what it shows in the
// game's own 1280 x 720: the objects are drawn where the scene puts them, at any size.
TEST(WindowPlay, ProbesMatchTheObjectsColoursThroughAScriptedPlayInAnyWindowSize) {
  ASSERT_TRUE(kHeadless);
  const std::vector<Moment> moments = {
      {5.5, {"play_button"}},
      {12.0, {"patient", "bed", "button_back", "button1", "button2"}},
      {21.0, {"button2", "button3", "button_back", "thermo_popup"}},
  };
  struct Size {
    int w, h;
  };
  std::map<std::string, std::array<int, 3>> reference;  // "moment/object" -> pixel at 1280 x 720
  for (Size size : {Size{1280, 720}, Size{1100, 800}, Size{800, 300}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    const bool first = reference.empty();
    GameSession s(apptest::CheckupScript());
    auto win = OpenOn(s, size.w, size.h);
    for (const Moment& m : moments) {
      SCOPED_TRACE("at " + std::to_string(m.time) + " s");
      s.RunTo(m.time);
      win->Draw();
      const window::Image img = win->ReadPixels();
      for (const std::string& name : m.objects) {
        SCOPED_TRACE(name);
        const std::string key = std::to_string(m.time) + "/" + name;
        const std::array<int, 3> px = PixelAt(img, s.engine, name);
        if (first) {
          reference[key] = px;
          continue;
        }
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[static_cast<size_t>(c)], reference[key][static_cast<size_t>(c)], 12) << c;
      }
    }
  }
}

// Goldens: pictures the shipped game must keep showing (regenerate: scripts/screenshots.sh --goldens).
struct Golden {
  const char* file;
  std::vector<std::string> args;
};

// Returns the share of pixels whose worst colour channel is off by more than the threshold, and
// sets meanDiff to the average over all colour channels. Alpha is ignored. Differences of 10, 30
// and 0 at threshold 24 make one pixel off and add 40 to the total. Both images must have the same
// size, since a's length drives the indexing into b.
double Fraction(const window::Image& a, const window::Image& b, int threshold, double& meanDiff) {
  size_t off = 0;
  double total = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(a.rgba[i + static_cast<size_t>(c)] - b.rgba[i + static_cast<size_t>(c)]);
      worst = std::max(worst, d);
      total += d;
    }
    off += worst > threshold;
  }
  meanDiff = total / static_cast<double>(a.rgba.size() / 4 * 3);
  return static_cast<double>(off) / static_cast<double>(a.rgba.size() / 4);
}

TEST(WindowPlay, MomentsOfTheShippedGameLookAsTheirGoldens) {
  ASSERT_TRUE(kHeadless);
  const std::string checkup = apptest::CheckupScript();
  const std::string root = apptest::SourceRoot();
  const std::vector<Golden> goldens = {
      {"menu_intro.png", {"--seconds", "14", "--shot", "14:"}},
      {"checkup_thermometer.png", {"--input", checkup, "--seconds", "16.3", "--shot", "16.3:"}},
      {"germs.png", {"--scene", "8", "--seed", "1", "--input", root + "/tests/patient_care/germs_play.input", "--seconds", "11", "--shot", "11:"}},
      {"mixing.png", {"--scene", "26", "--seconds", "6", "--shot", "6:"}},
      {"frying.png", {"--scene", "24", "--input", root + "/tests/cooking/frying_play.input", "--seconds", "13", "--shot", "13:"}},
      {"decoration.png", {"--scene", "27", "--input", root + "/tests/app/golden/decoration.input", "--seconds", "4", "--shot", "4:"}},
  };
  const fs::path dir = fs::temp_directory_path() / ("mg_golden_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const Golden& g : goldens) {
    SCOPED_TRACE(g.file);
    std::vector<std::string> args = {"--window", "--unpaced", "--window-size", "1280x720"};
    for (const std::string& a : g.args) args.push_back(a.back() == ':' ? a + (dir / g.file).string() : a);
    std::ostringstream out, err;
    ASSERT_EQ(mg::app::RunMarigold(args, out, err), 0) << err.str();
    const window::Image got = window::LoadPng((dir / g.file).string());
    const std::string goldenFile = apptest::SourceRoot() + "/tests/app/golden/" + g.file;
    ASSERT_TRUE(fs::exists(goldenFile)) << "missing " << goldenFile << ": run scripts/screenshots.sh --goldens";
    const window::Image want = window::LoadPng(goldenFile);
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    double mean = 0;
    EXPECT_LT(Fraction(got, want, 24, mean), 0.002);
    EXPECT_LT(mean, 1.0);
  }
  fs::remove_all(dir);
}

// Textures are made for what appears: a sprite or a text not drawn before. Once the frame's
// drawings have been the same for a second (pulses, tweens and drags going on), none is made.
struct PlayCase {
  const char* what;
  std::string script;
  int scene;
  double seconds;
};

// A drawing a player can see: not fully transparent, and at least about a pixel across.
bool Visible(const DrawItem& d) {
  const auto span = [](const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.y - a.y); };
  return d.color.a > 0 && std::max(span(d.corners[0], d.corners[1]), span(d.corners[0], d.corners[3])) > 0.03f;
}

TEST(WindowPlay, TexturesAreMadeForWhatAppearsNotForEveryFrame) {
  ASSERT_TRUE(kHeadless);
  const std::vector<PlayCase> plays = {
      {"checkup", apptest::CheckupScript(), 0, 24},
      {"frying", apptest::SourceRoot() + "/tests/cooking/frying_play.input", 24, 30},
  };
  for (const PlayCase& play : plays) {
    SCOPED_TRACE(play.what);
    GameSession s(play.script);
    if (play.scene) s.engine.LoadScene(play.scene);
    auto win = OpenOn(s, 640, 360);
    std::set<std::pair<const void*, const void*>> seen;  // a drawing and its sprite
    std::set<std::string> texts;
    long long lastNew = 0;
    int scene = -1;
    size_t made = 0;
    std::vector<long long> badFrames;
    while (static_cast<double>(s.frame) * GameSession::kDt < play.seconds) {
      s.Step();
      win->Draw();
      if (s.engine.CurrentSceneIndex() != scene) {
        scene = s.engine.CurrentSceneIndex();
        lastNew = s.frame;
      }
      for (const DrawItem& d : win->LastRenderList().Items()) {
        if (d.sprite && Visible(d) && seen.insert({d.source, d.sprite}).second) lastNew = s.frame;
        if (d.text && texts.insert(*d.text).second) lastNew = s.frame;
      }
      const size_t now = win->TextureCount();
      if (now != made && s.frame - lastNew > 60) badFrames.push_back(s.frame);
      made = now;
    }
    EXPECT_TRUE(badFrames.empty()) << badFrames.size() << " frames made textures, the first "
                                   << badFrames.front();
    EXPECT_LT(made, 4 * (seen.size() + texts.size()));
  }
}

// ---- input ----

bool Pressed(Engine& e) {
  // The button's own click sound in the trace shows that it answered, not merely that input
  // arrived.
  for (const TraceEvent& ev : e.GetTrace().EventsOfKind("sound"))
    if (ev.object == "play_button" && ev.detail == "once sounds/click") return true;
  return false;
}

TEST(WindowPlay, AMouseClickAndATouchAtTheButtonsScreenPlacePressIt) {
  ASSERT_TRUE(kHeadless);
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "mouse");
    GameSession s;
    auto win = OpenOn(s, 640, 480);  // letterboxed: the game's screen at half size, 60 px bars
    s.RunTo(5.5);
    const Vec3 at = s.engine.MainCamera()->WorldToScreen(s.engine.FindObject("play_button")->WorldPosition());
    // Screen y grows upwards and window y downwards, hence the flip. The screen's centre (640,
    // 360) becomes (320, 240), the centre of the window.
    const float wx = at.x / 2, wy = 60 + (720 - at.y) / 2;
    SDL_Event down{}, up{};
    if (touch) {
      down.type = SDL_FINGERDOWN;
      up.type = SDL_FINGERUP;
      for (SDL_Event* e : {&down, &up}) {
        e->tfinger.windowID = win->WindowId();
        e->tfinger.fingerId = 3;
        // SDL gives finger positions as fractions of the window, unlike the mouse's pixels, so x
        // 320 is sent as 0.5.
        e->tfinger.x = wx / 640;
        e->tfinger.y = wy / 480;
      }
    } else {
      down.type = SDL_MOUSEBUTTONDOWN;
      up.type = SDL_MOUSEBUTTONUP;
      for (SDL_Event* e : {&down, &up}) {
        e->button.windowID = win->WindowId();
        e->button.button = SDL_BUTTON_LEFT;
        e->button.x = static_cast<int>(wx);
        e->button.y = static_cast<int>(wy);
      }
    }
    // Pump takes the event from SDL's queue and the step lets the engine see it. The release is
    // pushed only afterwards, so the pointer is observed down first.
    SDL_PushEvent(&down);
    ASSERT_TRUE(win->Pump());
    s.Step();
    EXPECT_TRUE(s.engine.GetInput().PointerIsDown());
    EXPECT_EQ(s.engine.GetInput().TouchCount(), touch ? 1 : 0);  // a touch, never also a mouse
    SDL_PushEvent(&up);
    ASSERT_TRUE(win->Pump());
    s.RunTo(6);
    EXPECT_TRUE(Pressed(s.engine));
    s.RunTo(9);
    EXPECT_EQ(s.engine.CurrentSceneIndex(), 1);  // Play loads the check-up
  }
}

// ---- sound ----

constexpr double kRate = AudioMixer::kSampleRate;
// One game frame measured in samples, not seconds.
constexpr double kFrame = kRate / 60;

// The samples of a scripted check-up play; `muted` plays silence in place of one clip.
std::vector<float> PlaySamples(const std::string& muted, std::vector<TraceEvent>* sounds = nullptr) {
  GameSession s(apptest::CheckupScript());
  // The silent clip keeps the length of the real tone, so the muted play differs in sound but not
  // in how long the clip lasts.
  s.engine.Audio().SetClipLoader([muted](const SoundClip& c) -> std::optional<std::vector<float>> {
    if (c.path != muted) return std::nullopt;
    return std::vector<float>(AudioMixer::ToneFor(c).size(), 0.0f);
  });
  // Capture starts before the first step, so a sample's index is its game time multiplied by the
  // rate.
  s.engine.Audio().SetCapture(true);
  s.RunTo(52);
  if (sounds) *sounds = s.engine.GetTrace().EventsOfKind("sound");
  return s.engine.Audio().TakeSamples();
}

TEST(WindowPlay, EachCueSoundsFromItsTraceTimeAndAStoppedLoopFallsSilent) {
  std::vector<TraceEvent> sounds;
  const std::vector<float> all = PlaySamples("", &sounds);
  // What one clip adds is the play minus the same play with that clip silent.
  for (const char* clip : {"sounds/music", "sounds/click", "doctor/fix", "doctor/pump", "doctor/heartbeat"}) {
    SCOPED_TRACE(clip);
    const std::vector<float> without = PlaySamples(clip);
    // Equal lengths let the two plays be compared index by index.
    ASSERT_EQ(without.size(), all.size());
    auto sounding = [&](double from, double to) {
      // The range is clamped to the captured samples, so a start near 0 or an end past the play is
      // allowed; an empty range counts as silent.
      for (auto i = static_cast<long>(std::max(0.0, from)); i < static_cast<long>(std::min(to, double(all.size()))); ++i)
        if (std::fabs(all[static_cast<size_t>(i)] - without[static_cast<size_t>(i)]) > 1e-5f) return true;
      return false;
    };
    std::vector<double> starts, stops;
    for (const TraceEvent& e : sounds) {
      // Drops the leading verb: "once sounds/click" becomes "sounds/click". A detail beginning
      // with "stop" is filed as a stop, any other as a start.
      const std::string detail = e.detail.substr(e.detail.find(' ') + 1);
      if (detail != clip) continue;
      (e.detail.rfind("stop", 0) == 0 ? stops : starts).push_back(e.t * kRate);
    }
    // The next check reads starts[0], so an unplayed clip must end the test here.
    ASSERT_FALSE(starts.empty());
    EXPECT_FALSE(sounding(0, starts[0] - kFrame));  // nothing of it before it is played
    for (double t : starts) {
      EXPECT_TRUE(sounding(t - kFrame, t + kFrame + 0.01 * kRate)) << "starts at " << t / kRate << " s";
      // Silent just before each start (the cues are apart in this play).
      EXPECT_FALSE(sounding(t - kFrame - 0.02 * kRate, t - kFrame)) << "before " << t / kRate << " s";
    }
    // Silence is required up to the end of the play, so a clip started again after a stop would
    // fail here.
    for (double t : stops) EXPECT_FALSE(sounding(t + kFrame, 52 * kRate)) << "after the stop at " << t / kRate << " s";
  }
}

}  // namespace
