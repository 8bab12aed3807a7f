// Seeded random play over the doctor scenes of the shipped game: taps, presses, drags and a
// second finger anywhere, on the tools and buttons before and during their steps. Nothing may
// crash, the only error lines are those the scenes' failure rules call for, the object count
// stays bounded, and the play gets into the scenes' tasks.
#include "support/random_play.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frame/scene_list.h"

namespace {

struct SceneCase {
  const char* name;
  int position;
  double seconds;
  const char* firstStep;  // a method the play must reach in most seeds
  // Error lines that a failure rule calls for (substrings); any other fails the test.
  std::vector<std::string> allowedErrors;
};

inline void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// Every reference and method these scenes need is in their scene data, a press on a tool in
// flight is not taken, so no tool is dropped before it is armed, and the scissors cannot be
// touched before the clamp is on.
const SceneCase kScenes[] = {
    {"checkup", frame::scene_list::kCheckup, 90, "T1_Coming", {}},
    {"washing", 3, 90, "T1_Coming", {}},
    {"surgery", frame::scene_list::kSurgery, 180, "Button1", {}},
    {"stitching", frame::scene_list::kStitching, 180, "Button1", {}},
    {"scissors", 7, 180, "Button1", {}},
    {"five_task_cleaning", 4, 180, "Button1", {}},
    {"two_task_cleaning", 5, 180, "Button2", {}},
    // A shot fired (each projectile schedules "ShowAdsAgain"); the wire puzzle calls nothing by
    // name on a join, so only its controller's timer shows; a cleaning station left for the next.
    {"germs", 8, 180, "ShowAdsAgain", {}},
    {"wires", 9, 180, "AdsShow", {}},
    {"depth_mask", 10, 180, "Active_Deactive", {}},
};

class DoctorScenesRandomPlay : public ::testing::TestWithParam<SceneCase> {};

TEST_P(DoctorScenesRandomPlay, NoErrorsAndBoundedObjectsUnderSeededRandomInput) {
  const SceneCase& c = GetParam();
  int reached = 0;
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(std::string(c.name) + ", input seed " + std::to_string(seed));
    support::RandomPlay how;
    how.run.position = c.position;
    how.inputSeed = seed;
    how.seconds = c.seconds;
    how.gestureRate = 3;
    how.avoid = {"button_back"};
    const support::RandomPlayReport report = support::PlayRandomly(how);
    EXPECT_TRUE(report.Unexpected(c.allowedErrors).empty()) << report.Describe(c.allowedErrors);
    // The scene's own objects, its bursts and markers: bursts remove themselves, so the count
    // stays near the scene's size however long the play.
    EXPECT_LE(report.maxObjects, 150u) << report.Describe(c.allowedErrors);
    ASSERT_FALSE(report.samples.empty());
    EXPECT_LE(report.samples.back().objects, report.samples.front().objects + 40)
        << report.Describe(c.allowedErrors);
    reached += report.reached.count(c.firstStep) ? 1 : 0;
  }
  // The play reaches the tools, or it would test little.
  EXPECT_GE(reached, 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, DoctorScenesRandomPlay, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DoctorScenesRandomPlay, ASeedGivesOnePlayAndItsInputReplaysIt) {
  support::RandomPlay how;
  how.run.position = 3;
  how.inputSeed = 11;
  how.seconds = 20;
  how.stayInScene = false;  // a replay of the input alone does not go back
  const auto a = support::PlayRandomly(how);
  const auto b = support::PlayRandomly(how);
  EXPECT_EQ(a.input, b.input);
  EXPECT_EQ(a.reached, b.reached);
  ASSERT_EQ(a.samples.size(), b.samples.size());
  for (size_t i = 0; i < a.samples.size(); ++i)
    EXPECT_EQ(a.samples[i].objects, b.samples[i].objects);

  // The recorded input, played as the runner plays an input file, gives the same run.
  support::GameRun replay(how.run);
  ASSERT_FALSE(a.samples.empty());
  const auto& last = a.samples.back();
  replay.Play(a.input, last.t);  // the run starts at 0
  EXPECT_NEAR(replay.Time(), last.t, 1e-6);
  EXPECT_EQ(replay.LiveObjects(), last.objects);
  EXPECT_EQ(replay.Engine().CurrentSceneIndex(), last.scene);
  EXPECT_EQ(replay.ErrorLines().size(), a.errors.size());

  how.inputSeed = 12;
  EXPECT_NE(support::PlayRandomly(how).input, a.input);
}

}  // namespace
