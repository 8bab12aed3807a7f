// The app-flow scene files, loaded from the data folder through the scene loader.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "frame/app_flow/ads_consent.h"
#include "frame/app_flow/main_menu.h"
#include "frame/app_flow/persistent.h"
#include "frame/app_flow/selection.h"
#include "frame/app_flow/sprite_cycler.h"
#include "frame/game_manager.h"
#include "frame/register.h"
#include "platform/scene_loader.h"
#include "tests/frame/app_flow_fixture.h"

using namespace frame;

namespace {

// The folder is fixed at build time by the macro. A file that can't be opened gives an empty
// string here, with no error.
std::string ReadData(const std::string& name) {
  std::ifstream in(std::string(MARIGOLD_SOURCE_DATA_DIR) + "/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A game of the app-flow scenes at their list positions; every other position holds a
// camera-only stand-in.
std::shared_ptr<mg::GameData> FlowGame() {
  // Maps file name to text. The game is put together in memory: four scene files and two asset
  // lists come from disk, while game.json and stand_in.json are written here.
  std::map<std::string, std::string> files;
  std::string list;
  files["stand_in.json"] = R"({"format": 1, "objects": [{"name": "Main Camera", "tag": "MainCamera",
      "position": [0, 0, -10], "components": [{"type": "SceneCamera", "fields": {"main": true}}]}]})";
  // Adds one list entry, reading a file the first time it is named; stand_in.json is already in
  // the map and so is not looked for on disk. The comma goes before each entry but position 0, so
  // calls have to start at 0. Position 11 gives {"name": "s11", "file": "picker.json"}.
  auto add = [&](int pos, std::string file) {
    if (!files.count(file)) files[file] = ReadData(file);
    if (pos > 0) list += ",";
    list += R"({"name": "s)" + std::to_string(pos) + R"(", "file": ")" + file + R"("})";
  };
  // The list runs to 27, which gives the hub's button its position 25 to load.
  for (int pos = 0; pos <= 27; ++pos) {
    if (pos == 0) add(pos, "menu.json");
    else if (pos == 11) add(pos, "picker.json");
    else if (pos == 12) add(pos, "carousel.json");
    else if (pos == 13) add(pos, "hub.json");
    else add(pos, "stand_in.json");
  }
  files["assets.json"] = ReadData("assets.json");
  files["app_flow_assets.json"] = ReadData("app_flow_assets.json");
  files["game.json"] = R"({"format": 1, "assets": ["assets.json", "app_flow_assets.json"], "scenes": [)" + list + "]}";
  return mg::GameData::FromTexts(files);
}

class SceneFilesTest : public flowtest::FlowTest {
 protected:
  // Classes are registered before the game is installed, as scene files name their component types
  // as text. Install replaces the 16 scenes set by the base class with the 28 of this game.
  void SetUp() override {
    FlowTest::SetUp();
    mg::RegisterPlatformClasses();
    RegisterFrameClasses();
    game = FlowGame();
    game->Install(engine);
  }
  // A failed assert leaves this helper, not the calling test. The two frames let first-frame work
  // run, and WaitIdle lets consent work end before the caller checks anything.
  void Go(int pos) {
    ASSERT_TRUE(engine.LoadScene(pos));
    Frames(2);
    mg::Consent().WaitIdle();
  }
  // Returns the component of the first live object that has one, or null. The walk goes on after a
  // hit, but later ones are ignored.
  template <class T>
  T* Find() {
    T* out = nullptr;
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      if (!out) out = o->FindComponent<T>();
    });
    return out;
  }
  // Gives the texts and not a count, so a failed comparison prints them.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (auto& l : engine.GetLog().Lines())
      if (l.error) out.push_back(l.text);
    return out;
  }
  std::shared_ptr<mg::GameData> game;
};

TEST_F(SceneFilesTest, EveryPositionLoadsWithoutErrors) {
  ASSERT_EQ(engine.SceneCount(), 28);
  // The log is not cleared between positions, so an error from one shows up at the later ones too;
  // the first position reported is the one to look at.
  for (int pos = 0; pos < engine.SceneCount(); ++pos) {
    Go(pos);
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << "position " << pos;
  }
}

TEST_F(SceneFilesTest, MenuAnimatesInAndPlayLeadsToPositionOne) {
  Go(0);
  auto* menu = Find<Main_Manue>();
  ASSERT_NE(menu, nullptr);
  Until(13);
  ASSERT_EQ(menu->Markers().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    mg::Vec3 home = menu->Markers()[static_cast<size_t>(i)]->WorldPosition();
    mg::Vec3 now = menu->Arrays[static_cast<size_t>(i)]->WorldPosition();
    EXPECT_NEAR(now.x, home.x, 1e-4);
    EXPECT_NEAR(now.y, home.y, 1e-4);
  }
  EXPECT_NEAR(engine.FindObject("name")->LocalScale().x, 1, 1e-4);
  EXPECT_EQ(mg::Ads().Local()->BannerState(), mg::LocalAdProvider::Banner::Bottom);
  EXPECT_EQ(mg::Consent().Local()->ShowCount(), 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  // A real tap on Play: press and release over it.
  mg::Vec3 screen = engine.MainCamera()->WorldToScreen(menu->Arrays[0]->WorldPosition());
  engine.GetInput().PointerDown({screen.x, screen.y});
  Frames(3);
  engine.GetInput().PointerUp();
  Frames(3);
  // Play loads two seconds after the press, and 2.1 s takes the clock past that.
  Seconds(2.1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
  // The music lives on, alone, and keeps playing.
  EXPECT_NE(BgSoundController::Instance(), nullptr);
  EXPECT_TRUE(BgSoundController::Instance()->Object()->FindComponent<mg::SoundPlayer>()->IsPlaying());
  Go(0);
  // The menu file has been loaded a second time, with its own music object. Objects pending
  // removal are not filtered out here, so the extra copy must be fully gone.
  int music = 0;
  engine.ForEachLiveObject([&](mg::SceneObject* o) { music += o->FindComponent<BgSoundController>() != nullptr; });
  EXPECT_EQ(music, 1);
  int starts = 0;
  for (auto& e : Events("sound")) starts += e.detail == "play sounds/music";
  EXPECT_EQ(starts, 1);  // one start of the music in the whole run
}

TEST_F(SceneFilesTest, StoreButtonsOpenTheStore) {
  Go(0);
  Until(13);
  auto* menu = Find<Main_Manue>();
  for (int i : {1, 2}) {
    mg::Vec3 screen = engine.MainCamera()->WorldToScreen(menu->Arrays[static_cast<size_t>(i)]->WorldPosition());
    engine.GetInput().PointerDown({screen.x, screen.y});
    Frames(3);
    engine.GetInput().PointerUp();
    Frames(10);
  }
  auto links = Events("link");
  ASSERT_EQ(links.size(), 2u);
  // rfind with start 0 is a prefix test; the package name that follows is left open.
  EXPECT_EQ(links[0].detail.rfind("https://store.example/store/search?q=", 0), 0u);
  EXPECT_EQ(links[1].detail.rfind("https://store.example/store/apps/details?id=", 0), 0u);
}

TEST_F(SceneFilesTest, PickerPicturesLeadToTheDoctorScenes) {
  Go(11);
  auto* picker = Find<SelectionScene>();
  ASSERT_NE(picker, nullptr);
  // Three steps forward have to end on img4; the wait lets the change settle before the sprite is
  // read.
  for (int i = 0; i < 3; ++i) engine.SendByName(picker->Object(), "SpriteChangePlus");
  Seconds(2.2);
  auto* sprite = picker->img->FindComponent<mg::AtlasSprite>();
  EXPECT_EQ(sprite->CurrentSprite()->path, "picker/img4");
  engine.SendByName(picker->Object(), "NextScene");
  Frames(1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 5);
}

TEST_F(SceneFilesTest, CarouselFindsItsButtonsAndLoadsPositionTwo) {
  Go(12);
  auto* carousel = Find<Selection_Script>();
  ASSERT_NE(carousel, nullptr);
  // The message goes to the button's object and to the carousel's own in the same frame, yet the
  // counter has to end at 1, not 2.
  engine.SendByName(engine.FindObject("button_Next"), "ImageIndexPlus");
  engine.SendByName(carousel->Object(), "ImageIndexPlus");
  Seconds(2.2);
  EXPECT_EQ(carousel->imgCounter, 1);
  EXPECT_NEAR(carousel->Arrays[1]->WorldPosition().y, 0.5f, 1e-4);
  engine.SendByName(carousel->Object(), "Image2");
  Seconds(2.1);
  // GameManager outlives the scene, so the choice can still be read after the load.
  EXPECT_EQ(GameManager::Instance().imageNumber, 2);
  EXPECT_EQ(engine.CurrentSceneIndex(), 2);
}

TEST_F(SceneFilesTest, HubButtonsCyclerAndInfoPanel) {
  Go(13);
  auto* chef = Find<Sprite_Change_Best>();
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ(chef->Object()->FindComponent<mg::SpriteImage>()->sprite->path, "hub/chef/1");
  engine.SendByName(chef->Object(), "Sprite_Change");
  EXPECT_EQ(chef->Object()->FindComponent<mg::SpriteImage>()->sprite->path, "hub/chef/2");
  // The hat is the chef's first child and has to step along with it, both to picture 2.
  EXPECT_EQ(chef->Object()->ChildAt(0)->FindComponent<mg::SpriteImage>()->sprite->path, "hub/chefhat/2");

  mg::SceneObject* info = engine.FindObject("info_button");
  ASSERT_NE(info, nullptr);
  engine.SendByName(info, "Active_Deactive");
  EXPECT_FALSE(info->ActiveSelf());
  mg::SceneObject* panel = engine.FindObject("info_panel");
  ASSERT_NE(panel, nullptr);
  Frames(2);
  engine.SendByName(engine.FindObject("close_button"), "Active_Deactive");
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(info->ActiveSelf());

  mg::SceneObject* oven = engine.FindObject("cook_25");
  ASSERT_NE(oven, nullptr);
  engine.SendByName(oven, "Press_Button");
  Seconds(0.6);
  EXPECT_EQ(engine.CurrentSceneIndex(), 25);
  EXPECT_EQ(GameManager::Instance().selection_number, 12);
}

}  // namespace
