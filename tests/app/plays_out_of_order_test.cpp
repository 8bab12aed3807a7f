// Doctor scenes played through the runner the way a child may play them: out of order, too
// quickly, or pressing a tool that is already on its way out, and what a finished tool leaves
// behind (its sounds, glows and the hint arrow).
#include <string>
#include <vector>

#include "scene_play.h"

namespace sceneplay {
namespace {

bool Contains(const json& list, const std::string& path) {
  for (auto& p : list)
    if (p == path) return true;
  return false;
}

TEST_F(ScenePlay, AQuickSwipeOfTheSpadeLeavesTheFiveTaskCleaningSceneFinishable) {
  Play(4, "cleaning5_quick_swipe.input", 92, {15.5});
  // The swipe took piece2 onto the spade and carried it home: the pile is closed, the bin open.
  const json swiped = Snapshot(0);
  EXPECT_TRUE(ObjectAt(swiped, "right_edge/spade/piece2").contains("path"));
  EXPECT_FALSE(EnabledIn(ObjectAt(swiped, "dirt_pile/piece1"), "BoxShape2D"));
  EXPECT_TRUE(EnabledIn(ObjectAt(swiped, "bottom_edge/dustbin"), "BoxShape2D"));
  // The play later dumps it, scoops piece1 and dumps that: task 1 ends, and the scene goes on
  // to its Next button and the next position.
  EXPECT_EQ(All("message", "right_edge/spade", "Destory_Object").size(), 2u);
  EXPECT_GT(First("call", "5th_Scene", "Tool11"), 28.4);
  EXPECT_GT(First("message", "5th_Scene", "Button_Next"), 0);
  EXPECT_GT(SceneLoad(trace, 5), 0);
  EXPECT_EQ(Errors(), "");
}

TEST_F(ScenePlay, TheHintArrowDoesNotStayOnTheEmptiedPileAfterTheSpadesTask) {
  Play(4, "cleaning5_play.input", 25, {22, 24});
  const double end = First("call", "right_edge/spade", "Process_Complete");
  ASSERT_GT(end, 0);
  ASSERT_LT(end, 22);
  // Hidden from the task's end until the powder, armed at its arrival, points at itself.
  EXPECT_EQ(ObjectAt(Snapshot(0), "Arrow")["color"][3].get<double>(), 0.0);
  const json powder = Snapshot(1);
  EXPECT_EQ(ObjectAt(powder, "Arrow")["color"][3].get<double>(), 1.0);
  ExpectAt(ObjectAt(powder, "Arrow"), 0.6, 2.3, 0, 0.25);
}

TEST_F(ScenePlay, TheClothPressedDuringItsFlyAwayDelayIsNotTaken) {
  Play(10, "depth_mask_cloth_in_flight.input", 8, {2.55, 3.1, 7.9});
  ASSERT_GT(First("message", "cloth", "Complete_Process"), 0);
  ASSERT_LT(First("message", "cloth", "Complete_Process"), 2.6);
  const json before = Snapshot(0);
  const double x = ObjectAt(before, "cloth")["world_position"][0].get<double>();
  const double y = ObjectAt(before, "cloth")["world_position"][1].get<double>();
  // The second press neither moved it nor logged its press and release lines.
  ExpectAt(ObjectAt(Snapshot(1), "cloth"), x, y, 0);
  for (const char* line : {"SoundsNoooooooo", "Soundsyesssssss", "ParticlesNoooooooo", "Particlesyesssssss"})
    EXPECT_LT(First("log", "", line, 2.6), 0) << line;
  // It flies off from where it was.
  ExpectAt(ObjectAt(Snapshot(2), "cloth"), 10, y, 0);
  EXPECT_EQ(Errors(), "");
}

TEST_F(ScenePlay, TheScissorsDoNothingBeforeTheClampAndTheSceneCutsInItsOwnOrder) {
  Play(7, "scissors_before_clamp.input", 25, {7, 14});
  const json early = Snapshot(0);
  ExpectAt(ObjectAt(early, "sicer"), 4.4, -1.8, 0);
  EXPECT_FALSE(Contains(early["sounds_playing"], "sicer"));
  EXPECT_FALSE(Contains(early["emitters_playing"], "sicer/glow"));
  // One cut, the play's own tap after both drops, and the scene goes on to the next position.
  const auto cuts = All("message", "7th_Scene", "Sprite_Change");
  ASSERT_EQ(cuts.size(), 1u);
  EXPECT_GT(cuts[0], 11.5);
  EXPECT_LT(cuts[0], 11.7);
  EXPECT_GT(SceneLoad(trace, 8), 0);
  EXPECT_EQ(Errors(), "");
  // Both tools on: their held sounds and glows have stopped with their tasks.
  const json placed = Snapshot(1);
  for (const char* path : {"sicer", "edge_right/sicer_capture"}) EXPECT_FALSE(Contains(placed["sounds_playing"], path)) << path;
  for (const char* path : {"sicer/glow", "edge_right/sicer_capture/glow"})
    EXPECT_FALSE(Contains(placed["emitters_playing"], path)) << path;
}

// Once the last task of a doctor scene is over, no tool's held sound or glow goes on: only the
// menu's music and the bursts that end by themselves remain.
TEST_F(ScenePlay, TheDoctorToolsFallSilentOnceTheirTasksAreOver) {
  struct Case {
    int position;
    const char* input;
    double at;  // the last task over, Next not yet pressed
    int scene;
  };
  for (const Case& c : {Case{0, "checkup_play.input", 55, 1}, Case{2, "surgery_play.input", 43, 2},
                        Case{6, "stitching_play.input", 50, 6}, Case{7, "scissors_play.input", 18, 7}}) {
    SCOPED_TRACE(c.input);
    Play(c.position, c.input, c.at, {c.at});
    const json end = Snapshot(0);
    ASSERT_EQ(end["scene"], c.scene);
    auto lasting = [](const std::string& p) {
      auto endsWith = [&](const std::string& tail) {
        return p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
      };
      return p == "BgSound" || endsWith("_burst") || endsWith("_sparkle");
    };
    for (auto& p : end["sounds_playing"]) EXPECT_TRUE(lasting(p)) << "still playing: " << p;
    for (auto& p : end["emitters_playing"]) EXPECT_TRUE(lasting(p)) << "still emitting: " << p;
    EXPECT_EQ(Errors(), "");
  }
}

}  // namespace
}  // namespace sceneplay
