// The step cooking scene played end to end through the marigold runner from its input file:
// three counted drops chained by the pours' own names, the Next button into the process panels,
// Back from there, and the whole scene again, the Next button coming in both times.
#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr int kPosition = 20;
constexpr const char* kInput = "cooking/step_cooking_play.input";
constexpr double kSeconds = 50;

TEST_F(ScenePlay, StepCookingPlaysTwiceThroughNextAndBackWithTheNextButtonBothTimes) {
  PlayInput(kPosition, kInput, kSeconds, {});
  EXPECT_EQ(Errors(), "");
  const std::vector<double> loads = All("scene", "", "20 StepCooking");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(All("scene", "", "21 ProcessPanels").size(), 2u);

  const std::vector<double> drops = All("log", "", "testtttt");
  ASSERT_EQ(drops.size(), 6u) << "three drops in each play";
  const std::vector<double> slides = All("message", "Scene_Latest", "Complete_Scene");
  const std::vector<double> landings = All("message", "Scene_Latest", "Complete_Scene1");
  ASSERT_EQ(slides.size(), 2u) << "the counted message of the third drop, both times";
  ASSERT_EQ(landings.size(), 2u);
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE("play " + std::to_string(play + 1));
    const double* d = &drops[static_cast<size_t>(3 * play)];
    // The oil is armed at the first frame: its drag's first frame plays its voice.
    EXPECT_NEAR(First("sound", "oil_bottle", "once steps/voice_oil", loads[play]) - loads[play], 2 * kFrame, kTol);
    // Each pour starts the frame after its drop and, upright again, sends "Common_Drag_Enable":
    // the oil's grows its layer (2 + 0.2 + 1.5 + 2 s), the egg's shows it at once (2 + 2 s).
    const double oilDone = First("message", "Scene_Latest", "Common_Drag_Enable", d[0]);
    EXPECT_NEAR(oilDone - d[0], kFrame + 5.7, kTol);
    EXPECT_NEAR(First("sound", "egg_bowl", "once steps/voice_egg", d[0]) - oilDone, kFrame, kTol);
    const double eggDone = First("message", "Scene_Latest", "Common_Drag_Enable", d[1]);
    EXPECT_NEAR(eggDone - d[1], kFrame + 4, kTol);
    EXPECT_LT(eggDone, d[2]);
    // The third drop is counted to the limit: the Next button slides in from that very frame.
    EXPECT_NEAR(slides[static_cast<size_t>(play)], d[2], 1e-6);
    EXPECT_NEAR(First("sound", "Scene_Latest", "play cooking/well_done", d[2]), d[2], 1e-6);
    EXPECT_NEAR(landings[static_cast<size_t>(play)] - d[2], 1, kTol);
    // The milk still pours (2 + 0.3 + 2 + 2 s), then goes home; nothing follows the send-home.
    const double milkDone = First("message", "Scene_Latest", "Common_function", d[2]);
    EXPECT_NEAR(milkDone - d[2], kFrame + 6.3, kTol);
  }
  EXPECT_EQ(All("message", "Scene_Latest", "Common_Drag_Enable").size(), 4u);
  const double back = First("message", "button_back", "Press_Button", loads[0]);
  ASSERT_GT(back, 0);
  EXPECT_NEAR(loads[1] - back, 0.5, kTol) << "Back in the process panels, after its press delay";

  // Snapshots of the first play, from a second run that replays it byte for byte.
  const std::string firstTrace = traceText;
  PlayInput(kPosition, kInput, kSeconds, {drops[2] - kFrame / 2, drops[2] + 1.9, 22.3});
  EXPECT_EQ(traceText, firstTrace);

  // Before the third drop: the oil bottle stands empty at its pose beside the pan; the egg bowl
  // stayed at its own; the Next button is off screen.
  const json before = Snapshot(0);
  const json oil = ObjectAt(before, "pan/oil_bottle");
  ExpectAt(oil, -3.45, -0.3, 0);
  EXPECT_EQ(oil["sprite"], "steps/oil_bottle_empty");
  EXPECT_FALSE(Has(oil, "Drag_Latest"));
  ExpectAt(ObjectAt(before, "egg_bowl"), 2.95, -0.95, 0);
  EXPECT_EQ(ObjectAt(before, "egg_bowl/egg_in_bowl")["local_scale"], json::array({0.0, 0.0, 0.0}));
  EXPECT_EQ(ObjectAt(before, "pan/pan_egg")["local_scale"], json::array({1.0, 1.0, 1.0}));
  ExpectAt(ObjectAt(before, "button_next"), 10, -4.1, 0);
  // Soon after it: Next has landed while the milk tilts to pour.
  const json landed = Snapshot(1);
  ExpectAt(ObjectAt(landed, "button_next"), 7.4, -4.1, 0);
  EXPECT_GT(ObjectAt(landed, "milk_jug")["world_angles"][2].get<double>(), 45);
  // The end: all three in the pan, the jug home.
  const json done = Snapshot(2);
  for (const char* layer : {"pan/pan_oil", "pan/pan_egg", "pan/pan_milk"})
    EXPECT_EQ(ObjectAt(done, layer)["local_scale"], json::array({1.0, 1.0, 1.0})) << layer;
  ExpectAt(ObjectAt(done, "milk_jug"), 5.8, -0.4, 0);
}

}  // namespace
}  // namespace sceneplay
