// The four-colour scene played end to end from its input file through the marigold runner: four
// turns (drop, glide, pour, the flights and the next bowl), the Next button into position 20.
#include <string>

#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr int kPosition = 19;
constexpr const char* kInput = "cooking/four_colours_play.input";
constexpr double kSeconds = 60;
constexpr const char* kBowls[] = {"bowl", "bowl1", "bowl2", "bowl3"};
constexpr double kPlaceX = 0, kPlaceY = -2.3;  // "bowl_position"
constexpr double kPourX = 1.9, kPourY = 1.0;   // where the jugs pour: their home markers

std::string Jug(int k) { return "top_edge/jug" + std::to_string(k); }

TEST_F(ScenePlay, FourColoursTurnsRunThirteenSecondsFromDropToArmingAndNextLoadsTheNextPosition) {
  PlayInput(kPosition, kInput, kSeconds, {});
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(First("scene", "", "19 FourColours"), 0);
  EXPECT_NEAR(First("sound", "final_color0", "play four_colours/voice_red"), kFirstFrame + kFrame, kTol);

  const std::vector<double> drops = All("log", "", "testtttt");
  ASSERT_EQ(drops.size(), 4u);
  struct Turn {
    const char* glided;
    const char* leave;
    const char* armed;  // the next arming; none after the fourth turn
    const char* next;
    const char* nextVoice;
  };
  const Turn turns[] = {{"Tool11", "Tool111", "T2_Coming", "final_color1", "play four_colours/voice_yellow"},
                        {"Tool22", "Tool222", "T3_Coming", "final_color2", "play four_colours/voice_blue"},
                        {"Tool33", "Tool333", "T4_Coming", "final_color3", "play four_colours/voice_green"},
                        {"Tool44", "Tool444", nullptr, nullptr, nullptr}};
  std::vector<double> leaves;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("turn " + std::to_string(k + 1));
    const Turn& t = turns[k];
    // The jug glides down in 1.5 s and pours (its tilt takes 2 s); the turn goes on 10 s after
    // the pour began.
    const double glided = First("message", "Scene8", t.glided);
    EXPECT_NEAR(glided - drops[k], 1.5, kTol);
    EXPECT_NEAR(First("message", Jug(k), "Oil_Fucntion1") - glided, kFrame + 2, kTol);
    leaves.push_back(First("call", "Scene8", t.leave));
    EXPECT_NEAR(leaves.back() - glided, 10, kTol);
    if (!t.armed) continue;
    const double armed = First("message", "Scene8", t.armed);
    EXPECT_NEAR(armed - drops[k], 13, kTol);
    EXPECT_NEAR(First("sound", t.next, t.nextVoice) - armed, kFrame, kTol);
    EXPECT_LT(armed, drops[k + 1]);
  }
  // The fourth turn brings the Next button in at once; it lands 1 s later.
  EXPECT_EQ(All("sound", "Scene8", "play cooking/well_done"), std::vector<double>{leaves[3]});
  const double landed = First("message", "Scene8", "Complete_Scene1");
  EXPECT_NEAR(landed - leaves[3], 1, kTol);
  const double next = First("message", "Scene8", "Button_Next");
  ASSERT_GT(next, landed);
  EXPECT_NEAR(First("scene", "", "20 StepCooking") - next, 2, kTol);

  const std::string firstTrace = traceText;
  PlayInput(kPosition, kInput, kSeconds, {kFrame, drops[0] + kFrame, drops[0] + 1.5 + kFrame, leaves[0] + 2.1,
                                          leaves[3] + 2.1});
  EXPECT_EQ(traceText, firstTrace);

  // The first frame: the jugs are up with the top edge; only the first item's shape is on.
  const json start = Snapshot(0);
  for (int k = 0; k < 4; ++k) {
    ExpectAt(ObjectAt(start, Jug(k)), kPourX, kPourY + 10, 0);
    EXPECT_EQ(EnabledIn(ObjectAt(start, "final_color" + std::to_string(k)), "PolygonShape2D"), k == 0) << k;
  }
  // The drop: the item under the controller, at its pose; the first jug on its way down.
  const json dropped = Snapshot(1);
  ExpectAt(ObjectAt(dropped, "Scene8/final_color0"), 0, -1.6, 0);
  EXPECT_EQ(ObjectAt(dropped, Jug(0))["tweens"], json::array({"Move"}));
  // The glide's end: the jug at the pouring place, pouring.
  const json pouring = Snapshot(2);
  ExpectAt(ObjectAt(pouring, Jug(0)), kPourX, kPourY, 0);
  EXPECT_TRUE(EnabledIn(ObjectAt(pouring, Jug(0)), "Oil_Rotate"));
  // After the first turn's flights: the jug up, its bowl off to the right with the colour in it,
  // the next bowl in place.
  const json flown = Snapshot(3);
  ExpectAt(ObjectAt(flown, Jug(0)), kPourX, kPourY + 10, 0);
  ExpectAt(ObjectAt(flown, "bowl"), kPlaceX + 14, kPlaceY, 0);
  ExpectAt(ObjectAt(flown, "bowl1"), kPlaceX, kPlaceY, 0);
  EXPECT_EQ(ObjectAt(flown, "bowl/paint0")["local_scale"], json::array({1.0, 1.0, 1.0}));
  // The end, once the last flights are over: every bowl and jug gone, the items under the
  // controller, Next in.
  const json done = Snapshot(4);
  for (const char* bowl : kBowls) ExpectAt(ObjectAt(done, bowl), kPlaceX + 14, kPlaceY, 0);
  for (int k = 0; k < 4; ++k) {
    ExpectAt(ObjectAt(done, Jug(k)), kPourX, kPourY + 10, 0);
    EXPECT_TRUE(ObjectAt(done, "Scene8/final_color" + std::to_string(k)).contains("path")) << k;
  }
  ExpectAt(ObjectAt(done, "button_next"), 7.4, -4.1, 0);
}

}  // namespace
}  // namespace sceneplay
