// The process-panel scene played end to end through the marigold runner from its input file: the
// start button flies the panels off, three pours chained by their send-home moves, then from
// "Function2" the dials and the first reveal, the dials again with the final reveal 12 s later,
// and the Next button 12 s after that.
#include <algorithm>

#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr int kPosition = 21;
constexpr const char* kInput = "cooking/process_panels_play.input";
constexpr double kSeconds = 51;

bool Playing(const json& snapshot, const std::string& path) {
  const auto& s = snapshot["sounds_playing"];
  return std::find(s.begin(), s.end(), path) != s.end();
}

TEST_F(ScenePlay, ProcessPanelsPlayFromTheStartButtonThroughBothRevealsToNext) {
  PlayInput(kPosition, kInput, kSeconds, {});
  EXPECT_EQ(Errors(), "");
  const double start = First("message", "Scene3", "Function1");
  ASSERT_GT(start, 0);
  EXPECT_NEAR(First("call", "Scene3", "Common_Drag_Enable") - start, 2, kTol) << "the water armed";

  // Each pour sends "Common_function"; the item is home 1.5 s later, and its arrival's
  // completion (the pour's oil_rotate_function2) arms the next one, and after the herbs starts
  // the finish.
  const std::vector<double> drops = All("log", "", "testtttt");
  ASSERT_EQ(drops.size(), 3u);
  const std::vector<double> homes = All("message", "Scene3", "Common_function");
  ASSERT_EQ(homes.size(), 3u);
  const double pours[] = {5.7, 4, 4};
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(homes[i] - drops[i], kFrame + pours[i], kTol) << i;
  const std::vector<double> armed = All("message", "Scene3", "Common_Drag_Enable");
  ASSERT_EQ(armed.size(), 2u);
  EXPECT_NEAR(armed[0] - homes[0], 1.5, kTol);
  EXPECT_NEAR(armed[1] - homes[1], 1.5, kTol);
  const double f2 = First("message", "Scene3", "Function2");
  EXPECT_NEAR(f2 - homes[2], 1.5, kTol);

  // From Function2 at 0 s: the dials and the first reveal at 0 s (the reveal's clip and the
  // counter's ticks from its first frame), again with the final reveal at 12 s; the Next button
  // slides at 24 s and lands at 25 s.
  EXPECT_NEAR(First("sound", "Bowl", "once steps/sizzle") - f2, kFrame, kTol);
  EXPECT_NEAR(First("call", "timer/needle2", "Counting") - f2, 1, kTol);
  const std::vector<double> sweeps = All("message", "stove/stove_dial/needle1", "Time_Ending");
  ASSERT_EQ(sweeps.size(), 2u);
  EXPECT_NEAR(sweeps[0] - f2, 4, kTol) << "the needle's default timeline";
  EXPECT_NEAR(sweeps[1] - f2, 16, kTol);
  EXPECT_EQ(All("call", "timer/needle2", "Counting").size(), 18u) << "2 to 10, twice";
  const double f3 = First("call", "Scene3", "Function3");
  EXPECT_NEAR(f3 - f2, 12, kTol);
  EXPECT_NEAR(First("sound", "final_color_bowl", "once steps/bubbling") - f3, kFrame, kTol);
  EXPECT_NEAR(First("sound", "final_color_bowl", "play steps/soup_ready") - f3, kFrame, kTol);
  const double slide = First("call", "Scene3", "Complete_Scene");
  EXPECT_NEAR(slide - f2, 24, kTol);
  EXPECT_NEAR(First("sound", "Scene3", "play cooking/well_done") - slide, 0, 1e-6);
  EXPECT_NEAR(First("message", "Scene3", "Complete_Scene1") - f2, 25, kTol);
  EXPECT_NEAR(First("scene", "", "22 DialCooking") - First("message", "button_next", "Press_Button"), 0.5, kTol);

  // Snapshots at those moments, from a second run that replays the first byte for byte.
  const std::string firstTrace = traceText;
  PlayInput(kPosition, kInput, kSeconds, {start + 1.1, f2 + 5.5, f2 + 20.5, f2 + 25.5});
  EXPECT_EQ(traceText, firstTrace);

  const json open = Snapshot(0);
  EXPECT_LT(ObjectAt(open, "first_process")["world_position"][0].get<double>(), -14);
  EXPECT_GT(ObjectAt(open, "second_process")["world_position"][0].get<double>(), 14);
  // The first reveal: the poured layers faded out, the simmering pot in; the counter counting.
  const json simmer = Snapshot(1);
  for (const char* layer : {"Bowl/pot_water", "Bowl/pot_tomato", "Bowl/pot_herbs"})
    EXPECT_NEAR(ObjectAt(simmer, layer)["tint"][3].get<double>(), 0, 1e-4) << layer;
  EXPECT_NEAR(ObjectAt(simmer, "Bowl/pot_simmer")["tint"][3].get<double>(), 1, 1e-4);
  EXPECT_EQ(ObjectAt(simmer, "timer/needle2")["text"], "6");
  EXPECT_TRUE(Playing(simmer, "Bowl")) << "the reveal's clip plays on";
  // The final reveal: the soup in, the simmering pot out; the counter counted again.
  const json soup = Snapshot(2);
  EXPECT_NEAR(ObjectAt(soup, "Bowl/pot_simmer")["tint"][3].get<double>(), 0, 1e-4);
  EXPECT_NEAR(ObjectAt(soup, "final_color_bowl/pot_soup")["tint"][3].get<double>(), 1, 1e-4);
  EXPECT_EQ(ObjectAt(soup, "timer/needle2")["text"], "9");
  ExpectAt(ObjectAt(soup, "button_next"), 10, -4.1, 0);
  ExpectAt(ObjectAt(Snapshot(3), "button_next"), 7.4, -4.1, 0);
}

}  // namespace
}  // namespace sceneplay
