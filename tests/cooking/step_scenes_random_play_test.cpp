// Seeded random play over the step-framework scenes of the shipped game, five minutes each:
// taps, presses, drags and a second finger anywhere and on what can be touched. Nothing may
// crash, no error line may appear, the object count stays bounded, and the play gets into the
// scenes' steps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/random_play.h"

namespace {

struct SceneCase {
  const char* name;
  int position;
  const char* firstStep;  // a method the play must reach in most seeds
};

inline void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

const SceneCase kScenes[] = {
    {"step_cooking", 20, "Common_Drag_Enable"},
    {"process_panels", 21, "Function1"},
    {"cutting", 23, "Function1"},
};

class StepScenesRandomPlay : public ::testing::TestWithParam<SceneCase> {};

TEST_P(StepScenesRandomPlay, NoErrorsAndBoundedObjectsUnderFiveMinutesOfRandomInput) {
  const SceneCase& c = GetParam();
  int reached = 0;
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(std::string(c.name) + ", input seed " + std::to_string(seed));
    support::RandomPlay how;
    how.run.position = c.position;
    how.inputSeed = seed;
    how.seconds = 300;
    how.gestureRate = 2;
    how.avoid = {"button_back"};
    const support::RandomPlayReport report = support::PlayRandomly(how);
    EXPECT_TRUE(report.Unexpected({}).empty()) << report.Describe();
    EXPECT_LE(report.maxObjects, 150u) << report.Describe();
    ASSERT_FALSE(report.samples.empty());
    EXPECT_LE(report.samples.back().objects, report.samples.front().objects + 40) << report.Describe();
    reached += report.reached.count(c.firstStep) ? 1 : 0;
  }
  EXPECT_GE(reached, 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, StepScenesRandomPlay, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
