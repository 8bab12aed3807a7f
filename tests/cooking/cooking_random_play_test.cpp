// Seeded random play over the shipped cooking scenes for five minutes of game time each:
// taps, presses, drags and a second finger anywhere, on the items and their targets before and
// during their steps. Nothing may crash or write an error line (these scenes' data holds every
// reference their steps need), bursts remove themselves so the object count stays bounded, and
// the play gets to the end of the scenes' runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/random_play_check.h"

namespace {

struct SceneCase {
  const char* name;
  int position;
  const char* step;              // a step the play must reach in most seeds ("": none)
  const char* prelude = "";      // input played before the random input
};

// The dial cooking scene's three wires joined: the stove lit, the water jug armed.
constexpr const char* kWiresJoined =
    "1 drag -2.9 2.0 2.9 -0.8 0.6\n2 drag -2.9 0.6 2.9 2.0 0.6\n3 drag -2.9 -0.8 2.9 0.6 0.6\n";

inline void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

const SceneCase kScenes[] = {
    {"first_cooking", 14, "Complete_Scene"},  // the egg tray dropped: the counter has left
    {"mixer", 15, "Tool44"},                  // the three pours done and the mixer run
    {"cream_salt", 16, "Tool44"},             // the two pours done and the mixer run
    {"colour_cups_a", 17, "Complete_Scene"},  // the four cups poured and home
    {"colour_cups_b", 18, "Complete_Scene"},
    {"four_colours", 19, "Tool444"},          // the four turns done
    {"step_cooking", 20, "Complete_Scene"},   // the third drop counted
    {"process_panels", 21, "Complete_Scene"}, // the three pours, the dials and both reveals
    {"cutting", 23, "Complete_Scene"},        // the three chops
    {"wire_panel", 22, ""},                   // random wires: a join needs its own socket
    {"dial_cooking", 22, "Complete_Scene", kWiresJoined},  // three pours, the dials, the pasta
    {"frying", 24, "Destory_Complete"},       // the knob pressed and the rice revealed
};

class CookingScenesRandomPlay : public ::testing::TestWithParam<SceneCase> {};

TEST_P(CookingScenesRandomPlay, NoErrorsAndBoundedObjectsUnderSeededRandomInput) {
  const SceneCase& c = GetParam();
  support::ExpectRandomPlayHolds(c.name, c.position, c.step, 3, 300, 20, c.prelude);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CookingScenesRandomPlay, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
