// The seeded random play check of one screen, as the cooking and station tests run it: several
// input seeds of five minutes of game time each, with taps, presses, drags and a second finger
// anywhere (the Back button never aimed at). Every seed must run without an error line, keep
// the live object count within `extraObjects` of the scene's own, and most seeds must reach
// `step` (when one is given), or the play tested little. A `prelude` of scripted input (the
// runner's format) plays first, so the random input can meet a scene's later steps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/random_play.h"

namespace support {

inline void ExpectRandomPlayHolds(const std::string& name, int position, const std::string& step,
                                  uint64_t seeds = 3, double seconds = 300, size_t extraObjects = 20,
                                  const std::string& prelude = {}) {
  int reached = 0;
  for (uint64_t seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE(name + ", input seed " + std::to_string(seed));
    RandomPlay how;
    how.run.position = position;
    how.inputSeed = seed;
    how.seconds = seconds;
    how.gestureRate = 3;
    how.avoid = {"button_back"};
    how.prelude = prelude;
    const RandomPlayReport report = PlayRandomly(how);
    EXPECT_TRUE(report.Unexpected({}).empty()) << report.Describe();
    ASSERT_FALSE(report.samples.empty());
    // Counted in the scene under test (a Next press visits its neighbour for a frame or two).
    size_t most = 0;
    for (const auto& sample : report.samples)
      if (sample.scene == position) most = std::max(most, sample.objects);
    EXPECT_LE(most, report.samples.front().objects + extraObjects) << report.Describe();
    reached += step.empty() || report.reached.count(step) ? 1 : 0;
  }
  EXPECT_GE(2 * reached, static_cast<int>(seeds) + 1) << name << " seldom reached " << step;
}

}  // namespace support
