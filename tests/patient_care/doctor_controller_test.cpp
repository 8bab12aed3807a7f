// The controller template on a scene built in code: Six_Script's differences from
// Forth_Script, the syringe's list-position gate, ImageEffects and a missing named object.
#include <algorithm>

#include "checkup_rig.h"
#include "platform/tween.h"

using namespace frame;
using namespace patient_care;

namespace controllertest {

using doctortest::ExpectNear;

// Adds two lookups to the checkup rig that serve both controllers, so one test body can run for
// Forth_Script and Six_Script alike.
class ControllerTest : public doctortest::CheckupRigTest {
 protected:
  // The pulse is recognised by its running Scale tween, so a component whose tween was stopped
  // counts as no pulse.
  bool HasScaleTween(mg::SceneObject* o) {
    auto kinds = engine.Tweens().RunningKinds(o);
    return std::find(kinds.begin(), kinds.end(), mg::TweenKind::Scale) != kinds.end();
  }
  // Searches by the shared base class, so it finds either controller. It gives null if the object
  // has none.
  mg::Component* ControllerComponent() const {
    for (auto& c : rig.controllerObject->Components())
      if (dynamic_cast<DoctorController*>(c.get())) return c.get();
    return nullptr;
  }
};

// The points where the two controllers differ, side by side.
TEST_F(ControllerTest, SixScriptBringsToolsInWithoutPulseStopOrArming) {
  struct Case {
    const char* name;
    bool six;
    bool pulses;         // third landing attaches the pulse
    bool stopsPulse;     // Button1 stops the button's tweens
    bool armsTool;       // the tool's drag is enabled on arrival
    bool schedulesAds;   // AdsShow 4 s after the first frame
  };
  // One row for each controller, with opposite values in every column: a step that one does and
  // the other leaves out is checked both ways.
  const Case cases[] = {
      {"Forth_Script", false, true, true, true, true},
      {"Six_Script", true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.six)
      BuildRig<Six_Script>("six_ctrl");
    else
      BuildRig<Forth_Script>();
    mg::Component* controller = ControllerComponent();
    Frame();
    EXPECT_EQ(engine.HasPendingCall(controller, "AdsShow"), c.schedulesAds);
    Until(engine.GameTime() + 4.05);  // past the third landing
    EXPECT_TRUE(ButtonLive(2));
    EXPECT_EQ(rig.slots[2]->FindComponent<PlayButtonTween>() != nullptr, c.pulses);
    EXPECT_EQ(HasScaleTween(rig.slots[2]), c.pulses);
    UntilLanded();

    // Six_Script attaches no pulse itself, so one is added by hand. Both controllers then reach
    // Button1 with a running pulse, and the check after the press shows which of them stops it.
    if (!c.pulses) mg::AttachComponent<PlayButtonTween>(rig.slots[2]);  // a pulse to keep or stop
    Frame();
    ASSERT_TRUE(HasScaleTween(rig.slots[2]));
    PressTask(1);
    Frame();
    EXPECT_EQ(HasScaleTween(rig.slots[2]), !c.stopsPulse);
    // What follows is common to both: the pressed button goes dead and gets its spin, and the tool
    // arrives at its place. Only the arming of its drag differs.
    EXPECT_FALSE(ButtonLive(2));
    EXPECT_NE(rig.slots[2]->FindComponent<Rotation1>(), nullptr);

    Until(engine.GameTime() + 3.1);
    ExpectNear(rig.slots[6]->WorldPosition(), ToolHome(1));
    EXPECT_EQ(Live(rig.slots[6]->FindComponent<Thermater_Drag>()), c.armsTool);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(ControllerTest, SixScriptHasNoClosingStepsButTheEmptyTool11) {
  // Asks the class description, not an object, so no scene has to be built.
  const mg::ClassInfo& six = Six_Script::StaticClass();
  for (const char* absent : {"AdsShow", "T1_Coming", "T4_Coming", "Tool22", "Tool33", "Tool44"})
    EXPECT_EQ(six.FindMethod(absent), nullptr) << absent;
  for (const char* present : {"Button1", "Tool1", "Tool4", "Tool11", "Button_Next", "Button_Back", "ImageEffects"})
    EXPECT_NE(six.FindMethod(present), nullptr) << present;
}

TEST_F(ControllerTest, SixScriptStartsTheToolAnimationsWhichStillReportToTheCheckupController) {
  Six_Script* six = BuildRig<Six_Script>("six_ctrl");
  Frame();
  UntilLanded();
  six->Tool1();
  // Tool1 still schedules Tool11 although that step is empty here, while Tool4 schedules no
  // Tool44.
  EXPECT_TRUE(engine.HasPendingCall(six, "Tool11"));
  six->Tool4();
  EXPECT_FALSE(engine.HasPendingCall(six, "Tool44"));
  Frame();
  EXPECT_TRUE(Live(rig.redImage->FindComponent<Thermater>()));
  EXPECT_TRUE(rig.slots[9]->FindComponent<mg::FrameAnimator>()->IsPlaying());
  const double started = engine.GameTime();
  Until(started + 3.05);  // Tool11 of Six_Script is empty
  // With Forth_Script, Tool11 makes button 3 live and switches Up on. Here neither may happen.
  EXPECT_FALSE(ButtonLive(3));
  EXPECT_FALSE(Live(rig.slots[6]->FindComponent<Up>()));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  // The controller's object is called "six_ctrl", so the report finds no receiver and gives
  // exactly one error line, and the step still does not go on.
  Until(started + 9.1);  // the thermometer reports to "4th_Scene", which this scene lacks
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_NE(AllErrors().find("Complete_Process of Thermater"), std::string::npos) << AllErrors();
  EXPECT_FALSE(Live(rig.slots[6]->FindComponent<Up>()));
}

TEST_F(ControllerTest, SyringeStartsTheCheckupStepOnlyAtListPositionOne) {
  // The same controller and object name are used in both rounds, so only the list position can
  // explain a difference.
  for (int position : {1, 3}) {
    SCOPED_TRACE(position);
    Forth_Script* controller = BuildRig<Forth_Script>("4th_Scene", position);
    Frame();
    UntilLanded();
    // Hand the syringe out directly: task 4's button and arrival.
    engine.SendByName(rig.controllerObject, "Button4");
    Until(engine.GameTime() + 3.1);
    ASSERT_TRUE(Live(rig.slots[9]->FindComponent<Injection_Drag>()));
    DropTool(4);
    // The drop itself works at either position: the drag is gone both times, and only the
    // animation and the pending Tool44 depend on position 1.
    EXPECT_EQ(rig.slots[9]->FindComponent<Injection_Drag>(), nullptr);
    EXPECT_EQ(Live(rig.slots[9]->FindComponent<Injection_Animation>()), position == 1);
    EXPECT_EQ(engine.HasPendingCall(controller, "Tool44"), position == 1);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(ControllerTest, ImageEffectsSpinsTheFourTires) {
  BuildRig<Forth_Script>();
  // ImageEffects finds the tires by name, so they must exist before the call.
  for (const char* name : {"tire1", "tire2", "tire3", "tire4"}) engine.CreateObject(name);
  Frame();
  engine.SendByName(rig.controllerObject, "ImageEffects");
  for (const char* name : {"tire1", "tire2", "tire3", "tire4"})
    EXPECT_NE(engine.FindObject(name)->FindComponent<Rotation1>(), nullptr) << name;
}

TEST_F(ControllerTest, MissingNamedObjectStopsTheStepWithAnErrorAndTheSceneWaits) {
  Forth_Script* controller = BuildRig<Forth_Script>();
  Frame();
  UntilLanded();
  // Tool11 does not need the heart and still works below; Tool2 is the step that fails.
  engine.SetObjectActive(rig.heart, false);  // FindObject finds active objects only
  controller->Tool11();
  Frame();
  EXPECT_TRUE(ButtonLive(3));
  EXPECT_TRUE(Live(rig.slots[6]->FindComponent<Up>()));
  engine.InvokeMethod(controller, "Tool2");
  EXPECT_EQ(ErrorLines(), 1u) << AllErrors();
  // A long wait, to show that button 4 does not come later either.
  Until(engine.GameTime() + 8);
  EXPECT_FALSE(ButtonLive(4));
}

TEST_F(ControllerTest, NextAndBackBurstAtTheirButtonsDrawnAtOrder100) {
  // Starts at position 2, so going back must end at scene 1, about 2 s after the press.
  BuildRig<Forth_Script>("4th_Scene", 2);
  Frame();
  engine.SendByName(rig.controllerObject, "Button_Back");
  mg::SceneObject* burst = engine.FindObject("press_burst");
  ASSERT_NE(burst, nullptr);
  ExpectNear(burst->WorldPosition(), rig.slots[1]->WorldPosition());
  EXPECT_EQ(burst->FindComponent<mg::ParticleEmitter>()->DrawOrder(), 100);
  Until(engine.GameTime() + 2.05);
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
}

}  // namespace controllertest
