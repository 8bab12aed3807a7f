// How the check-up, scissors and full layouts differ, and the drop actions gated by the scene's
// list position.
#include <functional>
#include <string>

#include "doctor_fixture.h"
#include "patient_care/checkup/checkup_drags.h"
#include "patient_care/drag/snapping_tools.h"

using namespace frame;
using namespace patient_care;

namespace snaptest {

using doctortest::ExpectNear;

// One tool on the left, its zone (2 x 2) at (3, 0), its snap pose at (3, 0.5), the hint arrow
// and its two places.
class SnapTest : public doctortest::DoctorTest {
 protected:
  // Each build overwrites these six pointers before it runs the attach callback, so a callback may
  // use them, and a test that builds again reads the new scene's objects through them.
  mg::SceneObject* tool = nullptr;
  mg::SceneObject* zone = nullptr;
  mg::SceneObject* pose = nullptr;
  mg::SceneObject* arrow = nullptr;
  mg::SceneObject* selfPlace = nullptr;
  mg::SceneObject* nextPlace = nullptr;

  // Builds the scene at list position `position` (-1: outside the list) and arms the tool.
  void BuildWith(const std::function<void(mg::Engine&)>& attach, int position = -1) {
    // Holds its own copy of `attach`, because with a list position the builder goes into the
    // engine's scene list, which outlives this call. The tool and its places are created before
    // `attach` runs, so the callback can wire them.
    auto build = [this, attach](mg::Engine& e) {
      Camera(e);
      zone = Drawn(e, "zone", {3, 0, 0}, zoneSprite);
      pose = Placement(e, "pose", {3, 0.5f, 0});
      arrow = Drawn(e, "Arrow", {0, 4, 0}, square);
      selfPlace = Placement(e, "arrow_self", {-3, 1.5f, 0});
      nextPlace = Placement(e, "arrow_next", {3, 1.5f, 0});
      tool = Drawn(e, "tool", {-3, 0, 0}, square, true);
      attach(e);
    };
    if (position < 0) {
      Build(build);
    } else {
      // A scene's index is its place in the list, so the list is filled up to the wanted one:
      // position 3 gives s0 to s3, all with the same builder, and loads the last.
      std::vector<mg::SceneSource> list;
      for (int i = 0; i <= position; ++i) list.push_back({"s" + std::to_string(i), build});
      engine.SetSceneList(std::move(list));
      // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
      // on without the frame below.
      ASSERT_TRUE(engine.LoadScene(position));
    }
    // The tool arms in this frame. An enabled tool has its arrow at arrowSelf_position once
    // BuildWith returns, while one disabled in `attach` is still unarmed.
    Frame();
  }

 public:  // the case tables attach through these
  // Meant to be called from an `attach` callback, when the scene objects exist. This layout names
  // its snap pose `fix_position`; the other two name it `fixed_position`, which is why one
  // template can't serve all three.
  template <class T>
  T* Checkup(mg::Engine& e) {
    T* d = e.AttachComponent<T>(tool);
    d->Rects = {zone};
    d->fix_position = pose;
    d->Arrow = arrow;
    d->arrowSelf_position = selfPlace;
    d->arrowNext_position = nextPlace;
    return d;
  }
  template <class T>
  T* Scissors(mg::Engine& e) {
    T* d = e.AttachComponent<T>(tool);
    d->Rects = {zone};
    d->fixed_position = pose;
    d->Arrow = arrow;
    d->arrowSelf_position = selfPlace;
    d->arrowNext_position = nextPlace;
    return d;
  }
  template <class T>
  T* Full(mg::Engine& e) {
    T* d = e.AttachComponent<T>(tool);
    d->Rects = {zone};
    d->fixed_position = pose;
    d->Arrow = arrow;
    d->arrowSelf_position = selfPlace;
    d->arrowNext_position = nextPlace;
    return d;
  }

 protected:
  // Presses on the tool's start place and moves to the zone's centre, with a frame after each step
  // so that the press is handled before the move. The button stays down: the tool snaps while
  // still held, and a test that needs the release does it itself.
  void DragInto() {
    PressAt({-3, 0});
    Frame();
    MoveTo({3, 0});
    Frame();
  }
  // The zone covers x 2 to 4 and y -1 to 1, so (0, 3) lies outside it and the release ends the
  // drag without a drop. The tool can then be pressed at (-3, 0) again.
  void DragOutAndRelease() {
    PressAt({-3, 0});
    Frame();
    MoveTo({0, 3});
    Frame();
    Release();
    Frame();
  }
  float ArrowAlpha() const { return arrow->FindComponent<mg::SpriteImage>()->GetColor().a; }
  // Leaves out error lines, which the tests check through ErrorLines().
  size_t PlainLogLines() const {
    size_t n = 0;
    for (auto& l : engine.GetLog().Lines())
      if (!l.error) ++n;
    return n;
  }
};

TEST_F(SnapTest, CheckupAndScissorsToolsDropWithoutALogLine) {
  struct Case {
    const char* name;
    std::function<mg::Component*(SnapTest&, mg::Engine&)> attach;
    // 0 means the drop hides the arrow; 1 means it stays visible, and then its place is checked
    // too.
    float arrowAlphaAfterDrop;
  };
  const Case cases[] = {
      {"Thermater_Drag", [](SnapTest& t, mg::Engine& e) { return t.Checkup<Thermater_Drag>(e); }, 0},
      {"StetoScop_Drag", [](SnapTest& t, mg::Engine& e) { return t.Checkup<StetoScop_Drag>(e); }, 0},
      {"Bp_Drag", [](SnapTest& t, mg::Engine& e) { return t.Checkup<Bp_Drag>(e); }, 0},
      {"Injection_Drag", [](SnapTest& t, mg::Engine& e) { return t.Checkup<Injection_Drag>(e); }, 0},
      // The scissors leave the arrow showing at the target.
      {"Sicer_Drag", [](SnapTest& t, mg::Engine& e) { return t.Scissors<Sicer_Drag>(e); }, 1},
      {"Sicer_Capture_Drag", [](SnapTest& t, mg::Engine& e) { return t.Scissors<Sicer_Capture_Drag>(e); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log carries over from one case to the next, so it is emptied before each build.
    engine.GetLog().Clear();
    mg::Component* drag = nullptr;
    BuildWith([&](mg::Engine& e) { drag = c.attach(*this, e); });
    // Read before the drop, because the drop removes the component and `drag` must not be used
    // after it. The class is what the later lookup needs.
    const mg::ClassInfo& cls = drag->Class();
    DragInto();
    EXPECT_EQ(PlainLogLines(), 0u);
    ExpectNear(tool->WorldPosition(), pose->WorldPosition());
    EXPECT_EQ(ArrowAlpha(), c.arrowAlphaAfterDrop);
    if (c.arrowAlphaAfterDrop == 1) ExpectNear(arrow->WorldPosition(), nextPlace->WorldPosition(), 0.25f);
    // The removal is checked one frame after the drop, not in the drop frame itself.
    Frame();
    EXPECT_EQ(tool->FindComponentOfClass(cls), nullptr);
    // With the drag gone, letting go must not send the tool back to its start place.
    Release();
    Frame();
    ExpectNear(tool->WorldPosition(), pose->WorldPosition());
  }
}

TEST_F(SnapTest, FullLayoutToolsLogOnceInTheDropFrame) {
  BuildWith([&](mg::Engine& e) { Full<Bandage_Drag>(e); });
  DragInto();
  // The pointer is still down inside the zone during these frames, so a tool that dropped again in
  // each frame would raise the count above one.
  Frames(3);
  EXPECT_EQ(engine.GetLog().Count("testtttt"), 1u);
  ExpectNear(tool->WorldPosition(), pose->WorldPosition());
}

TEST_F(SnapTest, CheckupToolWithoutSnapPoseFailsAsAScriptErrorAndKeepsItsDrag) {
  StetoScop_Drag* drag = nullptr;
  BuildWith([&](mg::Engine& e) {
    drag = Checkup<StetoScop_Drag>(e);
    // Cleared after Checkup has set it, so the missing pose is the one difference from a working
    // tool.
    drag->fix_position = nullptr;
  });
  DragInto();
  // A lower bound only: the drag survives the failed drop and the pointer stays in the zone, so
  // the number of errors isn't fixed.
  EXPECT_GE(ErrorLines(), 1u);
  Frame();
  EXPECT_EQ(tool->FindComponent<StetoScop_Drag>(), drag);
  Release();
  Frame();
  // The failed drop leaves an ordinary drag behind, so the release still brings the tool back to
  // its exact start.
  EXPECT_EQ(tool->WorldPosition(), (mg::Vec3{-3, 0, 0}));
}

// Compares the sound with the emitter over a drag that misses and then one that drops. The release
// stops the emitter but not the sound, and after the drop both are still running.
TEST_F(SnapTest, ThermometerWorkingSoundIsNeverStoppedByTheTool) {
  mg::SoundPlayer* working = nullptr;
  mg::ParticleEmitter* shower = nullptr;
  BuildWith([&](mg::Engine& e) {
    auto* d = Checkup<Thermater_Drag>(e);
    working = LoopingSound(e, e.CreateObject("working", tool));
    shower = LoopingEmitter(e, e.CreateObject("shower", tool));
    d->tool_working_sound = working;
    d->shower_particles = shower;
  });
  DragOutAndRelease();
  EXPECT_TRUE(working->IsPlaying());
  EXPECT_FALSE(shower->IsPlaying());  // the one held emitter stops at the release
  ExpectNear(arrow->WorldPosition(), selfPlace->WorldPosition());
  DragInto();
  // Gives the drag time to be removed after its drop, so the two checks below also cover the
  // removal.
  Frame();
  EXPECT_TRUE(working->IsPlaying());
  EXPECT_TRUE(shower->IsPlaying());
}

TEST_F(SnapTest, CheckupArmingPlaysTheVoiceOnceAndPointsAtTheTool) {
  StetoScop_Drag* drag = nullptr;
  BuildWith([&](mg::Engine& e) {
    drag = Checkup<StetoScop_Drag>(e);
    drag->tool_voice_sound = LoopingSound(e, e.CreateObject("voice", tool));
    // Disabled before the first frame, so the frame in BuildWith passes without arming: the arrow
    // stays at (0, 4) and the voice is silent.
    e.SetComponentEnabled(drag, false);
  });
  ExpectNear(arrow->WorldPosition(), {0, 4, 0});
  EXPECT_EQ(CountEvents("sound", "tool/voice", "play (none)"), 0);
  engine.SetComponentEnabled(drag, true);
  Frame();
  EXPECT_EQ(CountEvents("sound", "tool/voice", "play (none)"), 1);
  ExpectNear(arrow->WorldPosition(), selfPlace->WorldPosition());
  // Switching the component off and on again must not count as a second arming, so the voice count
  // stays at 1.
  engine.SetComponentEnabled(drag, false);
  engine.SetComponentEnabled(drag, true);
  Frames(2);
  EXPECT_EQ(CountEvents("sound", "tool/voice", "play (none)"), 1);
}

TEST_F(SnapTest, ScissorsUseTheirObjectsOwnSoundPlayer) {
  mg::SoundPlayer* own = nullptr;
  BuildWith([&](mg::Engine& e) {
    // The player sits on the tool object itself and isn't assigned to any field of the drag, so
    // the drag has to find it there.
    own = LoopingSound(e, tool);
    Scissors<Sicer_Drag>(e);
  });
  ExpectNear(arrow->WorldPosition(), selfPlace->WorldPosition());  // armed: the arrow only
  PressAt({-3, 0});
  Frame();
  EXPECT_TRUE(own->IsPlaying());
  Release();
  Frame();
  EXPECT_FALSE(own->IsPlaying());
  ExpectNear(arrow->WorldPosition(), selfPlace->WorldPosition());
}

TEST_F(SnapTest, OnlyTheNeedlesPressAndReleaseLeaveItsAnimatorAlone) {
  struct Case {
    const char* name;
    std::function<FullDragTool*(SnapTest&, mg::Engine&)> attach;
    // True when a press starts the animator and a release stops it.
    bool drivesAnimator;
  };
  const Case cases[] = {
      {"Pen_Drag", [](SnapTest& t, mg::Engine& e) { return t.Full<Pen_Drag>(e); }, true},
      {"Needle_Drag", [](SnapTest& t, mg::Engine& e) { return t.Full<Needle_Drag>(e); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FullDragTool* drag = nullptr;
    mg::FrameAnimator* animator = nullptr;
    BuildWith([&](mg::Engine& e) {
      drag = c.attach(*this, e);
      animator = e.AttachComponent<mg::FrameAnimator>(tool);
    });
    PressAt({-3, 0});
    Frame();
    EXPECT_EQ(animator->IsPlaying(), c.drivesAnimator);
    Release();
    Frame();
    EXPECT_FALSE(animator->IsPlaying());
    // Started by hand so that the release has something to stop. The pen ends with it stopped, the
    // needle with it still playing, hence the negated expectation.
    animator->Play();
    PressAt({-3, 0});
    Frame();
    Release();
    Frame();
    EXPECT_EQ(animator->IsPlaying(), !c.drivesAnimator);
    // Functionality_Off stops the animator for both classes. The needle's is still playing here,
    // so that case shows the stop.
    drag->Functionality_Off();
    EXPECT_FALSE(animator->IsPlaying());
  }
}

// Soof_Drag and Injection_Drag call a controller only at their two list positions; anywhere
// else they snap and remove themselves and nothing follows.
TEST_F(SnapTest, PositionGatedToolsDoNothingMoreAtOtherListPositions) {
  for (int position : {0, 3, 5}) {
    SCOPED_TRACE(position);
    engine.GetLog().Clear();
    BuildWith(
        [&](mg::Engine& e) {
          Full<Soof_Drag>(e);
          // A second tool with its own start place, so the two drags don't take each other's
          // press. Both share the zone and the pose.
          auto* syringe = Drawn(e, "syringe", {-3, -3, 0}, square, true);
          auto* d = e.AttachComponent<Injection_Drag>(syringe);
          d->Rects = {zone};
          d->fix_position = pose;
        },
        position);
    // The gate depends on this index, so the case means nothing unless the scene really loaded at
    // the wanted position.
    ASSERT_EQ(engine.CurrentSceneIndex(), position);
    DragInto();
    Release();
    Frame();
    PressAt({-3, -3});
    Frame();
    MoveTo({3, 0});
    Frame();
    Release();
    Frame();
    EXPECT_EQ(tool->FindComponent<Soof_Drag>(), nullptr);
    EXPECT_EQ(engine.FindObject("syringe")->FindComponent<Injection_Drag>(), nullptr);
    // The scene has no controller, and the drops must still end without an error.
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

// The press position is a static member, shared by all tools of one class but separate for each
// class. The test presses one tool at a time and checks that the other class's value is untouched.
TEST_F(SnapTest, EachToolClassKeepsItsOwnPressPosition) {
  Build([&](mg::Engine& e) {
    Camera(e);
    e.AttachComponent<Pen_Drag>(Drawn(e, "pen", {-4, -2, 0}, square, true));
    e.AttachComponent<Knife_Drag>(Drawn(e, "knife", {4, 2, 0}, square, true));
  });
  Frame();
  // A marker that no press in this test could produce, so a write by the pen's press would show.
  Knife_Drag::setPosOnUP = {9, 9};
  PressAt({-4, -2});
  Frame();
  EXPECT_EQ(Pen_Drag::setPosOnUP, (mg::Vec2{-4, -2}));
  EXPECT_EQ(Knife_Drag::setPosOnUP, (mg::Vec2{9, 9}));
  Release();
  Frame();
  PressAt({4, 2});
  Frame();
  EXPECT_EQ(Knife_Drag::setPosOnUP, (mg::Vec2{4, 2}));
  EXPECT_EQ(Pen_Drag::setPosOnUP, (mg::Vec2{-4, -2}));
}

}  // namespace snaptest
