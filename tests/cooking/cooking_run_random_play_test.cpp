// Seeded random play over the whole cooking run: from the cooking hub into any cooking scene and
// on through their Next and Back buttons (Back presses included), for ten minutes of game time
// per seed. Nothing may crash or write an error line, and every return to the hub finds the same
// number of live objects: no scene leaves anything behind.
#include <gtest/gtest.h>

#include <string>

#include "support/random_play.h"

namespace {

constexpr int kHub = 13;
constexpr int kLastCooking = 27;

TEST(CookingRunRandomPlay, NoErrorsAndTheHubAlwaysComesBackWithTheSameObjects) {
  for (uint64_t seed = 1; seed <= 2; ++seed) {
    SCOPED_TRACE("input seed " + std::to_string(seed));
    support::RandomPlay how;
    how.run.position = kHub;
    how.inputSeed = seed;
    how.seconds = 600;
    how.gestureRate = 3;
    how.stayInScene = false;
    for (int p = kHub; p <= kLastCooking; ++p) how.within.insert(p);
    how.avoid = {"to_picker", "to_carousel", "home"};  // the hub's ways out of the cooking side
    const support::RandomPlayReport report = support::PlayRandomly(how);
    EXPECT_TRUE(report.Unexpected({}).empty()) << report.Describe();

    // Counted right after each load of the hub, before its first frame. The menu's first load
    // (the decoration screen's Next leads there) makes the objects kept across scenes, the
    // music among them, once: the figure is taken afresh after it.
    size_t hub = 0;
    bool counted = false;
    bool menuSeen = false;
    int returns = 0;
    for (const auto& a : report.arrivals) {
      if (a.scene == 0 && !menuSeen) {
        menuSeen = true;
        counted = false;
      }
      if (a.scene != kHub) continue;
      ++returns;
      if (!counted) {
        hub = a.objects;
        counted = true;
        continue;
      }
      EXPECT_EQ(a.objects, hub) << "back at the hub from " << a.from << " at " << a.t << " s";
    }
    EXPECT_GE(returns, 3) << report.Describe();
    int cooking = 0;
    for (int p : report.scenes) cooking += p > kHub && p <= kLastCooking;
    EXPECT_GE(cooking, 6) << report.Describe();
  }
}

}  // namespace
