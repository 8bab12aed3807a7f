// Pictures of sprites: shapes, layers and glyphs rasterised (read back pixel by pixel), then
// drawn by the painter in a sprite's box, once per size, multiplied by the sprite's colour.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/picture_font.h"
#include "platform/tween.h"
#include "sdl_env.h"
#include "window/painter.h"
#include "window/picture_raster.h"
#include "window/window.h"

using namespace mg;
using mg::window::PictureRaster;
using mg::window::RasterImage;

namespace {

const bool kHeadless = windowtest::UseHeadlessSdl();

PictureShape Shape(PictureShape::Kind kind, Vec2 size, Color top) {
  PictureShape s;
  s.kind = kind;
  s.size = size;
  s.top = s.bottom = top;
  return s;
}

PictureLayer Layer(PictureShape s) {
  PictureLayer l;
  l.shape = std::move(s);
  return l;
}

PictureLayer GlyphLayer(uint32_t cp) {
  PictureLayer l;
  l.isGlyph = true;
  l.codePoint = cp;
  return l;
}

Picture Of(std::vector<PictureLayer> layers) {
  Picture p;
  p.layered = layers.size() > 1;
  p.layers = std::move(layers);
  return p;
}

// A rasterised picture and where box points land in it.
struct Drawn {
  RasterImage img;
  window::BoxBounds b;
  // Outside the image: transparent.
  const uint8_t* At(float x, float y) const {
    static const uint8_t kClear[4] = {0, 0, 0, 0};
    if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1) return kClear;
    const int i = std::clamp(static_cast<int>((x - b.x0) / (b.x1 - b.x0) * static_cast<float>(img.width)), 0, img.width - 1);
    const int j = std::clamp(static_cast<int>((b.y1 - y) / (b.y1 - b.y0) * static_cast<float>(img.height)), 0, img.height - 1);
    return img.At(i, j);
  }
};

Drawn Draw(PictureRaster& r, const Picture& p, Vec2 box = {2, 2}, float ppu = 40) {
  Drawn d;
  d.b = r.Bounds(p, box);
  d.img = r.Render(p, box, ppu);
  return d;
}

// A probe: a box point and the straight colour expected there (alpha 0: transparent).
struct Probe {
  float x, y;
  int r, g, b, a;
};

void ExpectProbes(const Drawn& d, const std::vector<Probe>& probes, int tolerance = 8) {
  ASSERT_GT(d.img.width, 0);
  for (const Probe& p : probes) {
    SCOPED_TRACE("at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
    const uint8_t* px = d.At(p.x, p.y);
    EXPECT_NEAR(px[3], p.a, tolerance) << "alpha";
    if (p.a == 0) continue;
    EXPECT_NEAR(px[0], p.r, tolerance) << "red";
    EXPECT_NEAR(px[1], p.g, tolerance) << "green";
    EXPECT_NEAR(px[2], p.b, tolerance) << "blue";
  }
}

struct ShapeCase {
  const char* name;
  Picture picture;
  std::vector<Probe> probes;
};

Picture GradientRect() {
  PictureShape s = Shape(PictureShape::Kind::Rect, {2, 2}, {1, 0, 0, 1});
  s.bottom = {0, 0, 1, 1};
  return Of({Layer(s)});
}
Picture RoundRect() {
  PictureShape s = Shape(PictureShape::Kind::Rect, {2, 2}, {0, 1, 0, 1});
  s.corner = 0.6f;
  return Of({Layer(s)});
}
Picture Outlined(PictureShape::Kind kind) {
  PictureShape s = Shape(kind, {2, 2}, {1, 1, 1, 1});
  s.hasLine = true;
  s.line = {0, 0, 0, 1};
  s.lineWidth = 0.2f;
  return Of({Layer(s)});
}
Picture Triangle() {
  PictureShape s = Shape(PictureShape::Kind::Polygon, {2, 2}, {1, 1, 0, 1});
  s.points = {{-1, -1}, {1, -1}, {0, 1}};
  return Of({Layer(s)});
}
Picture Shadowed() {
  PictureShape s = Shape(PictureShape::Kind::Rect, {2, 2}, {1, 1, 1, 1});
  s.shadow = true;
  return Of({Layer(s)});
}
Picture HalfClear() {
  return Of({Layer(Shape(PictureShape::Kind::Ellipse, {2, 2}, {1, 0, 0, 0.5f}))});
}

std::vector<ShapeCase> ShapeCases() {
  return {
      {"GradientRectFromTopToBottom", GradientRect(),
       {{0, 0.95f, 250, 0, 5, 255}, {0, 0, 128, 0, 128, 255}, {0, -0.95f, 5, 0, 250, 255}, {-0.95f, 0, 128, 0, 128, 255}}},
      {"RoundedCornersAreCut", RoundRect(),
       {{0, 0, 0, 255, 0, 255}, {-0.97f, -0.97f, 0, 0, 0, 0}, {0.97f, 0.97f, 0, 0, 0, 0}, {0.97f, 0, 0, 255, 0, 255}}},
      {"EllipseFillsItsSizeOnly", Of({Layer(Shape(PictureShape::Kind::Ellipse, {2, 1}, {0, 0, 1, 1}))}),
       {{0, 0, 0, 0, 255, 255}, {0.9f, 0, 0, 0, 255, 255}, {0, 0.45f, 0, 0, 255, 255}, {0.9f, 0.45f, 0, 0, 0, 0}}},
      {"PolygonByItsPoints", Triangle(),
       {{0, 0.8f, 255, 255, 0, 255}, {0, -0.9f, 255, 255, 0, 255}, {-0.8f, 0.8f, 0, 0, 0, 0}, {0.8f, 0.8f, 0, 0, 0, 0}}},
      {"OutlineOnTheEdgeFillInside", Outlined(PictureShape::Kind::Rect),
       {{0, 0, 255, 255, 255, 255}, {-1, 0, 0, 0, 0, 255}, {0, 1.05f, 0, 0, 0, 255}, {0, 0.8f, 255, 255, 255, 255}}},
      {"OutlinedEllipse", Outlined(PictureShape::Kind::Ellipse),
       {{0, 0, 255, 255, 255, 255}, {1, 0, 0, 0, 0, 255}, {0, -1, 0, 0, 0, 255}, {1, 1, 0, 0, 0, 0}}},
      {"ShadowBelowAndToTheRight", Shadowed(),
       {{0, 0, 255, 255, 255, 255}, {1.05f, -1.05f, 0, 0, 0, 89}, {-1.05f, 1.05f, 0, 0, 0, 0}}},
      {"ColourAlphaKept", HalfClear(), {{0, 0, 255, 0, 0, 128}}},
  };
}

class ShapeRaster : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeRaster, PixelsWhereTheShapeSaysSo) {
  PictureRaster r(nullptr);
  ExpectProbes(Draw(r, GetParam().picture), GetParam().probes, 12);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeRaster, ::testing::ValuesIn(ShapeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureRaster, EdgesAreAntialiased) {
  PictureRaster r(nullptr);
  const Drawn d = Draw(r, Of({Layer(Shape(PictureShape::Kind::Ellipse, {2, 2}, {1, 1, 1, 1}))}), {2, 2}, 50);
  int partial = 0;
  for (size_t i = 3; i < d.img.rgba.size(); i += 4) partial += d.img.rgba[i] > 20 && d.img.rgba[i] < 235;
  // About one pixel's worth around a circle of 50 px radius.
  EXPECT_GT(partial, 150);
  EXPECT_LT(partial, 800);
}

struct LayerCase {
  const char* name;
  std::vector<PictureLayer> layers;
  std::vector<Probe> probes;
};

PictureLayer Placed(PictureShape s, Vec2 offset, Vec2 scale, float rotation, Color tint = {1, 1, 1, 1}) {
  PictureLayer l = Layer(std::move(s));
  l.offset = offset;
  l.scale = scale;
  l.rotation = rotation;
  l.tint = tint;
  return l;
}

std::vector<LayerCase> LayerCases() {
  const PictureShape red = Shape(PictureShape::Kind::Rect, {2, 2}, {1, 0, 0, 1});
  const PictureShape bar = Shape(PictureShape::Kind::Rect, {0.4f, 2}, {0, 0, 1, 1});
  const PictureShape dot = Shape(PictureShape::Kind::Ellipse, {0.5f, 0.5f}, {1, 1, 1, 1});
  return {
      {"LaterLayersOnTop", {Layer(red), Layer(bar)},
       {{0, 0, 0, 0, 255, 255}, {0.6f, 0, 255, 0, 0, 255}}},
      {"OffsetMovesALayer", {Layer(red), Placed(dot, {0.6f, 0.6f}, {1, 1}, 0)},
       {{0.6f, 0.6f, 255, 255, 255, 255}, {0, 0, 255, 0, 0, 255}}},
      {"RotationTurnsCounterClockwise", {Layer(red), Placed(bar, {0, 0}, {1, 1}, 90)},
       {{0.8f, 0, 0, 0, 255, 255}, {0, 0.8f, 255, 0, 0, 255}}},
      {"ScaleByAxis", {Layer(red), Placed(bar, {0, 0}, {1, 0.25f}, 0)},
       {{0, 0.2f, 0, 0, 255, 255}, {0, 0.4f, 255, 0, 0, 255}}},
      {"TintMultiplies", {Placed(Shape(PictureShape::Kind::Rect, {2, 2}, {1, 1, 1, 1}), {0, 0}, {1, 1}, 0, {0, 1, 0, 0.5f})},
       {{0, 0, 0, 255, 0, 128}}},
      {"AnOffsetLayerWidensThePicture", {Layer(dot), Placed(dot, {2, 0}, {1, 1}, 0)},
       {{2, 0, 255, 255, 255, 255}, {1, 0, 0, 0, 0, 0}}},
  };
}

class LayerRaster : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerRaster, LayersArePlacedAsWritten) {
  PictureRaster r(nullptr);
  ExpectProbes(Draw(r, Of(GetParam().layers)), GetParam().probes, 12);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerRaster, ::testing::ValuesIn(LayerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The glyph's coloured pixels: their bounding box (box units) and their mean colour.
struct Ink {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  double r = 0, g = 0, b = 0;
  int n = 0;
};
Ink InkOf(const Drawn& d) {
  Ink k;
  for (int j = 0; j < d.img.height; ++j)
    for (int i = 0; i < d.img.width; ++i) {
      const uint8_t* p = d.img.At(i, j);
      if (p[3] < 128) continue;
      const float x = d.b.x0 + (static_cast<float>(i) + 0.5f) / static_cast<float>(d.img.width) * (d.b.x1 - d.b.x0);
      const float y = d.b.y1 - (static_cast<float>(j) + 0.5f) / static_cast<float>(d.img.height) * (d.b.y1 - d.b.y0);
      k.x0 = std::min(k.x0, x);
      k.x1 = std::max(k.x1, x);
      k.y0 = std::min(k.y0, y);
      k.y1 = std::max(k.y1, y);
      k.r += p[0];
      k.g += p[1];
      k.b += p[2];
      ++k.n;
    }
  if (k.n) k.r /= k.n, k.g /= k.n, k.b /= k.n;
  return k;
}

struct GlyphCase {
  const char* name;
  uint32_t codePoint;
  int channel;  // the strongest of the mean colour: 0 red, 1 green, 2 blue
};

class GlyphRaster : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphRaster, FitsItsBoxAspectKeptCentredInColour) {
  PictureRaster r(&PictureFont::Shared());
  ASSERT_TRUE(PictureFont::Shared().Ok());
  const Picture p = Of({GlyphLayer(GetParam().codePoint)});
  ASSERT_TRUE(r.Drawable(p));
  // A wide box: the glyph takes its height, about as wide, in the middle.
  const Drawn d = Draw(r, p, {4, 2}, 30);
  const Ink k = InkOf(d);
  ASSERT_GT(k.n, 200);
  EXPECT_GT(k.y1 - k.y0, 1.5f) << "most of the height";
  EXPECT_LT(k.x1 - k.x0, 2.2f) << "not stretched to the width";
  EXPECT_LT(std::fabs((k.x0 + k.x1) / 2), 0.2f) << "centred";
  EXPECT_LT(std::fabs((k.y0 + k.y1) / 2), 0.2f);
  const double c[3] = {k.r, k.g, k.b};
  EXPECT_EQ(std::max_element(c, c + 3) - c, GetParam().channel) << k.r << " " << k.g << " " << k.b;
  EXPECT_GT(*std::max_element(c, c + 3) - *std::min_element(c, c + 3), 60) << "in colour, not grey";
}

INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphRaster,
                         ::testing::Values(GlyphCase{"Marigold", 0x1F33C, 0}, GlyphCase{"Apple", 0x1F34E, 0},
                                           GlyphCase{"Leaf", 0x1F343, 1}, GlyphCase{"Drop", 0x1F4A7, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureRaster, AGlyphLayerFollowsItsScaleAndOffset) {
  PictureRaster r(&PictureFont::Shared());
  PictureLayer g = GlyphLayer(0x1F33C);
  g.scale = {0.5f, 0.5f};
  g.offset = {1, 0};
  PictureLayer back = Layer(Shape(PictureShape::Kind::Rect, {4, 2}, {0, 0, 0, 0}));
  const Ink k = InkOf(Draw(r, Of({back, g}), {4, 2}, 30));
  ASSERT_GT(k.n, 50);
  EXPECT_NEAR((k.x0 + k.x1) / 2, 1, 0.15f);
  EXPECT_LT(k.y1 - k.y0, 1.1f);
}

TEST(PictureRaster, WithoutTheFontGlyphLayersAreLeftOut) {
  PictureFont missing("/nonexistent/font.ttf");
  PictureRaster r(&missing);
  EXPECT_FALSE(r.Drawable(Of({GlyphLayer(0x1F33C)})));
  const Picture mixed = Of({Layer(Shape(PictureShape::Kind::Rect, {1, 1}, {0, 1, 0, 1})), GlyphLayer(0x1F33C)});
  ASSERT_TRUE(r.Drawable(mixed));
  ExpectProbes(Draw(r, mixed), {{0, 0, 0, 255, 0, 255}});
}

TEST(PictureRaster, ExtremePlacementsDrawNothingRatherThanOverflow) {
  PictureRaster r(&PictureFont::Shared());
  for (PictureLayer l : {GlyphLayer(0x1F33C), Layer(Shape(PictureShape::Kind::Ellipse, {1, 1}, {1, 1, 1, 1}))}) {
    for (Vec2 scale : {Vec2{1e-5f, 1e-5f}, Vec2{3e38f, 3e38f}, Vec2{0, 1}}) {
      l.scale = scale;
      l.offset = {3e38f, -3e38f};
      const RasterImage img = r.Render(Of({l}), {2, 2}, 40);
      EXPECT_LE(static_cast<size_t>(img.width) * static_cast<size_t>(img.height), 2048u * 2048u);
    }
  }
}

TEST(PictureRaster, ASizeTooLargeIsCappedNotAllocated) {
  PictureRaster r(nullptr);
  const RasterImage img = r.Render(Of({Layer(Shape(PictureShape::Kind::Rect, {100, 1}, {1, 1, 1, 1}))}), {100, 1}, 1e6f, 512);
  EXPECT_LE(img.width, 512);
  EXPECT_LE(img.height, 512);
  EXPECT_GT(img.width, 0);
}

// ---- in the painter ----

namespace fs = std::filesystem;

struct PaintedScene : ::testing::Test {
  Engine engine;
  Sprite* sprite = nullptr;
  void SetUp() override {
    ASSERT_TRUE(kHeadless);
    sprite = engine.Assets().Add<Sprite>("art/pictured");
    sprite->size = {2, 2};
  }
  SceneObject* Put(Engine& en, const Sprite* s, Vec3 at, Color color = {1, 1, 1, 1}) {
    SceneObject* o = en.CreateObject("o");
    o->SetLocalPosition(at);
    auto* img = en.AttachComponent<SpriteImage>(o);
    img->sprite = s;
    img->color = color;
    return o;
  }
  static void Camera(Engine& en) {
    SceneObject* cam = en.CreateObject("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    en.AttachComponent<SceneCamera>(cam)->main = true;
  }
  std::unique_ptr<window::GameWindow> Open(bool labels = false) {
    window::WindowSettings s = windowtest::TestWindow(1280, 720, fs::temp_directory_path());
    s.labels = labels;
    return std::make_unique<window::GameWindow>(s, engine);
  }
  const uint8_t* At(const window::Image& img, Vec3 world) {
    const Vec3 screen = engine.MainCamera()->WorldToScreen(world);
    return img.At(static_cast<int>(screen.x), 720 - 1 - static_cast<int>(screen.y));
  }
};

// Left half red, right half blue.
Picture TwoHalves() {
  return Of({Placed(Shape(PictureShape::Kind::Rect, {1, 2}, {1, 0, 0, 1}), {-0.5f, 0}, {1, 1}, 0),
             Placed(Shape(PictureShape::Kind::Rect, {1, 2}, {0, 0, 1, 1}), {0.5f, 0}, {1, 1}, 0)});
}

TEST_F(PaintedScene, APictureFillsTheBoxTimesTheColourAndFollowsFlips) {
  sprite->picture = TwoHalves();
  Sprite* corner = engine.Assets().Add<Sprite>("art/corner");
  corner->size = {2, 2};
  corner->pivot = {0, 0};  // the box up and to the right of the object
  corner->picture = TwoHalves();
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    Put(en, sprite, {-4, 0, 0});
    Put(en, sprite, {0, 0, 0}, {1, 1, 1, 0.5f});
    Put(en, sprite, {4, 0, 0})->SetLocalScale({-1, 1, 1});  // mirrored
    Put(en, corner, {-6, -4, 0});
    Put(en, sprite, {7, 2.5f, 0})->SetLocalAngles({0, 0, 90});  // turned: its left half below
  });
  auto win = Open();
  win->Draw();
  const window::Image img = win->ReadPixels();
  auto expect = [&](Vec3 at, int r, int g, int b) {
    SCOPED_TRACE(std::to_string(at.x));
    const uint8_t* p = At(img, at);
    EXPECT_NEAR(p[0], r, 6);
    EXPECT_NEAR(p[1], g, 6);
    EXPECT_NEAR(p[2], b, 6);
  };
  expect({-4.5f, 0.5f, 0}, 255, 0, 0);
  expect({-3.5f, -0.5f, 0}, 0, 0, 255);
  const SDL_Color bg = window::Painter::kBackground;
  expect({-0.5f, 0, 0}, (255 + bg.r) / 2, bg.g / 2, bg.b / 2);
  expect({3.5f, 0, 0}, 0, 0, 255);
  expect({4.5f, 0, 0}, 255, 0, 0);
  expect({-5.2f, 0, 0}, bg.r, bg.g, bg.b);  // outside the box
  expect({-5.5f, -3.5f, 0}, 255, 0, 0);      // placed by the pivot
  expect({-4.5f, -2.5f, 0}, 0, 0, 255);
  expect({-6.5f, -3.5f, 0}, bg.r, bg.g, bg.b);
  expect({7, 2, 0}, 255, 0, 0);
  expect({7, 3, 0}, 0, 0, 255);
}

TEST_F(PaintedScene, APulsingPictureMakesItsTexturesOnce) {
  sprite->picture = TwoHalves();
  SceneObject* o = nullptr;
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    o = Put(en, sprite, {0, 0, 0});
  });
  auto win = Open();
  win->Draw();
  const size_t first = win->TextureCount();
  EXPECT_EQ(first, 1u);
  // A button's pulse, squashed on one axis now and then: nothing new.
  auto play = [&](float amplitude) {
    for (int f = 1; f <= 240; ++f) {
      const float t = static_cast<float>(f) / 60;
      const float pulse = 1 + amplitude * std::sin(t * 6);
      o->SetLocalScale({pulse, pulse * (1 - 0.2f * std::fabs(std::sin(t))), 1});
      win->Draw();
    }
  };
  play(0.12f);
  EXPECT_EQ(win->TextureCount(), first);
  // Growing to twice its size: the larger textures once, then only those.
  play(1.0f);
  const size_t grown = win->TextureCount();
  EXPECT_GT(grown, first);
  EXPECT_LE(grown, first + 4);
  play(1.0f);
  EXPECT_EQ(win->TextureCount(), grown);
}

TEST_F(PaintedScene, AFullyTransparentPictureMakesNoTextureUntilItShows) {
  sprite->picture = TwoHalves();
  SceneObject* o = nullptr;
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    o = Put(en, sprite, {0, 0, 0}, {1, 1, 1, 0});  // a hidden zone
  });
  auto win = Open();
  for (int f = 0; f < 10; ++f) win->Draw();
  EXPECT_EQ(win->TextureCount(), 0u);
  o->FindComponent<SpriteImage>()->color = {1, 1, 1, 0.5f};
  win->Draw();
  EXPECT_EQ(win->TextureCount(), 1u);
}

TEST_F(PaintedScene, LabelsOnlyWhenAskedFor) {
  sprite->color = {0.2f, 0.6f, 0.9f, 1};
  sprite->size = {6, 2};
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    Put(en, sprite, {0, 0, 0});
  });
  auto distinct = [&](bool labels) {
    auto win = Open(labels);
    win->Draw();
    const window::Image img = win->ReadPixels();
    int ink = 0;
    for (int y = 340; y < 380; ++y)
      for (int x = 560; x < 720; ++x) {
        const uint8_t* p = img.At(x, y);
        ink += std::abs(p[0] - 51) + std::abs(p[1] - 153) + std::abs(p[2] - 230) > 60;
      }
    return ink;
  };
  EXPECT_EQ(distinct(false), 0);
  EXPECT_GT(distinct(true), 50);
}

// White text on a white sprite and dark text on a dark one both show: the rim is against the ink.
TEST_F(PaintedScene, TextReadsOnAGroundOfItsOwnColourAndStaysWholeWhileItPulses) {
  struct Ground {
    Color ink;
    Color ground;
  };
  for (Ground g : {Ground{{1, 1, 1, 1}, {1, 1, 1, 1}}, Ground{{0.1f, 0.1f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}}}) {
    SCOPED_TRACE(g.ink.r);
    Engine en;
    Sprite* back = en.Assets().Add<Sprite>("art/back");
    back->size = {8, 3};
    back->color = g.ground;
    SceneObject* label = nullptr;
    en.LoadSceneFrom([&](Engine& e) {
      Camera(e);
      Put(e, back, {0, 0, 0});
      label = e.CreateObject("label");
      auto* t = e.AttachComponent<BitmapText>(label);
      t->text = "Frying";
      t->lineHeight = 0.6f;  // about 43 px
      t->color = g.ink;
      t->drawOrder = 1;
    });
    auto win = std::make_unique<window::GameWindow>(windowtest::TestWindow(1280, 720, fs::temp_directory_path()), en);
    const uint8_t ground = static_cast<uint8_t>(std::lround(g.ground.r * 255));
    auto contrast = [&] {
      win->Draw();
      const window::Image img = win->ReadPixels();
      int n = 0;
      for (int y = 300; y < 420; ++y)
        for (int x = 480; x < 800; ++x) n += std::abs(img.At(x, y)[0] - ground) > 100;
      return n;
    };
    EXPECT_GT(contrast(), 300);
    size_t textures = 0;
    for (int f = 0; f <= 120; ++f) {
      const float pulse = 1 + 0.1f * std::sin(static_cast<float>(f) / 8);
      label->SetLocalScale({pulse, pulse, 1});
      EXPECT_GT(contrast(), 300) << "frame " << f;
      if (f == 60) textures = win->TextureCount();
    }
    EXPECT_EQ(win->TextureCount(), textures) << "the pulse's sizes made once";
  }
}

TEST_F(PaintedScene, AGlyphSpriteWithoutTheFontIsItsPlaceholder) {
  PictureFont::UseFile("/nonexistent/font.ttf");
  sprite->picture = Of({GlyphLayer(0x1F33C)});
  sprite->color = {0.9f, 0.1f, 0.1f, 1};
  engine.LoadSceneFrom([&](Engine& en) {
    Camera(en);
    Put(en, sprite, {0, 0, 0});
  });
  {
    auto win = Open();
    win->Draw();
    const window::Image img = win->ReadPixels();
    const uint8_t* p = At(img, {0.4f, 0.4f, 0});
    EXPECT_NEAR(p[0], 230, 4);
    EXPECT_NEAR(p[1], 26, 4);
    EXPECT_NEAR(p[2], 26, 4);
  }
  PictureFont::UseFile("");
}

}  // namespace
