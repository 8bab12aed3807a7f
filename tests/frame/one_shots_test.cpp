/*
 * Checks small scripts that do one job on their object, such as moving, scaling, fading, hiding or
 * switching shapes, and in many cases then remove themselves. A typical test attaches a script,
 * often disabled, enables it, steps one frame for it to act, and steps on to just before and just
 * after the moment it should finish. What it looks at is the object's end state and whether the
 * script is still attached. The closing tests pin the default field values and the names by which
 * scene data and completion calls reach fields and methods, so renaming a member can break them
 * even though the code compiles.
 */
#include <gtest/gtest.h>

#include "frame/effects.h"
#include "frame/one_shots.h"
#include "frame_fixture.h"
#include "platform/physics2d.h"
#include "platform/shapes.h"

using namespace frame;

using frametest::ExpectNear;
using frametest::FrameRecorder;
using frametest::FrameTest;

namespace {

class OneShotTest : public FrameTest {
 public:
  // Without a build function the scene holds only the main camera, and each test adds the objects
  // it needs.
  void SetUp() override { Load(nullptr); }

  // A component placed disabled, as the scene data places most members.
  template <class T>
  T* Placed(mg::SceneObject* o) {
    T* c = mg::AttachComponent<T>(o);
    // Switched off before a frame has passed, so the script does not act until the test enables
    // it.
    mg::SetComponentEnabled(c, false);
    return c;
  }
  // Gives the object an image with a shared sprite of size 1 by 1. The sprite is looked up first,
  // so several images in one test use the same asset. Its size matters to the tests that derive a
  // collision outline from it.
  mg::SpriteImage* Image(mg::SceneObject* o) {
    auto* sprite = engine.Assets().Find<mg::Sprite>("img");
    if (!sprite) {
      auto* s = engine.Assets().Add<mg::Sprite>("img");
      s->size = {1, 1};
      sprite = s;
    }
    auto* img = mg::AttachComponent<mg::SpriteImage>(o);
    img->sprite = sprite;
    return img;
  }
};

// ---- Up ----

TEST_F(OneShotTest, UpWithDefaultsWaitsOneSecondFliesOneSecondToWhereItIsThenSendsProcess) {
  auto* tool = Obj("tool", {1, 2, 3});
  auto* rec = mg::AttachComponent<FrameRecorder>(tool);
  auto* up = Placed<Up>(tool);
  Frames(1);
  mg::SetComponentEnabled(up, true);
  Frames(1);  // acts here
  // The field was left unset; the script fills it with its own object when it acts.
  EXPECT_EQ(up->coming_out_obj.Get(), tool);
  // A tween runs even though start and end are the same place, and its completion is what brings
  // "Process".
  EXPECT_TRUE(mg::HasTweens(tool));
  // Nothing may arrive 1.9 s in, and the call must be there by 2.1 s, which places the end at 1 s
  // of delay plus 1 s of flight.
  Seconds(1.9);
  EXPECT_EQ(rec->Count("Process()"), 0u);
  Seconds(0.2);
  EXPECT_EQ(rec->Count("Process()"), 1u);
  ExpectNear(tool->WorldPosition(), {1, 2, 3});
  EXPECT_TRUE(Has<Up>(tool));  // it stays
}

// One combination of the two optional references of Up, with the place where the flight must end.
struct UpCase {
  const char* name;
  bool toolsPosition;
  bool otherMover;
  mg::Vec3 expected;  // end place of the object that flies
};

class UpTargets : public OneShotTest, public ::testing::WithParamInterface<UpCase> {};

TEST_P(UpTargets, EndPlace) {
  const UpCase& c = GetParam();
  auto* self = Obj("self", {0, 4, 1});
  auto* other = Obj("other", {1, 1, 2});
  auto* marker = Obj("marker", {5, 5, 7});
  auto* up = Placed<Up>(self);
  // With no Tools_Position these offsets are added to the mover's own place and z is kept: self
  // goes from (0,4,1) to (3,2,1), and other from (1,1,2) to (4,-1,2).
  up->tween_x = 3;
  up->tween_y = -2;
  up->Tween_delay = 0;
  // A marker replaces the offsets altogether, and its z is taken over as well, so the mover ends
  // at (5,5,7).
  if (c.toolsPosition) up->Tools_Position = marker;
  if (c.otherMover) up->coming_out_obj = other;
  mg::SceneObject* mover = c.otherMover ? other : self;
  Frames(1);
  mg::SetComponentEnabled(up, true);
  // With the delay set to 0, 1.2 s covers the flight, though Tween_time stays at its default of 2.
  Seconds(1.2);
  ExpectNear(mover->WorldPosition(), c.expected);
}

// The case name becomes part of the test's name, so gtest needs it to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpTargets,
    ::testing::Values(UpCase{"OffsetsFromItsOwnPlace", false, false, {3, 2, 1}},
                      UpCase{"OffsetsFromTheMoversPlace", false, true, {4, -1, 2}},
                      UpCase{"ToolsPositionIgnoresTheOffsets", true, false, {5, 5, 7}},
                      UpCase{"ToolsPositionForAnotherMover", true, true, {5, 5, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OneShotTest, UpSendsProcessToItsOwnObjectOnlyAndFliesOnce) {
  auto* self = Obj("self");
  auto* other = Obj("other");
  auto* selfRec = mg::AttachComponent<FrameRecorder>(self);
  auto* otherRec = mg::AttachComponent<FrameRecorder>(other);
  auto* up = Placed<Up>(self);
  up->coming_out_obj = other;
  up->tween_x = 1;
  up->Tween_delay = 0;
  Frames(1);
  mg::SetComponentEnabled(up, true);
  Seconds(1.2);
  // The call goes to the object that carries the script, not to the one that flies.
  EXPECT_EQ(selfRec->Count("Process()"), 1u);
  EXPECT_EQ(otherRec->Count("Process()"), 0u);
  ExpectNear(other->WorldPosition(), {1, 0, 0});

  // Switching the script off and on must not start it again. A second flight would add tween_x
  // once more and take the object from x = 1 to x = 2.
  mg::SetComponentEnabled(up, false);
  mg::SetComponentEnabled(up, true);
  Seconds(1.5);
  ExpectNear(other->WorldPosition(), {1, 0, 0});
  EXPECT_FALSE(mg::HasTweens(other));
}

// Nothing on this object answers "Process", and the send has to pass without an error line.
TEST_F(OneShotTest, UpWithoutAProcessMethodOnItsObjectIsQuiet) {
  auto* self = Obj("self");
  auto* up = Placed<Up>(self);
  up->Tween_delay = 0;
  Frames(1);
  mg::SetComponentEnabled(up, true);
  Seconds(1.5);
  EXPECT_FALSE(ErrorLogged("Process"));
}

TEST_F(OneShotTest, UpAndParticlesRunBurstAtTheirPositionWithIdentityRotation) {
  auto* burst = engine.CreateTemplate("Burst");
  // The template is turned by 45 degrees so that an angle of 0 on the clones proves they do not
  // take over its rotation.
  burst->SetLocalAngles({0, 0, 45});
  auto* spot = Obj("spot", {2, -1, 0});
  auto* tool = Obj("tool");
  auto* up = Placed<Up>(tool);
  up->Particles = burst;
  up->Particles_Position = spot;
  auto* run = Placed<Particles_Run>(tool);
  run->Particles1 = burst;
  run->Position1 = spot;
  Frames(1);
  mg::SetComponentEnabled(up, true);
  mg::SetComponentEnabled(run, true);
  Frames(1);
  int clones = 0;
  // Clones keep the template's name and have no parent, so they are found among the root objects.
  // Two are expected, one from Up and one from Particles_Run.
  for (mg::SceneObject* o : engine.RootObjects()) {
    if (o->Name() != "Burst") continue;
    ++clones;
    ExpectNear(o->WorldPosition(), {2, -1, 0});
    EXPECT_NEAR(o->WorldAngles().z, 0, 1e-4);
  }
  EXPECT_EQ(clones, 2);
  // Particles_Run gets one more frame to be removed, while Up has to remain.
  Frames(1);
  EXPECT_FALSE(Has<Particles_Run>(tool));
  EXPECT_TRUE(Has<Up>(tool));
}

// ---- Rotation1 ----

TEST_F(OneShotTest, Rotation1SpinsToTheSamePoseSevenTurnsOnAndIsGoneAfterTwoSeconds) {
  auto* b = Obj("button");
  mg::AttachComponent<Rotation1>(b);
  Frames(1);  // acts
  // Half of the default time of 2 s has passed, so the script must still be attached.
  Seconds(1.0);
  EXPECT_TRUE(Has<Rotation1>(b));
  Seconds(1.05);
  // From 0 the end angle 2880 lies more than half a turn away, so the spin ends one turn
  // short, at 2520: the same pose.
  EXPECT_NEAR(b->WorldAngles().z, 2520, 0.01);
  EXPECT_FALSE(Has<Rotation1>(b));
}

TEST_F(OneShotTest, Rotation1IsRemovedOnTimeEvenWhenItsSpinIsStopped) {
  auto* b = Obj("button");
  mg::AttachComponent<Rotation1>(b);
  Frames(1);
  Seconds(0.5);
  // Ends the spin early, so its completion cannot be what removes the script. The script must
  // still be there at 1.9 s and gone by 2.1 s.
  mg::StopTweens(b);
  Seconds(1.4);
  EXPECT_TRUE(Has<Rotation1>(b));
  Seconds(0.2);
  EXPECT_FALSE(Has<Rotation1>(b));
  // A fresh one spins again.
  auto* again = mg::AttachComponent<Rotation1>(b);
  again->zRotation = 90;
  again->time = 1;
  Frames(1);
  Seconds(1.05);
  // The stopped spin left the object at some angle with whole turns in it, so the result is
  // compared after wrapping.
  EXPECT_NEAR(mg::WrapDegrees(b->WorldAngles().z), 90, 0.01);
  EXPECT_FALSE(mg::HasTweens(b));
}

// ---- scalers and faders ----

struct SetterCase {
  const char* name;
  // A value of 1 sets the end state at once; the other values listed in the cases tween towards
  // it.
  int direct;
};

class ScaleSetters : public OneShotTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(ScaleSetters, ReachTheirEndStateAndGo) {
  const int direct = GetParam().direct;
  auto* shrink = Obj("shrink");
  auto* grow = Obj("grow");
  // Starts at zero so that reaching full scale shows a change.
  grow->SetLocalScale({0, 0, 0});
  auto* s0 = Placed<Scale_0>(shrink);
  auto* s1 = Placed<Scale_1>(grow);
  // The casts give the list a single element type, since the two pointers are of different
  // classes.
  for (auto* c : {static_cast<mg::ObjectScript*>(s0), static_cast<mg::ObjectScript*>(s1)})
    mg::SetComponentEnabled(c, true);
  // Setting the fields after enabling still works, because the scripts read them when they act in
  // the next frame.
  s0->direct_tween = s1->direct_tween = direct;
  s0->Tween_time = s1->Tween_time = 0.5f;
  s0->Tween_delay = s1->Tween_delay = 0.25f;
  Frames(1);  // they act
  // The direct way ignores time and delay: the scale is final in the very frame the script acts,
  // no tween is made, and the script is gone a frame later.
  if (direct == 1) {
    ExpectNear(shrink->LocalScale(), {0, 0, 0});
    ExpectNear(grow->LocalScale(), {1, 1, 1});
    EXPECT_FALSE(mg::HasTweens(shrink));
    EXPECT_FALSE(mg::HasTweens(grow));
    Frames(1);
    EXPECT_FALSE(Has<Scale_0>(shrink));
    EXPECT_FALSE(Has<Scale_1>(grow));
    return;
  }
  // The delay of 0.25 s plus 0.5 s of tween ends at 0.75 s. At 0.6 s both scripts are still at
  // work, and at 0.9 s both are finished and removed.
  Seconds(0.6);
  EXPECT_TRUE(Has<Scale_0>(shrink));
  EXPECT_TRUE(Has<Scale_1>(grow));
  EXPECT_GT(shrink->LocalScale().x, 0.0f);
  Seconds(0.3);
  ExpectNear(shrink->LocalScale(), {0, 0, 0});
  ExpectNear(grow->LocalScale(), {1, 1, 1});
  EXPECT_FALSE(Has<Scale_0>(shrink));
  EXPECT_FALSE(Has<Scale_1>(grow));
}

// The values 0, 2 and -1 show that only 1 among these means direct; a plain test for non-zero
// would fail two of them.
INSTANTIATE_TEST_SUITE_P(Cases, ScaleSetters,
                         ::testing::Values(SetterCase{"Direct", 1}, SetterCase{"Tween0", 0},
                                           SetterCase{"Tween2", 2}, SetterCase{"TweenMinus1", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OneShotTest, DirectColourSettersReplaceTheSpriteColourAsAWhole) {
  auto* layer = Obj("layer");
  auto* img = Image(layer);
  // A colour other than white shows that the script writes the whole colour and not just alpha.
  // The old colour is lost, and Color_1 brings back opaque white instead.
  img->color = {0.5f, 0.2f, 0.1f, 1};
  auto* hide = Placed<Color_0>(layer);
  mg::SetComponentEnabled(hide, true);
  Frames(1);
  EXPECT_EQ(img->color, (mg::Color{1, 1, 1, 0}));
  EXPECT_FALSE(mg::HasTweens(layer));
  auto* show = Placed<Color_1>(layer);
  mg::SetComponentEnabled(show, true);
  Frames(1);
  EXPECT_EQ(img->color, (mg::Color{1, 1, 1, 1}));
  Frames(1);
  EXPECT_FALSE(Has<Color_0>(layer));
  EXPECT_FALSE(Has<Color_1>(layer));
}

TEST_F(OneShotTest, TweenedFadeWorksOnTheTintSoOnlyATweenedShowUndoesIt) {
  auto* layer = Obj("layer");
  auto* img = Image(layer);
  auto* hide = Placed<Color_0>(layer);
  // Direct is what the script does when this field is left alone, so a tweened fade has to be
  // asked for.
  hide->direct_tween = 0;
  hide->Tween_time = 0.5f;
  mg::SetComponentEnabled(hide, true);
  Frames(1);
  Seconds(0.3);
  EXPECT_TRUE(Has<Color_0>(layer));
  Seconds(0.3);
  EXPECT_FALSE(Has<Color_0>(layer));
  // The image is invisible although its own colour is still opaque white: the tween changes a
  // separate tint that goes into the drawn colour.
  EXPECT_NEAR(img->DrawnColor().a, 0, 1e-4);
  EXPECT_EQ(img->color, (mg::Color{1, 1, 1, 1}));

  auto* directShow = Placed<Color_1>(layer);
  // Writes opaque white to the sprite colour, which already has that value, and leaves the tint at
  // zero alpha.
  mg::SetComponentEnabled(directShow, true);
  Frames(2);
  EXPECT_NEAR(img->DrawnColor().a, 0, 1e-4);  // still hidden by the tint

  auto* tweenShow = Placed<Color_1>(layer);
  tweenShow->direct_tween = 2;
  tweenShow->Tween_time = 0.5f;
  mg::SetComponentEnabled(tweenShow, true);
  Frames(1);
  Seconds(0.6);
  EXPECT_NEAR(img->DrawnColor().a, 1, 1e-4);
  // Neither the direct nor the tweened script may be left on the object.
  EXPECT_FALSE(Has<Color_1>(layer));
}

// Scale_0 and Scale_1 both have a method called "Destory_Complete", so the message meant for one
// also reaches the other. A script that has not acted yet must ignore it, or it would be gone
// before its own turn comes.
TEST_F(OneShotTest, ACompletionByNameLeavesASiblingThatHasNotActedInPlace) {
  auto* cup = Obj("cup");
  auto* grow = Placed<Scale_1>(cup);
  grow->direct_tween = 0;
  grow->Tween_time = 0.2f;
  auto* shrink = Placed<Scale_0>(cup);  // waits for a later step
  mg::SetComponentEnabled(grow, true);
  Frames(1);
  Seconds(0.4);  // the grow's "Destory_Complete" reaches every script of the cup
  EXPECT_FALSE(Has<Scale_1>(cup));
  // Stops the test here if the component is gone, because the next line uses the pointer to it.
  ASSERT_TRUE(Has<Scale_0>(cup));
  mg::SetComponentEnabled(shrink, true);
  Frames(1);
  ExpectNear(cup->LocalScale(), {0, 0, 0});
}

TEST_F(OneShotTest, OnlyTheMemberThatActedRemovesItself) {
  // With two scripts of one class on an object, removing by type could take the wrong one. The one
  // that never acted must be the one left.
  auto* o = Obj("o");
  auto* first = Placed<Scale_0>(o);   // never switched on
  auto* second = Placed<Scale_0>(o);  // acts
  mg::SetComponentEnabled(second, true);
  Frames(2);
  std::vector<Scale_0*> left = o->FindComponentsInTree<Scale_0>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], first);
}

// ---- pop-ups ----

struct PopCase {
  const char* name;
  bool enable;
  // The z values of start and end are equal, since the pop-ups scale x and y only.
  mg::Vec3 start, end;
};

class PopUps : public OneShotTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(PopUps, ScaleXAndYLinearlyAfterTheDelayThenGo) {
  const PopCase& c = GetParam();
  auto* o = Obj("panel");
  o->SetLocalScale(c.start);
  if (c.enable)
    mg::AttachComponent<Enable_PopUp>(o);
  else
    mg::AttachComponent<Disable_PopUp>(o);
  Frames(1);
  // Just short of the 0.5 s delay, so the scale must be untouched.
  Seconds(0.45);
  ExpectNear(o->LocalScale(), c.start);  // still in the delay
  Seconds(1.05);                         // halfway through the 2 s
  // At 1.5 s the delay is over and 1 s of the 2 s tween has run, so x and y stand at 0.5 in both
  // cases. The scale changes by 0.5 a second, so the tolerance of 0.02 allows 0.04 s of frame
  // error.
  ExpectNear(o->LocalScale(),
             {(c.start.x + c.end.x) / 2, (c.start.y + c.end.y) / 2, c.start.z}, 0.02f);
  // The total of 2.6 s lies past the end at 2.5 s.
  Seconds(1.1);
  ExpectNear(o->LocalScale(), c.end);
  EXPECT_FALSE(Has<Enable_PopUp>(o));
  EXPECT_FALSE(Has<Disable_PopUp>(o));
}

INSTANTIATE_TEST_SUITE_P(Cases, PopUps,
                         ::testing::Values(PopCase{"Enable", true, {0, 0, 0.5f}, {1, 1, 0.5f}},
                                           PopCase{"Disable", false, {1, 1, 0.5f}, {0, 0, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- show / hide ----

TEST_F(OneShotTest, SetActive0HidesItsObjectAndGoesInTheSameFrame) {
  auto* o = Obj("o");
  auto* s = Placed<SetActive_0>(o);
  Frames(1);
  mg::SetComponentEnabled(s, true);
  // One frame has to be enough for both hiding the object and removing the script.
  Frames(1);
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_FALSE(Has<SetActive_0>(o));
}

TEST_F(OneShotTest, SetActive1WaitsForItsObjectToBecomeActive) {
  auto* o = Obj("o");
  mg::AttachComponent<SetActive_1>(o);
  // The object is put to sleep before the script has had a frame. The script does not wake it, and
  // just waits until something else does.
  mg::SetObjectActive(o, false);
  Frames(3);
  EXPECT_TRUE(Has<SetActive_1>(o));
  EXPECT_FALSE(o->ActiveSelf());
  mg::SetObjectActive(o, true);
  Frames(1);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_FALSE(Has<SetActive_1>(o));
}

// ---- shape switches ----

TEST_F(OneShotTest, ColliderSwitchesTurnEveryShapeOfTheActiveTreeAndGoAfterOneSecond) {
  auto* pile = Obj("pile");
  // The tree holds a shape on the root, two on a child, and one on an inactive child, to show how
  // far the search goes.
  auto* own = mg::AttachComponent<mg::BoxShape2D>(pile);
  auto* chunk = Obj("chunk", {}, pile);
  auto* a = mg::AttachComponent<mg::BoxShape2D>(chunk);
  auto* b = mg::AttachComponent<mg::CircleShape2D>(chunk);
  auto* hidden = Obj("hidden", {}, pile);
  auto* asleep = mg::AttachComponent<mg::BoxShape2D>(hidden);
  mg::SetObjectActive(hidden, false);

  auto* off = mg::AttachComponent<Disable_Collider>(pile);
  Frames(1);
  for (mg::Shape2D* s : {static_cast<mg::Shape2D*>(own), static_cast<mg::Shape2D*>(a),
                         static_cast<mg::Shape2D*>(b)})
    EXPECT_FALSE(s->Enabled());
  EXPECT_TRUE(asleep->Enabled());  // inactive branches are left alone
  // Holds the shapes the script found: one on the root and two on the chunk, without the one on
  // the inactive child.
  EXPECT_EQ(off->Arrays.size(), 3u);
  // The script must still be there at 0.9 s and gone at 1.05 s, which brackets its removal at one
  // second.
  Seconds(0.9);
  EXPECT_TRUE(Has<Disable_Collider>(pile));
  Seconds(0.15);
  EXPECT_FALSE(Has<Disable_Collider>(pile));

  // The shapes are switched off by now, so this also shows that the search finds disabled ones.
  mg::AttachComponent<Enable_Collider>(pile);
  Frames(1);
  EXPECT_TRUE(own->Enabled());
  EXPECT_TRUE(a->Enabled());
  EXPECT_TRUE(b->Enabled());
}

TEST_F(OneShotTest, EnableColliderOnATreeWithoutShapesChangesNothingAndStillGoes) {
  auto* o = Obj("o");
  Obj("child", {}, o);
  auto* on = mg::AttachComponent<Enable_Collider>(o);
  Frames(1);
  // An empty result is valid, and the script still removes itself after its second.
  EXPECT_TRUE(on->Arrays.empty());
  Seconds(1.05);
  EXPECT_FALSE(Has<Enable_Collider>(o));
}

TEST_F(OneShotTest, AddColliderGivesATriggerOutlineOnlyToAnObjectWithoutAShape) {
  auto* bare = Obj("bare");
  // The outline is derived from the sprite, so the bare object needs an image.
  Image(bare);
  auto* shaped = Obj("shaped");
  auto* existing = mg::AttachComponent<mg::CircleShape2D>(shaped);
  mg::AttachComponent<Add_Collider>(bare);
  mg::AttachComponent<Add_Collider>(shaped);
  Frames(1);
  auto* added = bare->FindComponent<mg::PolygonShape2D>();
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->IsTrigger());
  EXPECT_EQ(added->points.size(), 4u);  // the sprite's rectangle
  // Looked up by the base class, so a shape of whatever kind counts as present. The circle keeps
  // the script from adding a polygon.
  EXPECT_EQ(shaped->FindComponent<mg::Shape2D>(), existing);
  EXPECT_EQ(shaped->FindComponent<mg::PolygonShape2D>(), nullptr);
  Seconds(1.05);
  EXPECT_FALSE(Has<Add_Collider>(bare));
  EXPECT_FALSE(Has<Add_Collider>(shaped));
}

TEST_F(OneShotTest, AddColliderInComponentReArmsEverySpriteOfAShapelessTree) {
  auto* spots = Obj("spots");
  auto* s1 = Obj("s1", {}, spots);
  auto* s2 = Obj("s2", {}, spots);
  Image(s1);
  Image(s2);
  auto* adder = mg::AttachComponent<Add_Collider_In_Component>(spots);
  Frames(1);
  // One entry for each of the two images below the parent, which has no image itself.
  EXPECT_EQ(adder->Arrays.size(), 2u);
  for (auto* s : {s1, s2}) {
    auto* p = s->FindComponent<mg::PolygonShape2D>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsTrigger());
  }
  Seconds(1.05);
  EXPECT_FALSE(Has<Add_Collider_In_Component>(spots));

  // With any shape left in the tree nothing is added.
  auto* s3 = Obj("s3", {}, spots);
  Image(s3);
  mg::AttachComponent<Add_Collider_In_Component>(spots);
  Frames(1);
  EXPECT_EQ(s3->FindComponent<mg::Shape2D>(), nullptr);
}

TEST_F(OneShotTest, AddColliderRigidbodyAddsAWeightlessBodyAndAPlainShape) {
  auto* o = Obj("o");
  Image(o);
  mg::AttachComponent<Add_Collider_Rigidbody>(o);
  auto* kept = Obj("kept");
  auto* body = mg::AttachComponent<mg::Body2D>(kept);
  // A body that is already there keeps its settings. Gravity of 3 and the free angle must survive,
  // while a newly added body gets no gravity and a fixed angle.
  body->gravityScale = 3;
  mg::AttachComponent<Add_Collider_Rigidbody>(kept);
  Frames(1);
  auto* added = o->FindComponent<mg::Body2D>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->gravityScale, 0);
  EXPECT_TRUE(added->fixedAngle);
  ASSERT_NE(o->FindComponent<mg::PolygonShape2D>(), nullptr);
  // Unlike the outline from Add_Collider, this one is a solid shape and not a trigger.
  EXPECT_FALSE(o->FindComponent<mg::PolygonShape2D>()->IsTrigger());
  EXPECT_EQ(body->gravityScale, 3);
  EXPECT_FALSE(body->fixedAngle);
  Seconds(1.05);
  EXPECT_FALSE(Has<Add_Collider_Rigidbody>(o));
}

// ---- Arrow_Indication ----

TEST_F(OneShotTest, ArrowIndicationMovesTheArrowWithAFreshBob) {
  auto* arrow = Obj("Arrow", {-3, 3, 2});
  auto* img = Image(arrow);
  mg::AttachComponent<LeftArrowEffect>(arrow);
  // Lets the old effect start its tween, so that there is a running bob to replace.
  Frames(2);
  ASSERT_TRUE(mg::HasTweens(arrow));
  auto* target = Obj("target", {4, 1, 5});
  auto* ind = Placed<Arrow_Indication>(arrow);
  ind->Arrow = arrow;
  ind->arrowNext_position = target;
  mg::SetComponentEnabled(ind, true);
  Frames(1);
  // Takes x and y from the target but sets z to 0, which is neither the target's 5 nor the arrow's
  // old 2. The new bob may already have moved the arrow a little, hence the wider tolerance.
  ExpectNear(arrow->WorldPosition(), {4, 1, 0}, 0.02f);
  EXPECT_EQ(img->color, (mg::Color{1, 1, 1, 1}));
  Frames(1);
  EXPECT_FALSE(Has<LeftArrowEffect>(arrow));
  // Exactly one new effect may exist, as two would both move the arrow.
  EXPECT_EQ(arrow->FindComponentsInTree<DownArrowEffect>().size(), 1u);
  // Both start outside the range of the bob, so the first sample replaces them.
  float lowest = 10, highest = -10;
  // Samples the bob frame by frame. It must swing in y only, from the target's height of 1 down to
  // 0.8.
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    EXPECT_NEAR(arrow->WorldPosition().x, 4, 1e-4);
    lowest = std::min(lowest, arrow->WorldPosition().y);
    highest = std::max(highest, arrow->WorldPosition().y);
  }
  EXPECT_NEAR(lowest, 0.8f, 0.01f);
  EXPECT_NEAR(highest, 1.0f, 0.01f);
  EXPECT_TRUE(Has<Arrow_Indication>(arrow));  // it stays
}

TEST_F(OneShotTest, ArrowIndicationWithoutTargetOrArrowDoesNothing) {
  auto* arrow = Obj("Arrow", {1, 1, 0});
  // This script has an arrow but no target, and the one below a target but no arrow. Either gap
  // must leave the arrow unmoved, and both scripts stay attached.
  auto* noTarget = mg::AttachComponent<Arrow_Indication>(arrow);
  noTarget->Arrow = arrow;
  auto* other = Obj("other");
  auto* noArrow = mg::AttachComponent<Arrow_Indication>(other);
  noArrow->arrowNext_position = Obj("target", {3, 3, 0});
  Frames(3);
  ExpectNear(arrow->WorldPosition(), {1, 1, 0});
  EXPECT_FALSE(Has<DownArrowEffect>(arrow));
  EXPECT_FALSE(mg::HasTweens(arrow));
  EXPECT_TRUE(Has<Arrow_Indication>(arrow));
  EXPECT_TRUE(Has<Arrow_Indication>(other));
}

// ---- timed removers and setters ----

struct TimedCase {
  const char* name;
  bool byTime;  // DestroyObjectByTime with seconds, else DestoryByTime
  // The expected lifetime, which is also written to the field when byTime is set.
  float seconds;
};

class TimedRemovers : public OneShotTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedRemovers, RemoveTheWholeObjectOnTime) {
  const TimedCase& c = GetParam();
  auto* o = Obj("o");
  // The reference turns false once the object is destroyed, so it can be tested where the raw
  // pointer would dangle.
  mg::Ref<mg::SceneObject> ref(o);
  if (c.byTime)
    mg::AttachComponent<DestroyObjectByTime>(o)->destory_object_by_time = c.seconds;
  else
    mg::AttachComponent<DestoryByTime>(o);
  Frames(1);  // acts, and with 0 goes at the end of this frame
  if (c.seconds == 0) {
    EXPECT_FALSE(ref);
    return;
  }
  // Checks 0.1 s before the end and 0.05 s after it. For 5 s that means alive at 4.9 s and gone by
  // 5.05 s.
  Seconds(c.seconds - 0.1);
  EXPECT_TRUE(ref);
  Seconds(0.15);
  EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedRemovers,
                         ::testing::Values(TimedCase{"DestoryByTime", false, 2},
                                           TimedCase{"ByTimeDefault", true, 5},
                                           TimedCase{"ByTimeZero", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OneShotTest, DestroyObjectByTimeDefaultsToFiveSeconds) {
  // The timed case above writes 5 into the field itself, so the default needs a check of its own.
  EXPECT_EQ(DestroyObjectByTime().destory_object_by_time, 5);
}

TEST_F(OneShotTest, SortingOrderAndSpriteChangeSetTheirDrawing) {
  auto* fx = Obj("fx");
  auto* emitter = mg::AttachComponent<mg::ParticleEmitter>(fx);
  mg::AttachComponent<SortingOrder>(fx);
  auto* pic = Obj("pic");
  auto* img = Image(pic);
  // The image starts with the sprite "img". Sprite_Change is left at its defaults and has to find
  // the asset named "1" and put it in place.
  auto* one = engine.Assets().Add<mg::Sprite>("1");
  mg::AttachComponent<Sprite_Change>(pic);
  Frames(1);
  EXPECT_EQ(emitter->DrawOrder(), 100);
  EXPECT_EQ(img->sprite, one);
  EXPECT_TRUE(Has<SortingOrder>(fx));
  EXPECT_TRUE(Has<Sprite_Change>(pic));
}

// ---- defaults as the scene data relies on them ----

TEST(OneShotDefaults, FieldsStartAsTheSceneDataExpects) {
  // The scripts are built without an engine or an object, so only the values from their
  // construction are read.
  Up up;
  EXPECT_EQ(up.tween_x, 0);
  EXPECT_EQ(up.tween_y, 0);
  EXPECT_EQ(up.Tween_time, 2);
  EXPECT_EQ(up.Tween_delay, 1);
  EXPECT_EQ(up.time_complete, 5);
  Rotation1 r;
  EXPECT_EQ(r.time, 2);
  EXPECT_EQ(r.zRotation, 2880);
  Enable_PopUp e;
  Disable_PopUp d;
  // Compared as lists in the order x, y, time, delay, so a failure prints all four. The values are
  // exact in binary, so plain equality is enough.
  EXPECT_EQ((std::vector<float>{e.tween_x, e.tween_y, e.Tween_time, e.Tween_delay}),
            (std::vector<float>{1, 1, 2, 0.5f}));
  EXPECT_EQ((std::vector<float>{d.tween_x, d.tween_y, d.Tween_time, d.Tween_delay}),
            (std::vector<float>{0, 0, 2, 0.5f}));
  EXPECT_EQ(Enable_Collider().enable_disable, 1);
  EXPECT_EQ(Disable_Collider().enable_disable, 0);
  EXPECT_EQ(SortingOrder().sorting_Order, 100);
  Scale_0 s;
  // Direct is the default, so tests and scene data that want a tween must set another value.
  EXPECT_EQ(s.direct_tween, 1);
  EXPECT_EQ(s.Tween_time, 0);
  EXPECT_EQ(s.Tween_delay, 0);
}

TEST_F(OneShotTest, SceneDataReachesFieldsAndRemovalMethodsByName) {
  const mg::ClassInfo* up = mg::Registry::Get().Find("Up");
  ASSERT_NE(up, nullptr);
  std::vector<std::string> names;
  // The order counts as well as the spelling, because the list is compared as a whole.
  for (const mg::FieldInfo* f : up->Fields()) names.push_back(f->name);
  EXPECT_EQ(names, (std::vector<std::string>{"tween_x", "tween_y", "Tools_Position", "Tween_time",
                                             "Tween_delay", "time_complete", "coming_out_obj",
                                             "Particles", "Particles_Position"}));
  struct Named {
    const char* cls;
    const char* method;
  };
  // These names are plain strings to the callers, so a renamed method would still compile and
  // simply not be found. Keep the spellings exactly as they stand, including the 1 at the end of
  // the name for Color_0.
  for (Named n : {Named{"Scale_0", "Destory_Complete"}, Named{"Scale_1", "Destory_Complete"},
                  Named{"Color_0", "Destory_Complete1"}, Named{"Color_1", "Destory_Complete"},
                  Named{"SetActive_0", "Destory_Complete"}, Named{"SetActive_1", "Destory_Complete"},
                  Named{"Particles_Run", "Destory_Object"}, Named{"Enable_Collider", "Destory_Script"},
                  Named{"Disable_Collider", "Destory_Script"}, Named{"Add_Collider", "Destory_Script"},
                  Named{"Add_Collider_In_Component", "Destory_Script"},
                  Named{"Add_Collider_Rigidbody", "Destory_Script"},
                  Named{"Enable_PopUp", "Complete_Process"}, Named{"Disable_PopUp", "Complete_Process"},
                  Named{"Enable_Button", "Destory_Complete"}}) {
    const mg::ClassInfo* info = mg::Registry::Get().Find(n.cls);
    // Stops at an unregistered class before the pointer is used, and prints which one it was.
    ASSERT_NE(info, nullptr) << n.cls;
    EXPECT_NE(info->FindMethod(n.method), nullptr) << n.cls << "." << n.method;
  }
}

}  // namespace
