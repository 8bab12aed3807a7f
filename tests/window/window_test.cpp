#include "window/window.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "sdl_env.h"
#include "window/painter.h"

using namespace mg;
using mg::window::GameWindow;
using mg::window::Image;

namespace {

// Initialised before main runs the tests, so the driver variables are in the environment before
// SDL first starts. Setting them after a window has opened would be too late for that window.
const bool kHeadless = windowtest::UseHeadlessSdl();
namespace fs = std::filesystem;

Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// A small scene: camera of size 5 at the origin, sprites of known colours.
struct WindowScene : ::testing::Test {
  // A window keeps working on this engine, so it must go first: tests hold theirs in a local,
  // which is destroyed before the fixture's members.
  Engine engine;
  fs::path dataDir;
  Sprite* square = nullptr;
  Sprite* white = nullptr;
  // Filled by Put under the object's name, so a name used twice in a test finds the later object.
  std::map<std::string, SceneObject*> objects;

  void SetUp() override {
    ASSERT_TRUE(kHeadless);
    // The process id keeps test processes that run side by side out of each other's files.
    dataDir = fs::temp_directory_path() / ("mg_window_" + std::to_string(::getpid()));
    fs::create_directories(dataDir / "img");
    square = engine.Assets().Add<Sprite>("art/square");
    square->size = {2, 2};
    square->color = Rgb(200, 60, 40);
    white = engine.Assets().Add<Sprite>("art/white");
    white->size = {3, 3};
    white->color = {1, 1, 1, 1};
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  SpriteImage* Put(Engine& en, const std::string& name, const Sprite* s, Vec3 at, int order = 0) {
    SceneObject* o = en.CreateObject(name);
    o->SetLocalPosition(at);
    auto* img = en.AttachComponent<SpriteImage>(o);
    img->sprite = s;
    img->drawOrder = order;
    objects[name] = o;
    return img;
  }
  void Camera(Engine& en) {
    SceneObject* cam = en.CreateObject("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    en.AttachComponent<SceneCamera>(cam)->main = true;
  }
  std::unique_ptr<GameWindow> Open(int w = 1280, int h = 720) {
    return std::make_unique<GameWindow>(windowtest::TestWindow(w, h, dataDir), engine);
  }
  // Pixel of a world point in a picture of the whole window.
  static const uint8_t* At(const Image& img, Engine& en, Vec3 world) {
    // Two steps: world to the 1280 x 720 logical screen, then logical to the picture, which may be
    // scaled and have bars. In a 640 x 480 picture the scale is 0.5 and the bars are 60 px, so the
    // world origin goes from (640, 360) to (320, 240). The returned pointer looks into img and is
    // valid as long as img is.
    const Vec3 screen = en.MainCamera()->WorldToScreen(world);
    const window::Viewport v = window::FitLogical(img.width, img.height, 1280, 720);
    float x = 0, y = 0;
    v.ToOutput(screen.x, screen.y, 720, x, y);
    return img.At(static_cast<int>(x), static_cast<int>(y));
  }
};

// Compares red, green and blue and ignores alpha. The default tolerance of 3 steps leaves room for
// rounding in tinting and blending.
void ExpectColour(const uint8_t* px, Color want, int tolerance = 3) {
  EXPECT_NEAR(px[0], std::lround(want.r * 255), tolerance) << "red";
  EXPECT_NEAR(px[1], std::lround(want.g * 255), tolerance) << "green";
  EXPECT_NEAR(px[2], std::lround(want.b * 255), tolerance) << "blue";
}

// Ordinary alpha blending, worked out here apart from the renderer: at alpha 0.5 a red of 200 over
// u gives (200 + u) / 2. A top colour of alpha 0 gives the background itself.
Color Over(Color top, SDL_Color under) {
  auto mix = [&](float t, Uint8 u) { return t * top.a + u / 255.0f * (1 - top.a); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b)};
}

TEST_F(WindowScene, ProbesShowEachObjectsColourInAnyWindowSize) {
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    Put(en, "plain", square, {-4, 0, 0});
    Put(en, "tinted", square, {0, 2, 0})->color = Rgb(255, 128, 255);
    objects["tinted"]->SetTint(Rgb(128, 255, 255));
    Put(en, "faded", square, {4, -2, 0})->color = {1, 1, 1, 0.5f};
  });
  struct Size {
    int w, h;
  };
  // The first two sizes have the logical 16:9 shape and fill the window; 1000 x 700 and 700 x 1000
  // do not, and get bars.
  for (Size size : {Size{1280, 720}, Size{640, 360}, Size{1000, 700}, Size{700, 1000}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    auto win = Open(size.w, size.h);
    win->Draw();
    const Image img = win->ReadPixels();
    ASSERT_EQ(img.width, size.w);
    ASSERT_EQ(img.height, size.h);
    // Beside the label, which sits in the middle.
    const Vec3 beside{0, 0.6f, 0};
    ExpectColour(At(img, engine, objects["plain"]->WorldPosition() + beside), square->color);
    // Sprite colour, image colour and object tint multiply: red 200 x 128/255 is 100, green 60 x
    // 128/255 is 30, and blue stays 40.
    ExpectColour(At(img, engine, objects["tinted"]->WorldPosition() + beside), Rgb(100, 30, 40));
    ExpectColour(At(img, engine, objects["faded"]->WorldPosition() + beside),
                 Over({square->color.r, square->color.g, square->color.b, 0.5f}, window::Painter::kBackground));
    ExpectColour(At(img, engine, {-8.5f, 4.5f, 0}), Over({0, 0, 0, 0}, window::Painter::kBackground));
    // Cross-multiplying compares the aspect ratios in whole numbers, with no rounding. Bars must
    // be exactly black, hence the tolerance of 0.
    if (size.w * 720 != size.h * 1280) ExpectColour(img.At(0, 0), {0, 0, 0}, 0);  // the bars
  }
}

TEST_F(WindowScene, HigherDrawOrderIsOnTopAndEqualOrderFollowsTheTree) {
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    // "top" is created before "under", so tree order alone would put it below; its higher draw
    // order must win. "first" and "later" share the default order, so there the later one must
    // cover the earlier.
    Put(en, "top", square, {0, 0, 0}, 2)->color = Rgb(0, 0, 255);
    Put(en, "under", square, {0.5f, 0, 0}, 1)->color = Rgb(0, 255, 0);
    Put(en, "first", square, {-5, 0, 0})->color = Rgb(255, 0, 0);
    Put(en, "later", square, {-4.5f, 0, 0})->color = Rgb(255, 255, 0);
  });
  auto win = Open();
  win->Draw();
  const Image img = win->ReadPixels();
  // Both probes lie where two squares overlap: x = 0.3 is inside -1..1 and -0.5..1.5, and x = -4.7
  // is inside -6..-4 and -5.5..-3.5.
  ExpectColour(At(img, engine, {0.3f, 0.6f, 0}), Rgb(0, 0, 255) * square->color);
  ExpectColour(At(img, engine, {-4.7f, 0.6f, 0}), Rgb(255, 255, 0) * square->color);
}

TEST_F(WindowScene, PlaceholdersHaveADarkerRimSoWhiteOnWhiteShows) {
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    Put(en, "back", white, {0, 0, 0}, 0)->color = {1, 1, 1, 1};
    Put(en, "front", white, {1, 1, 0}, 1);
  });
  auto win = Open();
  win->Draw();
  const Image img = win->ReadPixels();
  // The front sprite's left edge lies at x = -0.5 over the white back sprite: 72 px per unit.
  const Vec3 edge = engine.MainCamera()->WorldToScreen({-0.5f, 1, 0});
  // The window has the logical size, so screen units are pixels and y needs just the flip. The
  // edge is at x = 640 - 36 = 604: one pixel inside must be dark, while six pixels to either side
  // must be white again, which keeps the rim thin.
  const uint8_t* inside = img.At(static_cast<int>(edge.x) + 1, 720 - static_cast<int>(edge.y));
  EXPECT_LT(inside[0], 200);
  ExpectColour(img.At(static_cast<int>(edge.x) + 6, 720 - static_cast<int>(edge.y)), {1, 1, 1});
  ExpectColour(img.At(static_cast<int>(edge.x) - 6, 720 - static_cast<int>(edge.y)), {1, 1, 1});
}

TEST_F(WindowScene, AnImageFileIsDrawnTintedAndAMissingOneFallsBackToThePlaceholder) {
  Image green;
  green.width = green.height = 4;
  green.rgba.assign(4 * 4 * 4, 0);
  for (size_t i = 0; i < green.rgba.size(); i += 4) {
    // The buffer starts as all zeros, so setting green and alpha in each four-byte pixel makes an
    // opaque (0, 200, 0).
    green.rgba[i + 1] = 200;
    green.rgba[i + 3] = 255;
  }
  // The sprites name their image relative to dataDir, so the file must be there before the window
  // draws them.
  window::SavePng(green, (dataDir / "img/green.png").string());
  Sprite* pictured = engine.Assets().Add<Sprite>("art/pictured");
  pictured->size = {2, 2};
  pictured->image = "img/green.png";
  Sprite* lost = engine.Assets().Add<Sprite>("art/lost");
  lost->size = {2, 2};
  lost->color = Rgb(10, 20, 250);
  lost->image = "img/missing.png";
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    Put(en, "pictured", pictured, {-3, 0, 0})->color = Rgb(255, 128, 255);
    Put(en, "lost", lost, {3, 0, 0});
  });
  auto win = Open();
  win->Draw();
  const Image img = win->ReadPixels();
  // The green of 200 times 128/255 gives 100. The missing file must not stop the drawing: its
  // sprite shows its own colour, probed above the middle to miss the label.
  ExpectColour(At(img, engine, {-3, 0, 0}), Rgb(0, 100, 0));  // image x colour, no label on it
  ExpectColour(At(img, engine, {3, 0.6f, 0}), lost->color);
}

TEST_F(WindowScene, LinesAreStripsOfTheirWidthAndPartsBehindTheCameraAreLeftOut) {
  Polyline* line = nullptr;
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    line = en.AttachComponent<Polyline>(en.CreateObject("wire"));
    // The camera stands at z = -10, so the third point lies in its plane and the fourth behind it.
    // The last segment must vanish rather than be projected to a false place on screen.
    line->points = {{-6, -3, 0}, {0, -3, 0}, {0, 0, -10}, {6, 0, -30}};
    line->width = 0.3f;
    line->color = Rgb(250, 220, 0);
  });
  auto win = Open();
  win->Draw();
  const Image img = win->ReadPixels();
  const Color bg = Over({0, 0, 0, 0}, window::Painter::kBackground);
  ExpectColour(At(img, engine, {-3, -3, 0}), line->color);
  ExpectColour(At(img, engine, {-3, -3.1f, 0}), line->color);  // within its width
  // A width of 0.3 reaches 0.15 to each side of y = -3, so -3.1 is on the line and -3.4 is off it.
  ExpectColour(At(img, engine, {-3, -3.4f, 0}), bg);
  ExpectColour(At(img, engine, {0, -1.5f, 0}), line->color);  // up to the camera's plane
  ExpectColour(At(img, engine, {3, 0, 0}), bg);               // behind it
}

TEST_F(WindowScene, TextIsDrawnInItsColourWithinItsBox) {
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    SceneObject* o = en.CreateObject("count");
    auto* t = en.AttachComponent<BitmapText>(o);
    t->text = "888";
    t->lineHeight = 1;
    t->color = Rgb(250, 250, 0);
  });
  auto win = Open();
  win->Draw();
  const Image img = win->ReadPixels();
  int inked = 0, strays = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.At(x, y);
      const bool ink = p[0] > 200 && p[1] > 200 && p[2] < 80;
      // At 72 px per unit a line of height 1 is 72 px tall, which fits the 80 px box around the
      // window's centre. Yellow pixels outside the box count as strays.
      const bool inBox = std::abs(x - 640) <= 60 && std::abs(y - 360) <= 40;
      (inBox ? inked : strays) += ink;
    }
  EXPECT_GT(inked, 300);
  EXPECT_EQ(strays, 0);
}

TEST_F(WindowScene, APlayingEmitterShowsABurstUntilItEnds) {
  ParticleEmitter* em = nullptr;
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    SceneObject* o = en.CreateObject("burst");
    o->SetLocalScale({3, 3, 1});
    em = en.AttachComponent<ParticleEmitter>(o);
    em->duration = 0.5f;
  });
  auto win = Open();
  // Draws a new frame at every call and counts the pixels in the middle 320 x 320 whose channels
  // differ from the background by more than 30 in sum, so slight rounding does not count.
  auto changed = [&] {
    win->Draw();
    const Image img = win->ReadPixels();
    int n = 0;
    const SDL_Color bg = window::Painter::kBackground;
    for (int y = 200; y < 520; ++y)
      for (int x = 480; x < 800; ++x) {
        const uint8_t* p = img.At(x, y);
        n += std::abs(p[0] - bg.r) + std::abs(p[1] - bg.g) + std::abs(p[2] - bg.b) > 30;
      }
    return n;
  };
  EXPECT_EQ(changed(), 0);
  em->Play();
  engine.Run(0.1f, 1.0f / 60);
  EXPECT_GT(changed(), 100);
  // Together with the first run this makes 0.7 s, past the emitter's 0.5 s, so the background must
  // be bare again.
  engine.Run(0.6f, 1.0f / 60);
  EXPECT_EQ(changed(), 0);
}

TEST_F(WindowScene, TexturesAreMadeOnceNotEveryFrame) {
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    Put(en, "a", square, {-3, 0, 0});
    Put(en, "b", square, {3, 0, 0});
    auto* t = en.AttachComponent<BitmapText>(en.CreateObject("t"));
    t->text = "hello";
  });
  auto win = Open();
  win->Draw();
  win->Present();
  const auto* painterCount = &win->LastRenderList();
  ASSERT_EQ(painterCount->Items().size(), 3u);
  const Image first = win->ReadPixels();
  for (int i = 0; i < 5; ++i) {
    win->Draw();
    win->Present();
  }
  win->Draw();
  EXPECT_EQ(win->ReadPixels().rgba, first.rgba);  // and the same picture every time
  EXPECT_EQ(win->TextureCount(), 2u);             // the text and its rim; no labels in play
}

TEST_F(WindowScene, SdlMakesNoMouseFromTouchNorTouchFromMouse) {
  auto win = Open();
  // Read after the window has opened, as the tests' own setup does not set these hints. With both
  // off, one press cannot arrive as mouse and touch at once.
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST_F(WindowScene, MouseAndTouchInAScaledWindowReachTheEngineInLogicalPixels) {
  engine.LoadSceneFrom([&](Engine& en) { Camera(en); });
  auto win = Open(640, 480);  // letterboxed: 640 x 360 in the middle, bars of 60 px
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = win->WindowId();
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 160;
  // The click lies 90 px below the upper bar. At scale 0.5 that is 180 logical pixels from the
  // top, so y is 720 - 180 = 540, and x is 160 / 0.5 = 320.
  e.button.y = 60 + 90;
  SDL_PushEvent(&e);
  // Pump takes the event from SDL's queue, and the Step after it lets the engine's input state
  // show it.
  ASSERT_TRUE(win->Pump());
  engine.Step(1.0f / 60);
  EXPECT_TRUE(engine.GetInput().PointerIsDown());
  EXPECT_NEAR(engine.GetInput().PointerPosition().x, 320, 1);
  EXPECT_NEAR(engine.GetInput().PointerPosition().y, 540, 1);

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.windowID = win->WindowId();
  f.tfinger.fingerId = 42;
  f.tfinger.x = 0.75f;
  // SDL gives finger positions as shares of the whole window, bars included. Here y is 330 px, 270
  // below the bar, so 540 logical pixels from the top and 180 after the flip.
  f.tfinger.y = (60 + 270) / 480.0f;
  SDL_PushEvent(&f);
  ASSERT_TRUE(win->Pump());
  engine.Step(1.0f / 60);
  // The mouse button is still down at this point, so a count of 1 also shows that the mouse is not
  // taken for a touch.
  ASSERT_EQ(engine.GetInput().TouchCount(), 1);
  EXPECT_NEAR(engine.GetInput().TouchAt(0).position.x, 960, 1);
  EXPECT_NEAR(engine.GetInput().TouchAt(0).position.y, 180, 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(win->Pump());
}

TEST(Png, SavedPicturesReadBackTheSame) {
  ASSERT_TRUE(kHeadless);
  Image img;
  img.width = 3;
  img.height = 2;
  // Six pixels of four bytes, among them a half-transparent and a fully transparent one, so a loss
  // of alpha would show.
  img.rgba = {1, 2, 3, 255, 40, 50, 60, 255, 200, 100, 0, 128, 7, 8, 9, 255, 0, 0, 0, 0, 255, 255, 255, 255};
  const std::string file = (fs::temp_directory_path() / ("mg_png_" + std::to_string(::getpid()) + ".png")).string();
  window::SavePng(img, file);
  const Image back = window::LoadPng(file);
  // Removed before the comparisons, so a mismatch leaves no file behind.
  fs::remove(file);
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, img.rgba);
  EXPECT_THROW(window::LoadPng("/nonexistent/x.png"), window::WindowError);
  EXPECT_THROW(window::SavePng(img, "/nonexistent/dir/x.png"), window::WindowError);
}

}  // namespace
