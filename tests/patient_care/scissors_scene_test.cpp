// The scissors scene from its scene file at list position 7: clamp, scissors, the cut by a tap
// on the scissors, the end moves and the Next button; the entry points nothing in the flow calls.
#include <string>

#include "frame/effects.h"
#include "frame/one_shots.h"
#include "patient_care/drag/knife_move.h"
#include "patient_care/drag/snapping_tools.h"
#include "patient_care/scissors/seven_script.h"
#include "scene_file_fixture.h"

using namespace frame;
using namespace patient_care;

namespace scissorstest {

using doctortest::ExpectNear;
using doctortest::kOneFrame;

class ScissorsSceneTest : public doctortest::SceneFileTest {
 protected:
  void SetUp() override {
    SceneFileTest::SetUp();
    LoadAt(7, "scissors.json", "scissors_assets.json");
  }
  Seven_Script* Ctrl() const { return Controller<Seven_Script>("7th_Scene"); }
  mg::SceneObject* Slot(int i) const { return Ctrl()->Arrays.at(static_cast<size_t>(i)).Get(); }
  mg::Vec3 Home(int i) const { return Ctrl()->HomeMarkers().at(static_cast<size_t>(i))->WorldPosition(); }
  bool ButtonLive(int slot) const { return Enabled(Slot(slot)->FindComponent<SpriteButton>()); }
  bool NextSliding() const { return Slot(0)->WorldPosition().x < 10 - 1e-3f; }
  std::string ScissorsSprite() const {
    const mg::Sprite* s = Obj("sicer")->FindComponent<mg::SpriteImage>()->sprite;
    return s ? s->path : "";
  }
  int Cuts() {
    int n = 0;
    for (auto& e : Events("message"))
      if (e.detail == "Sprite_Change") ++n;
    return n;
  }
  void ArrowAt(const std::string& marker) {
    mg::SceneObject* arrow = Obj("Arrow");
    ASSERT_NE(arrow, nullptr);
    ExpectNear(arrow->WorldPosition(), Obj(marker)->WorldPosition(), 0.21f);  // within its bob
    EXPECT_NE(arrow->FindComponent<DownArrowEffect>(), nullptr);
  }
  // The clamp handed out and dropped; returns once the scissors are armed.
  void PlaceClamp() {
    WaitFor([&] { return ButtonLive(2); }, 6, "task button 1");
    Tap(Slot(2)->WorldPosition());
    Until(engine.GameTime() + 3.1);
    DropOn("sicer_capture", Obj("clamp_zone")->WorldPosition(), "clamp_pose");
    Frame();
  }
};

TEST_F(ScissorsSceneTest, PlaysFromItsFirstFrameToItsNextButton) {
  StartScene();
  Frame();
  ArrowAt("arrow_at_clamp_home");  // the clamp's drag is armed when the scene starts
  const double live1 = WaitFor([&] { return ButtonLive(2); }, 5, "task button 1");
  EXPECT_NEAR(live1 - t0, 4.0, kOneFrame);
  Until(t0 + 5.2);
  EXPECT_EQ(Ctrl()->NextLandingSlot(), 6) << "the stand-ins land too";

  Tap(Slot(2)->WorldPosition());
  const double pressed = WaitFor([&] { return LastMessage("7th_Scene", "Button1") >= 0; }, 1, "Button1");
  const double arrived = WaitFor([&] { return Near(Slot(6)->WorldPosition(), Home(6)); }, 4, "the clamp home");
  EXPECT_NEAR(arrived - pressed, 3.0, kOneFrame);
  Frames(2);
  EXPECT_FALSE(Enabled(Obj("sicer")->FindComponent<Sicer_Drag>()));

  // Clamp: Tool1 arms the scissors, whose arming points the arrow at them.
  DropOn("sicer_capture", Obj("clamp_zone")->WorldPosition(), "clamp_pose");
  EXPECT_TRUE(Enabled(Obj("sicer")->FindComponent<Sicer_Drag>()));
  Frame();
  ArrowAt("arrow_at_scissors");

  // Scissors: Tool2 switches their button on; the arrow goes to the tap spot.
  DropOn("sicer", Obj("scissors_zone")->WorldPosition(), "scissors_pose");
  EXPECT_TRUE(Enabled(Obj("sicer")->FindComponent<SpriteButton>()));
  Frames(2);
  ArrowAt("arrow_at_tap");

  // The cut.
  Tap(Obj("sicer")->WorldPosition());
  const double cut = WaitFor([&] { return Cuts() > 0; }, 1, "the cut");
  EXPECT_EQ(ScissorsSprite(), "2");
  EXPECT_EQ(Obj("Arrow"), nullptr);
  Until(cut + 0.55);
  ExpectNear(Obj("baby")->WorldPosition(), Obj("baby_p")->WorldPosition());
  Tap(Obj("sicer")->WorldPosition());
  Frames(10);
  EXPECT_EQ(Cuts(), 1) << "a second tap does nothing";

  const double sliding = WaitFor([&] { return NextSliding(); }, 6, "the Next button's slide");
  EXPECT_NEAR(sliding - cut, 5.0, 2 * kOneFrame);
  ExpectNear(Obj("sicer")->WorldPosition(), Obj("sicer_p")->WorldPosition());
  ExpectNear(Obj("sicer_capture")->WorldPosition(), Obj("sicer_capturep")->WorldPosition());
  WaitFor([&] { return Near(Slot(0)->WorldPosition(), Home(0)); }, 2, "Next home");

  Tap(Slot(0)->WorldPosition());
  const double next = WaitFor([&] { return LastMessage("7th_Scene", "Button_Next") >= 0; }, 1, "Button_Next");
  const double switched = WaitFor([&] { return engine.CurrentSceneIndex() == 8; }, 3, "position 8");
  EXPECT_NEAR(switched - next, 2.0, kOneFrame);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(ScissorsSceneTest, ATapBeforeTheScissorsArePlacedDoesNothing) {
  StartScene();
  Until(t0 + 5.2);
  Tap(Obj("sicer")->WorldPosition());
  PlaceClamp();
  Tap(Obj("sicer")->WorldPosition());  // armed, not yet placed
  Frames(10);
  EXPECT_EQ(Cuts(), 0);
  EXPECT_EQ(ScissorsSprite(), "scissors/open");
  EXPECT_NE(Obj("Arrow"), nullptr);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(ScissorsSceneTest, TheCutInItsOrderAndTheFourEndTweens) {
  StartScene();
  Until(t0 + 5.2);
  engine.SendByName(Obj("7th_Scene"), "Tool2");
  Frame();
  ASSERT_TRUE(Enabled(Obj("sicer")->FindComponent<SpriteButton>()));
  mg::SceneObject* clamp = Obj("sicer_capture");
  clamp->SetWorldPosition(Obj("clamp_pose")->WorldPosition());
  clamp->SetLocalRotation(Obj("clamp_pose")->LocalRotation());
  const mg::Vec3 clampFrom = clamp->WorldPosition();
  const mg::Vec3 scissorsFrom = Obj("sicer")->WorldPosition();

  engine.SendByName(Obj("7th_Scene"), "Sprite_Change");
  const double cut = engine.GameTime();
  EXPECT_FALSE(Enabled(Obj("sicer")->FindComponent<SpriteButton>()));
  EXPECT_EQ(ScissorsSprite(), "2");
  ASSERT_NE(Obj("Arrow"), nullptr);  // removed at the end of the frame
  EXPECT_TRUE(Obj("Arrow")->IsRemovalPending());
  EXPECT_TRUE(engine.HasPendingCall(Ctrl(), "Tool22"));
  Until(cut + 0.25);
  const float babyShare = (Obj("baby")->WorldPosition().x - -1.5f) / (Obj("baby_p")->WorldPosition().x - -1.5f);
  EXPECT_NEAR(babyShare, 0.5, 0.05) << "linear over 0.5 s";

  // Tool22, 3 s after the cut: the scissors move (0.5 s) and turn to 44.07 (0.5 s) at once;
  // the clamp waits 0.7 s, then turns to 0 (0.5 s) and moves (1 s). All linear.
  const double tool22 = cut + 3;
  mg::SceneObject* scissors = Obj("sicer");
  const float clampAngle = clamp->WorldAngles().z;
  Until(tool22 - 0.05);
  ExpectNear(scissors->WorldPosition(), scissorsFrom);
  ExpectNear(clamp->WorldPosition(), clampFrom);
  Until(tool22 + 0.25);
  const mg::Vec3 scissorsTo = Obj("sicer_p")->WorldPosition();
  ExpectNear(scissors->WorldPosition(), scissorsFrom + (scissorsTo - scissorsFrom) * 0.5f, 0.1f);
  Until(tool22 + 0.5 + 2 * kOneFrame);
  ExpectNear(scissors->WorldPosition(), scissorsTo);
  EXPECT_NEAR(scissors->WorldAngles().z, 44.07, 1e-3);
  Until(tool22 + 0.65);
  ExpectNear(clamp->WorldPosition(), clampFrom);
  EXPECT_NEAR(clamp->WorldAngles().z, clampAngle, 1e-3);
  Until(tool22 + 1.2 + 2 * kOneFrame);
  EXPECT_NEAR(clamp->WorldAngles().z, 0, 1e-3);
  EXPECT_GT((clamp->WorldPosition() - clampFrom).Length(), 0.1f);
  Until(tool22 + 1.7 + 2 * kOneFrame);
  ExpectNear(clamp->WorldPosition(), Obj("sicer_capturep")->WorldPosition());
  const double sliding = WaitFor([&] { return NextSliding(); }, 2, "the Next button's slide");
  EXPECT_NEAR(sliding - cut, 5.0, 2 * kOneFrame);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(ScissorsSceneTest, TheScissorsAreInertUntilTheClampIsOn) {
  StartScene();
  Until(t0 + 5.2);
  mg::SceneObject* scissors = Obj("sicer");
  const mg::Vec3 home = scissors->WorldPosition();
  // Dragged onto their zone and tapped before the clamp: nothing takes the pointer.
  PressAt(home.XY());
  Frame();
  for (int i = 1; i <= 12; ++i) {
    MoveTo(home.XY() + (Obj("scissors_zone")->WorldPosition().XY() - home.XY()) * (static_cast<float>(i) / 12));
    Frame();
  }
  Release();
  Frames(2);
  Tap(home);
  Until(engine.GameTime() + 6);
  ExpectNear(scissors->WorldPosition(), home);
  EXPECT_EQ(Cuts(), 0);
  EXPECT_FALSE(NextSliding());
  EXPECT_NE(scissors->FindComponent<Sicer_Drag>(), nullptr);
  EXPECT_FALSE(scissors->FindComponent<mg::SoundPlayer>()->IsPlaying()) << "no held sound";
  // Then the scene's own order: clamp, scissors, the cut.
  PlaceClamp();
  EXPECT_TRUE(Enabled(scissors->FindComponent<Sicer_Drag>()));
  DropOn("sicer", Obj("scissors_zone")->WorldPosition(), "scissors_pose");
  Frame();
  Tap(scissors->WorldPosition());
  const double cut = WaitFor([&] { return Cuts() > 0; }, 1, "the cut");
  const double sliding = WaitFor([&] { return NextSliding(); }, 6, "the Next button's slide");
  EXPECT_NEAR(sliding - cut, 5.0, 2 * kOneFrame);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The steps that the scene's flow never reaches, each as the scene data could bind it.
TEST_F(ScissorsSceneTest, EntryPointsOutsideTheFlow) {
  StartScene();
  Until(t0 + 5.2);
  struct Case {
    const char* step;
    int knifeSlot;      // Knife_Move1 enabled at once (0: none)
    const char* later;  // the delayed step, 10 s later (nullptr: none)
    int upSlot;         // Up enabled by the step or its follow-up
    int offersSlot;     // task button made live (0: none)
  };
  const Case cases[] = {{"Tool11", 0, nullptr, 6, 3}, {"Tool3", 8, "Tool33", 8, 5}, {"Tool4", 9, "Tool44", 9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    engine.InvokeMethod(Ctrl(), c.step);
    const double called = engine.GameTime();
    if (c.knifeSlot) {
      EXPECT_TRUE(Enabled(Slot(c.knifeSlot)->FindComponent<Knife_Move1>()));
    }
    if (c.later) {
      Until(called + 9.9);
      EXPECT_FALSE(Enabled(Slot(c.upSlot)->FindComponent<Up>()));
      const double t = WaitFor([&] { return Enabled(Slot(c.upSlot)->FindComponent<Up>()); }, 1, c.later);
      EXPECT_NEAR(t - called, 10, kOneFrame);
    } else {
      EXPECT_TRUE(Enabled(Slot(c.upSlot)->FindComponent<Up>()));
    }
    if (c.offersSlot) {
      Frame();
      EXPECT_TRUE(ButtonLive(c.offersSlot));
    }
  }
  const mg::ClassInfo& seven = Seven_Script::StaticClass();
  for (const char* absent : {"T1_Coming", "T2_Coming", "T3_Coming", "T4_Coming"})
    EXPECT_EQ(seven.FindMethod(absent), nullptr) << absent;
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace scissorstest
