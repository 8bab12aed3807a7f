// The scene-list positions the code tests hold, in the shipped game, the controllers that the
// tools report to there.
#include "frame/scene_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/registration.h"
#include "platform/engine.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"

namespace {

namespace fs = std::filesystem;
namespace scene_list = frame::scene_list;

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
    // A position whose scene is not built yet holds its placeholder until the scene lands.
    if (data->SceneFile(p.index).rfind("placeholder_", 0) == 0) continue;
    ASSERT_TRUE(engine.LoadScene(p.index));
    mg::SceneObject* obj = engine.FindObject(p.object);
    ASSERT_NE(obj, nullptr) << "no object '" << p.object << "' in " << data->SceneFile(p.index);
    const mg::ClassInfo* cls = mg::Registry::Get().Find(p.controller);
    ASSERT_NE(cls, nullptr) << p.controller << " is not registered";
    EXPECT_NE(obj->FindComponentOfClass(*cls), nullptr) << p.object << " has no " << p.controller;
  }
}

}  // namespace
