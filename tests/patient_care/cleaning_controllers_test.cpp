// The two cleaning controllers on a scene built in code: how many task buttons slide in and
// which landing makes the first one live, the press tables, the repeating tool-1 arrival and
// the step chain.
#include <cmath>
#include <string>
#include <vector>

#include "cleaning_fixture.h"
#include "platform/tween.h"

namespace {

using namespace frame;
using namespace patient_care;
using cleantest::CleaningControllerTest;
using cleantest::ControllerRig;
using doctortest::ExpectNear;
using doctortest::kDt;

// Times are read after whole frames, so an event can be seen up to one step late; the extra half
// step absorbs rounding.
constexpr double kFrameTolerance = 1.5 * kDt;

// Asks for a Move tween in particular. HasTweens answers for a tween of another kind too, so a
// pulsing button would pass there without sliding.
bool MovingTween(mg::Engine& e, const mg::SceneObject* o) {
  for (mg::TweenKind k : e.Tweens().RunningKinds(o))
    if (k == mg::TweenKind::Move) return true;
  return false;
}

// ---- button count and landing rule ----

struct LandingCase {
  // Becomes the suffix of the test's name through the lambda at the instantiation.
  const char* name;
  bool eight;
  // Slots with slot - 2 below this number hang under the top container; the rest have no parent
  // and stand on screen from the start.
  int sliding;       // task buttons under the top edge container
  int landings;      // buttons that slide in and land, slots 2, 3, ... in order
  int liveAtLanding;  // the landing after which Arrays[2] goes live; 0: never
};

class LandingRule : public CleaningControllerTest, public ::testing::WithParamInterface<LandingCase> {};

// Steps frame by frame and watches the controller's next landing slot. A change means that the
// slot read before the frame has just landed, which gives the landing times, their count and the
// moment Arrays[2] is offered.
TEST_P(LandingRule, ButtonsSlideInOnePerSecondAndTheRuleMakesTheFirstLive) {
  const LandingCase& c = GetParam();
  if (c.eight)
    BuildRig<Eight_Scirpt>(c.sliding);
  else
    EXPECT_EQ(BuildRig<Five_Scene>(c.sliding)->ButtonCount(), c.sliding);
  // Eight_Scirpt switches off its two buttons whatever hangs under the container, while Five_Scene
  // goes by its count. With four sliding, slots 2 to 5 are off and slot 6 stays on, as 6 - 2 = 4
  // is not below 4.
  const int switchedOff = c.eight ? 2 : c.sliding;
  for (int slot = 2; slot <= 6; ++slot)
    EXPECT_EQ(rig.slots[slot]->FindComponent<SpriteButton>()->Enabled(), slot - 2 >= switchedOff) << slot;

  Frame();
  // Landings are timed from the end of the first frame, not from the scene load.
  const double firstFrame = engine.GameTime();
  auto* controller = static_cast<DoctorController*>(ControllerComponent());
  std::vector<double> landedAt;
  int liveAfter = 0;
  // The fifth landing is due at 6 s, so the remaining 1.5 s would show a sixth one if the
  // controller went on too far.
  while (engine.GameTime() < firstFrame + 7.5) {
    // Read before the frame, because a landing moves the counter on and the slot that landed could
    // then no longer be told from it.
    const int before = controller->NextLandingSlot();
    Frame();
    if (controller->NextLandingSlot() != before) {
      landedAt.push_back(engine.GameTime() - firstFrame);
      // The burst stands at the button that has just landed, which is at its home.
      bool burstThere = false;
      engine.ForEachLiveObject([&](mg::SceneObject* o) {
        if (o->Name() == "landing_burst" && (o->WorldPosition() - SlotHome(before)).Length() < 1e-3f)
          burstThere = true;
      });
      EXPECT_TRUE(burstThere) << "landing " << landedAt.size();
      ExpectNear(rig.slots[before]->WorldPosition(), SlotHome(before));
    }
    // Runs after the landing is recorded, so an offer made in the same frame as landing n gives n.
    // Only the first sighting counts, and 0 remains if no offer comes.
    if (liveAfter == 0 && Offered(2)) liveAfter = static_cast<int>(landedAt.size());
  }
  // Stops here on a wrong count, since the checks below are about particular landings.
  ASSERT_EQ(static_cast<int>(landedAt.size()), c.landings);
  // The first landing is due at 2 s and each later one a second after it, so index 2, the third,
  // is expected at 4 s.
  for (size_t i = 0; i < landedAt.size(); ++i) EXPECT_NEAR(landedAt[i], 2.0 + static_cast<double>(i), kFrameTolerance);
  EXPECT_EQ(liveAfter, c.liveAtLanding);
  // Slots past the count never slide in: those under the top container stay off screen with it.
  for (int slot = 2 + c.landings; slot <= 6; ++slot) {
    // The first frame lifts the top container by 10. With the two-task controller and five
    // sliding, slots 4 to 6 stay 10 above their homes; with four sliding under Five_Scene, slot 6
    // has no parent and stands at home.
    const mg::Vec3 away = slot - 2 < c.sliding ? mg::Vec3{0, 10, 0} : mg::Vec3{};
    ExpectNear(rig.slots[slot]->WorldPosition(), SlotHome(slot) + away);
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// For Five_Scene the offer comes at landing count - 2: five buttons give 3, four give 2, and two
// give 0, which no landing reaches. Eight_Scirpt offers at its first landing in both of its rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, LandingRule,
    ::testing::Values(LandingCase{"FiveButtons", false, 5, 5, 3}, LandingCase{"FourButtons", false, 4, 4, 2},
                      LandingCase{"TwoButtons", false, 2, 2, 0},
                      LandingCase{"TwoTaskController", true, 2, 2, 1},
                      LandingCase{"TwoTaskControllerCountsNoSprites", true, 5, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Slot 6 lies outside the containers here, so no landing belongs to it and its offer has to come
// from the Tool44 call.
TEST_F(CleaningControllerTest, WithFourButtonsTheFifthIsNeverSlidInYetTool44MakesItLive) {
  BuildRig<Five_Scene>(4);
  // Goes past the four landings, due at about 2 to 5 s, and past 6 s, when a fifth would have
  // come.
  Until(8);
  EXPECT_FALSE(Offered(6));
  EXPECT_FALSE(MovingTween(engine, rig.slots[6]));
  Invoke("Tool44");
  EXPECT_TRUE(Offered(6));
  Frame();
  EXPECT_TRUE(ButtonLive(6));
}

TEST_F(CleaningControllerTest, ButtonCountIsTheSpritesOfTheTopContainerAndItsActiveChildrenAtMostTheSlots) {
  struct Case {
    const char* name;
    // BuildRig runs this after the slots are made and before the controller is attached, so the
    // controller starts with the change in place. An empty function is skipped.
    std::function<void(mg::Engine&, ControllerRig&)> extra;
    int count;
  };
  const Case cases[] = {
      {"five buttons", {}, 5},
      {"a sprite on the container", [this](mg::Engine& e, ControllerRig& r) {
         // The container's own sprite counts along with those of its children: 5 + 1.
         e.AttachComponent<mg::SpriteImage>(r.edges[2])->SetSprite(square);
       }, 6},
      {"an icon under a button", [this](mg::Engine& e, ControllerRig& r) {
         // The icon is a grandchild of the container, which shows that the count goes deeper than
         // direct children.
         Drawn(e, "icon", {0, 4, 0}, square, false, r.slots[2]);
       }, 6},
      {"an inactive child", [this](mg::Engine& e, ControllerRig& r) {
         // The hidden sprite is in the tree but inactive, so the count stays at 5.
         e.SetObjectActive(Drawn(e, "hidden", {0, 4, 0}, square, false, r.edges[2]), false);
       }, 5},
      {"more sprites than slots", [this](mg::Engine& e, ControllerRig& r) {
         // 5 + 12 = 17 sprites, held down to 11: the 13 slots less Next and Back.
         for (int i = 0; i < 12; ++i) Drawn(e, "extra" + std::to_string(i), {0, 4, 0}, square, false, r.edges[2]);
       }, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildRig<Five_Scene>(5, c.extra)->ButtonCount(), c.count);
  }
}

TEST_F(CleaningControllerTest, ButtonCountIsReadAfreshAtEachLanding) {
  Five_Scene* five = BuildRig<Five_Scene>(5);
  Frame();
  // A sprite added under the top container before the third landing moves the rule one on.
  Until(3.5);
  // Two buttons have landed by now. The sixth sprite moves the offer from the third landing (5 -
  // 2) to the fourth (6 - 2), so nothing is live just after 4 s and slot 2 is just after 5 s. A
  // count stored at the start would give the offer at 4 s.
  Drawn(engine, "late", {0, 14, 0}, square, false, rig.edges[2]);
  EXPECT_EQ(five->ButtonCount(), 6);
  Until(4.1);
  EXPECT_FALSE(Offered(2));
  Until(5.1);
  EXPECT_TRUE(Offered(2));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(CleaningControllerTest, SlotsWithoutASpriteButtonAreSkippedAndAMissingFirstButtonKeepsTheSceneWaiting) {
  // Makes a hook for BuildRig that removes the button component but leaves the object in its slot,
  // so the reference in Arrays stays valid.
  auto dropButton = [](int slot) {
    return [slot](mg::Engine& e, ControllerRig& r) {
      e.DestroyObject(r.slots[slot]->FindComponent<SpriteButton>());
    };
  };
  // The gap is between two working buttons: slot 4 switched off shows that the pass over the slots
  // goes on beyond slot 3.
  BuildRig<Five_Scene>(5, dropButton(3));
  EXPECT_FALSE(ButtonLive(2));
  EXPECT_FALSE(ButtonLive(4));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();

  BuildRig<Five_Scene>(5, dropButton(2));
  // Longer than all five landings, so the offer has had its chance and the wait is not just a late
  // landing.
  After(8);
  EXPECT_FALSE(Offered(2));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();

  // The two-task controller makes Arrays[2] live without looking for a button.
  BuildRig<Eight_Scirpt>(2, dropButton(2));
  // Half a second past the first landing, which is where this controller makes its offer.
  After(2.5);
  EXPECT_TRUE(Offered(2));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// ---- presses ----

struct PressCase {
  bool eight;
  const char* message;
  int button;  // slot acted on
  int tool;    // slot moved
  const char* arrival;
};

// In both controllers the tool's slot is the message number plus 6. The buttons differ: in
// Eight_Scirpt Button2 acts on slot 2 and Button5 on slot 3, while in Five_Scene they act on slots
// 3 and 6.
TEST_F(CleaningControllerTest, EachPressActsOnItsButtonAndBringsItsToolWithItsCompletion) {
  const PressCase cases[] = {
      {false, "Button1", 2, 7, "T1_Coming"}, {false, "Button2", 3, 8, "T2_Coming"},
      {false, "Button3", 4, 9, "T3_Coming"}, {false, "Button4", 5, 10, "T4_Coming"},
      {false, "Button5", 6, 11, "T5_Coming"},
      {true, "Button1", 2, 7, "T1_Coming"},  {true, "Button2", 2, 8, "T2_Coming"},
      {true, "Button3", 4, 9, "T3_Coming"},  {true, "Button4", 5, 10, "T4_Coming"},
      {true, "Button5", 3, 11, "T5_Coming"},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(std::string(c.eight ? "Eight_Scirpt " : "Five_Scene ") + c.message);
    BuildLanded(c.eight);
    mg::SceneObject* button = rig.slots[c.button];
    if (!button->FindComponent<PlayButtonTween>()) mg::AttachComponent<PlayButtonTween>(button);  // a pulse to stop
    // Not every button is live after the landings. Switching this one on first makes the later
    // check prove that the press switched it off.
    mg::SetComponentEnabled(button->FindComponent<SpriteButton>(), true);
    // Gives a newly attached pulse a frame to start its tween; the next check makes sure that
    // there is one for the press to stop.
    Frame();
    ASSERT_TRUE(mg::HasTweens(button));
    const mg::Vec3 toolHome = SlotHome(c.tool);
    const double pressed = engine.GameTime();
    Send(c.message);

    // No frame has run since the message, so the stopped pulse, the Rotation1, the switched-off
    // button and the burst must all come from the press itself.
    EXPECT_FALSE(mg::HasTweens(button));
    EXPECT_NE(button->FindComponent<Rotation1>(), nullptr);
    EXPECT_FALSE(button->FindComponent<SpriteButton>()->Enabled());
    EXPECT_EQ(BurstsAt("press_burst", button->WorldPosition()), 1);
    // Every other button is left alone.
    for (int slot = 2; slot <= 6; ++slot) {
      if (slot == c.button) continue;
      EXPECT_EQ(rig.slots[slot]->FindComponent<Rotation1>(), nullptr) << slot;
    }

    mg::SceneObject* tool = rig.slots[c.tool];
    Until(pressed + 0.95);
    EXPECT_NEAR(tool->WorldPosition().x, toolHome.x + 10, 1e-3);  // waits 1 s
    // After the 1 s wait the slide takes 2 s, so the arrival is due at 3 s. The checks at 2.95 and
    // 3.05 s close in on it from both sides.
    Until(pressed + 2.95);
    EXPECT_TRUE(TimesOf("message", c.arrival, pressed).empty());
    Until(pressed + 3.05);
    ExpectNear(tool->WorldPosition(), toolHome);
    ASSERT_EQ(TimesOf("message", c.arrival, pressed).size(), 1u);
    // The rig creates each tool's Drag switched off, so the arrival method must have enabled it.
    EXPECT_TRUE(tool->FindComponent<Drag>()->Enabled());
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

// ---- the tool-1 arrival ----

TEST_F(CleaningControllerTest, ToolOneArrivalRepeatsEveryThreeSecondsWhileTheToolHasADrag) {
  for (bool eight : {false, true}) {
    SCOPED_TRACE(eight ? "Eight_Scirpt" : "Five_Scene");
    if (eight)
      BuildRig<Eight_Scirpt>(2);
    else
      BuildRig<Five_Scene>(5);
    // Past the last landing at about 6 s, so no button is still sliding in when the press comes.
    After(6.5);
    Send("Button1");
    const double pressed = engine.GameTime();
    mg::SceneObject* companion = rig.slots[12];
    Until(pressed + 3.05);
    ASSERT_EQ(TimesOf("message", "T1_Coming", pressed).size(), 1u);
    // Five_Scene writes this line at each pass; Eight_Scirpt repeats the arrival in the same way
    // without writing it.
    EXPECT_EQ(LogCount("testyses", pressed), eight ? 0 : 1);
    EXPECT_TRUE(rig.slots[7]->FindComponent<Drag>()->Enabled());
    // The companion comes in 1 s later and lands 2 s after that.
    Until(pressed + 6.05);
    ExpectNear(companion->WorldPosition(), SlotHome(12));
    // Passes are due 3, 6 and 9 s after the press.
    Until(pressed + 9.05);
    auto passes = TimesOf("message", "T1_Coming", pressed);
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_NEAR(passes[1] - passes[0], 3.0, kFrameTolerance);
    EXPECT_NEAR(passes[2] - passes[1], 3.0, kFrameTolerance);
    EXPECT_EQ(LogCount("testyses", pressed), eight ? 0 : 3);

    // Without a Drag the next pass logs once more and starts nothing.
    mg::DestroyObject(rig.slots[7]->FindComponent<Drag>());
    // The companion slide begun by the third pass, 1 s of waiting and 2 s of moving, is over by
    // now. A tween found on the companion below would therefore come from the fourth pass.
    Until(passes[2] + 3.05);
    EXPECT_EQ(TimesOf("message", "T1_Coming", pressed).size(), 4u);
    EXPECT_EQ(LogCount("testyses", pressed), eight ? 0 : 4);
    EXPECT_FALSE(mg::HasTweens(companion));
    // A Drag attached later does not restart it.
    mg::AttachComponent<Drag>(rig.slots[7]);
    // Long enough for two more passes if the chain were still running.
    Until(engine.GameTime() + 7);
    EXPECT_EQ(TimesOf("message", "T1_Coming", pressed).size(), 4u);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(CleaningControllerTest, ArrivalsTwoToFiveArmTheDragOfTheirTool) {
  BuildRig<Five_Scene>(5);
  Frame();
  for (int task = 2; task <= 5; ++task) {
    // Tasks map to slots by adding 6, so T2_Coming arms slot 8 and T5_Coming slot 11.
    Drag* drag = rig.slots[task + 6]->FindComponent<Drag>();
    EXPECT_FALSE(drag->Enabled());
    Send("T" + std::to_string(task) + "_Coming");
    EXPECT_TRUE(drag->Enabled()) << task;
  }
  // A tool without its Drag: the arrival stops with an error line and the scene waits.
  mg::DestroyObject(rig.slots[9]->FindComponent<Drag>());
  Frame();
  Send("T3_Coming");
  // The error line has to name the component that was not found, not merely exist.
  EXPECT_NE(AllErrors().find("Drag"), std::string::npos) << AllErrors();
}

// ---- the step chain ----

struct StepCase {
  bool eight;
  const char* step;
  const char* flies;     // object whose Up the step switches on
  const char* followUp;  // method called later on the controller
  // Seconds from the step to its follow-up.
  double delay;
  int offered;           // slot made live by the follow-up; 0: the Next button comes in
  int testLines;         // "test" lines the step writes
};

// The two controllers differ in Tool22 alone: it offers slot 4 in Five_Scene and slot 3 in
// Eight_Scirpt, whose second task button is there.
TEST_F(CleaningControllerTest, EachStepSendsItsToolAwayAndItsFollowUpOffersTheNextButton) {
  const StepCase cases[] = {
      {false, "Tool1", "tool1", "Tool11", 2, 3, 0}, {false, "Tool2", "tool2", "Tool22", 1, 4, 0},
      {false, "Tool3", "tool3", "Tool33", 1, 5, 0}, {false, "Tool4", "tool4", "Tool44", 1, 6, 1},
      {false, "Tool5", "tool5", "Complete_Scene", 2, 0, 1},
      {true, "Tool1", "tool1", "Tool11", 2, 3, 0},  {true, "Tool2", "tool2", "Tool22", 1, 3, 0},
      {true, "Tool3", "tool3", "Tool33", 1, 5, 0},  {true, "Tool4", "tool4", "Tool44", 1, 6, 1},
      {true, "Tool5", "tool5", "Complete_Scene", 2, 0, 1},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(std::string(c.eight ? "Eight_Scirpt " : "Five_Scene ") + c.step);
    BuildLanded(c.eight);
    mg::Component* controller = ControllerComponent();
    // Rows with slot 0 have no button to offer, so they count as not offered. For the others this
    // makes sure that a later offer is the follow-up's doing.
    const int offeredBefore = c.offered ? Offered(c.offered) : 0;
    ASSERT_FALSE(offeredBefore);
    const double stepped = engine.GameTime();
    Invoke(c.step);
    EXPECT_TRUE(engine.FindObject(c.flies)->FindComponent<Up>()->Enabled());
    EXPECT_EQ(LogCount("test", stepped), c.testLines);
    EXPECT_TRUE(engine.HasPendingCall(controller, c.followUp));
    mg::SceneObject* dustbin = rig.slots[12];

    // The follow-up must still be pending 0.05 s before its delay ends and gone 0.05 s after. For
    // Tool1 that is 1.95 and 2.05 s.
    Until(stepped + c.delay - 0.05);
    EXPECT_TRUE(engine.HasPendingCall(controller, c.followUp));
    if (c.offered) {
      EXPECT_FALSE(Offered(c.offered));
    }
    Until(stepped + c.delay + 0.05);
    EXPECT_FALSE(engine.HasPendingCall(controller, c.followUp));
    if (c.offered) {
      EXPECT_TRUE(Offered(c.offered));
    } else {
      EXPECT_TRUE(MovingTween(engine, rig.slots[0]));  // Next slides home
    }
    // Only Tool11 sends "dustbin" away as well.
    EXPECT_EQ(dustbin->FindComponent<Up>()->Enabled(), std::string(c.followUp) == "Tool11");
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(CleaningControllerTest, Tool11WithoutADustbinStopsWithAnErrorLineBeforeOfferingTheButton) {
  // The object stays in Arrays[12] and only its name changes, which is enough to stop Tool11: it
  // finds the bin by name. The bin is handled before the offer, so slot 3 stays unoffered.
  BuildRig<Five_Scene>(5, [](mg::Engine&, ControllerRig& r) { r.slots[12]->SetName("bin"); });
  Until(7);
  Invoke("Tool11");
  EXPECT_FALSE(Offered(3));
  EXPECT_EQ(ErrorLines(), 1u) << AllErrors();
}

TEST_F(CleaningControllerTest, StepsCalledByOtherScriptsArePublicByNameAndTool44IsReachedByName) {
  // Messages, delayed calls and other scripts reach these methods by their names as strings. A
  // renamed or unregistered method would still compile and fail only when called.
  for (const mg::ClassInfo* cls : {&Five_Scene::StaticClass(), &Eight_Scirpt::StaticClass()}) {
    SCOPED_TRACE(cls->Name());
    for (const char* m : {"Button1", "Button5", "T1_Coming", "T5_Coming", "Tool1", "Tool5", "Tool11", "Tool22",
                          "Tool33", "Tool44", "AdsShow", "Complete_Scene", "Button_Next", "Button_Back",
                          "Next_Scene", "Back_Scene", "ImageEffects", "Buttons_Coming_Ending"})
      EXPECT_NE(cls->FindMethod(m), nullptr) << m;
  }
  // AdsShow 4 s after the first frame, as every doctor controller.
  BuildRig<Eight_Scirpt>(2);
  Frame();
  EXPECT_TRUE(engine.HasPendingCall(ControllerComponent(), "AdsShow"));
}

}  // namespace
