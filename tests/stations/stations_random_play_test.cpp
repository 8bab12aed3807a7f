// Seeded random play over the shipped station screens for five minutes of game time each:
// taps, presses, drags and a second finger anywhere, on the plates, spoons, buttons and
// balloons before and during their steps. Nothing may crash or write an error line (the scene
// data holds every object the steps find by name), bursts remove themselves so the object count
// stays bounded, and the play gets into the screens' steps.
#include "support/random_play_check.h"

namespace {

TEST(StationsRandomPlay, Oven) { support::ExpectRandomPlayHolds("oven", 25, "Next1"); }  // a plate baked and out
TEST(StationsRandomPlay, MixingBowls) { support::ExpectRandomPlayHolds("mixing", 26, "Z11"); }  // a bowl handed over
TEST(StationsRandomPlay, Decoration) { support::ExpectRandomPlayHolds("decoration", 27, "B1"); }

}  // namespace
