// The dial cooking scene played end to end from its input file through the marigold runner: the
// wire panel's three joins, the panel flying off with the stove lit and the water jug live in the
// frame of the third join, the three items chaining through their pours, the dials and the pasta,
// and the Next button into position 23.
#include <fstream>
#include <sstream>

#include "platform/media.h"
#include "scene_play.h"
#include "support/game_run.h"

namespace sceneplay {
namespace {

constexpr int kPosition = 22;
constexpr const char* kInput = "cooking/dial_cooking_play.input";
constexpr double kSeconds = 37;

std::string InputText() {
  std::ifstream in(fs::path(MARIGOLD_SOURCE_DATA_DIR).parent_path() / "tests" / kInput);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Tweening(const json& object, const std::string& kind) {
  for (auto& k : object["tweens"])
    if (k == kind) return true;
  return false;
}

TEST_F(ScenePlay, DialCookingJoinsThreeWiresLightsTheStoveCooksTheSoupAndGoesOn) {
  PlayInput(kPosition, kInput, kSeconds, {});
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(First("scene", "", "22 DialCooking"), 0);

  // Each join bursts at its socket and at the wires' base; the third one arms the first item.
  const std::vector<double> joins = All("clone", "wire_join", "wire_join");
  ASSERT_EQ(joins.size(), 3u);
  EXPECT_EQ(All("clone", "cooking_burst", "cooking_burst").front(), joins[0]);
  const std::vector<double> arming = All("message", "Scene33", "Common_Drag_Enable");
  ASSERT_EQ(arming.size(), 3u);
  EXPECT_EQ(arming[0], joins[2]);
  EXPECT_NEAR(First("sound", "water_jug", "once dial/voice_water"), joins[2] + kFrame, kTol);

  // The items: each pour ends by arming the next; the last one's ends with Function1.
  const std::vector<double> drops = All("log", "", "testtttt");
  ASSERT_EQ(drops.size(), 3u);
  const char* items[] = {"water_jug", "pasta_bowl", "sauce_jar"};
  std::vector<double> poured;
  for (const char* item : items) poured.push_back(First("message", item, "Oil_Function3"));
  EXPECT_LT(arming[0], drops[0]);
  EXPECT_EQ(arming[1], poured[0]);
  EXPECT_EQ(arming[2], poured[1]);
  EXPECT_LT(arming[1], drops[1]);
  EXPECT_LT(arming[2], drops[2]);
  const double finish = First("message", "Scene33", "Function1");
  EXPECT_EQ(finish, poured[2]);
  // Function1: the pasta's sound next frame, both needles at the end of their sweeps 3.5 s later,
  // Next sliding 10 s later and landing 1 s after that.
  EXPECT_NEAR(First("sound", "Bowl", "once dial/boil"), finish + kFrame, kTol);
  EXPECT_NEAR(First("message", "stove/dial_left/needle1", "Time_Ending"), finish + 3.5, kTol);
  EXPECT_NEAR(First("message", "stove/dial_right/needle2", "Time_Ending"), finish + 3.5, kTol);
  EXPECT_NEAR(First("call", "Scene33", "Complete_Scene"), finish + 10, kTol);
  const double landed = First("message", "Scene33", "Complete_Scene1");
  EXPECT_NEAR(landed - finish, 11, kTol);
  const double next = First("message", "button_next", "Press_Button");
  EXPECT_GT(next, landed);
  EXPECT_NEAR(First("scene", "", "23 Cutting") - next, 1, kTol);

  // Snapshots: the frame of the third join, the panel gone, the pasta done.
  const std::string firstTrace = traceText;
  PlayInput(kPosition, kInput, kSeconds, {joins[2], joins[2] + 2, landed});
  EXPECT_EQ(traceText, firstTrace);

  const json joined = Snapshot(0);
  for (const char* c : {"red", "blue", "green"}) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(ObjectAt(joined, std::string("WireRepairDialog/end_") + c)["active"]);
    EXPECT_TRUE(ObjectAt(joined, std::string("WireRepairDialog/wire_") + c)["active"]);
  }
  const json panel = ObjectAt(joined, "WireRepairDialog");
  EXPECT_TRUE(EnabledIn(panel, "Up"));
  EXPECT_TRUE(Tweening(panel, "ShakePosition"));
  const json jug = ObjectAt(joined, "water_jug");
  EXPECT_TRUE(EnabledIn(jug, "Drag_Latest"));
  EXPECT_TRUE(EnabledIn(jug, "PolygonShape2D"));
  EXPECT_FALSE(EnabledIn(ObjectAt(joined, "pasta_bowl"), "PolygonShape2D"));

  const json away = Snapshot(1);
  EXPECT_GT(ObjectAt(away, "WireRepairDialog")["world_position"][1].get<double>(), 9);
  ExpectAt(ObjectAt(away, "button_next"), 10, -4.1, 0);

  const json done = Snapshot(2);
  for (const char* layer : {"pot_water", "pot_pasta", "pot_sauce"})
    EXPECT_NEAR(ObjectAt(done, std::string("Bowl/") + layer)["tint"][3].get<double>(), 0, 1e-4);
  EXPECT_NEAR(ObjectAt(done, "Bowl/pot_dish")["tint"][3].get<double>(), 1, 1e-4);
  ExpectAt(ObjectAt(done, "water_jug"), -1.45, 1.72, 0);
  EXPECT_EQ(ObjectAt(done, "water_jug")["sprite"], "dial/water_jug_empty");
  ExpectAt(ObjectAt(done, "button_next"), 7.4, -4.1, 0);
}

// What the snapshot does not show: the flames come on in the frame of the third join.
TEST(DialCookingPlay, TheStoveIsLitInTheFrameOfTheThirdJoin) {
  constexpr double kThirdJoin = 3.6;  // the third drag's release
  for (const bool joined : {false, true}) {
    SCOPED_TRACE(joined ? "the frame of the third join" : "the frame before");
    support::GameRun run({.position = kPosition});
    run.Play(InputText(), joined ? kThirdJoin : kThirdJoin - 1.5 * kFrame);
    for (const char* name : {"stove_fire", "stove_fire1", "lighter_fire"}) {
      mg::SceneObject* flame = run.Engine().FindObject(name);
      ASSERT_NE(flame, nullptr) << name;
      EXPECT_EQ(flame->FindComponent<mg::SpriteImage>()->shown, joined) << name;
    }
    EXPECT_TRUE(run.ErrorLines().empty());
  }
}

}  // namespace
}  // namespace sceneplay
