/*
 * Hands short scripts to ParseInputScript as strings and checks the sorted list of ScriptEvent it
 * returns, or the text of the InputScriptError it throws. The name passed second only has to turn
 * up at the front of error messages. Good scripts are covered by two plain tests; bad lines go
 * through one parameterised test that compares the complete message.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
