// The first cooking scene played end to end from its input file through the marigold runner,
// from position 14 through its Next button into position 15; and Back into position 13.
#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr int kPosition = 14;
constexpr const char* kInput = "cooking/first_cooking_play.input";
constexpr double kSeconds = 14;

TEST_F(ScenePlay, FirstCookingPlaysToItsNextButtonAndNextLoadsTheMixerScene) {
  PlayInput(kPosition, kInput, kSeconds, {});
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(First("scene", "", "14 FirstCooking"), 0);

  // The counter arrives 3 s after the first frame and arms the sugar pack.
  EXPECT_NEAR(First("message", "Scene1", "T1_Coming"), kFirstFrame + 3, kTol);
  EXPECT_NEAR(First("sound", "top_edge/counter/sugar_pack", "play cooking/voice_sugar"),
              kFirstFrame + 3 + kFrame, kTol);

  // Three drops; each arms the next item in its own frame (its voice plays on the next one) and
  // bursts at the dropped item.
  const std::vector<double> drops = All("log", "", "testtttt");
  ASSERT_EQ(drops.size(), 3u);
  EXPECT_NEAR(First("sound", "top_edge/counter/icecream_pack", "play cooking/voice_icecream"),
              drops[0] + kFrame, kTol);
  EXPECT_NEAR(First("sound", "top_edge/counter/egg_tray", "play cooking/voice_eggs"),
              drops[1] + kFrame, kTol);
  const std::vector<double> sparkles = All("clone", "cooking_sparkle", "cooking_sparkle");
  ASSERT_EQ(sparkles.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(sparkles[i], drops[i], 1e-6);

  // The counter leaves 1 s after the egg tray's drop and takes 2 s; then the Next button slides
  // in for 1 s and lands with a burst. No end sound in this scene.
  ASSERT_EQ(All("message", "Scene1", "Complete_Scene").size(), 1u);
  const double out = First("message", "Scene1", "Complete_Scene");
  EXPECT_NEAR(out - drops[2], 3, kTol);
  const double landed = First("message", "Scene1", "Complete_Scene1");
  EXPECT_NEAR(landed - out, 1, kTol);
  const std::vector<double> bursts = All("clone", "cooking_burst", "cooking_burst");
  ASSERT_EQ(bursts.size(), 2u);  // the landing, then the press of Next
  EXPECT_NEAR(bursts[0], landed, 1e-6);
  EXPECT_TRUE(All("sound", "Scene1", "play cooking/well_done").empty());

  // Next: a burst, and the next position 2 s later.
  const double next = First("message", "Scene1", "Button_Next");
  EXPECT_GT(next, landed);
  EXPECT_NEAR(bursts[1], next, 1e-6);
  EXPECT_NEAR(First("call", "Scene1", "Next_Scene") - next, 2, kTol);
  EXPECT_NEAR(First("scene", "", "15 Mixer") - next, 2, kTol);

  // The same input again, with snapshots at the moments above: the trace replays byte for byte.
  const std::string firstTrace = traceText;
  PlayInput(kPosition, kInput, kSeconds,
            {kFirstFrame + 3 - 2 * kFrame, kFirstFrame + 3 + kFrame, drops[0] + kFrame,
             out + kFrame, landed + kFrame});
  EXPECT_EQ(traceText, firstTrace);

  const json arriving = Snapshot(0);
  EXPECT_GT(ObjectAt(arriving, "top_edge/counter")["world_position"][1].get<double>(), -0.2 + 0.05);
  EXPECT_FALSE(EnabledIn(ObjectAt(arriving, "top_edge/counter/sugar_pack"), "BoxShape2D"));
  ExpectAt(ObjectAt(arriving, "button_next"), 10, -4.1, 0);

  const json arrived = Snapshot(1);
  ExpectAt(ObjectAt(arrived, "top_edge/counter"), 4, -0.2, 0);
  const json sugar = ObjectAt(arrived, "top_edge/counter/sugar_pack");
  EXPECT_TRUE(EnabledIn(sugar, "SugerPack_Drag"));
  EXPECT_TRUE(EnabledIn(sugar, "BoxShape2D"));
  EXPECT_FALSE(EnabledIn(ObjectAt(arrived, "top_edge/counter/icecream_pack"), "BoxShape2D"));

  // The step burst keeps its template's draw order.
  const json firstDrop = Snapshot(2);
  EXPECT_EQ(ObjectAt(firstDrop, "cooking_sparkle")["draw_order"], 30);
  EXPECT_TRUE(EnabledIn(ObjectAt(firstDrop, "top_edge/counter/icecream_pack"), "BoxShape2D"));

  // The counter is out of sight with the three items on it; the Next button is on its way.
  const json gone = Snapshot(3);
  ExpectAt(ObjectAt(gone, "top_edge/counter"), 14, -0.2, 0);
  ExpectAt(ObjectAt(gone, "top_edge/counter/sugar_pack"), 15, -0.4, 0);
  ExpectAt(ObjectAt(gone, "top_edge/counter/icecream_pack"), 16.8, -0.4, 0);
  ExpectAt(ObjectAt(gone, "top_edge/counter/egg_tray"), 15.9, -1.8, 0);
  EXPECT_EQ(ObjectAt(gone, "button_next")["tweens"], json::array({"Move"}));

  const json done = Snapshot(4);
  ExpectAt(ObjectAt(done, "button_next"), 7.4, -4.1, 0);
  const json burst = ObjectAt(done, "cooking_burst");
  ExpectAt(burst, 7.4, -4.1, 0);
  EXPECT_EQ(burst["draw_order"], 100);
}

TEST_F(ScenePlay, FirstCookingBackLeadsToTheCookingHubTwoSecondsAfterThePress) {
  PlayInput(kPosition, "cooking/first_cooking_back.input", 3, {});
  const double back = First("message", "Scene1", "Button_Back");
  ASSERT_GT(back, 0);
  EXPECT_NEAR(First("scene", "", "13 CookingHub") - back, 2, kTol);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace sceneplay
