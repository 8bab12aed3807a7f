// Every shipped scene, as built and snapshotted, shows what its file says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/registration.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/scene_loader.h"
#include "platform/snapshot.h"
#include "platform/tween.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A missing or malformed file makes the parse throw, which fails the running test instead of
// yielding an empty document.
json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// Compares a snapshot with the scene file it came from. The constructor indexes the snapshot by
// object path, Walk descends through the written objects, and CheckOrder must come last because it
// uses the list of paths that Walk collects.
class SceneCheck {
 public:
  SceneCheck(const json& snapshot, std::map<std::string, json> templates)
      : templates_(std::move(templates)) {
    for (auto& o : snapshot["objects"]) {
      order_.push_back(o["path"]);
      // Two objects with one path would overwrite each other in byPath_; the count is what lets
      // Walk notice them.
      ++count_[o["path"]];
      byPath_[o["path"]] = o;
    }
  }

  // Checks one written object and its written children. `plain`: no turn or scale above it.
  void Walk(const json& o, const std::string& parent, std::vector<float> origin, bool plain) {
    std::string name;
    const json* tmpl = nullptr;
    // An instance id that no template carries makes at() throw, so a broken reference cannot pass
    // unnoticed.
    if (o.contains("instance")) tmpl = &templates_.at(o["instance"]);
    if (o.contains("name"))
      name = o["name"];
    else if (tmpl)
      name = (*tmpl)["name"];
    std::string path = parent.empty() ? name : parent + "/" + name;
    SCOPED_TRACE(path);
    // The lookup by operator[] gives 0 for a path the snapshot lacks, so this catches missing
    // objects as well as duplicates. It returns from this call of Walk before byPath_.at could
    // throw.
    ASSERT_EQ(count_[path], 1) << "one object at this path";
    written_.push_back(path);
    const json& s = byPath_.at(path);
    // Looks a key up on the object first, then on its template, then falls back to the default. A
    // value on the object replaces the template's whole value; arrays are not merged.
    auto given = [&](const char* key, json fallback) {
      if (o.contains(key)) return o[key];
      if (tmpl && tmpl->contains(key)) return (*tmpl)[key];
      return fallback;
    };
    EXPECT_EQ(s["name"], name);
    EXPECT_EQ(s["tag"], given("tag", "Untagged"));
    EXPECT_EQ(s["active"], given("active", true));
    json pos = given("position", json::array({0, 0, 0}));
    // Adding up positions gives the world position only while no ancestor is turned or scaled. A
    // child at 2 under a parent at 1 is expected at 3.
    std::vector<float> world(3);
    for (int i = 0; i < 3; ++i) world[i] = origin[i] + pos[i].get<float>();
    if (plain) {
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(s["world_position"][i].get<float>(), world[i], 1e-4) << i;
    }
    json scale = given("scale", json::array({1, 1, 1}));
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(s["local_scale"][i].get<float>(), scale[i].get<float>(), 1e-4);
    bool turned = given("rotation", json::array({0, 0, 0})) != json::array({0, 0, 0});

    // Components: the template's first, then the object's own, in file order.
    std::vector<json> comps;
    if (tmpl && tmpl->contains("components"))
      for (auto& c : (*tmpl)["components"]) comps.push_back(c);
    if (o.contains("components"))
      for (auto& c : o["components"]) comps.push_back(c);
    // This has to stop the walk on a mismatch, because the loop below indexes both lists with the
    // same number.
    ASSERT_EQ(s["components"].size(), comps.size());
    const json* drawing = nullptr;
    for (size_t i = 0; i < comps.size(); ++i) {
      EXPECT_EQ(s["components"][i]["type"], comps[i]["type"]);
      EXPECT_EQ(s["components"][i]["enabled"], comps[i].value("enabled", true));
      const mg::ClassInfo* cls = mg::Registry::Get().Find(comps[i]["type"].get<std::string>());
      // The first component whose class derives from Drawable decides the expected draw order and
      // sprite; later drawables are ignored here.
      if (!drawing && cls && cls->IsA(mg::ClassInfoOf<mg::Drawable>())) drawing = &comps[i];
    }
    EXPECT_EQ(s.contains("draw_order"), drawing != nullptr);
    if (drawing) {
      json fields = drawing->value("fields", json::object());
      EXPECT_EQ(s["draw_order"], fields.value("drawOrder", 0));
      if ((*drawing)["type"] == "SpriteImage") {
        EXPECT_EQ(s["sprite"], fields.value("sprite", json()));
      }
      json tint = given("tint", json::array({1, 1, 1, 1}));
      // A tint written with three numbers means full opacity, so [1, 0, 0] is compared as [1, 0,
      // 0, 1].
      if (tint.is_array() && tint.size() == 3) tint.push_back(1);
      if (tint.is_array()) {
        for (int i = 0; i < 4; ++i)
          EXPECT_NEAR(s["tint"][i].get<float>(), tint[i].get<float>(), 1e-4);
      }
    }
    // Once an object is turned or scaled, world positions go unchecked for all that is written
    // below it, while names, tags, scales and components are still compared.
    bool childPlain = plain && !turned && scale == json::array({1, 1, 1});
    if (o.contains("children"))
      for (auto& ch : o["children"]) Walk(ch, path, world, childPlain);
  }

  // The written objects appear in the snapshot in file order.
  void CheckOrder() const {
    // One forward pass over both lists. With the snapshot order top, top/pic, atlas, the written
    // list top, atlas passes, but atlas, top runs off the end. Snapshot objects that were not
    // written are stepped over.
    size_t at = 0;
    for (auto& p : written_) {
      while (at < order_.size() && order_[at] != p) ++at;
      EXPECT_LT(at, order_.size()) << p << " out of tree order";
    }
  }

 private:
  std::map<std::string, json> templates_;
  std::map<std::string, json> byPath_;
  std::map<std::string, int> count_;
  std::vector<std::string> order_;
  // Filled by Walk with each parent ahead of its children, the order CheckOrder expects.
  std::vector<std::string> written_;
};

TEST(ShippedScenes, EachSceneLoadsAsItsFileSays) {
  mg::app::RegisterAllClasses();
  fs::path data = MARIGOLD_SOURCE_DATA_DIR;
  json game = ReadJson(data / "game.json");
  // The game file is read twice on purpose: as plain JSON for the expectations, and through
  // GameData for the scenes under test.
  auto read = mg::GameData::Read(data / "game.json");
  std::map<std::string, json> gameTemplates;
  for (auto& file : game.value("templates", json::array())) {
    json doc = ReadJson(data / file.get<std::string>());
    for (auto& t : doc["templates"]) gameTemplates[t["id"]] = t;
  }
  ASSERT_EQ(read->SceneCount(), static_cast<int>(game["scenes"].size()));
  for (int i = 0; i < read->SceneCount(); ++i) {
    SCOPED_TRACE(read->SceneFile(i));
    // A new engine for each scene keeps log lines and kept objects of one scene out of the next
    // one's checks.
    mg::Engine engine;
    auto list = read->Install(engine);
    // Taken inside the build: what the file made, before any script's OnCreated changes it.
    json snap;
    auto build = list[static_cast<size_t>(i)].build;
    engine.LoadSceneFrom([&](mg::Engine& e) {
      build(e);
      snap = json::parse(mg::SnapshotJson(e));
    });
    json file = ReadJson(data / read->SceneFile(i));
    // The scene works on its own copy, so a template it defines replaces a game-wide one with the
    // same id for this scene only.
    auto templates = gameTemplates;
    for (auto& t : file.value("templates", json::array())) templates[t["id"]] = t;
    SceneCheck check(snap, templates);
    for (auto& o : file["objects"]) check.Walk(o, "", {0, 0, 0}, true);
    check.CheckOrder();
    for (auto& line : engine.GetLog().Lines()) EXPECT_FALSE(line.error) << line.text;
  }
}

// The snapshot's own promises: objects in tree order, drawings with their look, what plays.
TEST(Snapshot, ListsTreeOrderDrawingsTweensAndWhatPlays) {
  mg::app::RegisterAllClasses();
  auto data = mg::GameData::FromTexts({
      {"game.json", R"({"assets": ["a.json"], "scenes": [{"name": "s", "file": "s.json"}]})"},
      {"a.json",
       R"({"assets": [{"kind": "sprite", "path": "dot"}, {"kind": "sound", "path": "hum", "loop": true},
                                {"kind": "sprite_set", "path": "set", "sprites": [{"name": "x", "sprite": "dot"}]}]})"},
      {"s.json", R"({"objects": [
        {"name": "top", "position": [1, 0, 0], "rotation": [0, 0, 30], "children": [
          {"name": "pic", "position": [2, 0, 0], "tint": [1, 1, 1, 0.5],
           "components": [{"type": "SpriteImage", "fields": {"sprite": "dot", "color": [1, 0, 0, 1], "drawOrder": 7}},
                          {"type": "BitmapText", "fields": {"text": "hi"}}]}]},
        {"name": "atlas", "active": false, "components": [{"type": "AtlasSprite", "fields": {"spriteSet": "set"}}]},
        {"name": "speaker", "components": [{"type": "SoundPlayer", "fields": {"clip": "hum"}},
                                           {"type": "ParticleEmitter", "enabled": false, "fields": {"loop": true}}]},
        {"name": "fx", "components": [{"type": "ParticleEmitter", "fields": {"loop": true, "playWhenCreated": true}}]}]})"},
  });
  mg::Engine engine;
  data->Install(engine);
  ASSERT_TRUE(engine.LoadScene(0));
  // The first of two steps; the second follows the tween calls, which is why the snapshot reports
  // frame 2 at the end.
  engine.Step(1 / 60.f);
  mg::SceneObject* pic = engine.FindObject("pic");
  mg::TweenMove(pic, mg::TweenRequest().Position({5, 5, 0}).Time(1));
  // With 5 s of delay this tween is still waiting when the snapshot is taken, so only Move may be
  // listed.
  mg::TweenScale(pic, mg::TweenRequest().Scale({2, 2, 2}).Time(1).Delay(5));
  engine.Step(1 / 60.f);
  json s = json::parse(mg::SnapshotJson(engine));
  std::vector<std::string> paths;
  for (auto& o : s["objects"]) paths.push_back(o["path"]);
  EXPECT_EQ(paths, (std::vector<std::string>{"top", "top/pic", "atlas", "speaker", "fx"}));
  const json& top = s["objects"][0];
  EXPECT_FALSE(top.contains("sprite")) << "no drawing, no drawing keys";
  EXPECT_EQ(top["world_angles"], json::array({0.0, 0.0, 30.0}));
  const json& p = s["objects"][1];
  EXPECT_EQ(p["sprite"], "dot");
  // The component's color and the object's tint are reported separately, not multiplied together.
  EXPECT_EQ(p["color"], json::array({1.0, 0.0, 0.0, 1.0}));
  EXPECT_EQ(p["tint"], json::array({1.0, 1.0, 1.0, 0.5}));
  EXPECT_EQ(p["draw_order"], 7);
  EXPECT_EQ(p["text"], "hi");
  EXPECT_EQ(p["tweens"], json::array({"Move"})) << "a tween waiting out its delay is not running";
  const json& atlas = s["objects"][2];
  EXPECT_EQ(atlas["active"], false);
  // The component names only the set, and the sprite reported is the one that the set's single
  // entry refers to.
  EXPECT_EQ(atlas["sprite"], "dot");
  EXPECT_EQ(s["objects"][3]["components"][1],
            (json{{"type", "ParticleEmitter"}, {"enabled", false}}));
  // The speaker is playing although the scene sets no flag for it. Its own emitter is disabled, so
  // it stays out of the emitter list below even though it is set to loop.
  EXPECT_EQ(s["sounds_playing"], json::array({"speaker"}));
  EXPECT_EQ(s["emitters_playing"], json::array({"fx"}));
  EXPECT_EQ(s["frame"], 2);
}

}  // namespace
