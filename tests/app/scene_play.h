// Plays a shipped scene through the marigold runner (from its list position, with an input
// file of tests/) and reads back the trace and the snapshots.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"

namespace sceneplay {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTol = kFrame + 1e-4;  // one frame
constexpr double kFirstFrame = kFrame;  // the scene loads at 0 and its first frame ends here

struct Event {
  double t;
  std::string kind, object, detail;
};

// When the scene at a list position was loaded (its trace line starts with the position).
inline double SceneLoad(const std::vector<Event>& trace, int position) {
  for (auto& e : trace)
    if (e.kind == "scene" && e.detail.rfind(std::to_string(position) + " ", 0) == 0) return e.t;
  return -1;
}

class ScenePlay : public ::testing::Test {
 protected:
  std::vector<Event> trace;
  std::string traceText;  // the trace file as written, for replay checks
  std::string out, err;

  void TearDown() override { fs::remove_all(dir_); }

  // Runs the shipped game from `position` with the input file of tests/patient_care, writing the
  // trace and a snapshot at each of `snapshots` (game times).
  void Play(int position, const std::string& inputName, double seconds, const std::vector<double>& snapshots) {
    PlayInput(position, "patient_care/" + inputName, seconds, snapshots);
  }
  // The same with an input file given by its path under tests/ ("cooking/mixer_play.input").
  // Each run replaces the trace (and traceText) of the one before.
  void PlayInput(int position, const std::string& input, double seconds, const std::vector<double>& snapshots) {
    dir_ = fs::temp_directory_path() / ("mg_play_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    trace.clear();
    const fs::path data = MARIGOLD_SOURCE_DATA_DIR;
    std::vector<std::string> args{(data / "game.json").string(), "--scene", std::to_string(position),
                                  "--input", (data.parent_path() / "tests" / input).string(),
                                  "--seconds", std::to_string(seconds), "--trace", (dir_ / "trace.jsonl").string()};
    for (size_t i = 0; i < snapshots.size(); ++i)
      args.push_back("--snapshot=" + std::to_string(snapshots[i]) + ":" + SnapshotPath(i));
    snapshotTimes_ = snapshots;
    std::ostringstream o, e;
    const int code = mg::app::RunMarigold(args, o, e);
    out = o.str();
    err = e.str();
    ASSERT_EQ(code, 0) << err;
    std::ifstream file(dir_ / "trace.jsonl");
    std::stringstream text;
    text << file.rdbuf();
    traceText = text.str();
    std::istringstream in(traceText);
    std::string line;
    while (std::getline(in, line)) {
      json j = json::parse(line);
      trace.push_back({j["t"].get<double>(), j["kind"], j["object"], j["detail"]});
    }
    ASSERT_FALSE(trace.empty());
  }

  // Time of the first matching event at or after `after` (-1: none).
  double First(const std::string& kind, const std::string& object, const std::string& detail, double after = 0) const {
    for (auto& e : trace)
      if (e.t >= after - 1e-9 && e.kind == kind && e.object == object && e.detail == detail) return e.t;
    return -1;
  }
  std::vector<double> All(const std::string& kind, const std::string& object, const std::string& detail) const {
    std::vector<double> out;
    for (auto& e : trace)
      if (e.kind == kind && e.object == object && e.detail == detail) out.push_back(e.t);
    return out;
  }
  std::string Errors() const {
    std::string s;
    for (auto& e : trace)
      if (e.kind == "error") s += std::to_string(e.t) + " " + e.detail + "\n";
    return s;
  }

  // The snapshot taken at snapshots[i], and one object of it by path.
  json Snapshot(size_t i) const {
    std::ifstream in(SnapshotPath(i));
    return json::parse(in);
  }
  static json ObjectAt(const json& snapshot, const std::string& path) {
    for (auto& o : snapshot["objects"])
      if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path << " in the snapshot at " << snapshot["t"];
    return json::object();
  }
  static void ExpectAt(const json& object, double x, double y, double z, double tol = 1e-3) {
    ASSERT_TRUE(object.contains("world_position")) << object;
    EXPECT_NEAR(object["world_position"][0].get<double>(), x, tol) << object["path"];
    EXPECT_NEAR(object["world_position"][1].get<double>(), y, tol) << object["path"];
    EXPECT_NEAR(object["world_position"][2].get<double>(), z, tol) << object["path"];
  }
  // Whether a SoundPlayer of the object at that path plays in the snapshot.
  static bool SoundPlaying(const json& snapshot, const std::string& path) {
    for (auto& p : snapshot["sounds_playing"])
      if (p == path) return true;
    return false;
  }
  // The alpha of an object's tint (what TweenColor fades).
  static double TintAlpha(const json& object) { return object["tint"][3].get<double>(); }
  // Whether the object carries the component (and with what enabled flag).
  static bool Has(const json& object, const std::string& type) {
    for (auto& c : object.value("components", json::array()))
      if (c["type"] == type) return true;
    return false;
  }
  static bool EnabledIn(const json& object, const std::string& type) {
    for (auto& c : object.value("components", json::array()))
      if (c["type"] == type) return c["enabled"].get<bool>();
    return false;
  }

  // The landings at 2, 3, 4 and 5 s after the first frame.
  void ExpectLandings(const std::string& controller) const {
    auto landings = All("message", controller, "Buttons_Coming_Ending");
    ASSERT_EQ(landings.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(landings[k] - kFirstFrame, 2.0 + k, kTol) << "landing " << k + 1;
  }
  // The tool of each task button arrives 3 s after the button's press message, armed by its
  // arrival (`arming`: the arrival's completion name, "" when the arrival calls nothing).
  void ExpectArrival(const std::string& controller, int task, const std::string& arming) const {
    SCOPED_TRACE("task " + std::to_string(task));
    const double pressed = First("message", controller, "Button" + std::to_string(task));
    ASSERT_GE(pressed, 0);
    if (arming.empty()) return;
    EXPECT_NEAR(First("message", controller, arming, pressed) - pressed, 3.0, kTol);
  }

 private:
  std::string SnapshotPath(size_t i) const { return (dir_ / ("snap" + std::to_string(i) + ".json")).string(); }
  fs::path dir_;
  std::vector<double> snapshotTimes_;
};

}  // namespace sceneplay
