/*
 * Checks the small visual effects one at a time: each is attached to an almost bare object, time
 * is stepped, and the object's position, scale, angle or colour is compared with where the motion
 * should be. Effects begin in a frame after they are attached, so tests run one or two frames
 * before they start timing. Effects that lack a component they need must stop with a single error
 * line instead of failing again each frame. The last test covers the class registry, through which
 * scripts are created by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/arrow.h"
#include "frame/effects.h"
#include "frame/one_shots.h"
#include "frame/sprite_button.h"
#include "frame_fixture.h"
#include "platform/physics2d.h"

using namespace frame;

using frametest::ExpectNear;
using frametest::FrameTest;

namespace {

class EffectTest : public FrameTest {
 public:
  void SetUp() override { Load(nullptr); }
};

// ---- hint-arrow bobs ----

struct BobCase {
  // Used as the gtest name suffix, so it must be unique within the suite and made of letters and
  // digits.
  const char* name;
  bool down;
  mg::Vec3 turn;  // the far end of the bob, from (1, 2, 3)
};

class ArrowBobs : public EffectTest, public ::testing::WithParamInterface<BobCase> {};

// Each leg lasts half a second, so the checks fall at the far end, at the start and at the far end
// again, which shows that the bob repeats. Depth moves as well: from 3 to 0 and back.
TEST_P(ArrowBobs, GoToTheFarEndAtZeroDepthAndBack) {
  auto* arrow = Obj("Arrow", {1, 2, 3});
  if (GetParam().down)
    mg::AttachComponent<DownArrowEffect>(arrow);
  else
    mg::AttachComponent<LeftArrowEffect>(arrow);
  Frames(1);
  Seconds(0.5);
  ExpectNear(arrow->WorldPosition(), GetParam().turn, 0.02f);
  Seconds(0.5);
  ExpectNear(arrow->WorldPosition(), {1, 2, 3}, 0.02f);
  Seconds(0.5);
  ExpectNear(arrow->WorldPosition(), GetParam().turn, 0.02f);
}

// Both bobs travel 0.2 units: Down takes y from 2 to 1.8, Left takes x from 1 to 1.2.
INSTANTIATE_TEST_SUITE_P(Cases, ArrowBobs,
                         ::testing::Values(BobCase{"Down", true, {1, 1.8f, 0}},
                                           BobCase{"Left", false, {1.2f, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectTest, MoveHintArrowCentresTheBobOnTheNewPlace) {
  auto* arrow = Obj("Arrow", {-2, -2, 0});
  mg::AttachComponent<mg::SpriteImage>(arrow);
  MoveHintArrow(arrow, -2, -2);
  // Lets the first bob get under way, so the next move has to replace a running effect on an arrow
  // that is away from its resting place.
  Frames(20);
  MoveHintArrow(arrow, 3, 4);
  MoveHintArrow(arrow, 5, 1);  // twice in one frame: one effect is left
  ExpectNear(arrow->WorldPosition(), {5, 1, 0});
  // Gives replaced effects time to be removed before they are counted; two left running would both
  // drive the same arrow.
  Frames(2);
  EXPECT_EQ(arrow->FindComponentsInTree<DownArrowEffect>().size(), 1u);
  float lowest = 10, highest = -10;
  // Samples enough frames to meet both ends of the bob. A leftover tween from an earlier place
  // would show as a drift in x or as a y outside 0.8 to 1.0.
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    EXPECT_NEAR(arrow->WorldPosition().x, 5, 1e-4);
    lowest = std::min(lowest, arrow->WorldPosition().y);
    highest = std::max(highest, arrow->WorldPosition().y);
  }
  EXPECT_NEAR(lowest, 0.8f, 0.01f);
  EXPECT_NEAR(highest, 1.0f, 0.01f);
}

TEST_F(EffectTest, MoveHintArrowToleratesAMissingArrowOrSprite) {
  // Nothing to compare here: the call only has to return without crashing.
  MoveHintArrow(nullptr, 1, 1);
  auto* bare = Obj("Arrow");
  MoveHintArrow(bare, 2, 3);
  ExpectNear(bare->WorldPosition(), {2, 3, 0});
  Frames(2);
  // Without a sprite the arrow is still placed and still bobs; only the sprite part is skipped.
  EXPECT_TRUE(mg::HasTweens(bare));
}

// ---- tween effects ----

TEST_F(EffectTest, ArrowEffectPulsesItsWidthAtATenthPerSecond) {
  auto* o = Obj("o");
  mg::AttachComponent<ArrowEffect>(o);
  Frames(1);
  // The effect is set by speed, not by time: at 0.1 per second, a width change of 0.02 takes 0.2
  // s, so the width is back at 1 after 0.4 s.
  Seconds(0.2);
  ExpectNear(o->LocalScale(), {0.98f, 1, 1}, 0.002f);
  Seconds(0.2);
  ExpectNear(o->LocalScale(), {1, 1, 1}, 0.002f);
}

TEST_F(EffectTest, ButtonEffectRocksBetweenPlusFiveAndMinusFive) {
  auto* o = Obj("o");
  mg::AttachComponent<ButtonEffect>(o);
  Frames(1);
  // The tilt jumps to +5 in the first frame; the rocking down to -5 starts from there.
  EXPECT_NEAR(o->WorldAngles().z, 5, 1e-4);
  // Start values outside the possible range, so the first sample replaces both.
  float lo = 100, hi = -100;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    lo = std::min(lo, o->WorldAngles().z);
    hi = std::max(hi, o->WorldAngles().z);
  }
  EXPECT_NEAR(lo, -5, 0.1f);
  EXPECT_NEAR(hi, 5, 0.1f);
}

TEST_F(EffectTest, ScaleBtnEffectSpringsToOnePointOneAndBack) {
  auto* o = Obj("o");
  // A z scale other than 1 shows that the spring changes x and y only.
  o->SetLocalScale({1, 1, 2});
  mg::AttachComponent<ScaleBtnEffect>(o);
  Frames(1);
  Seconds(0.5);
  ExpectNear(o->LocalScale(), {1.1f, 1.1f, 2}, 0.01f);
  Seconds(0.5);
  ExpectNear(o->LocalScale(), {1, 1, 2}, 0.01f);
}

struct JellyCase {
  const char* name;
  float rotateZ, startAngle;
  mg::Vec3 far;  // scale at the end of the first pass
  float farAngle;
};

class Jelly : public EffectTest, public ::testing::WithParamInterface<JellyCase> {};

// The wobble stretches the object and tilts it at the same time, taking three seconds to the far
// shape and three back to where it began.
TEST_P(Jelly, WobblesThreeSecondsEachWay) {
  const JellyCase& c = GetParam();
  auto* o = Obj("o");
  o->SetLocalAngles({0, 0, c.startAngle});
  auto* j = mg::AttachComponent<JallyEffect>(o);
  // Set before the first frame, so the value is in place when the effect starts.
  j->RotateEffectZ = c.rotateZ;
  Frames(1);
  Seconds(3);
  ExpectNear(o->LocalScale(), c.far, 0.01f);
  EXPECT_NEAR(o->WorldAngles().z, c.farAngle, 0.05f);
  Seconds(3);
  ExpectNear(o->LocalScale(), {1, 1, 1}, 0.01f);
  EXPECT_NEAR(o->WorldAngles().z, c.startAngle, 0.05f);
}

// The tilt is added to the angle the object already has: 30 + 10 = 40 at the far end. The stretch
// is the same in both cases, since RotateEffectZ affects the angle only.
INSTANTIATE_TEST_SUITE_P(Cases, Jelly,
                         ::testing::Values(JellyCase{"DefaultsDoNotTilt", 0, 0, {0.85f, 1.2f, 1}, 0},
                                           JellyCase{"TiltsByRotateEffectZ", 10, 30, {0.85f, 1.2f, 1}, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectTest, RotateByTurnsFourHundredTurnsClockwiseAndBack) {
  auto* o = Obj("o");
  mg::AttachComponent<RotateBy>(o);
  Frames(1);
  // Steps of one second keep this simulation of 6400 s short. At an even speed, 144000 degrees
  // over 3200 s would give 4500 after 100 s, so passing -4500 shows that the turn starts fast and
  // slows down later.
  Seconds(100, 1.0f);
  EXPECT_LT(o->WorldAngles().z, -4500);  // fastest at the start
  Seconds(3100, 1.0f);
  // 400 turns of 360 degrees make 144000, negative because the turn is clockwise.
  EXPECT_NEAR(o->WorldAngles().z, -144000, 1);
  Seconds(3200, 1.0f);
  EXPECT_NEAR(o->WorldAngles().z, 0, 1);
}

// From 5 to -14640 is 14645 degrees; at 20 degrees per second that takes 732.25 s. The checks at
// about 730 and 733 s lie on either side of the end.
TEST_F(EffectTest, RotationSpinsFromFiveToMinus14640InAbout732Seconds) {
  auto* o = Obj("o");
  mg::AttachComponent<Rotation>(o);
  Frames(1);
  EXPECT_NEAR(o->WorldAngles().z, 5, 0.5f);
  Seconds(730, 0.25f);
  EXPECT_GT(o->WorldAngles().z, -14640 + 20);
  Seconds(3, 0.25f);
  EXPECT_NEAR(o->WorldAngles().z, -14640, 0.01f);
  // Adding 41 full turns, 14760 degrees, to -14640 leaves 120.
  EXPECT_NEAR(mg::WrapDegrees(o->WorldAngles().z), 120, 0.01f);
  Seconds(10, 0.25f);
  // This spin runs once: ten seconds after the end no tween is left to start it again.
  EXPECT_FALSE(mg::HasTweens(o));
}

// ---- routine effects ----

TEST_F(EffectTest, BlinkEffectStartsHiddenAndAlternatesRandomPhasesUpToASecond) {
  auto* o = Obj("o");
  auto* sprite = mg::AttachComponent<mg::AtlasSprite>(o);
  // A tint that is neither white nor transparent, so the first frame is seen to replace the whole
  // colour and not just the alpha.
  sprite->color = {0.3f, 0.4f, 0.5f, 1};
  mg::AttachComponent<BlinkEffect>(o);
  Frames(1);
  EXPECT_EQ(sprite->color, (mg::Color{1, 1, 1, 0}));
  std::vector<double> hidden, shown;
  float alpha = 0;
  double since = engine.GameTime();
  while (engine.GameTime() < 30) {
    Frames(1);
    // Only a change of alpha ends a phase. At that point the variable alpha still holds the old
    // value, so 0 means the phase that just ended was a hidden one and its length goes into that
    // list.
    if (sprite->color.a != alpha) {
      (alpha == 0 ? hidden : shown).push_back(engine.GameTime() - since);
      alpha = sprite->color.a;
      since = engine.GameTime();
    }
  }
  // Enough phases of each kind are needed for the length checks below to mean something; with an
  // average near half a second, 30 s would hold almost 30 of each.
  ASSERT_GT(hidden.size(), 15u);
  ASSERT_GT(shown.size(), 15u);
  // Phases are timed in whole frames, so up to two frames are allowed on top of the one-second
  // limit.
  for (double d : hidden) EXPECT_LE(d, 1.0 + 2 * frametest::kFrame);
  for (double d : shown) EXPECT_LE(d, 1.0 + 2 * frametest::kFrame);
  auto [mn, mx] = std::minmax_element(hidden.begin(), hidden.end());
  // A blink of fixed length would give a spread close to 0.
  EXPECT_GT(*mx - *mn, 0.3);  // lengths differ
}

TEST_F(EffectTest, BlinkEffectWithoutASpriteStopsWithOneErrorLine) {
  auto* o = Obj("o");
  mg::AttachComponent<BlinkEffect>(o);
  // Many frames but one line: the routine must end at the missing sprite, not try again each
  // frame.
  Frames(30);
  EXPECT_EQ(engine.GetLog().Lines().size(), 1u);
  EXPECT_TRUE(ErrorLogged("AtlasSprite"));
}

TEST_F(EffectTest, EyesScriptAlternatesItsOwnAndItsChildsSprite) {
  auto* eye = Obj("eye");
  auto* own = mg::AttachComponent<mg::SpriteImage>(eye);
  auto* lid = mg::AttachComponent<mg::SpriteImage>(Obj("lid", {}, eye));
  // The effect writes only 0 or 1, so 0.5 marks a sprite it has not touched yet.
  own->color = {1, 1, 1, 0.5f};
  lid->color = {1, 1, 1, 0.5f};
  mg::AttachComponent<Eyes_Script>(eye);
  Frames(1);
  auto alphas = [&] { return std::make_pair(own->color.a, lid->color.a); };
  // The look changes at about 0.5 s (own sprite shown), 2.0 s (the child's shown) and 2.5 s (own
  // again). The checks at 0.4, 0.6, 1.9, 2.1 and 2.6 s stand on either side of those changes.
  Seconds(0.4);
  EXPECT_EQ(alphas(), std::make_pair(0.5f, 0.5f));  // the scene's look for `open` seconds
  Seconds(0.2);
  EXPECT_EQ(alphas(), std::make_pair(1.0f, 0.0f));
  Seconds(1.3);
  EXPECT_EQ(alphas(), std::make_pair(1.0f, 0.0f));
  Seconds(0.2);  // 2.1 s: after `close`
  EXPECT_EQ(alphas(), std::make_pair(0.0f, 1.0f));
  Seconds(0.5);  // 2.6 s: open again
  EXPECT_EQ(alphas(), std::make_pair(1.0f, 0.0f));
}

TEST_F(EffectTest, EyesScriptWithoutAChildStopsWithAnErrorLine) {
  auto* eye = Obj("eye");
  mg::AttachComponent<mg::SpriteImage>(eye);
  mg::AttachComponent<Eyes_Script>(eye);
  Frames(1);
  // Longer than a full open and close round of two seconds, so a routine that kept running would
  // have had time to log again.
  Seconds(3);
  EXPECT_EQ(engine.GetLog().Lines().size(), 1u);
}

// ---- pointer followers ----

class EyesMobilityTest : public EffectTest {
 public:
  mg::SceneObject* eye = nullptr;
  Eyes_Mobility* mob = nullptr;
  mg::SpringLink2D* spring = nullptr;
  void SetUp() override {
    EffectTest::SetUp();
    auto* anchor = Obj("anchor", {1, 1, 0});
    auto* anchorBody = mg::AttachComponent<mg::Body2D>(anchor);
    // Kinematic, so the spring moves the eye and cannot pull the anchor towards it.
    anchorBody->kinematic = true;
    eye = Obj("eye", {1, 0, 0});
    // Weightless, so the eye rests on the spring and keeps no speed of its own while it follows.
    mg::AttachComponent<mg::Body2D>(eye)->gravityScale = 0;
    spring = mg::AttachComponent<mg::SpringLink2D>(eye);
    spring->connectedBody = anchorBody;
    // Attached last, so the body and the connected spring are already there when the script
    // starts.
    mob = mg::AttachComponent<Eyes_Mobility>(eye);
    Frames(2);
  }
  void PointAt(mg::Vec3 w) { engine.GetInput().PointerMove(ScreenOf(w)); }
};

TEST_F(EyesMobilityTest, FirstPressAnywhereCutsTheSpringAndStartsTheFollow) {
  EXPECT_FALSE(mob->Following());
  // The follow is started by a press anywhere on the screen, not by a hit on the eye, so the point
  // is chosen far away from it.
  engine.GetInput().PointerDown(ScreenOf({-6, -4, 0}));  // nowhere near the eye
  Frames(2);
  EXPECT_TRUE(mob->Following());
  EXPECT_FALSE(spring->Enabled());
  engine.GetInput().PointerUp();
  PointAt({1, 13, 0});  // 12 units from the catapult's start
  Frames(3);
  // The reach is limited to 3 units from the anchor at (1, 1). The pointer is 12 units straight
  // up, so the eye stops at y = 1 + 3 = 4.
  ExpectNear(eye->WorldPosition(), {1, 4, 0});  // held 3 units away along the pointer
  PointAt({2, 2, 0});
  Frames(3);
  // (2, 2) is about 1.41 units from the anchor, inside the limit, so the eye sits exactly on the
  // pointer.
  ExpectNear(eye->WorldPosition(), {2, 2, 0});
  EXPECT_TRUE(engine.GetLog().Contains("yes.............."));
  EXPECT_TRUE(mob->Following());  // a release changes nothing
}

// Untouched, the spring pulls the eye towards the anchor; once the eye slows down the spring is
// cut and the eye flies on with the fastest velocity it had.
TEST_F(EffectTest, EyesMobilityCutsTheSpringOnceTheBodySlowsDownAndKeepsItsSpeed) {
  auto* anchor = Obj("anchor", {0, 0, 0});
  auto* anchorBody = mg::AttachComponent<mg::Body2D>(anchor);
  anchorBody->kinematic = true;
  auto* eye = Obj("eye", {0, -3, 0});
  auto* body = mg::AttachComponent<mg::Body2D>(eye);
  body->gravityScale = 0;
  mg::AttachComponent<mg::CircleShape2D>(eye);  // gives the body its mass
  auto* spring = mg::AttachComponent<mg::SpringLink2D>(eye);
  spring->connectedBody = anchorBody;
  // The eye starts 3 units away with a rest length of 0.5, so the spring pulls at once; with no
  // damping, the slowdown comes from passing the rest length and not from friction.
  spring->distance = 0.5f;
  spring->dampingRatio = 0;
  mg::AttachComponent<Eyes_Mobility>(eye);

  float fastest = 0;
  // Ends as soon as the script removes the spring. The limit of 120 frames makes a spring that is
  // not cut fail the check below instead of looping for ever.
  for (int i = 0; i < 120 && eye->FindComponent<mg::SpringLink2D>(); ++i) {
    Frames(1);
    fastest = std::max(fastest, body->Velocity().y);
  }
  ASSERT_EQ(eye->FindComponent<mg::SpringLink2D>(), nullptr);
  ASSERT_GT(fastest, 1.0f);
  // The velocity is read a frame after the cut, so the speed the script puts back has taken
  // effect.
  Frames(1);
  const float released = body->Velocity().y;
  EXPECT_NEAR(released, fastest, 1e-4f);  // the stored velocity, not the slowed one
  const float y = eye->WorldPosition().y;
  Seconds(1);
  EXPECT_NEAR(body->Velocity().y, released, 1e-3f);  // free flight from then on
  // One second of free flight covers about the released speed in units; the factor 0.9 leaves room
  // for frame stepping.
  EXPECT_GT(eye->WorldPosition().y, y + released * 0.9f);
  EXPECT_FALSE(ErrorLogged(""));
}

TEST_F(EffectTest, EyesMobilityWithoutASpringStopsWithOneErrorLine) {
  auto* o = Obj("eye");
  mg::AttachComponent<mg::Body2D>(o);
  auto* m = mg::AttachComponent<Eyes_Mobility>(o);
  Frames(1);
  // Even a press, which normally starts the follow, must do nothing once the script has stopped
  // for lack of a spring.
  engine.GetInput().PointerDown({100, 100});
  Frames(10);
  EXPECT_EQ(engine.GetLog().Lines().size(), 1u);
  EXPECT_FALSE(m->Following());
}

TEST_F(EffectTest, PaticlesMobilityFollowsThePointerFacingBackAlongItsMove) {
  auto* o = Obj("sparks");
  mg::AttachComponent<PaticlesMobility>(o);
  Frames(1);
  engine.GetInput().PointerMove(ScreenOf({2, 0, 0}));
  Frames(3);
  ExpectNear(o->WorldPosition(), {2, 0, -10});  // on the camera's plane (screen depth 0)
  engine.GetInput().PointerMove(ScreenOf({4, 0, 0}));
  Frames(1);
  ExpectNear(o->WorldPosition(), {4, 0, -10});
  // A move to the right gives 270 degrees and the move to the left below gives 90, half a turn
  // apart, so the angle follows the direction of the last move.
  EXPECT_NEAR(mg::WrapDegrees(o->WorldAngles().z), 270, 0.1f);
  EXPECT_EQ(o->WorldAngles().x, 0);
  EXPECT_EQ(o->WorldAngles().y, 0);
  engine.GetInput().PointerMove(ScreenOf({1, 0, 0}));
  Frames(1);
  EXPECT_NEAR(mg::WrapDegrees(o->WorldAngles().z), 90, 0.1f);
}

// ---- SlideEffect and the empty ones ----

TEST_F(EffectTest, SlideEffectRoutineTurnsThenRemovesItself) {
  auto* o = Obj("o");
  auto* slide = mg::AttachComponent<SlideEffect>(o);
  Frames(2);
  EXPECT_TRUE(SlideEffect::isSlideEffectDone);  // nothing starts it by itself
  engine.StartRoutine(slide, slide->slideEffect(90, 1, 0, "z"));
  // False straight after the start, with no frame in between: the routine runs up to its first
  // wait inside StartRoutine. The flag is static, so all SlideEffect objects share it.
  EXPECT_FALSE(SlideEffect::isSlideEffectDone);
  // Still attached at 1.4 s and gone by 1.6 s: the component outlives its turn until the done step
  // has run, and the object keeps the 90 degrees afterwards.
  Seconds(1.4);
  EXPECT_TRUE(Has<SlideEffect>(o));
  Seconds(0.2);
  EXPECT_NEAR(o->WorldAngles().z, 90, 0.01f);
  EXPECT_TRUE(SlideEffect::isSlideEffectDone);  // "rotateDone" reached the static method
  EXPECT_FALSE(Has<SlideEffect>(o));
}

TEST_F(EffectTest, EmptyEffectsChangeNothing) {
  auto* o = Obj("o", {1, 2, 3});
  mg::AttachComponent<Button_Rotation>(o);
  mg::AttachComponent<colorChange>(o);
  Frames(5);
  ExpectNear(o->WorldPosition(), {1, 2, 3});
  EXPECT_FALSE(mg::HasTweens(o));
}

// Needs no engine or scene, only the registry. Both register calls must come first, because the
// lookup finds nothing that has not been registered.
TEST(FrameRegistry, EveryClassCanBePlacedByName) {
  mg::RegisterPlatformClasses();
  RegisterFrameClasses();
  for (const char* name :
       {"SpriteButton", "Enable_SpriteButton", "Enable_Button", "PlayButtonTween", "Up", "Rotation1",
        "Scale_0", "Scale_1", "Color_0", "Color_1", "Enable_PopUp", "Disable_PopUp", "SetActive_0",
        "SetActive_1", "Particles_Run", "Enable_Collider", "Disable_Collider", "Add_Collider",
        "Add_Collider_In_Component", "Add_Collider_Rigidbody", "Arrow_Indication", "DestoryByTime",
        "DestroyObjectByTime", "SortingOrder", "Sprite_Change", "DownArrowEffect", "LeftArrowEffect",
        "ArrowEffect", "ButtonEffect", "ScaleBtnEffect", "JallyEffect", "RotateBy", "Rotation",
        "BlinkEffect", "Eyes_Script", "Eyes_Mobility", "PaticlesMobility", "SlideEffect",
        "Button_Rotation", "colorChange"}) {
    const mg::ClassInfo* info = mg::Registry::Get().Find(name);
    // Stops the whole test at the first unknown name, since the next lines use the pointer; the
    // other two checks let the loop go on and report each bad class by name.
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->CanCreate()) << name;
    EXPECT_TRUE(info->IsA(mg::ObjectScript::StaticClass())) << name;
  }
}

}  // namespace
