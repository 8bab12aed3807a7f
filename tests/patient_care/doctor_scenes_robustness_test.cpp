// Ten minutes of the germ scene of the shipped game, run as the runner runs it, with a tap every
// 0.2 s sweeping the screen: every shot and germ goes again, so the scene stays small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "support/game_run.h"

namespace {

TEST(GermSceneSoak, TenMinutesOfShootingKeepTheObjectCountBounded) {
  support::GameRun::Options options;
  options.position = 8;
  support::GameRun run(options);
  size_t most = 0;
  for (int tap = 0; tap < 3000 && run.Engine().CurrentSceneIndex() == 8; ++tap) {
    char script[64];
    std::snprintf(script, sizeof script, "0 tap %d %d\n", -8 + (tap * 7) % 17, -2 + (tap * 3) % 7);
    run.Play(script, 0.2);
    most = std::max(most, run.LiveObjects());
  }
  EXPECT_GE(run.Time(), 599.0) << "the end buttons were never hit";
  EXPECT_LT(most, 100u);
  EXPECT_TRUE(run.ErrorLines().empty());
}

}  // namespace
