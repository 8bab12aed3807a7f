// The zone-only tools (Shower_Drag, Soup_Drag, Cloth_Drag), the generic Drag, Enable_Drag and
// Disable_Drag: where they differ from the drag template.
#include <string>
#include <vector>

#include "frame/effects.h"
#include "frame/game_manager.h"
#include "platform/tween.h"
#include "washing_fixture.h"

using namespace frame;
using namespace patient_care;

namespace {

using doctortest::ExpectNear;
using washtest::WashingTest;

// A zone-only tool of class T at (4, -2, 0.5) with its own looping sound, the drop zone at the
// origin (2 x 2), the hint arrow and its two placements.
struct ZoneRig {
  mg::SceneObject* tool = nullptr;
  DragTool* drag = nullptr;
  mg::SoundPlayer* sound = nullptr;
  std::vector<mg::ParticleEmitter*> emitters;  // the held emitters the class has
  mg::SceneObject* arrow = nullptr;
  mg::SceneObject* zone = nullptr;
};

// The depth of 0.5 tells a held tool from a released one: while dragged it is expected to keep z
// 0.5, and after the release it is expected at z 0.
const mg::Vec3 kToolAt{4, -2, 0.5f};
// The two placements differ from each other and from the arrow's starting point (0, 4), so a check
// on the arrow's position shows which of them it was sent to.
const mg::Vec3 kSelfAt{4, -1, 0};
const mg::Vec3 kNextAt{0, 1.5f, 0};

class ZoneDragTest : public WashingTest {
 protected:
  mg::SceneObject* burst = nullptr;

  // Fills in the emitters that class T has and records the same pointers in the rig, since
  // emplace_back returns the element it added. The choice is made with if constexpr because a
  // plain if would have to compile the field names of each branch for each T. Cloth_Drag matches
  // neither branch, so its emitter list stays empty.
  template <class T>
  void Wire(mg::Engine& e, ZoneRig& r, T* d) {
    if constexpr (std::is_same_v<T, Shower_Drag>) {
      d->shower_particles = r.emitters.emplace_back(LoopingEmitter(e, e.CreateObject("spray", r.tool)));
      d->mobility_particles = r.emitters.emplace_back(LoopingEmitter(e, e.CreateObject("drops", r.tool)));
    } else if constexpr (std::is_same_v<T, Soup_Drag>) {
      d->soup_particles = r.emitters.emplace_back(LoopingEmitter(e, e.CreateObject("bubbles", r.tool)));
    }
  }

  // Builds the rig with its fields set inside the Build callback, before the tests run their first
  // frame. It does not call Frame itself, so a test runs one before it checks the arming or
  // presses the tool.
  template <class T>
  ZoneRig MakeTool(const std::string& name = "tool", mg::Vec3 at = kToolAt) {
    ZoneRig r;
    burst = BurstTemplate("burst");
    Build([&](mg::Engine& e) {
      Camera(e);
      r.zone = Drawn(e, "zone", {0, 0, 2}, zoneSprite);
      r.arrow = Drawn(e, "Arrow", {0, 4, 0}, square);
      // The arrow starts invisible, so an alpha of 1 after the first frame can only come from the
      // arming.
      r.arrow->FindComponent<mg::SpriteImage>()->SetColor({1, 1, 1, 0});
      auto* self = Placement(e, "self", kSelfAt);
      auto* next = Placement(e, "next", kNextAt);
      r.tool = Drawn(e, name, at, square, true);
      r.sound = LoopingSound(e, r.tool);
      auto* d = e.AttachComponent<T>(r.tool);
      d->Rects = {r.zone};
      d->Particles = burst;
      d->Arrow = r.arrow;
      d->arrowSelf_position = self;
      d->arrowNext_position = next;
      Wire(e, r, d);
      r.drag = d;
    });
    return r;
  }

  float ArrowAlpha(const ZoneRig& r) const { return r.arrow->FindComponent<mg::SpriteImage>()->GetColor().a; }
  // This is not the opposite of AllEmittersPlaying. After a release no emitter may run, and with
  // the shower's two emitters a negated "all" would still pass if one of them kept playing. For an
  // empty list this gives false and AllEmittersPlaying gives true, so the cloth passes both kinds
  // of check.
  static bool AnyEmitterPlaying(const ZoneRig& r) {
    for (auto* e : r.emitters)
      if (e->IsPlaying()) return true;
    return false;
  }
  static bool AllEmittersPlaying(const ZoneRig& r) {
    for (auto* e : r.emitters)
      if (!e->IsPlaying()) return false;
    return true;
  }
};

// ---- the three zone-only tools ----

template <class T>
class ZoneOnlyToolTest : public ZoneDragTest {};

using ZoneTools = ::testing::Types<Shower_Drag, Soup_Drag, Cloth_Drag>;
TYPED_TEST_SUITE(ZoneOnlyToolTest, ZoneTools);

// Runs once per tool class. The fixture is a dependent base here, which is why inherited members
// need this-> and member templates need the template keyword.
TYPED_TEST(ZoneOnlyToolTest, ArmingOnlyPointsTheArrowAtTheTool) {
  ZoneRig r = this->template MakeTool<TypeParam>();
  this->Frame();
  ExpectNear(r.arrow->WorldPosition(), kSelfAt);
  EXPECT_FLOAT_EQ(this->ArrowAlpha(r), 1.0f);
  EXPECT_NE(r.arrow->template FindComponent<DownArrowEffect>(), nullptr);
  EXPECT_TRUE(this->Events("sound").empty());
}

TYPED_TEST(ZoneOnlyToolTest, HeldInTheZoneItOnlyHidesTheArrowAndTheReleaseUndoesThePress) {
  ZoneRig r = this->template MakeTool<TypeParam>();
  // Of the three classes, only the soap is expected to start a tween when pressed; for the others
  // HasTweens must stay false.
  const bool spins = std::is_same_v<TypeParam, Soup_Drag>;
  this->Frame();

  this->PressAt({4, -2});
  this->Frame();
  EXPECT_TRUE(r.sound->IsPlaying());
  EXPECT_TRUE(this->AllEmittersPlaying(r));
  EXPECT_NE(this->engine.FindObject("burst"), nullptr);
  ExpectNear(r.arrow->WorldPosition(), kNextAt);
  EXPECT_FLOAT_EQ(this->ArrowAlpha(r), 1.0f);
  EXPECT_EQ(mg::HasTweens(r.tool), spins);

  // Into the zone: the arrow hides; no snap, no log line, the tool keeps following.
  this->MoveTo({0.5f, 0.5f});
  // The zone covers -1 to 1 on both axes, so (0.5, 0.5) lies inside it and (-3, 3), used further
  // down, lies outside.
  this->Frames(3);
  EXPECT_FLOAT_EQ(this->ArrowAlpha(r), 0.0f);
  EXPECT_NEAR(r.tool->WorldPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(r.tool->WorldPosition().z, 0.5f, 1e-4f);
  // Drag writes this line on each frame it is held in its zone, so its absence shows that the
  // zone-only tools do not take that path.
  EXPECT_FALSE(this->engine.GetLog().Contains("testtttt"));
  // Out again: still hidden while held.
  this->MoveTo({-3, 3});
  this->Frames(3);
  EXPECT_FLOAT_EQ(this->ArrowAlpha(r), 0.0f);
  EXPECT_NEAR(r.tool->WorldPosition().x, -3.0f, 1e-3f);
  ASSERT_NE(r.tool->template FindComponent<TypeParam>(), nullptr);

  this->Release();
  this->Frame();
  ExpectNear(r.tool->WorldPosition(), {4, -2, 0});
  EXPECT_FALSE(r.sound->IsPlaying());
  EXPECT_FALSE(this->AnyEmitterPlaying(r));
  EXPECT_FALSE(mg::HasTweens(r.tool));
  ExpectNear(r.arrow->WorldPosition(), kSelfAt);
  EXPECT_FLOAT_EQ(this->ArrowAlpha(r), 1.0f);
  EXPECT_NE(r.tool->template FindComponent<TypeParam>(), nullptr);
  EXPECT_EQ(this->ErrorLines(), 0u) << this->AllErrors();
}

// A finisher may end the press of a tool that the player has already let go, so OnPressEnd has to
// be repeatable. The end state of the real release is stored first, then compared after a direct
// call with no frame in between, so whatever the call changes must show at once.
TYPED_TEST(ZoneOnlyToolTest, ASecondReleaseByItsFinisherLeavesTheSameEndState) {
  ZoneRig r = this->template MakeTool<TypeParam>();
  this->Frame();
  this->PressAt({4, -2});
  this->Frame();
  this->MoveTo({0, 0});
  this->Frames(2);
  this->Release();
  this->Frame();
  const mg::Vec3 at = r.tool->WorldPosition();
  const mg::Vec3 arrowAt = r.arrow->WorldPosition();

  r.drag->OnPressEnd();
  ExpectNear(r.tool->WorldPosition(), at);
  ExpectNear(r.arrow->WorldPosition(), arrowAt);
  EXPECT_FLOAT_EQ(this->ArrowAlpha(r), 1.0f);
  EXPECT_FALSE(r.sound->IsPlaying());
  EXPECT_FALSE(this->AnyEmitterPlaying(r));
}

// Takes the same path into the zone as a normal drag, which would bring the arrow's alpha to 0.
// With the GameManager flag set, the alpha of 1 from the press must survive.
TYPED_TEST(ZoneOnlyToolTest, WithTheDropGateClosedTheZoneKeepsTheArrow) {
  ZoneRig r = this->template MakeTool<TypeParam>();
  GameManager::Instance().depthMaskObjectNotInstansited = true;
  this->Frame();
  this->PressAt({4, -2});
  this->Frame();
  this->MoveTo({0, 0});
  this->Frames(3);
  EXPECT_FLOAT_EQ(this->ArrowAlpha(r), 1.0f);
}

// The press position is a static member of the class, cleared in SetUp, so it belongs to no single
// tool. Pressing B stores (-4, -2), and ending a press on A then moves A there from (4, -2),
// although A was never touched. Neither shower has a zone, arrow or emitters, so press and release
// also run with those fields unset.
TEST_F(ZoneDragTest, TwoShowersShareOnePressPosition) {
  Build([&](mg::Engine& e) {
    Camera(e);
    for (auto [name, x] : {std::pair{"showerA", 4.0f}, std::pair{"showerB", -4.0f}}) {
      auto* t = Drawn(e, name, {x, -2, 0}, square, true);
      e.AttachComponent<Shower_Drag>(t);
    }
  });
  mg::SceneObject* a = engine.FindObject("showerA");
  Frame();
  PressAt({-4, -2});  // shower B
  Frame();
  Release();
  Frame();
  // A's finisher returns A to where a shower was last pressed.
  a->FindComponent<Shower_Drag>()->OnPressEnd();
  ExpectNear(a->WorldPosition(), {-4, -2, 0});
}

TEST_F(ZoneDragTest, ASoupReleasedMidSpinKeepsItsAngleAndTheNextPressSpinsOnFromIt) {
  ZoneRig r = MakeTool<Soup_Drag>();
  Frame();
  PressAt({4, -2});
  Frames(30);
  const float first = r.tool->WorldAngles().z;
  // The angle is not wrapped at 360, so later angles can be compared by plain subtraction.
  EXPECT_GT(first, 360.0f);
  Release();
  Frame();
  const float kept = r.tool->WorldAngles().z;
  // These idle frames show that the release ended the spin; a tween still running would move the
  // angle away from the kept value.
  Frames(20);
  EXPECT_FLOAT_EQ(r.tool->WorldAngles().z, kept);

  PressAt({4, -2});
  Frames(30);
  // The same curve again, from the kept angle.
  const float spun = r.tool->WorldAngles().z - kept;
  // Both presses are sampled after 30 frames, so they reach the same point of the curve. If the
  // first spin gave 400 degrees from 0, the second should add 400 to the kept angle, within 0.4.
  EXPECT_NEAR(spun, first, first * 1e-3f);
  Release();
  Frame();
}

// ---- Drag ----

struct DragRig {
  mg::SceneObject* tool = nullptr;
  Drag* drag = nullptr;
  mg::SoundPlayer* working = nullptr;
  mg::SoundPlayer* fix = nullptr;
  mg::ParticleEmitter* emitter = nullptr;
  mg::SceneObject* marker = nullptr;
  mg::SceneObject* arrow = nullptr;
  mg::SceneObject* pose = nullptr;
};

class GenericDragTest : public WashingTest {
 protected:
  // Builds a fully wired Drag and runs one frame, so callers can press straight away. The pose
  // object exists in both cases, but it is assigned to fixed_position only when withPose is true,
  // and that field decides between snapping and carrying on.
  DragRig Make(bool withPose, bool withSelfPlacement = true) {
    DragRig r;
    Build([&](mg::Engine& e) {
      Camera(e);
      auto* zone = Drawn(e, "zone", {0, 0, 2}, zoneSprite);
      r.arrow = Drawn(e, "Arrow", {0, 4, 0}, square);
      r.tool = Drawn(e, "tool", {4, -2, 0}, square, true);
      r.marker = Placement(e, "work", {0, 0, 0});
      // The marker starts inactive so that a test finding it active knows the press switched it
      // on.
      e.SetObjectActive(r.marker, false);
      r.pose = Placement(e, "pose", {0.25f, -0.25f, 1});
      // Angle and scale differ from the tool's own, so a snap that copied only the position would
      // be noticed.
      r.pose->SetLocalAngles({0, 0, 30});
      r.pose->SetLocalScale({2, 2, 1});
      r.drag = e.AttachComponent<Drag>(r.tool);
      r.working = LoopingSound(e, e.CreateObject("working", r.tool));
      r.fix = LoopingSound(e, e.CreateObject("fix", r.tool));
      r.emitter = LoopingEmitter(e, e.CreateObject("spray", r.tool));
      r.drag->Rects = {zone};
      r.drag->tool_working_sound = r.working;
      r.drag->tool_fix_sound = r.fix;
      r.drag->shower_particles = r.emitter;
      r.drag->Where_To_Tool_Work = r.marker;
      r.drag->Arrow = r.arrow;
      if (withSelfPlacement) r.drag->arrowSelf_position = Placement(e, "self", kSelfAt);
      if (withPose) r.drag->fixed_position = r.pose;
    });
    Frame();
    return r;
  }
};

TEST_F(GenericDragTest, WithoutASnapPoseItLogsAndPlaysTheFixSoundOnEveryFrameInside) {
  DragRig r = Make(false);
  PressAt({4, -2});
  Frame();
  MoveTo({0.2f, 0.2f});
  Frames(5);
  EXPECT_EQ(engine.GetLog().Count("testtttt"), 5u);
  int fixPlays = 0;
  for (auto& ev : Events("sound"))
    if (ev.object == "tool/fix" && ev.detail.rfind("play", 0) == 0) ++fixPlays;
  EXPECT_EQ(fixPlays, 5);
  EXPECT_NE(r.tool->FindComponent<Drag>(), nullptr);
  Release();
  Frame();
  ExpectNear(r.tool->WorldPosition(), {4, -2, 0});
  EXPECT_FALSE(r.working->IsPlaying());
}

TEST_F(GenericDragTest, WithASnapPoseItSnapsRemovesItselfAndCallsNoStep) {
  DragRig r = Make(true);
  PressAt({4, -2});
  Frame();
  MoveTo({0.2f, 0.2f});
  Frame();
  ExpectNear(r.tool->WorldPosition(), r.pose->WorldPosition());
  EXPECT_NEAR(r.tool->LocalAngles().z, 30.0f, 1e-3f);
  ExpectNear(r.tool->LocalScale(), {2, 2, 1});
  // The snap has removed the component, so r.drag must not be used from here on; the remaining
  // checks go through the tool and the other objects of the rig.
  EXPECT_EQ(r.tool->FindComponent<Drag>(), nullptr);
  EXPECT_EQ(engine.GetLog().Count("testtttt"), 1u);
  // Nothing the press started is stopped by the snapped tool, and the release does nothing.
  Release();
  Frames(3);
  EXPECT_TRUE(r.working->IsPlaying());
  EXPECT_TRUE(r.emitter->IsPlaying());
  EXPECT_TRUE(r.marker->ActiveSelf());
  ExpectNear(r.tool->WorldPosition(), r.pose->WorldPosition());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(GenericDragTest, FunctionalityOffStopsThePressEffectsWhereTheToolStands) {
  for (bool withSelf : {true, false}) {
    SCOPED_TRACE(withSelf ? "arrow placement set" : "no arrow placement");
    DragRig r = Make(false, withSelf);
    PressAt({4, -2});
    Frame();
    MoveTo({-3, 3});
    Frame();
    ASSERT_TRUE(r.working->IsPlaying());
    ASSERT_TRUE(r.marker->ActiveSelf());
    // The arrow is made visible by hand so that both outcomes can be seen: Functionality_Off hides
    // it when arrowSelf_position is set and leaves it at 1 when it is not.
    r.arrow->FindComponent<mg::SpriteImage>()->SetColor({1, 1, 1, 1});
    const mg::Vec3 at = r.tool->WorldPosition();

    // Called in mid-drag, with the tool away from its start at about (-3, 3). Unlike a release, it
    // must neither send the tool back nor remove the component.
    r.drag->Functionality_Off();
    EXPECT_FALSE(r.working->IsPlaying());
    EXPECT_FALSE(r.emitter->IsPlaying());
    EXPECT_FALSE(r.marker->ActiveSelf());
    EXPECT_FLOAT_EQ(r.arrow->FindComponent<mg::SpriteImage>()->GetColor().a, withSelf ? 0.0f : 1.0f);
    ExpectNear(r.tool->WorldPosition(), at);
    EXPECT_NE(r.tool->FindComponent<Drag>(), nullptr);
    Release();
    Frame();
  }
}

// ---- Enable_Drag, Disable_Drag ----

TEST_F(ZoneDragTest, EnableDragAttachesABareDragEvenBesideAnotherAndLeavesAfterASecond) {
  for (bool hasOne : {false, true}) {
    SCOPED_TRACE(hasOne ? "already has a Drag" : "no Drag yet");
    Build([&](mg::Engine& e) {
      Camera(e);
      auto* t = Drawn(e, "scoop", {2, 2, 0}, square, true);
      if (hasOne) e.AttachComponent<Drag>(t);
      e.AttachComponent<Enable_Drag>(t);
    });
    mg::SceneObject* scoop = engine.FindObject("scoop");
    Frames(2);
    EXPECT_EQ(scoop->FindComponentsInTree<Drag>().size(), hasOne ? 2u : 1u);
    // The newly attached Drag is taken to be the last in the list. It has no zones and no arrow,
    // even when the Drag beside it was there first.
    Drag* fresh = scoop->FindComponentsInTree<Drag>().back();
    EXPECT_TRUE(fresh->Rects.empty());
    EXPECT_FALSE(fresh->Arrow);
    EXPECT_NE(scoop->FindComponent<Enable_Drag>(), nullptr);
    // Enable_Drag outlives its work: the Drag is there after two frames, while the helper itself
    // goes only once about a second has passed.
    Until(engine.GameTime() + 1.0);
    EXPECT_EQ(scoop->FindComponent<Enable_Drag>(), nullptr);

    // The bare Drag follows the pointer and returns on release.
    PressAt({2, 2});
    Frame();
    MoveTo({-1, 0});
    Frames(2);
    // The expected positions are the same in both turns, so a second Drag on the object must not
    // change where it follows or where it lands.
    ExpectNear(scoop->WorldPosition(), {-1, 0, 0}, 1e-3f);
    Release();
    Frame();
    ExpectNear(scoop->WorldPosition(), {2, 2, 0});
  }
}

TEST_F(ZoneDragTest, DisableDragRemovesTheDragIfThereIsOneAndThenItself) {
  for (bool hasOne : {true, false}) {
    SCOPED_TRACE(hasOne ? "with a Drag" : "without a Drag");
    Build([&](mg::Engine& e) {
      Camera(e);
      auto* t = Drawn(e, "scoop", {2, 2, 0}, square, true);
      if (hasOne) e.AttachComponent<Drag>(t);
      e.AttachComponent<Disable_Drag>(t);
    });
    mg::SceneObject* scoop = engine.FindObject("scoop");
    // One frame is enough for the Drag to go, while Disable_Drag stays for about a second more.
    // The turn without a Drag checks that finding nothing to remove logs no error and does not
    // keep the helper alive.
    Frame();
    EXPECT_EQ(scoop->FindComponent<Drag>(), nullptr);
    EXPECT_NE(scoop->FindComponent<Disable_Drag>(), nullptr);
    Until(engine.GameTime() + 1.0);
    EXPECT_EQ(scoop->FindComponent<Disable_Drag>(), nullptr);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

}  // namespace
