// The drag core through injected pointer input, on a full-layout probe tool: the zone test, the
// press offset, the return, the drop, the gate, the arrow and the events.
#include <functional>

#include "frame/effects.h"
#include "frame/templates/full_drag.h"
#include "frame/templates/step_calls.h"
#include "platform/tween.h"
#include "support/scene_fixture.h"

using namespace frame;

namespace dragtest {

// Counts the calls that reach it by name.
class DragProbeController : public mg::ObjectScript {
  MG_CLASS(DragProbeController, mg::ObjectScript)
 public:
  int steps = 0;
  void Step() { ++steps; }
  static void Describe(mg::ClassBuilder<DragProbeController>& c) {
    c.Method("Step", &DragProbeController::Step);
  }
};

// A full-layout tool whose drop calls Step of the probe controller on "probe_ctrl".
class ProbeDrag : public FullDragTool {
  MG_CLASS(ProbeDrag, FullDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  static int drops;  // the component is gone after its drop, so the count lives outside it
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<ProbeDrag>& c) { DescribeLayout(c); }

 protected:
  void DropAction() override {
    ++drops;
    CallStepByName(GetEngine(), "probe_ctrl", "DragProbeController", "Step", IfMissing::Silent);
  }
};
mg::Vec2 ProbeDrag::setPosOnUP;
int ProbeDrag::drops = 0;

using support::ExpectNear;

// A 1024 x 512 screen over a camera of size 4: 64 px per unit and exact conversions, so a
// pointer can put the tool exactly on an edge.
class DragCoreTest : public support::SceneTest {
 protected:
  DragCoreTest() : SceneTest(mg::EngineConfig{{1024, 512}}) { cameraSize = 4; }

  struct Options {
    mg::Vec3 toolAt{-3, 0, 0};
    bool withPose = true;
    bool withArrow = true;
  };
  void BuildScene() { BuildScene(Options{}); }

  mg::SceneObject* tool = nullptr;
  mg::SceneObject* zone = nullptr;
  mg::SceneObject* pose = nullptr;
  mg::SceneObject* arrow = nullptr;
  mg::SceneObject* marker = nullptr;
  mg::SceneObject* selfPlace = nullptr;
  mg::SceneObject* nextPlace = nullptr;
  ProbeDrag* drag = nullptr;
  DragProbeController* controller = nullptr;
  mg::SoundPlayer* working = nullptr;
  mg::SoundPlayer* fix = nullptr;
  mg::ParticleEmitter* shower = nullptr;
  mg::ParticleEmitter* mobility = nullptr;
  int downs = 0, moves = 0, ups = 0;

  // Zone at (3, 0), 2 x 2: bounds x 2..4, y -1..1. Snap pose at (3, 0.25) turned 30 degrees,
  // scale 1.5. Arrow places: at the tool (-3, 1.5), at the target (3, 1.5).
  void BuildScene(Options o) {
    ProbeDrag::drops = 0;
    Build([&](mg::Engine& e) {
      Camera(e);
      zone = Drawn(e, "zone", {3, 0, 0}, zoneSprite);
      pose = Placement(e, "pose", {3, 0.25f, 0});
      pose->SetLocalAngles({0, 0, 30});
      pose->SetLocalScale({1.5f, 1.5f, 1});
      if (o.withArrow) arrow = Drawn(e, "Arrow", {0, 4, 0}, square);
      selfPlace = Placement(e, "arrow_self", {-3, 1.5f, 0});
      nextPlace = Placement(e, "arrow_next", {3, 1.5f, 0});
      marker = e.CreateObject("work_marker");
      e.SetObjectActive(marker, false);
      auto* ctrlObj = e.CreateObject("probe_ctrl");
      controller = e.AttachComponent<DragProbeController>(ctrlObj);

      tool = Drawn(e, "tool", o.toolAt, square, true);
      working = LoopingSound(e, tool);
      auto* sounds = e.CreateObject("sounds", tool);
      fix = LoopingSound(e, sounds);
      auto* fx = e.CreateObject("fx", tool);
      shower = LoopingEmitter(e, fx);
      auto* fx2 = e.CreateObject("fx2", tool);
      mobility = LoopingEmitter(e, fx2);
      drag = e.AttachComponent<ProbeDrag>(tool);
      drag->Rects = {zone};
      if (o.withPose) drag->fixed_position = pose;
      drag->tool_working_sound = working;
      drag->tool_fix_sound = fix;
      drag->shower_particles = shower;
      drag->mobility_particles = mobility;
      drag->Where_To_Tool_Work = marker;
      if (o.withArrow) drag->Arrow = arrow;
      drag->arrowSelf_position = selfPlace;
      drag->arrowNext_position = nextPlace;
      drag->ActionDownEvent.Subscribe([this] { ++downs; });
      drag->ActionMoveEvent.Subscribe([this] { ++moves; });
      drag->ActionUpEvent.Subscribe([this] { ++ups; });
    });
    Frame();  // arming
  }

  mg::Vec2 ToolXY() const { return tool->WorldPosition().XY(); }
  void PressTool() {
    PressAt(ToolXY());
    Frame();
  }
  float ArrowAlpha() const { return arrow->FindComponent<mg::SpriteImage>()->GetColor().a; }
  int ArrowEffects() const {
    int n = 0;
    for (auto& c : arrow->Components())
      if (dynamic_cast<DownArrowEffect*>(c.get()) && !c->IsRemovalPending() && !c->IsDestroyed()) ++n;
    return n;
  }
};

constexpr float kHair = 1.0f / 65536;  // 1/1024 of a pixel

TEST_F(DragCoreTest, ZoneEdgesAreOutsideAndAnyPointStrictlyInsideDrops) {
  struct Case {
    const char* name;
    mg::Vec2 target;
    bool drops;
  };
  const Case cases[] = {
      {"on Min.x", {2, 0}, false},
      {"on Max.x", {4, 0}, false},
      {"on Min.y", {3, -1}, false},
      {"on Max.y", {3, 1}, false},
      {"on a corner", {2, 1}, false},
      {"just inside Min.x", {2 + kHair, 0}, true},
      {"just inside Max.x", {4 - kHair, 0.5f}, true},
      {"just inside Min.y", {3, -1 + kHair}, true},
      {"just inside Max.y", {2.5f, 1 - kHair}, true},
      {"outside in x", {4.5f, 0}, false},
      {"outside in y", {3, 1.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildScene();
    ASSERT_EQ(Screen({2 + kHair, 0}).x, 640 + 1.0f / 1024);  // the conversion is exact
    PressTool();
    MoveTo(c.target);
    Frame();
    EXPECT_EQ(ProbeDrag::drops, c.drops ? 1 : 0);
    EXPECT_EQ(controller->steps, c.drops ? 1 : 0);
    if (c.drops) {
      ExpectNear(tool->WorldPosition(), pose->WorldPosition());
    } else {
      EXPECT_EQ(tool->WorldPosition().x, c.target.x);
      EXPECT_EQ(tool->WorldPosition().y, c.target.y);
    }
    Release();
    Frame();
  }
}

TEST_F(DragCoreTest, PressOffsetIsKeptWhileDragging) {
  BuildScene();
  PressAt({-3 + 0.3f, -0.2f});
  Frame();
  ExpectNear(drag->Offset(), {-0.3f, 0.2f, 10});
  MoveTo({0, 3});
  Frame();
  ExpectNear(tool->WorldPosition(), {-0.3f, 3.2f, 0});
  Frames(3);  // held without moving: still where it was
  ExpectNear(tool->WorldPosition(), {-0.3f, 3.2f, 0});
}

TEST_F(DragCoreTest, ReleaseOutsideReturnsToPressPositionAtDepthZero) {
  BuildScene({.toolAt = {-3, 0.5f, 3}});
  PressTool();
  MoveTo({0, 3});
  Frame();
  EXPECT_NEAR(tool->WorldPosition().z, 3, 1e-4);  // the press depth is kept while held
  Release();
  Frame();
  EXPECT_EQ(tool->WorldPosition(), (mg::Vec3{-3, 0.5f, 0}));
  EXPECT_EQ(ProbeDrag::setPosOnUP, (mg::Vec2{-3, 0.5f}));
  EXPECT_EQ(ProbeDrag::drops, 0);
  // Pressed again and released without moving: same x and y, z stays 0.
  PressTool();
  Release();
  Frame();
  EXPECT_EQ(tool->WorldPosition(), (mg::Vec3{-3, 0.5f, 0}));
}

TEST_F(DragCoreTest, ToolPressedInsideItsZoneDropsTheNextFrameWithoutMoving) {
  BuildScene({.toolAt = {3, 0, 0}});
  PressTool();
  EXPECT_EQ(ProbeDrag::drops, 0);  // no drag frame in the frame of the press
  Frame();
  EXPECT_EQ(ProbeDrag::drops, 1);
  EXPECT_EQ(controller->steps, 1);
}

TEST_F(DragCoreTest, ClosedDropGateTreatsTheZoneAsOutside) {
  BuildScene();
  GameManager::Instance().depthMaskObjectNotInstansited = true;
  PressTool();
  MoveTo({3, 0});
  Frames(3);
  EXPECT_EQ(ProbeDrag::drops, 0);
  EXPECT_FALSE(engine.GetLog().Contains("testtttt"));
  EXPECT_EQ(CountEvents("sound", "tool/sounds", "play (none)"), 0);
  EXPECT_EQ(ArrowAlpha(), 1);  // the arrow stays where the press put it
  ExpectNear(arrow->WorldPosition(), nextPlace->WorldPosition(), 0.25f);
  Release();
  Frame();
  EXPECT_EQ(tool->WorldPosition(), (mg::Vec3{-3, 0, 0}));
}

TEST_F(DragCoreTest, WithoutSnapPoseTheInsideStepsRepeatEveryFrameAndNothingDrops) {
  BuildScene({.withPose = false});
  PressTool();
  MoveTo({3, 0});
  Frames(3);
  MoveTo({3.5f, 0.5f});
  Frame();
  EXPECT_EQ(engine.GetLog().Count("testtttt"), 4u);
  EXPECT_EQ(CountEvents("sound", "tool/sounds", "play (none)"), 4);  // restarted each frame
  EXPECT_EQ(ArrowAlpha(), 0);
  ExpectNear(tool->WorldPosition(), {3.5f, 0.5f, 0});  // still following the pointer
  EXPECT_EQ(ProbeDrag::drops, 0);
  Release();
  Frame();
  EXPECT_EQ(tool->WorldPosition(), (mg::Vec3{-3, 0, 0}));
  EXPECT_EQ(ArrowAlpha(), 1);
  ExpectNear(arrow->WorldPosition(), selfPlace->WorldPosition(), 0.25f);
}

TEST_F(DragCoreTest, DropSnapsRunsOnceAndNoReleaseFollows) {
  BuildScene();
  PressTool();
  MoveTo({3, 0});
  Frame();
  EXPECT_EQ(ProbeDrag::drops, 1);
  EXPECT_EQ(engine.GetLog().Count("testtttt"), 1u);
  EXPECT_EQ(moves, 1);  // the drop frame (the first drag frame) raises its move event too
  ExpectNear(tool->WorldPosition(), pose->WorldPosition());
  EXPECT_NEAR(tool->LocalAngles().z, 30, 1e-3);
  EXPECT_EQ(tool->LocalScale(), (mg::Vec3{1.5f, 1.5f, 1}));
  EXPECT_EQ(ArrowAlpha(), 0);

  MoveTo({-1, -2});
  Frames(3);
  Release();
  Frames(2);
  EXPECT_EQ(ProbeDrag::drops, 1);
  EXPECT_EQ(controller->steps, 1);
  EXPECT_EQ(ups, 0);
  EXPECT_EQ(moves, 1);
  ExpectNear(tool->WorldPosition(), pose->WorldPosition());
  EXPECT_EQ(tool->FindComponent<ProbeDrag>(), nullptr);
  // Nothing the press started is stopped by the tool.
  EXPECT_TRUE(working->IsPlaying());
  EXPECT_TRUE(shower->IsPlaying());
  EXPECT_TRUE(mobility->IsPlaying());
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_TRUE(engine.GetInput().CursorVisible());
}

TEST_F(DragCoreTest, ArrowPointsAtTheToolThenTheTargetThenTheToolAgain) {
  BuildScene();
  ExpectNear(arrow->WorldPosition(), selfPlace->WorldPosition());  // armed
  EXPECT_EQ(ArrowAlpha(), 1);
  Frames(10);
  EXPECT_EQ(ArrowEffects(), 1);
  EXPECT_LT(arrow->WorldPosition().y, 1.5f);  // bobbing down from its place

  PressTool();
  ExpectNear(arrow->WorldPosition(), nextPlace->WorldPosition());
  MoveTo({0, 3});
  Frames(10);
  EXPECT_EQ(ArrowEffects(), 1);
  EXPECT_NEAR(arrow->WorldPosition().x, 3, 1e-4);
  EXPECT_LE(arrow->WorldPosition().y, 1.5f);
  EXPECT_GE(arrow->WorldPosition().y, 1.3f - 1e-4);

  Release();
  Frame();
  ExpectNear(arrow->WorldPosition(), selfPlace->WorldPosition());
  EXPECT_EQ(ArrowAlpha(), 1);
}

TEST_F(DragCoreTest, PressAndReleasePlayAndStopTheHeldEffects) {
  BuildScene();
  auto* animator = engine.AttachComponent<mg::FrameAnimator>(tool);
  PressTool();
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(working->IsPlaying());
  EXPECT_TRUE(shower->IsPlaying());
  EXPECT_TRUE(mobility->IsPlaying());
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_TRUE(animator->IsPlaying());
  Release();
  Frame();
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(working->IsPlaying());
  EXPECT_FALSE(shower->IsPlaying());
  EXPECT_FALSE(mobility->IsPlaying());
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(engine.GetLog().Count("testtttt"), 0u);
}

TEST_F(DragCoreTest, PressBurstsTheParticlesAtTheToolKeepingTheTemplatesDrawOrder) {
  BuildScene();
  drag->Particles = BurstTemplate("press_burst", 7);
  PressTool();
  mg::SceneObject* burst = engine.FindObject("press_burst");
  ASSERT_NE(burst, nullptr);
  ExpectNear(burst->WorldPosition(), {-3, 0, 0});
  EXPECT_EQ(burst->FindComponent<mg::ParticleEmitter>()->DrawOrder(), 7);
}

TEST_F(DragCoreTest, WithoutArrowEveryArrowStepIsSkipped) {
  BuildScene({.withArrow = false});
  PressTool();
  MoveTo({3, 0});
  Frame();
  EXPECT_EQ(ProbeDrag::drops, 1);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(DragCoreTest, EmptyRectsFollowsThePointerAndNeverDrops) {
  BuildScene({.toolAt = {3, 0, 0}});
  drag->Rects.clear();
  PressTool();
  MoveTo({3.2f, 0.1f});
  Frames(3);
  EXPECT_EQ(ProbeDrag::drops, 0);
  ExpectNear(tool->WorldPosition(), {3.2f, 0.1f, 0});
  Release();
  Frame();
  EXPECT_EQ(tool->WorldPosition(), (mg::Vec3{3, 0, 0}));
}

TEST_F(DragCoreTest, DisabledToolAnswersThePointerButIsNotArmedBeforeItsStep) {
  // A tool, placed disabled: it drops, but its arming (the arrow) never ran.
  ProbeDrag* late = nullptr;
  mg::SceneObject* other = nullptr;
  ProbeDrag::drops = 0;
  engine.LoadSceneFrom([&](mg::Engine& e) {
    Camera(e);
    zone = Drawn(e, "zone", {3, 0, 0}, zoneSprite);
    arrow = Drawn(e, "Arrow", {0, 4, 0}, square);
    selfPlace = Placement(e, "arrow_self", {-3, 1.5f, 0});
    other = Drawn(e, "tool", {-3, 0, 0}, square, true);
    late = e.AttachComponent<ProbeDrag>(other);
    late->Rects = {zone};
    late->fixed_position = Placement(e, "pose", {3, 0, 0});
    late->Arrow = arrow;
    late->arrowSelf_position = selfPlace;
    e.SetComponentEnabled(late, false);
  });
  Frame();
  ExpectNear(arrow->WorldPosition(), {0, 4, 0});  // not armed
  PressAt({-3, 0});
  Frame();
  MoveTo({3, 0});
  Frame();
  EXPECT_EQ(ProbeDrag::drops, 1);
}

TEST_F(DragCoreTest, FunctionalityOffStopsWhatThePressStartedWithoutMovingTheTool) {
  BuildScene();
  auto* animator = engine.AttachComponent<mg::FrameAnimator>(tool);
  PressTool();
  MoveTo({0, 3});
  Frame();
  engine.InvokeMethod(drag, "Functionality_Off");
  EXPECT_FALSE(working->IsPlaying());
  EXPECT_FALSE(shower->IsPlaying());
  EXPECT_FALSE(mobility->IsPlaying());
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_EQ(ArrowAlpha(), 0);
  ExpectNear(tool->WorldPosition(), {0, 3, 0});
  EXPECT_EQ(ups, 0);
  Frame();
  EXPECT_NE(tool->FindComponent<ProbeDrag>(), nullptr);
}

// ---- a tool in flight ----

// How the tool is moving when the pointer goes down on it, and whether the press is taken.
struct FlightCase {
  const char* name;
  std::function<void(mg::SceneObject*)> start;  // what carries the tool (nothing: at rest)
  bool taken;
};

TEST_F(DragCoreTest, APressIsNotTakenWhileAMoveTweenCarriesTheTool) {
  const FlightCase cases[] = {
      {"at rest", [](mg::SceneObject*) {}, true},
      {"sliding in",
       [](mg::SceneObject* t) { mg::TweenMove(t, mg::TweenRequest().Position({-3, 0.2f, 0}).Time(2)); }, false},
      {"waiting out the slide's delay",
       [](mg::SceneObject* t) { mg::TweenMove(t, mg::TweenRequest().Position({-3, 3, 0}).Time(2).Delay(5)); },
       false},
      {"slide paused",
       [](mg::SceneObject* t) {
         mg::TweenMove(t, mg::TweenRequest().Position({-3, 0.2f, 0}).Time(2));
         mg::PauseTweens(t);
       },
       false},
      // Other tweens leave the tool where it is: a pulse or a spin does not stop a press.
      {"pulsing", [](mg::SceneObject* t) { mg::TweenScale(t, mg::TweenRequest().Scale({1.1f, 1.1f, 1}).Time(2)); },
       true},
      {"spinning",
       [](mg::SceneObject* t) {
         mg::TweenRotateBy(t, mg::TweenRequest().Amount({0, 0, 1}).Time(2).Loop(mg::LoopMode::Loop));
       },
       true},
  };
  for (const FlightCase& c : cases) {
    SCOPED_TRACE(c.name);
    BuildScene();
    downs = moves = ups = 0;
    c.start(tool);
    Frame();
    const size_t bursts = Events("clone").size();
    PressAt(ToolXY());
    Frame();
    EXPECT_EQ(downs, c.taken ? 1 : 0);
    EXPECT_EQ(working->IsPlaying(), c.taken);
    MoveTo({3, 0});  // into the zone
    Frame();
    Frame();
    EXPECT_EQ(ProbeDrag::drops, c.taken ? 1 : 0);
    EXPECT_EQ(moves > 0, c.taken);
    Release();
    Frame();
    if (!c.taken) {
      // Not dragged: only its tween moves it, and the release neither returns it nor stops it.
      EXPECT_NEAR(tool->WorldPosition().x, -3, 1e-4);
      EXPECT_EQ(ups, 0);
      EXPECT_TRUE(mg::HasTweens(tool));
      EXPECT_EQ(Events("clone").size(), bursts);
      EXPECT_NE(tool->FindComponent<ProbeDrag>(), nullptr);
    }
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(DragCoreTest, APressRefusedInFlightStaysRefusedUntilItsReleaseAndTheNextPressIsTaken) {
  BuildScene();
  mg::TweenMove(tool, mg::TweenRequest().Position({-3, 0, 0}).Time(0.25f));
  Frame();
  PressAt(ToolXY());
  Frame();
  // The slide ends while the pointer is still down: the held press stays refused.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(mg::HasTweens(tool));
  MoveTo({3, 0});
  Frame();
  EXPECT_EQ(ProbeDrag::drops, 0);
  ExpectNear(tool->WorldPosition(), {-3, 0, 0});
  Release();
  Frame();
  EXPECT_EQ(ups, 0);
  // At rest now: the next press is the tool's.
  PressTool();
  MoveTo({3, 0});
  Frame();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ProbeDrag::drops, 1);
  EXPECT_EQ(controller->steps, 1);
}

}  // namespace dragtest
