// Seeded random play over the shipped station screens for five minutes of game time each:
// taps, presses, drags and a second finger anywhere, on the plates, spoons, buttons and
// balloons before and during their steps. Nothing may crash or write an error line (the scene
// data holds every object the steps find by name), bursts remove themselves so the object count
// stays bounded, and the play gets into the screens' steps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/random_play.h"

namespace {

struct SceneCase {
  const char* name;
  int position;
  const char* step;  // a step the play must reach in most seeds
};

inline void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

const SceneCase kScenes[] = {
    {"mixing", 26, "Z11"},     // the first bowl stirred and handed over
    {"decoration", 27, "B1"},  // a decoration shown
};

class StationsRandomPlay : public ::testing::TestWithParam<SceneCase> {};

TEST_P(StationsRandomPlay, NoErrorsAndBoundedObjectsUnderSeededRandomInput) {
  const SceneCase& c = GetParam();
  int reached = 0;
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(std::string(c.name) + ", input seed " + std::to_string(seed));
    support::RandomPlay how;
    how.run.position = c.position;
    how.inputSeed = seed;
    how.seconds = 300;
    how.gestureRate = 3;
    how.avoid = {"button_back"};
    const support::RandomPlayReport report = support::PlayRandomly(how);
    EXPECT_TRUE(report.Unexpected({}).empty()) << report.Describe();
    ASSERT_FALSE(report.samples.empty());
    EXPECT_LE(report.maxObjects, report.samples.front().objects + 20) << report.Describe();
    reached += report.reached.count(c.step) ? 1 : 0;
  }
  EXPECT_GE(reached, 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, StationsRandomPlay, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
