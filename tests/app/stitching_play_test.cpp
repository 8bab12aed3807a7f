// The stitching scene played through the runner from its list position with its input file.
#include "scene_play.h"

namespace sceneplay {
namespace {

TEST_F(ScenePlay, StitchingPlaysToItsNextButtonAndLoadsTheNextPosition) {
  Play(6, "stitching_play.input", 54, {4.0, 4.05, 17, 29});
  ExpectLandings("6th_Scene");
  EXPECT_FALSE(EnabledIn(ObjectAt(Snapshot(0), "edge_top/button1"), "SpriteButton"));
  EXPECT_TRUE(EnabledIn(ObjectAt(Snapshot(1), "edge_top/button1"), "SpriteButton"));
  for (int task = 1; task <= 3; ++task) ExpectArrival("6th_Scene", task, "T" + std::to_string(task) + "_Coming");

  // The needle: its drop starts the stitching; "Cut/7" at 19 s, task button 2 live at 20 s.
  const double needle = First("sound", "edge_right/needle/fix", "play stitching/fix");
  ASSERT_GT(needle, 0);
  EXPECT_NEAR(First("call", "needle_position", "Needle_7") - needle, 19.0, kTol);
  EXPECT_NEAR(First("call", "6th_Scene", "Tool11") - needle, 20.0, kTol);
  EXPECT_NE(ObjectAt(Snapshot(2), "cut_image")["sprite"], "Cut/7");
  EXPECT_EQ(ObjectAt(Snapshot(3), "cut_image")["sprite"], "Cut/7");
  EXPECT_TRUE(EnabledIn(ObjectAt(Snapshot(3), "edge_top/button2"), "SpriteButton"));

  // The swab closes 3 s after its drop; the Next button slides in 6 s after the bandage's.
  const double swab = First("sound", "edge_right/swab/fix", "play stitching/fix");
  EXPECT_NEAR(First("call", "6th_Scene", "Tool22") - swab, 3.0, kTol);
  const double bandage = First("sound", "edge_right/bandage/fix", "play stitching/fix");
  ASSERT_GT(bandage, 0);
  EXPECT_NEAR(First("call", "6th_Scene", "Tool33") - bandage, 3.0, kTol);
  EXPECT_NEAR(First("call", "6th_Scene", "Complete_Scene") - bandage, 6.0, kTol);

  // The duster finished while held (its sound stopped before the release) and flew away.
  const double stopped = First("sound", "duster", "stop stitching/dusting");
  EXPECT_GT(stopped, 12);
  EXPECT_LT(stopped, 15.4);
  const json duster = ObjectAt(Snapshot(2), "duster");
  EXPECT_FALSE(Has(duster, "Broker_Drag"));
  EXPECT_GT(duster["world_position"][1].get<double>(), 5.5);

  const double next = First("message", "6th_Scene", "Button_Next");
  ASSERT_GT(next, 0);
  EXPECT_NEAR(First("scene", "", "7 Scissors") - next, 2.0, kTol);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace sceneplay
