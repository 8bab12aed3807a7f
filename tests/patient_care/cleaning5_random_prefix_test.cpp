// The five-task cleaning scene stays finishable whatever a child did first: 30 s of seeded
// random play (quick swipes of the spade over the pile and the bin included), then the scene's
// scripted play, which must still reach its Next button and load the next position.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/random_play.h"

namespace {

std::string ScriptedPlay() {
  std::ifstream in(std::string(MARIGOLD_SOURCE_DATA_DIR) + "/../tests/patient_care/cleaning5_play.input");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FiveTaskCleaningAfterRandomPlay, TheScriptedPlayStillReachesNextAfterThirtySecondsOfRandomInput) {
  const std::string script = ScriptedPlay();
  ASSERT_FALSE(script.empty());
  int scooped = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("input seed " + std::to_string(seed));
    support::RandomPlay how;
    how.run.position = 4;
    how.inputSeed = seed;
    how.seconds = 30;
    how.gestureRate = 3;
    how.avoid = {"button_back"};
    how.finale = script;
    const support::RandomPlayReport report = support::PlayRandomly(how);
    EXPECT_EQ(report.finalScene, 5) << report.Describe();
    EXPECT_TRUE(report.Unexpected({}).empty()) << report.Describe();
    scooped += report.reachedBeforeFinale.count("Destory_Script") ? 1 : 0;
  }
  // The random input reached the spade's work (a scoop or a dump switches the pile's and the
  // bin's shapes) in some of the seeds, or it would test little.
  EXPECT_GE(scooped, 3);
}

}  // namespace
