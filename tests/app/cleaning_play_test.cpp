// The two cleaning scenes played through the runner from their list positions with their input
// files, from the first frame to the Next button and the load of the next position.
#include <algorithm>
#include <string>
#include <vector>

#include "scene_play.h"

namespace sceneplay {
namespace {

// Times of the messages, calls and log lines of that detail, on any object.
std::vector<double> AnyOf(const std::vector<Event>& trace, const std::string& kind, const std::string& detail) {
  std::vector<double> out;
  for (auto& e : trace)
    if (e.kind == kind && e.detail == detail) out.push_back(e.t);
  return out;
}

// The last burst cloned before t: a finisher's last counted spot.
double LastBurstBefore(const std::vector<Event>& trace, double t) {
  double last = -1;
  for (auto& e : trace)
    if (e.kind == "clone" && e.detail == "clean_burst" && e.t < t) last = e.t;
  return last;
}

TEST_F(ScenePlay, TheFiveTaskCleaningScenePlaysToItsNextButtonAndLoadsTheNextPosition) {
  Play(4, "cleaning5_play.input", 60, {3.9, 4.1, 20.2, 21.6});
  EXPECT_EQ(trace.front().detail, "4 FiveTaskCleaning");
  const std::string c = "5th_Scene";

  // The five task buttons land at 2 to 6 s; button 1 is live at 4 s.
  const auto landings = All("message", c, "Buttons_Coming_Ending");
  ASSERT_EQ(landings.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(landings[i] - kFirstFrame, 2.0 + static_cast<double>(i), kTol);
  EXPECT_FALSE(EnabledIn(ObjectAt(Snapshot(0), "top_edge/task_button1"), "SpriteButton"));
  EXPECT_TRUE(EnabledIn(ObjectAt(Snapshot(1), "top_edge/task_button1"), "SpriteButton"));

  // Task 1: the spade is armed 3 s after its button's press ("testyses"), scoops and dumps
  // twice; the task ends 3 s after the second dump, and 2 s later the bin flies away and
  // button 2 is live.
  ExpectArrival(c, 1, "T1_Coming");
  const double armed = First("message", c, "T1_Coming");
  EXPECT_DOUBLE_EQ(First("log", "", "testyses"), armed);
  const auto tilts = All("message", "right_edge/spade", "Destory_Object");
  ASSERT_EQ(tilts.size(), 2u) << "two dumps";
  const double secondDump = tilts[1] - 1.5;
  const double end1 = First("call", "right_edge/spade", "Process_Complete");
  EXPECT_NEAR(end1 - secondDump, 3.0, kTol);
  EXPECT_NEAR(First("call", c, "Tool11") - end1, 2.0, kTol);
  const json afterTask1 = Snapshot(2);
  EXPECT_TRUE(EnabledIn(ObjectAt(afterTask1, "bottom_edge/dustbin"), "Up"));
  EXPECT_TRUE(EnabledIn(ObjectAt(afterTask1, "top_edge/task_button2"), "SpriteButton"));
  EXPECT_FALSE(Has(ObjectAt(afterTask1, "right_edge/spade"), "Drag")) << "the spade leaves unarmed";
  EXPECT_EQ(ObjectAt(afterTask1, "I1")["active"], false);
  EXPECT_LT(ObjectAt(Snapshot(3), "bottom_edge/dustbin")["world_position"][1].get<double>(), -2.0);

  // Task 2: the powder fades in over 125 frames inside its zone; the next frame calls Tool2,
  // whose follow-up comes 1 s later.
  const auto yes = AnyOf(trace, "log", "yes");
  ASSERT_EQ(yes.size(), 125u);
  EXPECT_NEAR(First("call", c, "Tool22") - (yes.back() + kFrame), 1.0, kTol);

  // Tasks 3 to 5: each finisher's step 3 s after its last spot; Tool4 and Tool5 log "test".
  struct Finisher {
    const char* tool;
    const char* followUp;
    double delay;
    bool logsTest;
  };
  const auto tests = AnyOf(trace, "log", "test");
  EXPECT_EQ(tests.size(), 2u);
  for (const Finisher& f : {Finisher{"right_edge/sponge", "Tool33", 1, false},
                            Finisher{"right_edge/brush", "Tool44", 1, true},
                            Finisher{"right_edge/cream_tube", "Complete_Scene", 2, true}}) {
    SCOPED_TRACE(f.tool);
    const double end = First("call", f.tool, "Process_Complete");
    ASSERT_GT(end, 0);
    EXPECT_NEAR(end - LastBurstBefore(trace, end), 3.0, kTol);
    EXPECT_NEAR(First("call", c, f.followUp) - end, f.delay, kTol);
    EXPECT_EQ(std::count(tests.begin(), tests.end(), end), f.logsTest ? 1 : 0);
  }

  // Next slides in 2 s after Tool5 and lands 1 s later; its press loads position 5 2 s later.
  const double nextIn = First("message", c, "Complete_Scene1");
  EXPECT_NEAR(nextIn - First("call", c, "Complete_Scene"), 1.0, kTol);
  const double next = First("message", c, "Button_Next");
  EXPECT_GT(next, nextIn);
  EXPECT_NEAR(SceneLoad(trace, 5) - next, 2.0, kTol);
  EXPECT_EQ(Errors(), "");
}

TEST_F(ScenePlay, TheTwoTaskCleaningScenePlaysToItsNextButtonAndLoadsTheNextPosition) {
  Play(5, "cleaning2_play.input", 25, {2.1, 5, 10.9});
  EXPECT_EQ(trace.front().detail, "5 TwoTaskCleaning");
  const std::string c = "8th_Scene";

  // Arrays[2] lands at 2 s and is live at once; Arrays[3] lands at 3 s and stays off until
  // 1 s after Tool2.
  const auto landings = All("message", c, "Buttons_Coming_Ending");
  ASSERT_EQ(landings.size(), 2u);
  EXPECT_NEAR(landings[0] - kFirstFrame, 2.0, kTol);
  EXPECT_NEAR(landings[1] - kFirstFrame, 3.0, kTol);
  EXPECT_TRUE(EnabledIn(ObjectAt(Snapshot(0), "left_edge/task_button1"), "SpriteButton"));
  EXPECT_FALSE(EnabledIn(ObjectAt(Snapshot(1), "left_edge/task_button2"), "SpriteButton"));

  ExpectArrival(c, 2, "T2_Coming");
  const double tool2 = First("call", "right_edge/swab", "Process_Complete");
  ASSERT_GT(tool2, 0);
  EXPECT_NEAR(tool2 - LastBurstBefore(trace, tool2), 3.0, kTol);
  const double tool22 = First("call", c, "Tool22");
  EXPECT_NEAR(tool22 - tool2, 1.0, kTol);
  EXPECT_LT(tool22 + 2 * kFrame, 10.9);
  EXPECT_TRUE(EnabledIn(ObjectAt(Snapshot(2), "left_edge/task_button2"), "SpriteButton"));

  ExpectArrival(c, 5, "T5_Coming");
  const double tool5 = First("call", "right_edge/cream_tube", "Process_Complete");
  ASSERT_GT(tool5, 0);
  EXPECT_NEAR(tool5 - LastBurstBefore(trace, tool5), 3.0, kTol);
  EXPECT_NEAR(First("call", c, "Complete_Scene") - tool5, 2.0, kTol);
  const double next = First("message", c, "Button_Next");
  EXPECT_NEAR(SceneLoad(trace, 6) - next, 2.0, kTol);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace sceneplay
