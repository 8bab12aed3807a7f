// The check-up tool animations: their timing with default and other field values, the
// thermometer's wobble, the heart's pulse, the bulb's counting (a press released off the bulb
// included) and needle, the syringe, and the references they require.
#include <algorithm>
#include <functional>
#include <string>

#include "checkup_rig.h"

using namespace frame;
using namespace patient_care;

namespace animtest {

// Runs the check-up tool components on a freshly built rig and measures, in game time, when each
// one reports and how its objects scale and turn until then. SetUp builds the rig and waits until
// the tools have landed; a test may then change a component's fields before Start enables it and
// records the time its expectations count from. The bulb tests go through StartBulb instead and
// feed real presses to the bulb's button. A finished step is recognised by its tool's Up component
// going live. Tests that loop over cases build a new rig each round, so the accessors look
// components up afresh instead of caching them.
constexpr double kFrame = 1.0 / 60.0;
// A report is only noticed at a frame boundary, so times are compared with one and a half frames
// of slack, 0.025 s.
constexpr double kTol = 1.5 * kFrame;

class ToolAnimationTest : public doctortest::CheckupRigTest {
 protected:
  Forth_Script* controller = nullptr;
  double started = 0;  // game time of the component's first frame

  void SetUp() override {
    CheckupRigTest::SetUp();
    // Both bulb sprites are registered before the rig is built; the bulb tests compare the shown
    // sprite with these paths.
    engine.Assets().Add<mg::Sprite>("BP/1");
    engine.Assets().Add<mg::Sprite>("BP/2");
    controller = BuildRig<Forth_Script>();
    Frame();
    UntilLanded();
  }
  // Enables a placed step component; it starts in the next frame.
  void Start(mg::Component* c) {
    engine.SetComponentEnabled(c, true);
    Frame();
    started = engine.GameTime();
  }
  bool Reported(int task) const {
    // Each closing step flies its tool off.
    return Live(rig.slots[task + 5]->FindComponent<Up>());
  }
  Thermater* Thermo() const { return rig.redImage->FindComponent<Thermater>(); }
  Heart_Script* Heart() const { return rig.heart->FindComponent<Heart_Script>(); }
  BloodPressure* Bulb() const { return rig.slots[8]->FindComponent<BloodPressure>(); }
  SpriteButton* BulbButton() const { return rig.slots[8]->FindComponent<SpriteButton>(); }
  float NeedleAngle() const { return rig.needle->WorldAngles().z; }
  std::string BulbSprite() const {
    const mg::Sprite* s = rig.slots[8]->FindComponent<mg::SpriteImage>()->sprite;
    // The placeholder text lets a missing sprite fail the comparison readably instead of
    // dereferencing null.
    return s ? s->path : "(none)";
  }
  // Counts in the recorded trace, so the result covers everything since the trace was last
  // cleared, not just the latest press.
  int Messages(const std::string& method) {
    int n = 0;
    for (auto& e : Events("message"))
      if (e.detail == method) ++n;
    return n;
  }
  // As in the scene: the bulb's drag has dropped and removed itself before the bulb is used.
  void StartBulb() {
    engine.DestroyObject(rig.slots[8]->FindComponent<Bp_Drag>());
    rig.slots[8]->SetWorldPosition(ZoneAt(3));
    // The frame lets the drag's removal and the new position take effect before the bulb's own
    // first frame.
    Frame();
    Start(Bulb());
    Frames(2);  // the bulb's button sets itself up
  }
  void TapBulb() {
    PressAt(rig.slots[8]->WorldPosition().XY());
    // The press is held for six frames, then the button is given time to finish it, so that the
    // next tap starts from an idle button.
    Frames(6);
    Release();
    WaitFor([&] { return !BulbButton()->IsPressing(); }, 2, "the press to end");
  }
};

// ---- Thermater ----

TEST_F(ToolAnimationTest, ThermometerReportsAfterPopUpRiseAndWobble) {
  struct Case {
    float time, delay, complete;
    double reportAt;
  };
  // The report time is 1 + time + 2 * delay + complete: the pop-up waits the delay and takes 1 s,
  // the rise waits the delay again and takes its time, then the wobble runs. The defaults give 1 +
  // 2 + 1 + 5 = 9, the second row 1 + 4 + 2 + 3 = 10.
  const Case cases[] = {
      {2, 0.5f, 5, 9.0},  // the defaults
      {4, 1, 3, 10.0},
      {1, 0, 0.5f, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reportAt);
    controller = BuildRig<Forth_Script>();
    Frame();
    UntilLanded();
    Thermo()->Tween_time = c.time;
    Thermo()->Tween_delay = c.delay;
    Thermo()->time_complete = c.complete;
    Start(Thermo());
    const double reported = WaitFor([&] { return Reported(1); }, 12, "Tool11");
    EXPECT_NEAR(reported - started, c.reportAt, kTol);
    EXPECT_TRUE(ButtonLive(3) || Live(rig.slots[3]->FindComponent<Enable_SpriteButton>()));
    Frame();
    EXPECT_EQ(engine.FindObject("thermo_popup"), nullptr);
  }
}

TEST_F(ToolAnimationTest, ThermometerColumnRisesThenWobblesBelowItsFullHeight) {
  Start(Thermo());
  // With the defaults the pop-up ends at 0.5 + 1 = 1.5 s and the rise at 1.5 + 0.5 + 2 = 4 s; the
  // extra frame covers rounding to frames.
  Until(started + 1.5 + kFrame);
  EXPECT_NEAR(rig.thermoPopup->LocalScale().x, 1, 1e-3);
  EXPECT_NEAR(rig.thermoPopup->LocalScale().y, 1, 1e-3);
  EXPECT_NEAR(rig.redImage->LocalScale().y, 0.1f, 1e-3);  // the rise waits its delay
  EXPECT_EQ(CountEvents("sound", "right/tool1/red_image", "play (none)"), 1);
  Until(started + 4.0 + kFrame);
  EXPECT_NEAR(rig.redImage->LocalScale().y, 1, 0.01);

  // Both start outside the range the column can show, so the first sample replaces them. Sampling
  // stops at 8.9 s, just before the report at 9 s ends the wobble.
  float low = 2, high = -1;
  while (engine.GameTime() < started + 8.9) {
    Frame();
    low = std::min(low, rig.redImage->LocalScale().y);
    high = std::max(high, rig.redImage->LocalScale().y);
  }
  EXPECT_NEAR(low, 0.96f, 0.004);
  EXPECT_LE(high, 1.0f + 1e-4f);
  EXPECT_NEAR(rig.redImage->LocalScale().x, 1, 1e-4);

  WaitFor([&] { return Reported(1); }, 1, "Tool11");
  const float stopped = rig.redImage->LocalScale().y;
  Frames(20);
  // Compared exactly, since any tween still running would change the value at least slightly
  // within 20 frames.
  EXPECT_EQ(rig.redImage->LocalScale().y, stopped);  // StopTweens leaves it where it was
  EXPECT_EQ(CountEvents("sound", "right/tool1/red_image", "stop (none)"), 0);
}

TEST_F(ToolAnimationTest, ThermometerWobblePausesAnEighthOfItsDelayBeforeEachSwing) {
  Thermo()->Tween_time = 2;
  Thermo()->Tween_delay = 1.6f;  // a pause of 0.2 s, a swing of 0.25 s
  Start(Thermo());
  // The pending Complete_Process call marks the moment the wobble begins, expected 1 + 2 + 2 * 1.6
  // = 6.2 s after the start and so within the 8 s limit.
  const double wobbling = WaitFor([&] { return engine.HasPendingCall(Thermo(), "Complete_Process"); }, 8, "Up_Down");
  EXPECT_NEAR(rig.redImage->LocalScale().y, 1, 0.01);
  // From here the column pauses until 0.2, swings down until 0.45, pauses until 0.65 and swings up
  // until 0.9; the samples fall inside the pauses and at the ends of the swings.
  Until(wobbling + 0.15);
  EXPECT_NEAR(rig.redImage->LocalScale().y, 1, 0.01);  // still pausing
  Until(wobbling + 0.45);
  EXPECT_NEAR(rig.redImage->LocalScale().y, 0.96f, 0.006);
  Until(wobbling + 0.6);
  EXPECT_NEAR(rig.redImage->LocalScale().y, 0.96f, 0.006);  // pausing at the bottom
  Until(wobbling + 0.9);
  EXPECT_NEAR(rig.redImage->LocalScale().y, 1, 0.006);
}

TEST_F(ToolAnimationTest, DestoryCompleteRemovesOnlyTheThermater) {
  Thermo()->Particles = BurstTemplate("needle_fx");
  Thermo()->position_needle = rig.thermoPopup;
  // Sent without Start, so the method has to work from its fields alone. The burst is there at
  // once, while the component's removal is looked for a frame later.
  engine.SendByName(rig.redImage, "Destory_Complete");
  EXPECT_NE(engine.FindObject("needle_fx"), nullptr);
  Frame();
  EXPECT_EQ(rig.redImage->FindComponent<Thermater>(), nullptr);
  EXPECT_NE(engine.FindObject("red_image"), nullptr);
}

// ---- Heart_Script ----

TEST_F(ToolAnimationTest, HeartReportsAfterItsPulseAndLeavesTheScene) {
  struct Case {
    float time, delay, complete;
    double reportAt;
  };
  // The heart waits its delay once, so the report comes at time + delay + complete: 1 + 0.5 + 5 =
  // 6.5 and 2 + 0 + 1 = 3.
  const Case cases[] = {{1, 0.5f, 5, 6.5}, {2, 0, 1, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reportAt);
    controller = BuildRig<Forth_Script>();
    // Cleared for each case, or the stop sound of the previous heart would be counted again below.
    engine.GetTrace().Clear();
    Frame();
    UntilLanded();
    Heart()->Tween_time = c.time;
    Heart()->Tween_delay = c.delay;
    Heart()->time_complete = c.complete;
    Start(Heart());
    const double reported = WaitFor([&] { return Reported(2); }, 8, "Tool22");
    EXPECT_NEAR(reported - started, c.reportAt, kTol);
    EXPECT_EQ(CountEvents("sound", "heart", "stop (none)"), 1);
    Frame();
    EXPECT_EQ(engine.FindObject("heart"), nullptr);
    EXPECT_NE(engine.FindObject("heart_popup"), nullptr);  // not touched
  }
}

TEST_F(ToolAnimationTest, HeartPulseGrowsBy6HundredthsFromItsScaleAtTheStart) {
  // Set before the start, from which the pulse takes its base. Unequal x and y show that 0.06 is
  // added to each, giving 0.86 and 0.76, and not multiplied in.
  rig.heart->SetLocalScale({0.8f, 0.7f, 1});
  Start(Heart());
  Until(started + 1.5 + kFrame);
  float maxX = 0, minX = 9, maxY = 0;
  while (engine.GameTime() < started + 6.3) {
    Frame();
    maxX = std::max(maxX, rig.heart->LocalScale().x);
    minX = std::min(minX, rig.heart->LocalScale().x);
    maxY = std::max(maxY, rig.heart->LocalScale().y);
  }
  EXPECT_NEAR(maxX, 0.86f, 0.003);
  EXPECT_NEAR(maxY, 0.76f, 0.003);
  EXPECT_NEAR(minX, 0.8f, 0.003);
}

// ---- BloodPressure ----

TEST_F(ToolAnimationTest, BulbStartsAtZeroAndTakesPresses) {
  // A leftover count shows that the start itself resets it to zero.
  Bulb()->button_counter = 7;
  EXPECT_FALSE(Live(BulbButton()));
  StartBulb();
  EXPECT_EQ(Bulb()->button_counter, 0);
  EXPECT_TRUE(Live(BulbButton()));
  Until(started + 1.05);
  EXPECT_NEAR(rig.gauge->LocalScale().x, 1, 1e-3);
  EXPECT_NEAR(rig.gauge->LocalScale().y, 1, 1e-3);
}

TEST_F(ToolAnimationTest, PressTurnsTheNeedle80DegreesClockwiseAndReleaseBack) {
  StartBulb();
  PressAt(rig.slots[8]->WorldPosition().XY());
  Until(engine.GameTime() + 1.3);
  EXPECT_EQ(BulbSprite(), "BP/2");
  EXPECT_NEAR(NeedleAngle(), -80, 0.5);
  Release();
  WaitFor([&] { return !BulbButton()->IsPressing(); }, 2, "the press to end");
  EXPECT_EQ(BulbSprite(), "BP/1");
  Until(engine.GameTime() + 1.2);
  EXPECT_NEAR(NeedleAngle(), 0, 0.5);
  EXPECT_EQ(Bulb()->button_counter, 1);
}

TEST_F(ToolAnimationTest, QuickReleaseSwingsTheNeedleBackFromWhereItStands) {
  StartBulb();
  PressAt(rig.slots[8]->WorldPosition().XY());
  const double end = WaitFor([&] { return Messages("Button_Down") == 1; }, 1, "Button_Down");
  Until(end + 0.15);
  Release();
  WaitFor([&] { return Messages("Button_Up") == 1; }, 1, "Button_Up");
  const float atRelease = NeedleAngle();
  // The release comes 0.15 s after the press message, so the needle must be caught partway,
  // neither at rest nor at its full -80 degrees.
  EXPECT_LT(atRelease, -5);
  EXPECT_GT(atRelease, -79);
  Frames(3);
  EXPECT_GT(NeedleAngle(), atRelease);  // on its way back, not out
}

TEST_F(ToolAnimationTest, FourthReleaseOverTheBulbEndsTheStepAfter2Point5Seconds) {
  StartBulb();
  for (int press = 1; press <= 4; ++press) {
    TapBulb();
    EXPECT_EQ(Live(BulbButton()), press < 4);
  }
  // The loop keeps the time of the last release message. The delay is measured from there because
  // TapBulb waits for the button to finish and may return later.
  double lastUp = -1;
  for (auto& e : Events("message"))
    if (e.detail == "Button_Up") lastUp = e.t;
  const double reported = WaitFor([&] { return Reported(3); }, 4, "Tool33");
  EXPECT_NEAR(reported - lastUp, 2.5, kTol);
  EXPECT_EQ(engine.FindObject("gauge"), nullptr);
  Frame();
  EXPECT_NE(rig.slots[5]->FindComponent<Enable_SpriteButton>(), nullptr);
  // The bulb takes no further press.
  TapBulb();
  EXPECT_EQ(Messages("Button_Down"), 4);
  EXPECT_EQ(Bulb()->button_counter, 4);
}

// A press released off the bulb counts without the comparison of a release, so the count can
// pass the limit: the first release over the bulb at or past the limit ends the step.
TEST_F(ToolAnimationTest, CountPastTheLimitStillEndsAtTheNextReleaseOverTheBulb) {
  StartBulb();
  for (int press = 1; press <= 3; ++press) TapBulb();
  // The fourth press slides off the bulb before it is lifted: no release message.
  PressAt(rig.slots[8]->WorldPosition().XY());
  Frames(6);
  MoveTo({2, -4});
  Frames(6);
  Release();
  WaitFor([&] { return !BulbButton()->IsPressing(); }, 2, "the press to end");
  EXPECT_EQ(Bulb()->button_counter, 4);
  EXPECT_EQ(Messages("Button_Up"), 3);
  // Without a release message neither the sprite nor the needle goes back, although the press has
  // been counted.
  EXPECT_EQ(BulbSprite(), "BP/2");
  Until(engine.GameTime() + 1.2);
  EXPECT_NEAR(NeedleAngle(), -80, 0.5);  // the needle stays out
  EXPECT_TRUE(Live(BulbButton()));
  // The fifth press ends over the bulb with the count past the limit.
  TapBulb();
  EXPECT_EQ(Bulb()->button_counter, 5);
  EXPECT_FALSE(Live(BulbButton()));
  double lastUp = -1;
  for (auto& e : Events("message"))
    if (e.detail == "Button_Up") lastUp = e.t;
  const double reported = WaitFor([&] { return Reported(3); }, 4, "Tool33");
  EXPECT_NEAR(reported - lastUp, 2.5, kTol);
  EXPECT_TRUE(Bulb()->Ended());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// ---- Injection_Animation ----

TEST_F(ToolAnimationTest, SyringePlaysItsAnimationAndReportsNothing) {
  auto* inj = rig.slots[9]->FindComponent<Injection_Animation>();
  Start(inj);
  EXPECT_TRUE(rig.slots[9]->FindComponent<mg::FrameAnimator>()->IsPlaying());
  EXPECT_TRUE(engine.HasPendingCall(inj, "Complete_Process"));
  // The call has run by now, so the missing report is its result and not a matter of waiting
  // longer.
  Until(started + 5.1);
  EXPECT_FALSE(engine.HasPendingCall(inj, "Complete_Process"));
  EXPECT_FALSE(Reported(4));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(ToolAnimationTest, SyringeTargetWithoutAnimatorPlaysNothingAndFailsNothing) {
  auto* inj = rig.slots[9]->FindComponent<Injection_Animation>();
  // The pop-up carries no animator. The missing animator only skips the playing; the completion
  // call is still scheduled.
  inj->other_Obj = rig.thermoPopup;
  Start(inj);
  EXPECT_FALSE(rig.slots[9]->FindComponent<mg::FrameAnimator>()->IsPlaying());
  EXPECT_TRUE(engine.HasPendingCall(inj, "Complete_Process"));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// ---- required references ----

TEST_F(ToolAnimationTest, MissingRequiredReferencesFailAsScriptErrors) {
  // Each entry is the component's class followed by the field left unset; the chain below picks
  // the setup by comparing the whole string.
  const char* cases[] = {"Thermater coming_out_obj",     "Thermater position_needle",
                         "Heart_Script coming_out_obj",  "BloodPressure needle",
                         "BloodPressure position_needle", "Injection_Animation other_Obj"};
  for (const std::string c : cases) {
    SCOPED_TRACE(c);
    controller = BuildRig<Forth_Script>();
    Frame();
    // Errors are counted per case, so lines from building this rig or from earlier cases must not
    // remain.
    engine.GetLog().Clear();
    mg::Component* step = nullptr;
    if (c == "Thermater coming_out_obj") {
      Thermo()->coming_out_obj = nullptr;
      step = Thermo();
    } else if (c == "Thermater position_needle") {  // required once Particles is set
      Thermo()->Particles = BurstTemplate("fx");
      step = Thermo();
    } else if (c == "Heart_Script coming_out_obj") {
      Heart()->coming_out_obj = nullptr;
      step = Heart();
    } else if (c == "BloodPressure needle") {
      Bulb()->needle = nullptr;
      step = Bulb();
    } else if (c == "BloodPressure position_needle") {
      Bulb()->Particles = BurstTemplate("fx");
      step = Bulb();
    } else {
      auto* inj = rig.slots[9]->FindComponent<Injection_Animation>();
      inj->other_Obj = nullptr;
      step = inj;
    }
    const std::string cls = step->Class().Name();
    Start(step);
    if (c == "BloodPressure needle") {
      engine.DestroyObject(rig.slots[8]->FindComponent<Bp_Drag>());
      Frames(3);
      // A null needle does no harm at the start; only the press reaches for it, so this case has
      // to tap before looking for the error.
      TapBulb();  // the needle is needed by the press
    }
    EXPECT_GE(ErrorLines(), 1u) << AllErrors();
    EXPECT_NE(AllErrors().find("of " + cls), std::string::npos) << AllErrors();
  }
}

TEST_F(ToolAnimationTest, MissingCheckupControllerStopsTheReportWithAnError) {
  engine.SetObjectActive(rig.controllerObject, false);
  Heart()->Tween_delay = 0;
  Heart()->time_complete = 0.5f;
  Start(Heart());
  // The report is due at 1 + 0 + 0.5 = 1.5 s. Waiting until 2 s also shows that the error is
  // written once and not repeated each frame.
  Until(started + 2);
  EXPECT_EQ(ErrorLines(), 1u) << AllErrors();
  EXPECT_FALSE(Reported(2));
}

}  // namespace animtest
