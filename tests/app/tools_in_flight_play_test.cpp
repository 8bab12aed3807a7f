// Through the runner, on the shipped game: a tool pressed while it is still sliding in is not
// taken, so it arrives, is armed and answers later.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class ToolsInFlightPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("mg_in_flight_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Path(const std::string& rel) const { return (dir / rel).string(); }
  void Write(const std::string& rel, const std::string& text) const {
    std::ofstream(dir / rel, std::ios::binary) << text;
  }
  json Object(const std::string& snapshot, const std::string& path) const {
    std::ifstream in(dir / snapshot);
    json s = json::parse(in);
    for (auto& o : s["objects"])
      if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path << " in " << snapshot;
    return json::object();
  }
  static bool Has(const json& object, const std::string& type, bool enabled) {
    for (auto& c : object["components"])
      if (c["type"] == type && c["enabled"] == enabled) return true;
    return false;
  }
  std::vector<std::string> Lines(const std::string& trace, const std::string& kind) const {
    std::vector<std::string> out;
    std::ifstream in(dir / trace);
    std::string line;
    while (std::getline(in, line)) {
      json j = json::parse(line);
      if (j["kind"] == kind) out.push_back(j["detail"]);
    }
    return out;
  }

  fs::path dir;
};

TEST_F(ToolsInFlightPlay, TheThermometerGrabbedMidSlideArrivesAndDropsLater) {
  // Play at 6 s (the check-up scene loads at 8.1 s), task 1 at 12.5 s: the thermometer slides in
  // from 13.55 s to 15.55 s. Pressed at 14.5 s where it then is and dragged onto the patient.
  Write("in.txt", R"(6 tap 0 -0.5
12.5 tap 7.3 3.2
14.5 press 6.43 2.8
14.6 move 3 2
14.7 move -1.5 1.3
15.0 release
17 drag 4.4 2.8 -1.5 1.3 0.5
)");
  std::ostringstream out, err;
  const std::string game = (fs::path(MARIGOLD_SOURCE_DATA_DIR) / "game.json").string();
  ASSERT_EQ(mg::app::RunMarigold({game, "--input", Path("in.txt"), "--seconds", "18.5", "--trace",
                                  Path("trace.jsonl"), "--snapshot", "16:" + Path("armed.json"),
                                  "--snapshot", "18.5:" + Path("dropped.json")},
                                 out, err),
            0)
      << err.str();
  for (const std::string& line : Lines("trace.jsonl", "error")) ADD_FAILURE() << line;

  // At home and armed once the slide is over.
  json tool = Object("armed.json", "edge_right/tool1");
  EXPECT_NEAR(tool["world_position"][0].get<double>(), 4.4, 1e-3);
  EXPECT_NEAR(tool["world_position"][1].get<double>(), 2.8, 1e-3);
  EXPECT_TRUE(Has(tool, "Thermater_Drag", true)) << tool.dump();
  // The drag of 17 s drops it: the drag is gone and the thermometer's work has started.
  EXPECT_FALSE(Has(Object("dropped.json", "edge_right/tool1"), "Thermater_Drag", true));
  EXPECT_TRUE(Has(Object("dropped.json", "edge_right/tool1/red_image"), "Thermater", true));
}

TEST_F(ToolsInFlightPlay, TheSoapTappedWhileSlidingInArrivesAndIsArmed) {
  // The washing scene from its list position: the shower's task, then task 2's soap, which
  // slides in from 17 s to 19 s, tapped at 17.68 s.
  Write("in.txt", R"(5.0 tap -7.4 2.6
8.5 press 6.5 2.6
8.7 move -0.8 1.6
9.0 move 0.9 0.7
9.3 move -0.5 -0.4
9.6 release
16.0 tap -7.4 0.9
17.68 tap 8.87 0.9
)");
  std::ostringstream out, err;
  const std::string game = (fs::path(MARIGOLD_SOURCE_DATA_DIR) / "game.json").string();
  ASSERT_EQ(mg::app::RunMarigold({game, "--scene", "3", "--input", Path("in.txt"), "--seconds", "20",
                                  "--trace", Path("trace.jsonl"), "--snapshot", "0:" + Path("start.json"),
                                  "--snapshot", "20:" + Path("end.json")},
                                 out, err),
            0)
      << err.str();
  for (const std::string& line : Lines("trace.jsonl", "error")) ADD_FAILURE() << line;
  const json home = Object("start.json", "right_edge/soap")["world_position"];
  const json soap = Object("end.json", "right_edge/soap");
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(soap["world_position"][axis].get<double>(), home[axis].get<double>(), 1e-3) << axis;
  EXPECT_TRUE(soap["tweens"].empty()) << soap.dump();
  EXPECT_TRUE(Has(soap, "Soup_Drag", true)) << soap.dump();
  // Armed: the hint arrow went onto the soap (and bobs 0.2 down from there).
  const json self = Object("end.json", "arrow_tool2")["world_position"];
  const json arrow = Object("end.json", "Arrow")["world_position"];
  EXPECT_NEAR(arrow[0].get<double>(), self[0].get<double>(), 1e-3);
  EXPECT_NEAR(arrow[1].get<double>(), self[1].get<double>() - 0.1, 0.1 + 1e-3);
}

}  // namespace
