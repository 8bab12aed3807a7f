// The oven, the mixing bowls and the decoration screen played end to end from one input file
// through the marigold runner: four plates baked, Next into 26, four bowls stirred, Next into
// 27, every decoration shown, the balloons burst, and Next into the menu.
#include <algorithm>
#include <string>
#include <vector>

#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr const char* kInput = "stations/stations_play.input";
constexpr double kSeconds = 182;
// Snapshot times: mid-bake of plate 1, the oven's Next at rest, the mixing scene's Next at rest,
// every decoration shown, the balloons burst.
const std::vector<double> kSnapshots = {13.9, 99.0, 166.6, 174.6, 177.6};

bool Playing(const json& snapshot, const std::string& path) {
  const auto& s = snapshot["sounds_playing"];
  return std::find(s.begin(), s.end(), path) != s.end();
}
double Scale(const json& object, int axis) { return object["local_scale"][axis].get<double>(); }
bool Present(const json& snapshot, const std::string& path) {
  for (auto& o : snapshot["objects"])
    if (o["path"] == path) return true;
  return false;
}

TEST_F(ScenePlay, OvenMixingBowlsAndDecorationPlayFromTheOvenToTheMenu) {
  PlayInput(25, kInput, kSeconds, kSnapshots);
  EXPECT_EQ(Errors(), "");

  // ---- the oven: each drop bakes its plate on the chain's times, 22 s a cycle ----
  const std::vector<double> drops = All("log", "", "testtttt");
  ASSERT_EQ(drops.size(), 4u);
  EXPECT_NEAR(First("message", "Owen", "enable_drag1") - kFirstFrame, 4, kTol);
  const std::vector<double> a1 = All("call", "Owen", "A1"), a22 = All("call", "Owen", "A22"),
                            a2 = All("call", "Owen", "A2");
  ASSERT_EQ(a1.size(), 4u);
  ASSERT_EQ(a22.size(), 4u);
  ASSERT_EQ(a2.size(), 4u);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("plate " + std::to_string(n));
    const double drop = drops[n - 1];
    EXPECT_NEAR(a1[n - 1] - drop, 3, kTol);
    EXPECT_NEAR(a22[n - 1] - drop, 12, kTol);
    EXPECT_NEAR(a2[n - 1] - drop, 13, kTol);
    EXPECT_NEAR(First("log", "", std::to_string(n), drop) - drop, 13, kTol);
    EXPECT_NEAR(First("sound", "owen", "play stations/oven_hum", drop) - drop, 3, kTol);
    EXPECT_NEAR(First("sound", "owen1", "play stations/oven_ding", drop) - drop, 12, kTol);
    EXPECT_NEAR(First("emitter", "smoke", "play", drop) - drop, 13, kTol);
    EXPECT_NEAR(First("message", "Owen", "Next" + std::to_string(n), drop) - drop, 19, kTol);
    if (n < 4) {
      EXPECT_NEAR(First("message", "Owen", "enable_drag" + std::to_string(n + 1), drop) - drop, 22, kTol);
    }
  }
  EXPECT_NEAR(First("message", "Owen", "Next5") - drops[3], 22, kTol);

  // Mid-bake of plate 1 (9 s after its drop): the oven on and humming, the needle turning, the
  // counter counting, the layers half way through their cross-fade, the plate shrunk.
  const json bake = Snapshot(0);
  EXPECT_EQ(Scale(ObjectAt(bake, "owen1"), 0), 1);
  EXPECT_EQ(Scale(ObjectAt(bake, "owen"), 0), 0);
  EXPECT_TRUE(Playing(bake, "owen"));
  EXPECT_LT(ObjectAt(bake, "needle1")["world_angles"][2].get<double>(), -1);
  EXPECT_EQ(ObjectAt(bake, "needle2")["text"], "7");  // 2 at 1 s after A1, one more a second
  EXPECT_NEAR(ObjectAt(bake, "plat1/h1")["tint"][3].get<double>(), 0.5, 0.03);
  EXPECT_NEAR(ObjectAt(bake, "plat1/layer1")["tint"][3].get<double>(), 0.5, 0.03);
  EXPECT_NEAR(Scale(ObjectAt(bake, "plat1"), 0), 0.43, 1e-3);

  // 25 s after the fourth drop the Next button is at rest; every plate has left.
  ASSERT_LT(drops[3] + 25, kSnapshots[1]);
  const json ovenEnd = Snapshot(1);
  const json rest = ObjectAt(ovenEnd, "next_rest");
  ExpectAt(ObjectAt(ovenEnd, "button_next"), rest["world_position"][0], rest["world_position"][1], 0);
  for (int n = 1; n <= 4; ++n) {
    const json out = ObjectAt(ovenEnd, "f_pos1");
    ExpectAt(ObjectAt(ovenEnd, "plat" + std::to_string(n)), out["world_position"][0], out["world_position"][1], 0);
  }
  const double mixing = First("scene", "", "26 MixingBowls");
  EXPECT_NEAR(mixing - First("message", "button_next", "Press_Button"), 1, kTol);

  // ---- the mixing bowls: each start swaps at 3 s, hands over at 10 s ----
  const std::vector<double> starts = All("log", "", "asdf");
  ASSERT_EQ(starts.size(), 4u);
  const char* sets[] = {"", "11", "22", "33"};
  const char* ends[] = {"Z11", "Z22", "Z33", "Z44"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("bowl " + std::to_string(k + 1));
    EXPECT_GT(starts[k], mixing);
    EXPECT_NEAR(First("message", "Spoon", std::string("D") + sets[k], starts[k]) - starts[k], 3, 2 * kTol);
    EXPECT_NEAR(First("message", "Spoon", ends[k], starts[k]) - starts[k], 10, 4 * kTol);
  }
  EXPECT_NEAR(First("message", "Spoon", "Complete_Process") - starts[3], 12, 5 * kTol);
  const json mixEnd = Snapshot(2);
  const json mixRest = ObjectAt(mixEnd, "next_rest");
  ExpectAt(ObjectAt(mixEnd, "button_next"), mixRest["world_position"][0], mixRest["world_position"][1], 0);
  const json gone = ObjectAt(mixEnd, "posz");
  for (const char* bowl : {"small", "small11", "small22", "small33"})
    ExpectAt(ObjectAt(mixEnd, bowl), gone["world_position"][0], gone["world_position"][1], 0);
  EXPECT_EQ(Scale(ObjectAt(mixEnd, "small33/mix_s33"), 0), 1);
  EXPECT_EQ(Scale(ObjectAt(mixEnd, "small33/mix_33"), 0), 0);
  const double decoration = First("scene", "", "27 Decoration");
  ASSERT_GT(decoration, starts[3] + 15);

  // ---- the decoration screen: every decoration shown, the balloons burst, Next to the menu ----
  const json decorated = Snapshot(3);
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE("z" + std::to_string(i));
    const double s = i == 9 || i == 10 ? 0.8 : 1;
    EXPECT_NEAR(Scale(ObjectAt(decorated, "z" + std::to_string(i)), 0), s, 1e-5);
    EXPECT_NEAR(Scale(ObjectAt(decorated, "z" + std::to_string(i)), 2), 1, 1e-5);
  }
  EXPECT_EQ(All("clone", "cooking_sparkle", "cooking_sparkle").size() - 4, 11u)
      << "a burst on every decoration press (the oven's four bursts before)";
  const json burst = Snapshot(4);
  EXPECT_FALSE(Present(burst, "balloon"));
  EXPECT_TRUE(Present(burst, "balloon2"));
  EXPECT_EQ(All("message", "Final", "Balloon").size(), 2u);
  EXPECT_EQ(All("message", "balloon", "Balloon").size(), 1u);
  EXPECT_NEAR(First("scene", "", "0 Menu") - First("message", "button_next", "Press_Button", decoration), 1, kTol);
}

}  // namespace
}  // namespace sceneplay
