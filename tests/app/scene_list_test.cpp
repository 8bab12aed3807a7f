// The scene-list positions the code tests hold, in the shipped game, the controllers that the
// tools report to there; the blower, which fades dust only at the surgery's position, stands
// nowhere else.
#include "frame/scene_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/registration.h"
#include "platform/engine.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"

namespace {

namespace fs = std::filesystem;
namespace scene_list = frame::scene_list;
using json = nlohmann::json;

const fs::path kData = MARIGOLD_SOURCE_DATA_DIR;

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
  for (auto& file : game.value("templates", json::array()))
    EXPECT_FALSE(PlacesComponent(ReadJson(kData / file.get<std::string>()), "Blore_Script"))
        << file << ": a game-wide template could be cloned at any position";
  int blowers = 0;
  for (size_t i = 0; i < game["scenes"].size(); ++i) {
    const std::string file = game["scenes"][i]["file"];
    const bool places = PlacesComponent(ReadJson(kData / file), "Blore_Script");
    if (static_cast<int>(i) == scene_list::kSurgery)
      blowers += places;
    else
      EXPECT_FALSE(places) << file << " at position " << i << " places a Blore_Script, which fades only at "
                           << scene_list::kSurgery;
  }
  EXPECT_EQ(blowers, 1) << "the surgery scene's blower";
}

}  // namespace
