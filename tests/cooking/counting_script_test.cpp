// The dial: needle and counter modes, each enabling a restart that switches the component off
// again at once.
#include <string>
#include <vector>

#include "step_fixture.h"

namespace steptest {
namespace {

// The pointers are refilled by each BuildDial call, so a test that builds in a loop must not keep
// an older copy of them.
class DialTest : public StepTest {
 public:
  mg::SceneObject* needle = nullptr;
  mg::SceneObject* display = nullptr;
  mg::SceneObject* controller = nullptr;
  Counting_Script* dial = nullptr;

  void SetUp() override {
    StepTest::SetUp();
    Receiver::Answer({"Function2"});
  }
  // A needle dial (counter false) or a counter on a BitmapText, placed off unless said.
  void BuildDial(bool counter, const std::function<void(Counting_Script&)>& set = nullptr,
                 bool placedEnabled = false) {
    Build([&](mg::Engine& e) {
      Camera(e);
      controller = MakeReceiver(e, "controller");
      needle = Drawn(e, "needle", {0, 0, 0}, square);
      display = Placement(e, "display", {0, 2, 0});
      e.AttachComponent<mg::BitmapText>(display);
      dial = e.AttachComponent<Counting_Script>(e.CreateObject("dial"));
      if (!placedEnabled) e.SetComponentEnabled(dial, false);
      // The needle is wired in both modes and only counting_object differs, which lets the counter
      // test check that a wired needle stays still.
      dial->z_rotation_object = needle;
      if (counter) dial->counting_object = display;
      dial->target_Object = controller;
      dial->function_name = "Function2";
      // The test's own settings run last, so they can override the wiring above or clear it, as
      // the tests without a needle or a target do.
      if (set) set(*dial);
    });
  }
  void Enable() { engine.SetComponentEnabled(dial, true); }
  std::string Shown() const { return display->FindComponent<mg::BitmapText>()->text; }
  float NeedleZ() const { return needle->WorldAngles().z; }
};

// The expected angles describe 90 degrees swept between second 1 and second 4, or 30 degrees per
// second: at 2.5 s the needle has turned for 1.5 s and stands at 45. The added kDt lets the frame
// that crosses a mark run before the check.
TEST_F(DialTest, DefaultNeedleWaitsTurnsSendsAtFourSecondsAndIsBackAtFive) {
  BuildDial(false);
  Enable();
  EXPECT_FALSE(dial->Enabled()) << "switched off within its enabling";
  EXPECT_EQ(dial->counter, 1);
  const double t0 = engine.GameTime();
  Until(t0 + 1);
  EXPECT_NEAR(NeedleZ(), 0, 1e-3);
  Until(t0 + 2.5);
  EXPECT_NEAR(NeedleZ(), 45, 1.5) << "constant speed";
  Until(t0 + 4 + kDt);
  EXPECT_NEAR(NeedleZ(), 90, 1e-3);
  ASSERT_EQ(Receiver::Names(), std::vector<std::string>{"Function2"});
  EXPECT_NEAR(Receiver::Heard()[0].t, t0 + 4, kDt + 1e-6);
  Until(t0 + 5 + kDt);
  EXPECT_NEAR(NeedleZ(), 0, 1e-3);
  EXPECT_EQ(ErrorLines(), 0u) << "the sweep's start name \"Player1\" has no receiver, quietly";
}

TEST_F(DialTest, NeedleWithoutResetStaysAtItsAngleAndASecondEnablingSweepsAndSendsAgain) {
  BuildDial(false, [](Counting_Script& d) {
    d.reset_time_needle = 0;
    d.zValue = 120;
    d.zDelay = 0;
    d.zTime = 1;
  });
  Enable();
  Seconds(3);
  EXPECT_NEAR(NeedleZ(), 120, 1e-3);
  // Starting at 10 tells an absolute target from a relative turn: halfway through the 1 s sweep
  // the needle is at (10 + 120) / 2 = 65, while adding 120 degrees would give 70, outside the
  // tolerance of 2.
  needle->SetLocalAngles({0, 0, 10});
  Enable();
  Seconds(0.5);
  EXPECT_NEAR(NeedleZ(), 65, 2) << "from where it stands to the absolute angle";
  Seconds(1);
  EXPECT_NEAR(NeedleZ(), 120, 1e-3);
  EXPECT_EQ(Receiver::Heard().size(), 2u);
}

TEST_F(DialTest, NeedleResetsToItsLocalResetAngle) {
  BuildDial(false, [](Counting_Script& d) {
    d.reset_Value = -30;
    d.zDelay = 0;
    d.zTime = 1;
    d.reset_time_needle = 0.5f;
  });
  Enable();
  // The sweep takes 1 s and the reset waits another 0.5 s, so 1.6 s is just past it. An angle of
  // -30 reads back as 330.
  Seconds(1.6);
  EXPECT_NEAR(needle->LocalAngles().z, 330, 1e-3);
}

TEST_F(DialTest, CounterShowsTwoAfterOneSecondAndStopsAtItsTarget) {
  BuildDial(true, [](Counting_Script& d) { d.counter_target = 4; });
  Enable();
  const double t0 = engine.GameTime();
  EXPECT_EQ(Shown(), "") << "1 is never shown";
  Until(t0 + 1 + kDt);
  EXPECT_EQ(Shown(), "2");
  Until(t0 + 2 + kDt);
  EXPECT_EQ(Shown(), "3");
  Until(t0 + 3 + kDt);
  EXPECT_EQ(Shown(), "4");
  // Without the stop at 4, five more seconds would carry the display on to 9.
  Seconds(5);
  EXPECT_EQ(Shown(), "4");
  EXPECT_EQ(dial->counter, 4);
  EXPECT_TRUE(Receiver::Heard().empty()) << "a counter sends nothing";
  EXPECT_NEAR(needle->WorldAngles().z, 0, 1e-6) << "nor turns the needle";
}

TEST_F(DialTest, TwoEnablingsInOneRunCountTwiceAsFastAndStillStopExactlyAtTheTarget) {
  BuildDial(true, [](Counting_Script& d) { d.counter_target = 7; });
  Enable();
  Seconds(0.5);
  Enable();
  EXPECT_EQ(dial->counter, 1) << "the restart";
  // The second enabling sets the count back to 1 but leaves the first run ticking, so three ticks
  // make 4. Ticks at 2.5 s, 3 s and 3.5 s then reach 7, where both runs have to stop, or the other
  // one would push the count to 8.
  Seconds(1.6);  // ticks of both runs at 1 s, 1.5 s and 2 s after the first
  EXPECT_EQ(dial->counter, 4);
  Seconds(10);
  EXPECT_EQ(dial->counter, 7);
  EXPECT_EQ(Shown(), "7");
}

TEST_F(DialTest, ACounterWithATargetOfOneOrLessNeverStops) {
  for (int target : {1, 0, -5}) {
    SCOPED_TRACE(target);
    BuildDial(true, [target](Counting_Script& d) { d.counter_target = target; });
    Enable();
    // The count starts at 1 and the first tick makes it 2, already past each of these targets. Six
    // ticks in 6.1 s give 7.
    Seconds(6.1);
    EXPECT_EQ(Shown(), "7");
  }
}

TEST_F(DialTest, PlacedEnabledItRunsOnceAtCreationAndItsFirstFrameNeverRuns) {
  BuildDial(true, nullptr, /*placedEnabled=*/true);
  EXPECT_FALSE(dial->Enabled());
  Seconds(2.1);
  // A second run started by the first frame would double the ticks and show 5 here instead of 3.
  EXPECT_EQ(Shown(), "3") << "one ticking, not two";
}

TEST_F(DialTest, ANeedleDialWithoutANeedleWritesOneErrorLineAndStillSwitchesOff) {
  BuildDial(false, [](Counting_Script& d) { d.z_rotation_object = {}; });
  Enable();
  EXPECT_FALSE(dial->Enabled());
  Seconds(6);
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_TRUE(Receiver::Heard().empty());
}

TEST_F(DialTest, AMessageNameNobodyAnswersIsOneErrorLineAndTheResetStillFollows) {
  for (const char* name : {"", "NoSuchStep"}) {
    SCOPED_TRACE(name);
    BuildDial(false, [name](Counting_Script& d) { d.function_name = name; });
    // Counting from here keeps the errors of the previous pass out of this one.
    const size_t before = ErrorLines();
    Enable();
    Seconds(5.2);
    EXPECT_EQ(ErrorLines() - before, 1u);
    EXPECT_NEAR(NeedleZ(), 0, 1e-3);
  }
}

TEST_F(DialTest, ANeedleWithoutATargetSendsNothing) {
  // Unlike a name nobody answers, an empty target skips the message without an error line.
  BuildDial(false, [](Counting_Script& d) { d.target_Object = {}; });
  Enable();
  Seconds(6);
  EXPECT_TRUE(Receiver::Heard().empty());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  EXPECT_NEAR(NeedleZ(), 0, 1e-3) << "the reset still follows";
}

}  // namespace
}  // namespace steptest
