// The surgery scene played through the runner from its list position with its input file.
#include "scene_play.h"

namespace sceneplay {
namespace {

TEST_F(ScenePlay, SurgeryPlaysToItsNextButtonAndLoadsTheNextPosition) {
  Play(2, "surgery_play.input", 47, {4.0, 4.05, 7.5, 43});
  ExpectLandings("5th_Scene");
  // Task button 1 goes live at the third landing.
  EXPECT_FALSE(EnabledIn(ObjectAt(Snapshot(0), "edge_top/button1"), "SpriteButton"));
  EXPECT_TRUE(EnabledIn(ObjectAt(Snapshot(1), "edge_top/button1"), "SpriteButton"));
  EXPECT_FALSE(EnabledIn(ObjectAt(Snapshot(2), "edge_right/syringe"), "Injection_Drag")) << "not armed yet";

  struct Task {
    const char* tool;
    const char* closing;
    double closesAfter;
  };
  const Task tasks[] = {{"syringe", "Tool11", 4}, {"swab", "Tool22", 3}, {"pen", "Tool33", 3}, {"scalpel", "Tool44", 3}};
  double drop = 0;
  for (int task = 1; task <= 4; ++task) {
    const Task& t = tasks[task - 1];
    SCOPED_TRACE(t.tool);
    ExpectArrival("5th_Scene", task, "T" + std::to_string(task) + "_Coming");
    // The drop plays the tool's fix sound; the closing step follows on the controller's timer.
    drop = First("sound", std::string("edge_right/") + t.tool + "/fix", "play surgery/fix");
    ASSERT_GT(drop, 0);
    EXPECT_NEAR(First("call", "5th_Scene", t.closing) - drop, t.closesAfter, kTol);
  }
  EXPECT_NEAR(First("call", "5th_Scene", "Complete_Scene") - drop, 5.0, kTol) << "the Next button's slide";

  // The blower finished while held: its sound stopped before the release, its component gone.
  const double stopped = First("sound", "blower", "stop surgery/air");
  EXPECT_GT(stopped, 39.5);
  EXPECT_LT(stopped, 42.4);
  EXPECT_FALSE(Has(ObjectAt(Snapshot(3), "blower"), "Blore_Script"));
  EXPECT_LE(ObjectAt(Snapshot(3), "dust_patch/dust1")["color"][3].get<double>(), 0);

  const double next = First("message", "5th_Scene", "Button_Next");
  ASSERT_GT(next, 0);
  EXPECT_NEAR(First("scene", "", "3 Washing") - next, 2.0, kTol);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace sceneplay
