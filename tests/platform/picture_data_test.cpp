// Sprite pictures as the loader reads them: the fields and their defaults, the count of sprites
// by source, the picture font's answers, and a game whose font is missing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/picture_font.h"
#include "platform/scene_loader.h"

namespace {

using mg::PictureShape;
using mg::PictureSource;

std::map<std::string, std::string> Game(const std::string& assets) {
  return {{"game.json", R"({"assets": ["assets.json"], "scenes": [{"name": "a", "file": "a.json"}]})"},
          {"assets.json", "{\"assets\": [" + assets + "]}"},
          {"a.json", R"({"objects": []})"}};
}

const mg::Sprite& Loaded(mg::Engine& engine, const std::string& asset) {
  mg::GameData::FromTexts(Game(asset))->Install(engine);
  const mg::Sprite* s = engine.Assets().Find<mg::Sprite>("x");
  EXPECT_NE(s, nullptr);
  return *s;
}

TEST(PictureData, AShapeTakesTheSpritesSizeAndItsDefaults) {
  mg::Engine e;
  const mg::Sprite& s = Loaded(e, R"({"kind": "sprite", "path": "x", "size": [3, 2], "picture": {"shape": "rect", "top": "#ff0000"}})");
  ASSERT_EQ(s.picture.layers.size(), 1u);
  EXPECT_FALSE(s.picture.layered);
  const mg::PictureLayer& l = s.picture.layers[0];
  EXPECT_FALSE(l.isGlyph);
  EXPECT_EQ(l.shape.kind, PictureShape::Kind::Rect);
  EXPECT_EQ(l.shape.size.x, 3);
  EXPECT_EQ(l.shape.size.y, 2);
  EXPECT_EQ(l.shape.bottom, (mg::Color{1, 0, 0, 1})) << "bottom is top";
  EXPECT_FALSE(l.shape.hasLine);
  EXPECT_FLOAT_EQ(l.shape.lineWidth, 0.05f);
  EXPECT_FALSE(l.shape.shadow);
  EXPECT_EQ(l.shape.corner, 0);
  EXPECT_EQ(l.tint, (mg::Color{1, 1, 1, 1}));
  EXPECT_EQ(s.Source(), PictureSource::Shape);
}

TEST(PictureData, LayersKeepTheirOrderAndPlacement) {
  mg::Engine e;
  const mg::Sprite& s = Loaded(e, R"({"kind": "sprite", "path": "x", "picture": {"layers": [
      {"shape": "polygon", "points": [[-1, -0.5], [1, -0.5], [0, 0.8]], "top": "#c0392b", "bottom": "#00000080",
       "line": "#112233", "lineWidth": 0.1, "shadow": true, "scale": [2, 0.5], "rotation": 30},
      {"glyph": "U+1F33C", "offset": [0.25, -1], "scale": 0.5, "tint": "#ff000080"}]}})");
  ASSERT_EQ(s.picture.layers.size(), 2u);
  EXPECT_TRUE(s.picture.layered);
  EXPECT_EQ(s.Source(), PictureSource::Layered);
  const mg::PictureLayer& back = s.picture.layers[0];
  EXPECT_EQ(back.shape.kind, PictureShape::Kind::Polygon);
  ASSERT_EQ(back.shape.points.size(), 3u);
  EXPECT_FLOAT_EQ(back.shape.points[2].y, 0.8f);
  EXPECT_NEAR(back.shape.bottom.a, 128 / 255.0f, 1e-6);
  EXPECT_TRUE(back.shape.hasLine);
  EXPECT_FLOAT_EQ(back.shape.lineWidth, 0.1f);
  EXPECT_TRUE(back.shape.shadow);
  EXPECT_EQ(back.scale.x, 2);
  EXPECT_EQ(back.scale.y, 0.5f);
  EXPECT_EQ(back.rotation, 30);
  const mg::PictureLayer& front = s.picture.layers[1];
  EXPECT_TRUE(front.isGlyph);
  EXPECT_EQ(front.codePoint, 0x1F33Cu);
  EXPECT_EQ(front.offset.x, 0.25f);
  EXPECT_EQ(front.offset.y, -1);
  EXPECT_EQ(front.scale.x, 0.5f);
  EXPECT_EQ(front.scale.y, 0.5f) << "one number scales both ways";
  EXPECT_NEAR(front.tint.a, 128 / 255.0f, 1e-6);
}

TEST(PictureData, SpritesCountOnceByTheirFirstSource) {
  auto data = mg::GameData::FromTexts(Game(R"(
      {"kind": "sprite", "path": "a", "image": "a.png", "picture": {"glyph": "U+1F33C"}},
      {"kind": "sprite", "path": "b", "picture": {"glyph": "U+1F33C", "tint": "#ff0000"}},
      {"kind": "sprite", "path": "c", "picture": {"shape": "ellipse", "top": "#ffffff"}},
      {"kind": "sprite", "path": "d", "picture": {"layers": [{"glyph": "U+1F33C"}]}},
      {"kind": "sprite", "path": "e"},
      {"kind": "sprite", "path": "f", "color": "#ff0000"},
      {"kind": "sound", "path": "g"})"));
  const std::vector<size_t> n = data->SpriteSourceCounts();
  ASSERT_EQ(n.size(), 5u);
  EXPECT_EQ(n[static_cast<size_t>(PictureSource::Image)], 1u);
  EXPECT_EQ(n[static_cast<size_t>(PictureSource::Glyph)], 1u);
  EXPECT_EQ(n[static_cast<size_t>(PictureSource::Shape)], 1u);
  EXPECT_EQ(n[static_cast<size_t>(PictureSource::Layered)], 1u) << "one layer is still layered";
  EXPECT_EQ(n[static_cast<size_t>(PictureSource::Placeholder)], 2u);
}

TEST(PictureFont, AnswersWhichGlyphsItHasAndDrawsThemInColour) {
  const mg::PictureFont& font = mg::PictureFont::Shared();
  ASSERT_TRUE(font.Ok()) << font.Problem();
  EXPECT_TRUE(font.HasGlyph(0x1F33C));
  EXPECT_TRUE(font.HasGlyph(0x1F321));
  EXPECT_FALSE(font.HasGlyph('A'));
  EXPECT_FALSE(font.HasGlyph(0x10FFFD));
  mg::GlyphBitmap bm;
  ASSERT_TRUE(font.Render(0x1F33C, bm));
  EXPECT_GT(bm.width, 100);
  EXPECT_GT(bm.height, 100);
  // A yellow flower: opaque, saturated pixels, and a transparent corner.
  int yellow = 0;
  for (size_t i = 0; i < bm.rgba.size(); i += 4)
    yellow += bm.rgba[i + 3] == 255 && bm.rgba[i] > 200 && bm.rgba[i + 1] > 150 && bm.rgba[i + 2] < 100;
  EXPECT_GT(yellow, bm.width * bm.height / 10);
  EXPECT_EQ(bm.rgba[3], 0);
  EXPECT_FALSE(font.Render('A', bm));
  EXPECT_TRUE(bm.rgba.empty());
}

// The shared font pointed at a file that is not there, for one test.
struct MissingFont : ::testing::Test {
  void SetUp() override { mg::PictureFont::UseFile("/nonexistent/picture-font.ttf"); }
  void TearDown() override { mg::PictureFont::UseFile(""); }
};

TEST_F(MissingFont, GlyphsAreNotCheckedAndTheGameStillLoads) {
  EXPECT_FALSE(mg::PictureFont::Shared().Ok());
  EXPECT_NE(mg::PictureFont::Shared().Problem().find("/nonexistent/picture-font.ttf"), std::string::npos);
  mg::Engine e;
  const mg::Sprite& s = Loaded(e, R"({"kind": "sprite", "path": "x", "picture": {"glyph": "U+0041"}})");
  EXPECT_EQ(s.Source(), PictureSource::Glyph) << "kept as written";
  EXPECT_THROW(mg::GameData::FromTexts(Game(R"({"kind": "sprite", "path": "x", "picture": {"glyph": "A"}})")),
               mg::LoadError)
      << "a code point is still read";
}

TEST_F(MissingFont, TheEnvironmentNamesAnotherFile) {
  setenv("MARIGOLD_PICTURE_FONT", "/elsewhere/font.ttf", 1);
  EXPECT_EQ(mg::PictureFont::DefaultFile(), "/elsewhere/font.ttf");
  unsetenv("MARIGOLD_PICTURE_FONT");
  EXPECT_EQ(mg::PictureFont::DefaultFile(), "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
}

}  // namespace
