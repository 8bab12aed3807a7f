// The surgery scene from its scene file at list position 2: the task table of Five, the list
// position gates of the syringe and the Soof_Drag tool, the strokes, the blower, Next.
#include <string>

#include "frame/one_shots.h"
#include "patient_care/checkup/tool_animations.h"
#include "patient_care/drag/dust_tools.h"
#include "patient_care/drag/knife_move.h"
#include "patient_care/drag/snapping_tools.h"
#include "patient_care/surgery/five.h"
#include "scene_file_fixture.h"

using namespace frame;
using namespace patient_care;

namespace surgerytest {

using doctortest::ExpectNear;
using doctortest::kOneFrame;

class SurgerySceneTest : public doctortest::SceneFileTest {
 protected:
  void Load(int position = 2) { LoadAt(position, "surgery.json", "surgery_assets.json"); }
  Five* Ctrl() const { return Controller<Five>("5th_Scene"); }
  mg::SceneObject* Slot(int i) const { return Ctrl()->Arrays.at(static_cast<size_t>(i)).Get(); }
  mg::Vec3 Home(int i) const { return Ctrl()->HomeMarkers().at(static_cast<size_t>(i))->WorldPosition(); }
  bool ButtonLive(int slot) const { return Enabled(Slot(slot)->FindComponent<SpriteButton>()); }
  bool UpOn(int slot) const { return Enabled(Slot(slot)->FindComponent<Up>()); }
  bool NextSliding() const { return Slot(0)->WorldPosition().x < 10 - 1e-3f; }
  // Hands tool N out by its button's message and waits until it is home (3 s later).
  void BringIn(int task) {
    engine.SendByName(Obj("5th_Scene"), "Button" + std::to_string(task));
    Until(engine.GameTime() + 3.1);
  }
};

// Five's tasks, each opened as its drag would and closed by the controller's own timer.
TEST_F(SurgerySceneTest, EveryTaskIsClosedByTheControllersOwnTimer) {
  Load();
  StartScene();
  Until(t0 + 5.2);
  struct Task {
    const char* opening;
    int toolSlot;
    const mg::ClassInfo* step;  // enabled by the opening step
    double closesAfter;
    int offersSlot;  // task button made live by the closing step (0: the Next button follows)
  };
  const Task tasks[] = {
      {"Tool1", 6, &Injection_Animation::StaticClass(), 4, 3},
      {"Tool2", 7, &Knife_Move1::StaticClass(), 3, 4},
      {"Tool3", 8, &Knife_Move1::StaticClass(), 3, 5},
      {"Tool4", 9, &Knife_Move1::StaticClass(), 3, 0},
  };
  for (const Task& task : tasks) {
    SCOPED_TRACE(task.opening);
    ASSERT_TRUE(engine.InvokeMethod(Ctrl(), task.opening));
    const double opened = engine.GameTime();
    mg::Component* step = Slot(task.toolSlot)->FindComponentOfClass(*task.step);
    EXPECT_TRUE(Enabled(step));
    Until(opened + task.closesAfter - 0.1);
    EXPECT_FALSE(UpOn(task.toolSlot));
    if (task.offersSlot) {
      EXPECT_FALSE(ButtonLive(task.offersSlot));
    }
    const double closed = WaitFor([&] { return UpOn(task.toolSlot); }, 1, "the closing step");
    EXPECT_NEAR(closed - opened, task.closesAfter, kOneFrame);
    if (task.offersSlot) {
      WaitFor([&] { return ButtonLive(task.offersSlot); }, 0.1, "the next task button");
    } else {
      Until(opened + 4.9);
      EXPECT_FALSE(NextSliding());
      const double sliding = WaitFor([&] { return NextSliding(); }, 1, "the Next button's slide");
      EXPECT_NEAR(sliding - opened, 5.0, 2 * kOneFrame);
    }
    Until(closed + 2.1);  // Up: 1 s wait, 1 s flight off screen
    EXPECT_GT(Slot(task.toolSlot)->WorldPosition().x, 9.5);
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(SurgerySceneTest, SyringeTaskClosesOnTimeAlsoWithoutAnAnimationClip) {
  Load();
  mg::DestroyObject(Obj("syringe")->FindComponent<mg::FrameAnimator>());
  StartScene();
  Until(t0 + 5.2);
  engine.InvokeMethod(Ctrl(), "Tool1");
  const double opened = engine.GameTime();
  const double closed = WaitFor([&] { return UpOn(6); }, 5, "the closing step");
  EXPECT_NEAR(closed - opened, 4.0, kOneFrame);
  Frame();
  EXPECT_TRUE(ButtonLive(3));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The same scene file at other list positions: the syringe and the Soof_Drag tool snap
// everywhere but report to Five only at position 2; the pen and the scalpel report anywhere.
TEST_F(SurgerySceneTest, SyringeAndSwabReachFiveOnlyAtPositionTwo) {
  struct Case {
    int position;
    bool gatedToolsReport;
  };
  for (const Case& c : {Case{2, true}, Case{3, false}, Case{6, false}}) {
    SCOPED_TRACE(c.position);
    Load(c.position);
    StartScene();
    Until(t0 + 5.2);
    struct Tool {
      int task;
      const char* name;
      const char* zone;
      const char* pose;
      const char* closing;
      bool gated;
    };
    const Tool tools[] = {{1, "syringe", "shoulder_zone", "syringe_pose", "Tool11", true},
                          {2, "swab", "belly_zone", "swab_pose", "Tool22", true},
                          {3, "pen", "belly_zone", "pen_pose", "Tool33", false},
                          {4, "scalpel", "belly_zone", "scalpel_pose", "Tool44", false}};
    for (const Tool& t : tools) {
      SCOPED_TRACE(t.name);
      BringIn(t.task);
      DropOn(t.name, Obj(t.zone)->WorldPosition(), t.pose);
      EXPECT_EQ(Slot(t.task + 5)->FindComponent<DragTool>(), nullptr) << "snapped and removed";
      EXPECT_EQ(engine.HasPendingCall(Ctrl(), t.closing), !t.gated || c.gatedToolsReport);
      Until(engine.GameTime() + 3.5);  // a pen's stroke ends before the next hand-out
    }
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(SurgerySceneTest, PlaysFromItsFirstFrameToItsNextButton) {
  Load();
  for (int k = 2; k <= 5; ++k) EXPECT_FALSE(ButtonLive(k));
  StartScene();
  for (int i = 6; i <= 9; ++i) EXPECT_GT(Slot(i)->WorldPosition().x, 9.5) << "tool " << i - 5 << " off screen";
  const double live1 = WaitFor([&] { return ButtonLive(2); }, 5, "task button 1");
  EXPECT_NEAR(live1 - t0, 4.0, kOneFrame);

  struct Step {
    int task;
    const char* tool;
    const char* zone;
    const char* pose;
    const char* mark;  // grown by the stroke (none for the syringe)
    double closesAfter;
  };
  const Step steps[] = {{1, "syringe", "shoulder_zone", "syringe_pose", nullptr, 4},
                        {2, "swab", "belly_zone", "swab_pose", "iodine", 3},
                        {3, "pen", "belly_zone", "pen_pose", "pen_line", 3},
                        {4, "scalpel", "belly_zone", "scalpel_pose", "cut_line", 3}};
  double lastDrop = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tool);
    WaitFor([&] { return ButtonLive(s.task + 1); }, 6, "the task button");
    Tap(Slot(s.task + 1)->WorldPosition());
    WaitFor([&] { return Enabled(Slot(s.task + 5)->FindComponent<DragTool>()); }, 4, "the arming");
    ExpectNear(Slot(s.task + 5)->WorldPosition(), Home(s.task + 5));
    lastDrop = DropOn(s.tool, Obj(s.zone)->WorldPosition(), s.pose);
    if (s.mark) {
      Until(lastDrop + 2.6);  // the stroke: the tool at its end point, the mark grown
      ExpectNear(Obj(s.tool)->WorldPosition(), Obj(std::string(s.tool) + "_end")->WorldPosition(), 1e-3f);
      ExpectNear(Obj(s.mark)->LocalScale(), {1, 1, 1});
    } else {
      EXPECT_TRUE(Obj("syringe")->FindComponent<mg::FrameAnimator>()->IsPlaying());
    }
    const double closed = WaitFor([&] { return UpOn(s.task + 5); }, 5, "the closing step");
    EXPECT_NEAR(closed - lastDrop, s.closesAfter, kOneFrame);
  }
  const double sliding = WaitFor([&] { return NextSliding(); }, 3, "the Next button's slide");
  EXPECT_NEAR(sliding - lastDrop, 5.0, 2 * kOneFrame);
  WaitFor([&] { return Near(Slot(0)->WorldPosition(), Home(0)); }, 2, "Next home");

  // The blower blows the dust away and stays where it finished.
  mg::SceneObject* blower = Obj("blower");
  Rub(blower, Obj("dust_zone")->WorldPosition(), 130);
  EXPECT_EQ(blower->FindComponent<Blore_Script>(), nullptr);
  for (const char* d : {"dust1", "dust2", "dust3"})
    EXPECT_LE(Obj(d)->FindComponent<mg::SpriteImage>()->GetColor().a, 0) << d;
  const mg::Vec3 finishedAt = blower->WorldPosition();
  EXPECT_LT(finishedAt.x, -4.5) << "inside the dust zone";
  Frames(60);
  ExpectNear(blower->WorldPosition(), finishedAt);

  Frames(90);
  for (int i = 6; i <= 9; ++i) EXPECT_GT(Slot(i)->WorldPosition().x, 9.5) << "tool " << i - 5 << " flown";
  Tap(Slot(0)->WorldPosition());
  const double next = WaitFor([&] { return LastMessage("5th_Scene", "Button_Next") >= 0; }, 1, "Button_Next");
  const double switched = WaitFor([&] { return engine.CurrentSceneIndex() == 3; }, 3, "position 3");
  EXPECT_NEAR(switched - next, 2.0, kOneFrame);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace surgerytest
