// The two cleaning scenes played through the marigold runner on the shipped game, from their
// list positions to their Next buttons, with the scripted inputs next to the check-up's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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

constexpr double kFrame = 1.0 / 60.0;
constexpr double kOneFrame = kFrame + 1e-5;

struct Event {
  double t;
  std::string kind, object, detail;
};

class CleaningPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("mg_cleaning_play_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string InputFile(const std::string& name) {
    return (fs::path(MARIGOLD_SOURCE_DATA_DIR).parent_path() / "tests" / "patient_care" / name).string();
  }
  std::string Path(const std::string& rel) const { return (dir / rel).string(); }

  // Plays the shipped game from a list position; snapshots at the given times ("T.json").
  void Play(int position, const std::string& input, double seconds, const std::vector<std::string>& snapshots) {
    std::vector<std::string> args{"--scene", std::to_string(position), "--input", InputFile(input),
                                  "--seconds", std::to_string(seconds), "--trace", Path("trace.jsonl")};
    for (const std::string& t : snapshots) {
      args.push_back("--snapshot");
      args.push_back(t + ":" + Path(t + ".json"));
    }
    std::ostringstream out, err;
    ASSERT_EQ(mg::app::RunMarigold(args, out, err), 0) << err.str();
    std::ifstream in(Path("trace.jsonl"));
    std::string line;
    while (std::getline(in, line)) {
      json j = json::parse(line);
      events.push_back({j["t"].get<double>(), j["kind"], j["object"], j["detail"]});
    }
  }

  std::vector<double> Times(const std::string& kind, const std::string& object, const std::string& detail) const {
    std::vector<double> out;
    for (const Event& e : events)
      if (e.kind == kind && (object.empty() || e.object == object) && e.detail == detail) out.push_back(e.t);
    return out;
  }
  double Once(const std::string& kind, const std::string& object, const std::string& detail) const {
    auto t = Times(kind, object, detail);
    EXPECT_EQ(t.size(), 1u) << kind << " " << object << " " << detail;
    return t.empty() ? -1 : t.front();
  }
  // The last burst cloned before t: a finisher's last counted spot.
  double LastBurstBefore(double t) const {
    double last = -1;
    for (const Event& e : events)
      if (e.kind == "clone" && e.detail == "clean_burst" && e.t < t) last = e.t;
    return last;
  }
  // When the scene at a list position was loaded (its trace line starts with the position).
  double SceneLoad(int position) const {
    for (const Event& e : events)
      if (e.kind == "scene" && e.detail.rfind(std::to_string(position) + " ", 0) == 0) return e.t;
    ADD_FAILURE() << "position " << position << " was never loaded";
    return -1;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const Event& e : events)
      if (e.kind == "error") out.push_back(e.detail);
    return out;
  }

  json Snapshot(const std::string& t) const {
    std::ifstream in(Path(t + ".json"));
    return json::parse(in);
  }
  static const json* Object(const json& snap, const std::string& path) {
    for (const json& o : snap["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  static bool ComponentOn(const json& snap, const std::string& path, const std::string& type) {
    const json* o = Object(snap, path);
    if (!o) return false;
    for (const json& c : (*o)["components"])
      if (c["type"] == type) return c["enabled"].get<bool>();
    return false;
  }

  fs::path dir;
  std::vector<Event> events;
};

TEST_F(CleaningPlayTest, TheFiveTaskScenePlaysFromItsFirstFrameToNext) {
  Play(4, "cleaning5_play.input", 60, {"3.9", "4.1", "20.2", "21.6"});
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().detail, "4 FiveTaskCleaning");
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  const std::string controller = "5th_Scene";

  // The five task buttons land at 2 to 6 s; button 1 is live at 4 s.
  auto landings = Times("message", controller, "Buttons_Coming_Ending");
  ASSERT_EQ(landings.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(landings[i], 2.0 + static_cast<double>(i), kOneFrame);
  EXPECT_FALSE(ComponentOn(Snapshot("3.9"), "top_edge/task_button1", "SpriteButton"));
  EXPECT_TRUE(ComponentOn(Snapshot("4.1"), "top_edge/task_button1", "SpriteButton"));

  // Task 1: the spade is armed 3 s after its button's press, then scoops and dumps twice; the
  // task ends 3 s after the second dump, and 2 s later the bin flies away and button 2 is live.
  const double press1 = Once("message", controller, "Button1");
  const auto arrivals = Times("message", controller, "T1_Coming");
  ASSERT_FALSE(arrivals.empty());
  EXPECT_NEAR(arrivals[0] - press1, 3.0, kOneFrame);
  const auto testyses = Times("log", "", "testyses");
  ASSERT_FALSE(testyses.empty());
  EXPECT_DOUBLE_EQ(testyses[0], arrivals[0]);
  const auto tilts = Times("message", "right_edge/spade", "Destory_Object");
  ASSERT_EQ(tilts.size(), 2u) << "two dumps";
  const double secondDump = tilts[1] - 1.5;
  const double end1 = Once("call", "right_edge/spade", "Process_Complete");
  EXPECT_NEAR(end1 - secondDump, 3.0, kOneFrame);
  const double tool11 = Once("call", controller, "Tool11");
  EXPECT_NEAR(tool11 - end1, 2.0, kOneFrame);
  const json after11 = Snapshot("20.2");
  EXPECT_TRUE(ComponentOn(after11, "bottom_edge/dustbin", "Up"));
  EXPECT_TRUE(ComponentOn(after11, "top_edge/task_button2", "SpriteButton"));
  EXPECT_FALSE(ComponentOn(after11, "right_edge/spade", "Drag")) << "the spade leaves unarmed";
  EXPECT_EQ(Object(after11, "I1")->at("active"), false);
  const json flying = Snapshot("21.6");
  EXPECT_LT((*Object(flying, "bottom_edge/dustbin"))["world_position"][1].get<double>(), -2.0);

  // Task 2: the powder fades in over its frames inside the zone; the next frame calls Tool2,
  // whose follow-up comes 1 s later.
  const auto yes = Times("log", "", "yes");
  EXPECT_EQ(yes.size(), 125u);
  const double tool22 = Once("call", controller, "Tool22");
  ASSERT_FALSE(yes.empty());
  EXPECT_NEAR(tool22 - (yes.back() + kFrame), 1.0, kOneFrame);

  // Tasks 3 to 5: each finisher's step 3 s after its last spot; Tool4 and Tool5 log "test".
  struct Finisher {
    const char* tool;
    const char* followUp;
    double delay;
    bool logsTest;
  };
  const auto tests = Times("log", "", "test");
  EXPECT_EQ(tests.size(), 2u);
  for (const Finisher& f : {Finisher{"right_edge/sponge", "Tool33", 1, false},
                            Finisher{"right_edge/brush", "Tool44", 1, true},
                            Finisher{"right_edge/cream_tube", "Complete_Scene", 2, true}}) {
    SCOPED_TRACE(f.tool);
    const double end = Once("call", f.tool, "Process_Complete");
    EXPECT_NEAR(end - LastBurstBefore(end), 3.0, kOneFrame);
    EXPECT_NEAR(Once("call", controller, f.followUp) - end, f.delay, kOneFrame);
    EXPECT_EQ(std::count(tests.begin(), tests.end(), end), f.logsTest ? 1 : 0);
  }

  // Next slides in 2 s after Tool5 and lands 1 s later; its press loads position 5 2 s later.
  const double nextIn = Once("message", controller, "Complete_Scene1");
  EXPECT_NEAR(nextIn - Once("call", controller, "Complete_Scene"), 1.0, kOneFrame);
  const double next = Once("message", controller, "Button_Next");
  EXPECT_GT(next, nextIn);
  EXPECT_NEAR(SceneLoad(5) - next, 2.0, kOneFrame);
}

TEST_F(CleaningPlayTest, TheTwoTaskScenePlaysFromItsFirstFrameToNext) {
  Play(5, "cleaning2_play.input", 25, {"2.1", "5", "10.9"});
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().detail, "5 TwoTaskCleaning");
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  const std::string controller = "8th_Scene";

  // Arrays[2] lands at 2 s and is live at once; Arrays[3] lands at 3 s and stays off until
  // 1 s after Tool2.
  auto landings = Times("message", controller, "Buttons_Coming_Ending");
  ASSERT_EQ(landings.size(), 2u);
  EXPECT_NEAR(landings[0], 2.0, kOneFrame);
  EXPECT_NEAR(landings[1], 3.0, kOneFrame);
  EXPECT_TRUE(ComponentOn(Snapshot("2.1"), "left_edge/task_button1", "SpriteButton"));
  EXPECT_FALSE(ComponentOn(Snapshot("5"), "left_edge/task_button2", "SpriteButton"));

  const double press2 = Once("message", controller, "Button2");
  EXPECT_NEAR(Once("message", controller, "T2_Coming") - press2, 3.0, kOneFrame);
  const double tool2 = Once("call", "right_edge/swab", "Process_Complete");
  EXPECT_NEAR(tool2 - LastBurstBefore(tool2), 3.0, kOneFrame);
  const double tool22 = Once("call", controller, "Tool22");
  EXPECT_NEAR(tool22 - tool2, 1.0, kOneFrame);
  EXPECT_GT(10.9, tool22 + 2 * kFrame);
  EXPECT_TRUE(ComponentOn(Snapshot("10.9"), "left_edge/task_button2", "SpriteButton"));

  const double press5 = Once("message", controller, "Button5");
  EXPECT_NEAR(Once("message", controller, "T5_Coming") - press5, 3.0, kOneFrame);
  const double tool5 = Once("call", "right_edge/cream_tube", "Process_Complete");
  EXPECT_NEAR(tool5 - LastBurstBefore(tool5), 3.0, kOneFrame);
  EXPECT_NEAR(Once("call", controller, "Complete_Scene") - tool5, 2.0, kOneFrame);
  const double next = Once("message", controller, "Button_Next");
  const double loaded = SceneLoad(6);
  EXPECT_NEAR(loaded - next, 2.0, kOneFrame);
}

}  // namespace
