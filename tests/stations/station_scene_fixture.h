// The shipped station scenes from their data files, at their own list positions between
// camera-only stand-ins, with what a scripted child needs: taps and drags in world units.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/scene_loader.h"
#include "station_fixture.h"

namespace stationtest {

class StationGameTest : public StationTest {
 public:
  static constexpr int kOven = 25;
  static constexpr int kMixing = 26;
  static constexpr int kDecoration = 27;
  double t0 = 0;  // game time of the scene's first frame

  void SetUp() override {
    StationTest::SetUp();
    std::map<std::string, std::string> files;
    std::string list;
    for (int pos = 0; pos <= kDecoration; ++pos) {
      const char* file = pos == kOven         ? "oven.json"
                         : pos == kMixing     ? "mixing.json"
                         : pos == kDecoration ? "decoration.json"
                                              : "stand_in.json";
      list += std::string(pos ? "," : "") + R"({"name": "s)" + std::to_string(pos) + R"(", "file": ")" + file + R"("})";
    }
    files["game.json"] = R"({"format": 1, "assets": ["cooking_assets.json", "stations_assets.json"],
        "templates": ["cooking_templates.json"], "scenes": [)" + list + "]}";
    files["stand_in.json"] = R"({"format": 1, "objects": [{"name": "Main Camera", "tag": "MainCamera",
        "position": [0, 0, -10], "components": [{"type": "SceneCamera", "fields": {"orthographicSize": 5, "main": true}}]}]})";
    for (const char* name : {"oven.json", "mixing.json", "decoration.json", "cooking_assets.json",
                             "stations_assets.json", "cooking_templates.json"})
      files[name] = Shipped(name);
    mg::GameData::FromTexts(std::move(files))->Install(engine);
  }
  static std::string Shipped(const std::string& name) {
    std::ifstream in(std::filesystem::path(MARIGOLD_SOURCE_DATA_DIR) / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Open(int position) {
    ASSERT_TRUE(engine.LoadScene(position));
    Frame();
    t0 = engine.GameTime();
  }
  // A sprite button sends its message once its press animation (0.05 s) has run, and takes the
  // next press 0.3 s after the release.
  void Tap(mg::Vec3 world) {
    PressAt(world.XY());
    Frame();
    Release();
    Seconds(0.4);
  }
};

}  // namespace stationtest
