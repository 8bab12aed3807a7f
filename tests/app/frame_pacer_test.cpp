#include <gtest/gtest.h>

#include "app/window_driver.h"

using mg::app::FramePacer;

namespace {

constexpr double kDt = 1.0 / 60;

TEST(FramePacer, StepsOneFrameForEachFrameOfWallTime) {
  FramePacer p(kDt);
  EXPECT_EQ(p.Steps(10.0, 1, false), 0);
  int steps = 0;
  for (int i = 1; i <= 600; ++i) steps += p.Steps(10.0 + i * 0.001 * 1000 / 600.0, 1, false);
  EXPECT_NEAR(steps, 60, 1);
}

TEST(FramePacer, AStallStepsAtMostAFewFramesThenGoesOn) {
  FramePacer p(kDt);
  p.Steps(0, 1, false);
  EXPECT_EQ(p.Steps(2.0, 1, false), FramePacer::kMaxSteps);  // a dragged window: 2 s dropped
  EXPECT_EQ(p.Steps(2.0 + kDt, 1, false), 1);
}

TEST(FramePacer, NoFramesWhilePausedAndNoCatchUpAfter) {
  FramePacer p(kDt);
  p.Steps(0, 1, false);
  EXPECT_EQ(p.Steps(0.5 * kDt, 1, false), 0);  // half a frame owed
  for (double t = 1; t < 60; t += 0.02) EXPECT_EQ(p.Steps(t, 1, true), 0);
  // Back after a minute: the frame owed from before is forgotten too; time goes on from now.
  EXPECT_EQ(p.Steps(60.0, 1, false), 0);
  EXPECT_EQ(p.Steps(60.0 + kDt * 0.9, 1, false), 0);
  EXPECT_EQ(p.Steps(60.0 + kDt * 1.01, 1, false), 1);
}

TEST(FramePacer, ThePaceRunsTheGameClockFasterOrSlower) {
  for (double pace : {0.95, 1.0, 1.05}) {
    FramePacer p(kDt);
    p.Steps(0, pace, false);
    int steps = 0;
    for (int i = 1; i <= 100000; ++i) steps += p.Steps(i * 0.001, pace, false);  // 100 s
    EXPECT_NEAR(steps, 6000 * pace, 2) << pace;
  }
  FramePacer p(kDt);
  p.Steps(0, 1, false);
  EXPECT_NEAR(p.UntilNext(1), kDt, 1e-9);
  EXPECT_NEAR(p.UntilNext(1.05), kDt / 1.05, 1e-9);
}

}  // namespace
