#include "app/input_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace {

using mg::app::ParseInputScript;
using mg::app::ScriptEvent;
using V = ScriptEvent::Verb;
using A = ScriptEvent::TouchAction;

TEST(InputScript, ReadsEveryVerbWithCommentsAndBlankLines) {
  auto events = ParseInputScript(
      "# a run\n"
      "\n"
      "0.5 press 1 -2        # world units\n"
      "0.6 move 640 360 px\n"
      "0.7 release\n"
      "1 tap 3.5 4\n"
      "2 drag 0 0 4 1 0.5\n"
      "3 drag 10 20 30 40 px 1\n"
      "3.5 drag 10 20 30 40 1 px\n"
      "4 touch 2 press 1 1\n"
      "4.1 touch 2 move 2 2 px\n"
      "4.2 touch 2 release\n"
      "4.3 touch 1 release 5 5\n"
      "4.4 touch 1 cancel",
      "in.txt");
  // Fourteen lines of text give twelve events, because the comment line and the blank line produce
  // none. The times already rise, so event indexes follow the order of the text.
  ASSERT_EQ(events.size(), 12u);
  EXPECT_EQ(events[0].verb, V::Press);
  EXPECT_EQ(events[0].from, (mg::Vec2{1, -2}));
  EXPECT_FALSE(events[0].pixels);
  EXPECT_EQ(events[0].line, 3);
  EXPECT_TRUE(events[1].pixels);
  EXPECT_EQ(events[2].verb, V::Release);
  EXPECT_EQ(events[3].verb, V::Tap);
  EXPECT_EQ(events[4].verb, V::Drag);
  EXPECT_EQ(events[4].to, (mg::Vec2{4, 1}));
  EXPECT_DOUBLE_EQ(events[4].seconds, 0.5);
  // The px mark is accepted on either side of a drag's SECONDS: event 5 has it before, event 6
  // after.
  EXPECT_TRUE(events[5].pixels);
  EXPECT_TRUE(events[6].pixels);
  EXPECT_EQ(events[7].verb, V::Touch);
  EXPECT_EQ(events[7].finger, 2);
  EXPECT_EQ(events[7].action, A::Press);
  EXPECT_EQ(events[9].action, A::Release);
  EXPECT_FALSE(events[9].hasPosition);
  EXPECT_TRUE(events[10].hasPosition);
  EXPECT_EQ(events[11].action, A::Cancel);
}

TEST(InputScript, EventsAreOrderedByTimeAndKeepFileOrderWhenEqual) {
  auto events = ParseInputScript("2 press 0 0\n1 move 1 1\n1 move 2 2\n0 release\n", "in.txt");
  std::vector<int> lines;
  for (auto& e : events) lines.push_back(e.line);
  // Sorted by time the lines are 4 (0 s), 2 and 3 (both 1 s) and 1 (2 s), so the sort has to be
  // stable.
  EXPECT_EQ(lines, (std::vector<int>{4, 2, 3, 1}));
}

struct BadLine {
  const char* text;
  const char* expected;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheFileAndLine) {
  try {
    ParseInputScript(std::string("0 press 0 0\n# fine\n") + GetParam().text + "\n", "in.txt");
    FAIL() << "no error";
  } catch (const mg::app::InputScriptError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrors,
    ::testing::Values(
        BadLine{"1 jump 0 0",
                "in.txt:3: unknown verb 'jump' (press, move, release, tap, drag, touch)"},
        BadLine{"soon press 0 0", "in.txt:3: TIME must be a number, not 'soon'"},
        BadLine{"-1 press 0 0", "in.txt:3: TIME must not be negative"},
        BadLine{"1 press 0", "in.txt:3: missing Y"},
        BadLine{"1 press 0 0 pix", "in.txt:3: unexpected 'pix' at the end of the line"},
        BadLine{"1 release 3", "in.txt:3: unexpected '3' at the end of the line"},
        BadLine{"1 press nan 0", "in.txt:3: X must be a number, not 'nan'"},
        BadLine{"1 drag 0 0 1 1", "in.txt:3: missing SECONDS"},
        BadLine{"1 drag 0 0 1 1 -2", "in.txt:3: SECONDS must not be negative"},
        BadLine{"1 touch x press 0 0",
                "in.txt:3: a finger is a whole number from 0 to 1000, not 'x'"},
        BadLine{"1 touch 1 hold 0 0",
                "in.txt:3: a touch is 'press', 'move', 'release' or 'cancel', not 'hold'"},
        BadLine{"1", "in.txt:3: missing a verb"}));

// Gestures started together end in their own frames; those still under way go on moving, in
// the order they began, after others have ended.
TEST(InputPlayer, OverlappingTapsAndDragsEachEndInTheirOwnFrame) {
  mg::Engine engine;
  engine.GetTrace().SetEnabled(false);
  mg::app::InputPlayer player(ParseInputScript(
      "0 tap 10 10 px\n"
      "0 tap 20 20 px\n"
      "0 drag 0 0 60 0 0.05 px\n"
      "0 drag 100 0 100 60 0.1 px\n"
      "0.02 tap 30 30 px\n",
      "in.txt"));
  // Per frame at 60 fps: the pointer's presses and releases, then where it ends up.
  const std::vector<std::string> expected = {
      "down 10 10 | at 100 0",           // both taps and both drags press; only the first is a press
      "up 100 0, down 30 30 | at 30 30", // the taps let go, the drags move, the new tap presses
      "up 30 30 | at 100 30",            // the first drag ends at 60 0; the second goes on
      "| at 100 40",
      "| at 100 50",
      "| at 100 60",                     // the second drag ends
      "| at 100 60"};
  for (size_t k = 1; k <= expected.size(); ++k) {
    player.QueueFor(engine, static_cast<long long>(k), static_cast<double>(k) / 60);
    mg::Input& in = engine.GetInput();
    in.BeginFrame();
    std::string seen;
    for (const mg::PointerTransition& t : in.PointerTransitions()) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%s%s %.0f %.0f", seen.empty() ? "" : ", ", t.down ? "down" : "up",
                    t.position.x, t.position.y);
      seen += buf;
    }
    char at[64];
    std::snprintf(at, sizeof at, "%s| at %.0f %.0f", seen.empty() ? "" : " ", in.PointerPosition().x,
                  in.PointerPosition().y);
    EXPECT_EQ(seen + at, expected[k - 1]) << "frame " << k;
  }
}

}  // namespace
