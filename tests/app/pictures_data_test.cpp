// The shipped pictures: every sprite of every manifest is drawn as a picture (none is left a
// placeholder box), and the things a child must tell apart in one scene never share one picture
// and tint. Then the layouts the pictures stand in: the cooking hub's names readable and apart,
// the spoon's drop zone over the resting bowl, the four-colour pose at the items' own scale, the
// colour-cup bowls drawn one whole bowl above the other, used containers resting on something.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_session.h"
#include "platform/assets.h"
#include "platform/media.h"
#include "platform/ref.h"
#include "platform/script.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using apptest::GameSession;

const fs::path kData = MARIGOLD_SOURCE_DATA_DIR;

json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// Every sprite path of every manifest the game file names.
std::vector<std::string> ShippedSprites() {
  std::vector<std::string> out;
  const json game = ReadJson(kData / "game.json");
  for (const auto& manifest : game["assets"]) {
    const json assets = ReadJson(kData / manifest.get<std::string>());
    for (const auto& a : assets["assets"])
      if (a["kind"] == "sprite") out.push_back(a["path"]);
  }
  return out;
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
  return buf;
}
std::string Col(const mg::Color& c) { return Num(c.r) + "," + Num(c.g) + "," + Num(c.b) + "," + Num(c.a); }

// What the painter gets for a sprite: its picture, layer by layer, and its colour.
std::string LookOf(const mg::Sprite& s) {
  std::string k = Col(s.color) + (s.picture.layered ? " layers" : " one");
  for (const mg::PictureLayer& l : s.picture.layers) {
    k += " |";
    if (l.isGlyph) {
      k += " glyph " + std::to_string(l.codePoint);
    } else {
      const mg::PictureShape& sh = l.shape;
      k += " shape " + std::to_string(static_cast<int>(sh.kind)) + " " + Num(sh.size.x) + "x" + Num(sh.size.y) + " " +
           Col(sh.top) + " " + Col(sh.bottom) + (sh.hasLine ? " line " + Col(sh.line) : "");
      for (mg::Vec2 p : sh.points) k += " " + Num(p.x) + ":" + Num(p.y);
    }
    k += " at " + Num(l.offset.x) + ":" + Num(l.offset.y) + " scale " + Num(l.scale.x) + ":" + Num(l.scale.y) + " turn " +
         Num(l.rotation) + " tint " + Col(l.tint);
  }
  return k;
}

class ShippedPictures : public ::testing::Test {
 protected:
  GameSession s;
  const mg::Sprite* Sprite(const std::string& path) {
    const mg::Sprite* sp = mg::LoadAsset(s.engine, path);
    EXPECT_NE(sp, nullptr) << path;
    return sp;
  }
};

TEST_F(ShippedPictures, EverySpriteOfEveryManifestIsAPictureNotAPlaceholder) {
  const std::vector<std::string> paths = ShippedSprites();
  ASSERT_GT(paths.size(), 400u);
  for (const std::string& p : paths) {
    const mg::Sprite* sp = Sprite(p);
    if (!sp) continue;
    EXPECT_NE(sp->Source(), mg::PictureSource::Placeholder) << p;
    EXPECT_FALSE(sp->picture.Empty()) << p;
  }
  size_t placeholders = s.data->SpriteSourceCounts()[static_cast<size_t>(mg::PictureSource::Placeholder)];
  EXPECT_EQ(placeholders, 0u);
}

// Sprites a child must tell apart: the tools and their buttons of each doctor scene, the stages
// of the wound, the egg and the syringe, the ingredients and items of each cooking scene, the
// ten germs, the hub's dishes, the ways between screens.
TEST_F(ShippedPictures, WhatAChildMustTellApartLooksDifferent) {
  auto seq = [](const std::string& head, int from, int to, const std::string& tail = "") {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(head + std::to_string(i) + tail);
    return v;
  };
  auto colours = [](const std::string& head, std::vector<std::string> names) {
    for (std::string& n : names) n = head + n;
    return names;
  };
  const std::map<std::string, std::vector<std::string>> groups = {
      {"the ten germs", seq("germs/germ", 1, 10)},
      {"check-up tools", {"doctor/thermometer", "doctor/stethoscope", "BP/1", "doctor/syringe_full"}},
      {"check-up buttons",
       colours("doctor/button_", {"thermometer", "stethoscope", "pressure", "syringe"})},
      {"pressure bulb", {"BP/1", "BP/2"}},
      {"syringe frames", colours("doctor/syringe_", {"full", "half", "empty"})},
      {"surgery tools", {"surgery/syringe_full", "surgery/swab", "surgery/pen", "surgery/scalpel", "surgery/blower"}},
      {"surgery buttons", colours("surgery/button_", {"syringe", "swab", "pen", "scalpel"})},
      {"stitching tools", {"stitching/needle_up", "stitching/swab", "stitching/bandage", "stitching/duster"}},
      {"stitching buttons", colours("stitching/button_", {"needle", "swab", "bandage"})},
      {"wound stages", [&] {
         auto v = seq("Cut/", 1, 7);
         v.push_back("stitching/wound");
         return v;
       }()},
      {"five-task cleaning tools", colours("cleaning/", {"spade", "powder", "sponge", "brush", "tube", "bin"})},
      {"cleaning buttons", colours("cleaning/button_", {"spade", "powder", "sponge", "brush", "tube", "swab"})},
      {"washing tools", colours("washing/", {"shower", "soap", "cloth"})},
      {"washing buttons", colours("washing/button_", {"shower", "soap", "rinse", "cloth"})},
      {"depth-mask tools", colours("depth_mask/", {"cloth", "brush", "sponge"})},
      {"depth-mask pictures", seq("depth_mask/picture", 1, 3)},
      {"first cooking items", colours("cooking/", {"sugar_pack", "icecream_pack", "egg_tray", "cloth"})},
      {"mixer ingredients", colours("cooking/", {"flour_bag", "milk_carton", "butter_plate", "mixer"})},
      {"cream and salt ingredients", {"cream_salt/cream_carton", "cream_salt/salt_shaker", "Egg/1", "cooking/mixer"}},
      {"egg states", seq("Egg/", 1, 3)},
      {"colour cups", colours("colour_cups/cup_", {"red", "yellow", "blue", "green", "pink", "orange", "purple", "teal", "empty"})},
      {"paints", colours("colour_cups/paint_", {"red", "yellow", "blue", "green", "pink", "orange", "purple", "teal"})},
      {"four-colour bottles", colours("four_colours/bottle_", {"red", "yellow", "blue", "green"})},
      {"four-colour jugs", colours("four_colours/jug_", {"red", "yellow", "blue", "green"})},
      {"step cooking ingredients", colours("steps/", {"oil_bottle", "egg_bowl", "milk_jug"})},
      {"soup ingredients", colours("steps/", {"water_jug", "tomato_bowl", "herb_jar"})},
      {"vegetables", colours("steps/", {"carrot", "tomato", "cucumber", "carrot_cut/1", "tomato_cut/1",
                                        "cucumber_cut/1", "carrot_pieces/1", "tomato_pieces/1", "cucumber_pieces/1"})},
      {"pasta ingredients", colours("dial/", {"water_jug", "pasta_bowl", "sauce_jar"})},
      {"wire ends", colours("dial/end_", {"red", "blue", "green"})},
      {"frying ingredients", colours("fry/", {"bottle_oil", "bottle_soy", "bottle_ketchup", "pepper_shaker",
                                              "bowl_onion", "bowl_egg", "bowl_rice", "spatula", "knife"})},
      {"oven batter and cake", {"stations/batter_raw", "stations/cake_baked"}},
      {"decorations", colours("stations/", {"cherry", "candle", "star", "heart", "flower"})},
      {"the hub's dishes", seq("hub/cook_", 14, 27)},
      {"the picker's pictures", seq("picker/img", 1, 9)},
      {"the carousel's patients", seq("carousel/patient", 1, 4)},
      {"ways between screens", colours("flow/", {"next", "back", "home", "arrow_next", "arrow_prev", "to_doctors",
                                                 "to_patients", "to_cooking"})},
  };
  for (const auto& [group, paths] : groups) {
    SCOPED_TRACE(group);
    std::map<std::string, std::string> seen;  // look -> path
    for (const std::string& p : paths) {
      const mg::Sprite* sp = Sprite(p);
      if (!sp) continue;
      auto [it, fresh] = seen.emplace(LookOf(*sp), p);
      EXPECT_TRUE(fresh) << p << " looks like " << it->second;
    }
  }
}

// The balloons, the mixing bowls' contents and the wire panel's sockets and stubs take their
// colour from the scene: their pictures are white, so each scene colour shows as it is.
TEST_F(ShippedPictures, SpritesTintedBySceneColoursAreWhite) {
  for (const char* p : {"stations/mix", "stations/balloon", "wires/socket", "wires/stub"}) {
    const mg::Sprite* sp = Sprite(p);
    if (!sp) continue;
    EXPECT_EQ(Col(sp->color), Col({1, 1, 1, 1})) << p;
  }
}

// ---- the layouts the pictures stand in ----

class PictureLayout : public ::testing::Test {
 protected:
  GameSession s;
  void Go(int pos) {
    ASSERT_TRUE(s.engine.LoadScene(pos));
    s.Step();
    s.Step();
  }
  mg::SceneObject* Obj(const char* name) {
    mg::SceneObject* o = s.engine.FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  static mg::Bounds BoundsOf(const mg::SceneObject* o) {
    return mg::Require(o->FindComponent<mg::Drawable>(), "drawing")->WorldBounds();
  }
  static bool Overlap(const mg::Bounds& a, const mg::Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }
};

// The screen is 10 units tall at 720 px: 72 px a unit.
constexpr float kPxPerUnit = 72;
constexpr float kHalfW = 17.78f / 2, kHalfH = 5;

TEST_F(PictureLayout, TheHubsNamesAreReadableOnScreenAndApartFromEachOtherAndTheButtons) {
  Go(13);
  std::vector<std::pair<std::string, mg::Bounds>> texts, buttons;
  s.engine.ForEachLiveObject([&](mg::SceneObject* o) {
    if (o->Name().rfind("cook_", 0) == 0) buttons.emplace_back(o->Name(), BoundsOf(o));
    if (auto* t = o->FindComponent<mg::BitmapText>()) {
      if (!o->IsActiveInTree()) return;
      EXPECT_GE(t->lineHeight * o->WorldScale().y * kPxPerUnit, 18) << t->text;
      texts.emplace_back(t->text, t->WorldBounds());
    }
  });
  ASSERT_EQ(buttons.size(), 14u);
  ASSERT_GE(texts.size(), 15u);  // the title and the fourteen names
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto& [text, b] = texts[i];
    EXPECT_TRUE(b.min.x >= -kHalfW && b.max.x <= kHalfW && b.min.y >= -kHalfH && b.max.y <= kHalfH) << text;
    for (size_t j = i + 1; j < texts.size(); ++j) EXPECT_FALSE(Overlap(b, texts[j].second)) << text << " / " << texts[j].first;
    for (const auto& [name, bb] : buttons) EXPECT_FALSE(Overlap(b, bb)) << text << " over " << name;
  }
}

TEST_F(PictureLayout, TheSpoonsDropZoneLiesOverTheBowlWhereItRests) {
  Go(26);
  const mg::Bounds zone = BoundsOf(Obj("pos"));
  // The bowl's place when it rests, with the bowl's own size.
  const mg::Bounds bowl = BoundsOf(Obj("small"));
  const mg::Vec3 rest = Obj("ar")->WorldPosition();
  const mg::Vec3 half = bowl.Size() * 0.5f;
  const mg::Vec3 opening{rest.x, rest.y + half.y * 0.5f, 0};  // the upper half, where a spoon goes in
  EXPECT_TRUE(opening.x > zone.min.x && opening.x < zone.max.x && opening.y > zone.min.y && opening.y < zone.max.y);
  EXPECT_LT(std::fabs(zone.Center().x - rest.x), 0.3f * half.x);
  // Drawn over the bowl, so a child sees where to put the spoon.
  EXPECT_GT(Obj("pos")->FindComponent<mg::SpriteImage>()->DrawOrder(),
            Obj("small")->FindComponent<mg::SpriteImage>()->DrawOrder());
  EXPECT_GT(Obj("pos")->FindComponent<mg::SpriteImage>()->color.a, 0.5f);
}

TEST_F(PictureLayout, TheFourColourPoseKeepsTheItemsOwnScale) {
  Go(19);
  const mg::Vec3 pose = Obj("drop_pose")->LocalScale();
  for (const char* item : {"final_color0", "final_color1", "final_color2", "final_color3"}) {
    const mg::Vec3 own = Obj(item)->LocalScale();
    EXPECT_NEAR(pose.x, own.x, 1e-5) << item;
    EXPECT_NEAR(pose.y, own.y, 1e-5) << item;
  }
}

// During a swap one bowl slides over the other: each bowl with its paint must be drawn wholly
// above or wholly below every other, so no paint shows inside the wrong bowl.
TEST_F(PictureLayout, EachBowlAndItsPaintDrawWhollyAboveOrBelowTheOtherBowls) {
  for (int pos : {17, 18, 19}) {
    SCOPED_TRACE(pos);
    Go(pos);
    struct Span {
      int low, high;
    };
    std::vector<Span> spans;
    for (const char* bowl : {"bowl", "bowl1", "bowl2", "bowl3"}) {
      mg::SceneObject* b = Obj(bowl);
      ASSERT_NE(b, nullptr);
      const int own = b->FindComponent<mg::SpriteImage>()->DrawOrder();
      const int paint = b->ChildAt(0)->FindComponent<mg::SpriteImage>()->DrawOrder();
      EXPECT_GT(paint, own) << bowl << ": its paint inside it";
      spans.push_back({own, paint});
    }
    for (size_t i = 0; i < spans.size(); ++i)
      for (size_t j = i + 1; j < spans.size(); ++j)
        EXPECT_TRUE(spans[i].high < spans[j].low || spans[j].high < spans[i].low) << i << " and " << j;
  }
}

// A used container stays at its snap pose: there it stands on the table, the stove, the pot's
// rim or behind the pan, never above the vessel it pours into.
TEST_F(PictureLayout, UsedContainersRestAtTheirPosesInsteadOfHoveringAboveTheVessel) {
  struct Case {
    int pos;
    const char* vessel;
    std::vector<std::pair<const char*, const char*>> items;  // item, its pose
  };
  const Case cases[] = {
      {20, "pan", {{"oil_bottle", "oil_pose"}, {"egg_bowl", "egg_pose"}}},
      {22, "Bowl", {{"water_jug", "pose_water"}, {"pasta_bowl", "pose_pasta"}, {"sauce_jar", "pose_sauce"}}},
      {24, "Bowl", {{"oil_bottle", "pose_oil"}, {"onion_bowl", "pose_onion"}, {"egg_bowl", "pose_egg"},
                    {"rice_bowl", "pose_rice"}, {"soy_bottle", "pose_soy"}, {"ketchup_bottle", "pose_ketchup"},
                    {"pepper_shaker", "pose_pepper"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    Go(c.pos);
    const float vesselTop = BoundsOf(Obj(c.vessel)).max.y;
    for (const auto& [item, poseName] : c.items) {
      const mg::SceneObject* o = Obj(item);
      const mg::SceneObject* pose = Obj(poseName);
      const mg::Sprite* sp = o->FindComponent<mg::SpriteImage>()->sprite;
      const float bottom = pose->WorldPosition().y - (sp->pivot.y * sp->size.y) * pose->WorldScale().y;
      EXPECT_LE(bottom, vesselTop + 0.05f) << item;
    }
  }
  // In the frying pan the dish shows in front of the used bowls and bottles standing behind it.
  Go(24);
  const int pan = Obj("Bowl")->FindComponent<mg::SpriteImage>()->DrawOrder();
  for (const char* item : {"oil_bottle", "onion_bowl", "egg_bowl", "rice_bowl", "soy_bottle", "ketchup_bottle", "pepper_shaker"})
    EXPECT_LT(Obj(item)->FindComponent<mg::SpriteImage>()->DrawOrder(), pan) << item;
}

}  // namespace
