// The check-up scene end to end from its scene file: arrivals, the four tasks with their
// hand-outs, drags and tool animations, the Next button, and Next and Back.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "doctor_fixture.h"
#include "frame/one_shots.h"
#include "frame/sprite_button.h"
#include "patient_care/checkup/tool_animations.h"
#include "patient_care/checkup/forth_script.h"
#include "patient_care/checkup/checkup_drags.h"
#include "patient_care/drag/snapping_tools.h"
#include "platform/scene_loader.h"

using namespace frame;
using namespace patient_care;

namespace checkuptest {

using doctortest::ExpectNear;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTol = 1.5 * kFrame;  // one frame, and the rounding of the clock

std::string ReadData(const std::string& name) {
  std::ifstream in(std::filesystem::path(MARIGOLD_SOURCE_DATA_DIR) / name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The check-up scene at list position 1, between two stand-in scenes.
class CheckupSceneTest : public doctortest::DoctorTest {
 protected:
  double t0 = 0;  // game time of the first frame

  void SetUp() override {
    DoctorTest::SetUp();
    std::map<std::string, std::string> files;
    files["game.json"] = R"({"format": 1, "assets": ["checkup_assets.json"], "scenes": [
        {"name": "Menu", "file": "menu_stub.json"},
        {"name": "Checkup", "file": "checkup.json"},
        {"name": "After", "file": "after_stub.json"}]})";
    files["menu_stub.json"] = R"({"format": 1, "objects": [{"name": "menu_stub"}]})";
    files["after_stub.json"] = R"({"format": 1, "objects": [{"name": "after_stub"}]})";
    files["checkup.json"] = ReadData("checkup.json");
    files["checkup_assets.json"] = ReadData("checkup_assets.json");
    mg::GameData::FromTexts(std::move(files))->Install(engine);
    ASSERT_TRUE(engine.LoadScene(1));
  }
  void StartScene() {
    Frame();
    t0 = engine.GameTime();
  }

  mg::SceneObject* Obj(const std::string& name) const { return engine.FindObject(name); }
  Forth_Script* Controller() const { return Obj("4th_Scene")->FindComponent<Forth_Script>(); }
  mg::SceneObject* Slot(int i) const { return Controller()->Arrays.at(static_cast<size_t>(i)).Get(); }
  mg::Vec3 Home(int i) const {
    return Controller()->HomeMarkers().at(static_cast<size_t>(i))->WorldPosition();
  }
  static bool Enabled(const mg::Component* c) { return c && c->Enabled() && !c->IsRemovalPending(); }
  bool ButtonLive(int slot) const { return Enabled(Slot(slot)->FindComponent<SpriteButton>()); }
  bool UpOn(const std::string& tool) const { return Enabled(Obj(tool)->FindComponent<Up>()); }
  static bool Near(mg::Vec3 a, mg::Vec3 b, float tol = 1e-3f) {
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
  }

  // Time of the last message of that name to an object path.
  double LastMessage(const std::string& path, const std::string& method) {
    double t = -1;
    for (auto& e : Events("message"))
      if (e.object == path && e.detail == method) t = e.t;
    return t;
  }

  void Tap(mg::Vec3 world) {
    PressAt(world.XY());
    Frame();
    Release();
    Frames(2);
  }
  // Presses the tool where it stands and drags it to `to` in a few steps; returns the time of
  // the frame in which the tool took its snap pose.
  double DragTool(const std::string& tool, mg::Vec3 to, mg::SceneObject* pose) {
    mg::SceneObject* t = Obj(tool);
    mg::Vec3 from = t->WorldPosition();
    PressAt(from.XY());
    Frame();
    double dropped = -1;
    for (int i = 1; i <= 12 && dropped < 0; ++i) {
      float f = static_cast<float>(i) / 12;
      MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
      Frame();
      if (Near(t->WorldPosition(), pose->WorldPosition())) dropped = engine.GameTime();
    }
    Release();
    Frame();
    EXPECT_GE(dropped, 0) << tool << " did not drop";
    return dropped;
  }
  // Taps task button N and checks the hand-out: the tool starts to move 1 s after the press
  // message and is armed on arrival, 3 s after it. Returns when it is armed.
  template <class DragClass>
  void HandOut(int task) {
    const int buttonSlot = task + 1, toolSlot = task + 5;
    ASSERT_TRUE(ButtonLive(buttonSlot)) << "task button " << task << " is not live";
    mg::SceneObject* tool = Slot(toolSlot);
    const mg::Vec3 parked = tool->WorldPosition();
    Tap(Slot(buttonSlot)->WorldPosition());
    const double pressed = WaitFor([&] { return LastMessage("4th_Scene", "Button" + std::to_string(task)) >= 0; },
                                   1, "the button message");
    EXPECT_FALSE(ButtonLive(buttonSlot));
    EXPECT_NE(Slot(buttonSlot)->FindComponent<Rotation1>(), nullptr);
    Until(pressed + 0.9);
    ExpectNear(tool->WorldPosition(), parked);
    const double armed = WaitFor([&] { return Enabled(tool->FindComponent<DragClass>()); }, 4, "the arming");
    EXPECT_NEAR(armed - pressed, 3.0, kTol);
    ExpectNear(tool->WorldPosition(), Home(toolSlot));
    Frame();  // armed: the arrow points at the tool
    ExpectNear(Obj("Arrow")->WorldPosition(), Obj("arrow_at_tool" + std::to_string(task))->WorldPosition(), 0.21f);
  }
};

TEST_F(CheckupSceneTest, PlaysFromItsFirstFrameToItsNextButton) {
  // Created: ten home markers at the slots' places, task buttons off.
  ASSERT_NE(Controller(), nullptr);
  ASSERT_EQ(Controller()->HomeMarkers().size(), 10u);
  for (int i = 0; i < 10; ++i) ExpectNear(Home(i), Slot(i)->WorldPosition());
  for (int k = 2; k <= 5; ++k) EXPECT_FALSE(ButtonLive(k));

  // First frame: edge containers to their fixed points; the Next button off to the right.
  StartScene();
  ExpectNear(Obj("edge_left")->WorldPosition(), {-10, 0, 0});
  ExpectNear(Obj("edge_right")->WorldPosition(), {10, 0, 0});
  ExpectNear(Obj("edge_top")->WorldPosition(), {0, 10, 0});
  ExpectNear(Obj("edge_bottom")->WorldPosition(), {0, -10, 0});
  EXPECT_EQ(Slot(0)->WorldPosition().x, 10);
  for (int i = 6; i <= 9; ++i) EXPECT_GT(Slot(i)->WorldPosition().x, 9) << "tool " << i - 5 << " off screen";

  // Landings at 2, 3, 4 and 5 s, each with a burst drawn at 100 at the button.
  for (int k = 2; k <= 5; ++k) {
    const double landed = WaitFor([&] { return Controller()->NextLandingSlot() == k + 1; }, 6, "a landing");
    EXPECT_NEAR(landed - t0, 2.0 + (k - 2), kTol) << "slot " << k;
    ExpectNear(Slot(k)->WorldPosition(), Home(k));
    mg::SceneObject* burst = Obj("cu_landing_burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->FindComponent<mg::ParticleEmitter>()->DrawOrder(), 100);
    ExpectNear(burst->WorldPosition(), Home(k));
    if (k == 4) {  // the third landing makes button 1 live; button 4 is still falling
      const double live = WaitFor([&] { return ButtonLive(2); }, 1, "button 1 live");
      EXPECT_NEAR(live - t0, 4.0, kTol);
      EXPECT_GT(Slot(5)->WorldPosition().y, Home(5).y + 0.5f);
      EXPECT_FALSE(ButtonLive(3));
    }
  }
  EXPECT_EQ(Slot(0)->WorldPosition().x, 10);

  // Task 1, thermometer: closed 9 s after the drop.
  HandOut<Thermater_Drag>(1);
  const double drop1 = DragTool("tool1", Obj("mouth_zone")->WorldPosition(), Obj("therm_pose"));
  EXPECT_EQ(Obj("tool1")->FindComponent<Thermater_Drag>(), nullptr);
  EXPECT_TRUE(Enabled(Obj("red_image")->FindComponent<Thermater>()));
  Until(drop1 + 8.9);
  EXPECT_NE(Obj("thermo_popup"), nullptr);
  EXPECT_FALSE(UpOn("tool1"));
  const double closed1 = WaitFor([&] { return UpOn("tool1"); }, 1, "task 1 closed");
  EXPECT_NEAR(closed1 - drop1, 9.0, kTol);
  Frame();
  EXPECT_EQ(Obj("thermo_popup"), nullptr);
  const float column = Obj("red_image")->LocalScale().y;
  EXPECT_GE(column, 0.96f - 1e-4f);
  EXPECT_LE(column, 1.0f + 1e-4f);
  EXPECT_TRUE(ButtonLive(3));

  // Task 2, stethoscope: closed 6.5 s after the drop, the heart leaves the scene.
  HandOut<StetoScop_Drag>(2);
  const double drop2 = DragTool("tool2", Obj("chest_zone")->WorldPosition(), Obj("steth_pose"));
  Until(drop2 + 6.4);
  EXPECT_NE(Obj("heart"), nullptr);
  const double closed2 = WaitFor([&] { return UpOn("tool2"); }, 1, "task 2 closed");
  EXPECT_NEAR(closed2 - drop2, 6.5, kTol);
  Frame();
  EXPECT_EQ(Obj("heart"), nullptr);
  EXPECT_TRUE(ButtonLive(4));

  // Task 3, blood pressure: four presses of the bulb, closed 2.5 s after the fourth release.
  HandOut<Bp_Drag>(3);
  DragTool("tool3", Obj("arm_zone")->WorldPosition(), Obj("bp_pose"));
  WaitFor([&] { return ButtonLive(8); }, 1, "the bulb taking presses");
  Frames(2);
  mg::SceneObject* bulb = Obj("tool3");
  for (int press = 1; press <= 4; ++press) {
    PressAt(bulb->WorldPosition().XY());
    Frames(8);
    EXPECT_EQ(bulb->FindComponent<mg::SpriteImage>()->sprite->path, "BP/2");
    Release();
    WaitFor([&] { return !bulb->FindComponent<SpriteButton>()->IsPressing(); }, 2, "the press to end");
    EXPECT_EQ(bulb->FindComponent<mg::SpriteImage>()->sprite->path, "BP/1");
    EXPECT_EQ(ButtonLive(8), press < 4) << "press " << press;
  }
  const double lastRelease = LastMessage("edge_right/tool3", "Button_Up");
  const double closed3 = WaitFor([&] { return UpOn("tool3"); }, 4, "task 3 closed");
  EXPECT_NEAR(closed3 - lastRelease, 2.5, kTol);
  EXPECT_EQ(Obj("gauge"), nullptr);
  EXPECT_EQ(bulb->FindComponent<BloodPressure>()->button_counter, 4);
  Frame();
  EXPECT_TRUE(ButtonLive(5));

  // Task 4, syringe: its Up comes from the controller's own 4 s timer, then the Next button.
  HandOut<Injection_Drag>(4);
  const double drop4 = DragTool("tool4", Obj("shoulder_zone")->WorldPosition(), Obj("syringe_pose"));
  EXPECT_TRUE(Obj("tool4")->FindComponent<mg::FrameAnimator>()->IsPlaying());
  const double closed4 = WaitFor([&] { return UpOn("tool4"); }, 5, "task 4 closed");
  EXPECT_NEAR(closed4 - drop4, 4.0, kTol);
  Until(drop4 + 5.95);
  EXPECT_EQ(Slot(0)->WorldPosition().x, 10);
  const double nextHome = WaitFor([&] { return Near(Slot(0)->WorldPosition(), Home(0)); }, 3, "Next home");
  EXPECT_NEAR(nextHome - drop4, 7.0, kTol);
  mg::SceneObject* nextBurst = Obj("cu_landing_burst");
  ASSERT_NE(nextBurst, nullptr);
  ExpectNear(nextBurst->WorldPosition(), Home(0));

  // Every tool has flown off screen.
  Frames(150);
  for (int i = 6; i <= 9; ++i) EXPECT_GT(Slot(i)->WorldPosition().x, 9) << "tool " << i - 5;

  // Next: a burst at the button, position 2 two seconds after the press.
  Tap(Slot(0)->WorldPosition());
  const double next = WaitFor([&] { return LastMessage("4th_Scene", "Button_Next") >= 0; }, 1, "Button_Next");
  EXPECT_NE(Obj("cu_press_burst"), nullptr);
  Until(next + 2 - kTol);
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
  const double switched = WaitFor([&] { return engine.CurrentSceneIndex() == 2; }, 1, "position 2");
  EXPECT_NEAR(switched - next, 2.0, kTol);
  EXPECT_NE(Obj("after_stub"), nullptr);

  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(CheckupSceneTest, BackDuringTheArrivalLoadsThePreviousPosition) {
  StartScene();
  Until(t0 + 1);
  Tap(Obj("button_back")->WorldPosition());
  const double back = WaitFor([&] { return LastMessage("4th_Scene", "Button_Back") >= 0; }, 1, "Button_Back");
  EXPECT_NE(Obj("cu_press_burst"), nullptr);
  const double switched = WaitFor([&] { return engine.CurrentSceneIndex() == 0; }, 3, "position 0");
  EXPECT_NEAR(switched - back, 2.0, kTol);
  EXPECT_NE(Obj("menu_stub"), nullptr);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(CheckupSceneTest, PressingButtonOneBeforeTheLastLandingLeavesThatArrivalAlone) {
  StartScene();
  WaitFor([&] { return ButtonLive(2); }, 5, "button 1 live");
  HandOut<Thermater_Drag>(1);
  EXPECT_EQ(Controller()->NextLandingSlot(), 6);  // the fourth button landed meanwhile
  ExpectNear(Slot(5)->WorldPosition(), Home(5));
  EXPECT_FALSE(ButtonLive(3));
  EXPECT_FALSE(ButtonLive(2));
}

TEST_F(CheckupSceneTest, ToolReleasedOutsideItsZoneGoesBackAndStaysArmed) {
  StartScene();
  WaitFor([&] { return ButtonLive(2); }, 5, "button 1 live");
  HandOut<Thermater_Drag>(1);
  mg::SceneObject* tool = Obj("tool1");
  const mg::Vec3 home = tool->WorldPosition();
  PressAt(home.XY());
  Frame();
  MoveTo({0, -3});
  Frames(3);
  Release();
  Frame();
  ExpectNear(tool->WorldPosition(), {home.x, home.y, 0});
  EXPECT_TRUE(Enabled(tool->FindComponent<Thermater_Drag>()));
  ExpectNear(Obj("Arrow")->WorldPosition(), Obj("arrow_at_tool1")->WorldPosition(), 0.21f);
  EXPECT_FALSE(Enabled(Obj("red_image")->FindComponent<Thermater>()));
}

}  // namespace checkuptest
