// The scene-list positions the code tests hold, in the shipped game, the controllers that the
// tools report to there; the blower, which fades dust only at the surgery's position, stands
// nowhere else; the cooking hub has one button per cooking position, labelled as its scene; the
// game file shown in docs/scenes.md is the shipped one.
#include "frame/scene_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/registration.h"
#include "platform/engine.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"

namespace {

namespace fs = std::filesystem;
namespace scene_list = frame::scene_list;
using json = nlohmann::json;

// The directory must be given without a trailing slash and sit beside docs, because the last test
// reaches docs/scenes.md through parent_path().
const fs::path kData = MARIGOLD_SOURCE_DATA_DIR;

// A file that is missing or isn't valid JSON makes parse throw, so the calling test fails there
// instead of going on with an empty value.
json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// Whether any component anywhere in the file is of that type (objects, children, templates).
bool PlacesComponent(const json& j, const std::string& type) {
  if (j.is_object()) {
    if (j.contains("components"))
      for (auto& c : j["components"])
        if (c.value("type", "") == type) return true;
    // Descends into every value whatever its key, so nested children are found without naming the
    // keys that hold them; strings, numbers and other scalars end the descent with false.
    for (auto& [key, value] : j.items())
      if (PlacesComponent(value, type)) return true;
  } else if (j.is_array()) {
    for (auto& v : j)
      if (PlacesComponent(v, type)) return true;
  }
  return false;
}

struct Position {
  int index;
  const char* scene;       // its name in the game file
  const char* object;      // the controller object the tools find by name
  const char* controller;  // the controller's class
};

// Classes are registered first because the loop looks each controller up in the Registry by name.
// The ASSERT checks return from the whole test, so a failure at one position leaves the later ones
// unchecked.
TEST(SceneListTest, NamedPositionsHoldTheControllersTheToolsReportTo) {
  mg::app::RegisterAllClasses();
  const Position positions[] = {
      {scene_list::kCheckup, "Checkup", "4th_Scene", "Forth_Script"},
      {scene_list::kSurgery, "Surgery", "5th_Scene", "Five"},
      {scene_list::kStitching, "Stitching", "6th_Scene", "Six_Stitching"},
  };
  auto data = mg::GameData::Read(fs::path(MARIGOLD_SOURCE_DATA_DIR) / "game.json");
  mg::Engine engine;
  data->Install(engine);
  for (const Position& p : positions) {
    SCOPED_TRACE(p.scene);
    // The range is checked before the index is used to name or load a scene.
    ASSERT_LT(p.index, data->SceneCount());
    EXPECT_EQ(data->SceneName(p.index), p.scene);
    ASSERT_TRUE(engine.LoadScene(p.index));
    mg::SceneObject* obj = engine.FindObject(p.object);
    ASSERT_NE(obj, nullptr) << "no object '" << p.object << "' in " << data->SceneFile(p.index);
    const mg::ClassInfo* cls = mg::Registry::Get().Find(p.controller);
    ASSERT_NE(cls, nullptr) << p.controller << " is not registered";
    EXPECT_NE(obj->FindComponentOfClass(*cls), nullptr) << p.object << " has no " << p.controller;
  }
}

TEST(SceneListTest, TheBlowerIsPlacedOnlyWhereItFades) {
  const json game = ReadJson(kData / "game.json");
  // A game file with no "templates" key yields an empty array, and the loop is skipped.
  for (auto& file : game.value("templates", json::array()))
    EXPECT_FALSE(PlacesComponent(ReadJson(kData / file.get<std::string>()), "Blore_Script"))
        << file << ": a game-wide template could be cloned at any position";
  int blowers = 0;
  for (size_t i = 0; i < game["scenes"].size(); ++i) {
    const std::string file = game["scenes"][i]["file"];
    const bool places = PlacesComponent(ReadJson(kData / file), "Blore_Script");
    // The index in "scenes" is the position the constants refer to, so reordering that array moves
    // the surgery scene. places adds 0 or 1 to the sum, which ends at 1 when the surgery file
    // holds the component.
    if (static_cast<int>(i) == scene_list::kSurgery)
      blowers += places;
    else
      EXPECT_FALSE(places) << file << " at position " << i << " places a Blore_Script, which fades only at "
                           << scene_list::kSurgery;
  }
  EXPECT_EQ(blowers, 1) << "the surgery scene's blower";
}

// "ColourCupsA" -> "Colour cups A": the words of a scene's name in the game file.
std::string Words(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool upper = c >= 'A' && c <= 'Z';
    if (i > 0 && upper) out += ' ';
    // A capital at the end of the name or before another capital stands as its own word and keeps
    // its case: the A in "ColourCupsA" stays, while the second C, followed by u, becomes c.
    const bool lonely = i + 1 == name.size() || (name[i + 1] >= 'A' && name[i + 1] <= 'Z');
    out += i > 0 && upper && !lonely ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

TEST(SceneListTest, TheHubHasOneButtonPerCookingPositionLabelledAsItsScene) {
  // The label checks below rest on Words, so its rule is proved first.
  ASSERT_EQ(Words("ColourCupsA"), "Colour cups A");
  const json game = ReadJson(kData / "game.json");
  const json hub = ReadJson(kData / "hub.json");
  std::map<int, std::string> labels;  // position -> the label under its button
  for (auto& obj : hub["objects"]) {
    for (auto& c : obj.value("components", json::array())) {
      if (c.value("type", "") != "Selection_Scrip") continue;
      const int position = c["fields"]["sceneNumber"];
      std::string label;
      // Only direct children are searched. With several BitmapText components the last one gives
      // the label; with none it stays empty and fails the comparison with the scene's name.
      for (auto& child : obj.value("children", json::array()))
        for (auto& cc : child.value("components", json::array()))
          if (cc.value("type", "") == "BitmapText") label = cc["fields"]["text"];
      EXPECT_EQ(obj["name"], "cook_" + std::to_string(position));
      // emplace keeps the first label and returns false in second when the position is already
      // taken.
      EXPECT_TRUE(labels.emplace(position, label).second) << "two buttons load " << position;
    }
  }
  // Both ends are inclusive, and the size check makes 27 the last scene: 28 entries, 0 to 27.
  // Adding or removing a scene means changing these bounds.
  const int first = 14, last = 27;
  ASSERT_EQ(game["scenes"].size(), static_cast<size_t>(last + 1));
  for (int position = first; position <= last; ++position) {
    SCOPED_TRACE(position);
    const std::string name = game["scenes"][static_cast<size_t>(position)]["name"];
    // Checked before labels[position], which would insert an empty entry for a missing button and
    // upset the final count.
    ASSERT_EQ(labels.count(position), 1u) << "no hub button loads " << name;
    EXPECT_EQ(labels[position], Words(name));
  }
  // All 14 positions (27 - 14 + 1) are known to be present by now, so a larger count means a
  // button for some other position.
  EXPECT_EQ(labels.size(), static_cast<size_t>(last - first + 1))
      << "a hub button outside 14 to 27";
}

TEST(SceneListTest, TheGameFileInTheSceneDocsIsTheShippedOne) {
  std::ifstream in(kData.parent_path() / "docs" / "scenes.md");
  ASSERT_TRUE(in) << "docs/scenes.md";
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  const size_t section = doc.find("## In the game file");
  ASSERT_NE(section, std::string::npos);
  // The search starts at the heading, so JSON blocks earlier in the document are passed over.
  const size_t open = doc.find("```json\n", section);
  ASSERT_NE(open, std::string::npos);
  // 8 is the length of the opening fence: three backticks, "json" and the newline. Change it
  // together with the string searched for above.
  const size_t body = open + 8;
  const size_t close = doc.find("```", body);
  ASSERT_NE(close, std::string::npos);
  // Parsed values are compared, so spacing and key order may differ between the two copies, but
  // the order of array entries, and so of scenes, must match.
  EXPECT_EQ(json::parse(doc.substr(body, close - body)), ReadJson(kData / "game.json"))
      << "the copy of scenes/game.json in docs/scenes.md is out of date";
}

}  // namespace
