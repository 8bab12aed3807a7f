/*
 * Checks the tween system from outside by driving an engine by hand: a test requests tweens on
 * scene objects, steps game time, then reads back transforms, tints and callback times. A sink
 * component attached to an object receives the callbacks by method name and stores the game time
 * or argument of a call, so a test can assert when a completion came and to whom. The fixture
 * supplies an engine, and tests that loop over cases build a fresh engine per case so that clock
 * and tweens start from zero. Steps are binary fractions of a second in most tests, which is why
 * many comparisons are exact.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/script.h"

namespace {

using mg::Easing;
using mg::LoopMode;
using mg::SceneObject;
using mg::TweenRequest;
using mg::Vec3;

// An exact binary step, so that sums of steps hit the times below exactly.
constexpr float kStep = 1.0f / 64.0f;

// Receives tween callbacks by name and notes when they came.
class TweenSink : public mg::ObjectScript {
  MG_CLASS(TweenSink, mg::ObjectScript)
 public:
  std::vector<double> done;
  std::vector<double> began;
  std::vector<int> ints;
  std::vector<SceneObject*> objects;
  // Optional hook run from inside Done, which lets a test call back into the engine or the tween
  // library while the tween phase is still under way.
  std::function<void()> onDone;
  // Optional hook run from OnFirstFrame, used to request tweens from within a frame instead of
  // between frames.
  std::function<void()> onFirst;

  void Done() {
    // The time is recorded before the hook runs, so a hook can read done.size() to tell which
    // completion it is in.
    done.push_back(GetEngine().GameTime());
    if (onDone) onDone();
  }
  void Began() { began.push_back(GetEngine().GameTime()); }
  void DoneInt(int v) { ints.push_back(v); }
  void DoneObject(SceneObject* o) { objects.push_back(o); }
  // Raises a script error out of a completion, to show that the engine logs it and carries on with
  // the other tweens.
  void Fail() { mg::ThrowScriptError("completion failed"); }
  void OnFirstFrame() override {
    if (onFirst) onFirst();
  }
  // Callbacks are looked up by these strings, not by C++ name. A handler left out here would be an
  // unknown name, which the tests expect to be passed over without a log line, so the mistake
  // would show only as an empty vector.
  static void Describe(mg::ClassBuilder<TweenSink>& c) {
    c.Method("Done", &TweenSink::Done)
        .Method("Began", &TweenSink::Began)
        .Method("DoneInt", &TweenSink::DoneInt)
        .Method("DoneObject", &TweenSink::DoneObject)
        .Method("Fail", &TweenSink::Fail);
  }
};

// GoogleTest builds a new fixture for each test, so game time starts at zero and the absolute
// callback times in the assertions hold.
class TweenTest : public ::testing::Test {
 protected:
  // The position is local to the parent. Without a parent it is also the world position, which is
  // what most assertions read.
  SceneObject* Make(const char* name, Vec3 position = {}, SceneObject* parent = nullptr) {
    SceneObject* o = engine.CreateObject(name, parent);
    o->SetLocalPosition(position);
    return o;
  }
  TweenSink* Sink(SceneObject* o) { return engine.AttachComponent<TweenSink>(o); }
  // Exactly `seconds` of game time in frames of kStep.
  void Advance(double seconds) {
    // Rounds to whole frames: 0.5 s gives 32 frames and 0.5 - kStep gives 31. A duration that is
    // no multiple of 1/64 s would be rounded to the nearest frame, so it would not be advanced
    // exactly.
    long frames = std::lround(seconds / kStep);
    for (long i = 0; i < frames; ++i) engine.Step(kStep);
  }
  // Counts only the log lines flagged as errors, so other log output does not disturb the tests.
  size_t ErrorLines() const {
    size_t n = 0;
    for (const auto& line : engine.GetLog().Lines()) n += line.error ? 1 : 0;
    return n;
  }

  mg::Engine engine;
};

// Sets x alone, so y and z keep the object's values, and linear easing makes positions easy to
// predict: LinearX(10, 2) from 0 moves 5 units per second.
TweenRequest LinearX(float x, float time) {
  return TweenRequest().X(x).Time(time).Ease(Easing::Linear);
}

// ---- defaults, timing, speed ----

TEST_F(TweenTest, DefaultsAreOneSecondNoDelayEaseOutExpo) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(o, TweenRequest().Position({10, 0, 0}).OnComplete("Done"));
  Advance(kStep);
  EXPECT_GT(o->WorldPosition().x, 0.0f);  // no delay
  Advance(0.5 - kStep);
  EXPECT_NEAR(o->WorldPosition().x, 10 * mg::Ease(Easing::EaseOutExpo, 0.5f), 1e-4f);
  // The frames so far are 1 + 31 + 31 = 63, one short of a second, so the tween must still be
  // alive here and complete on the next frame.
  Advance(0.5 - kStep);
  EXPECT_TRUE(s->done.empty());
  EXPECT_TRUE(mg::HasTweens(o));
  Advance(kStep);
  ASSERT_EQ(s->done.size(), 1u);
  EXPECT_DOUBLE_EQ(s->done[0], 1.0);
  EXPECT_EQ(o->WorldPosition(), Vec3(10, 0, 0));
  EXPECT_FALSE(mg::HasTweens(o));
  EXPECT_EQ(engine.Tweens().Count(), 0u);
}

// The requesting frame adds no progress, because game time already stands at kStep when the hook
// runs. The end therefore falls on frame 33, 32 frames after the request, and not on frame 32.
TEST_F(TweenTest, ClockRunsFromTheMomentOfTheRequest) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  s->onFirst = [&] { mg::TweenMove(o, LinearX(1, 0.5f).OnComplete("Done")); };
  engine.Step(kStep);  // OnFirstFrame requests it, before the tween phase of this frame
  EXPECT_EQ(o->WorldPosition().x, 0.0f);
  Advance(0.5 - kStep);
  EXPECT_TRUE(s->done.empty());
  Advance(kStep);
  ASSERT_EQ(s->done.size(), 1u);
  EXPECT_DOUBLE_EQ(s->done[0], kStep + 0.5);
}

// Time is distance divided by speed, with the distance measured on the path really taken. Moving
// to (3, 4, 0) is 5 units, so 1 s at speed 5. Rotating 0 to 280 goes to -80, so 80 degrees at 40
// per second take 2 s. Rotating by -400 counts turns: 144000 degrees at 45 per second take 3200 s.
TEST_F(TweenTest, SpeedGivesTheTimeFromTheDistance) {
  struct Case {
    const char* name;
    mg::TweenKind kind;
    float startAngle;
    TweenRequest request;
    double seconds;
  };
  const Case cases[] = {
      {"move 5 units at 5/s", mg::TweenKind::Move, 0, TweenRequest().Position({3, 4, 0}).Speed(5),
       1},
      {"speed wins over time", mg::TweenKind::Move, 0,
       TweenRequest().Position({3, 4, 0}).Speed(5).Time(10), 1},
      {"scale x to 0.98 at 0.1/s", mg::TweenKind::Scale, 0, TweenRequest().X(0.98f).Speed(0.1f),
       0.2},
      {"rotate 5 -> -5 at 45 deg/s", mg::TweenKind::Rotate, 5, TweenRequest().Z(-5).Speed(45),
       10.0 / 45.0},
      {"rotate 0 -> 280 turns 80 deg", mg::TweenKind::Rotate, 0, TweenRequest().Z(280).Speed(40),
       2},
      {"rotate by -400 turns at 45 deg/s", mg::TweenKind::RotateBy, 0,
       TweenRequest().Z(-400).Speed(45), 3200},
      {"fade alpha 1 -> 0 at 0.5/s", mg::TweenKind::Color, 0, TweenRequest().Alpha(0).Speed(0.5f),
       2},
      {"speed 0 is ignored", mg::TweenKind::Move, 0, TweenRequest().X(1).Speed(0).Time(0.5f), 0.5},
      {"no distance: done at once", mg::TweenKind::Move, 0, TweenRequest().X(0).Speed(3), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mg::Engine e;
    SceneObject* o = e.CreateObject("o");
    o->SetLocalAngles({0, 0, c.startAngle});
    TweenSink* s = e.AttachComponent<TweenSink>(o);
    // The cases are const, so the easing and callback are added to a copy.
    TweenRequest r = c.request;
    r.Ease(Easing::Linear).OnComplete("Done");
    // The kind is data here, so the request goes straight to the tween manager instead of through
    // the function for one kind.
    e.Tweens().Add(o, c.kind, r);
    if (c.seconds > 0) {
      // Two large steps bracket the expected end: the first stops 1 ms short of it and the second
      // goes 1 ms past. This keeps the 3200 s case down to two steps and tolerates rounding in
      // values such as 10/45.
      e.Step(static_cast<float>(c.seconds) - 1e-3f);
      EXPECT_TRUE(s->done.empty());
      e.Step(2e-3f);
    } else {
      // With no distance to cover there is no earlier moment to check, and a single frame has to
      // be enough for the completion.
      e.Step(kStep);
    }
    EXPECT_EQ(s->done.size(), 1u);
  }
}

// ---- rotation ----

TEST_F(TweenTest, RotateShiftsFarEndAnglesOneTurnTowardsTheStart) {
  struct Case {
    float start, target, end;
  };
  const Case cases[] = {
      {0, 280, -80},   {0, 2880, 2520}, {350, 10, 370}, {10, 350, -10},      {0, 180, 180},
      {0, -180, -180}, {0, 181, -179},  {30, 40, 40},   {5, -15000, -14640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.target));
    mg::Engine e;
    SceneObject* o = e.CreateObject("o");
    o->SetLocalAngles({0, 0, c.start});
    mg::TweenRotate(o, TweenRequest().Z(c.target).Time(1).Ease(Easing::Linear));
    e.Step(0.5f);
    // The halfway angle proves the direction of travel, which an end angle taken modulo 360 would
    // not. For 350 to 10 it must be 360, where an unshifted tween would be at 180.
    EXPECT_NEAR(o->WorldAngles().z, (c.start + c.end) / 2, 1e-2f);
    e.Step(0.5f);
    EXPECT_NEAR(o->WorldAngles().z, c.end, 1e-2f);
  }
  // The rotation key works like z.
  SceneObject* o = Make("o");
  mg::TweenRotate(o, TweenRequest().Rotation({0, 0, 280}).Time(1));
  engine.Step(1);
  EXPECT_NEAR(o->WorldAngles().z, -80, 1e-3f);
}

// Amounts are whole turns added to the start angle, with no shortening: -400 from 30 ends at 30 -
// 400 * 360. A single-axis value wins over the same axis of the amount vector, as the last case
// shows.
TEST_F(TweenTest, RotateByCountsFullTurnsFromTheStartAngle) {
  struct Case {
    const char* name;
    TweenRequest request;
    float end;
  };
  const Case cases[] = {
      {"amount z -400", TweenRequest().Amount({0, 0, -400}), 30 - 144000},
      {"rotation z 2", TweenRequest().Rotation({0, 0, 2}), 30 + 720},
      {"z 0.5", TweenRequest().Z(0.5f), 30 + 180},
      {"z overrides amount", TweenRequest().Amount({0, 0, 1}).Z(-1), 30 - 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mg::Engine e;
    SceneObject* o = e.CreateObject("o");
    o->SetLocalAngles({0, 0, 30});
    TweenRequest r = c.request;
    mg::TweenRotateBy(o, r.Time(2).Ease(Easing::Linear));
    e.Step(1);
    // The tolerance is wide because floats near 144000 are about 0.016 apart, so a tighter one
    // would test rounding and not the tween.
    EXPECT_NEAR(o->WorldAngles().z, (30 + c.end) / 2, 1e-1f);
    e.Step(1);
    EXPECT_NEAR(o->WorldAngles().z, c.end, 1e-1f);
  }
}

// ---- world and local placement ----

TEST_F(TweenTest, MoveAndRotateWorkInTheWorldScaleLocally) {
  SceneObject* parent = Make("parent", {10, 0, 0});
  parent->SetLocalScale({2, 2, 2});
  parent->SetLocalAngles({0, 0, 30});
  SceneObject* child = Make("child", {1, 0, 0}, parent);
  mg::TweenMove(child, TweenRequest().Position({0, 0, 0}).Time(1));
  mg::TweenScale(child, TweenRequest().Scale({3, 3, 3}).Time(1));
  mg::TweenRotate(child, TweenRequest().Z(90).Time(1));
  Advance(1);
  Vec3 p = child->WorldPosition();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.y, 0, 1e-4f);
  EXPECT_EQ(child->LocalScale(), Vec3(3, 3, 3));
  EXPECT_NEAR(child->WorldAngles().z, 90, 1e-3f);
  EXPECT_NEAR(child->LocalAngles().z, 60, 1e-3f);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheTweenStarts) {
  SceneObject* o = Make("o");
  mg::TweenMove(o, LinearX(10, 1).Delay(1));
  SceneObject* r = Make("r");
  mg::TweenRotate(r, TweenRequest().Z(10).Time(1).Delay(1));
  Advance(0.5);
  o->SetLocalPosition({0, 3, 0});  // unset axes keep what the object has at the start
  r->SetLocalAngles({0, 0, 350});  // the far-angle shift uses the angle at the start
  // The clock is now at 1.5 s, half a second after both tweens started, so x is halfway to 10 and
  // y still has the 3 set during the delay.
  Advance(1);
  EXPECT_EQ(o->WorldPosition(), Vec3(5, 3, 0));
  Advance(0.5);
  EXPECT_EQ(o->WorldPosition(), Vec3(10, 3, 0));
  // The turn started from 350, so the target 10 was shifted to 370. Reading the start angle at the
  // request would have ended at 10.
  EXPECT_NEAR(r->WorldAngles().z, 370, 1e-3f);
}

// ---- replacement and identical requests ----

TEST_F(TweenTest, NewTweenOfTheSameKindReplacesTheRunningOne) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(o, LinearX(10, 2).OnComplete("Done"));
  Advance(0.5);
  mg::TweenMove(o, LinearX(-10, 1).OnComplete("Began"));
  Advance(0.5);
  // The first tween had reached 2.5 when it was replaced. The second covers the 12.5 units from
  // there to -10 and is halfway, at -3.75.
  EXPECT_NEAR(o->WorldPosition().x, 2.5f + (-12.5f) * 0.5f, 1e-4f);
  Advance(2);
  // A replaced tween never reports completion, even long after the time at which it would have
  // ended.
  EXPECT_TRUE(s->done.empty());
  ASSERT_EQ(s->began.size(), 1u);
  EXPECT_DOUBLE_EQ(s->began[0], 1.5);
  EXPECT_EQ(o->WorldPosition().x, -10.0f);
}

TEST_F(TweenTest, IdenticalRequestIsDroppedAndTheRunningOneGoesOn) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  // Builds a new request on each call, so the two are equal by their values and not because they
  // are one object.
  auto request = [&] { return LinearX(10, 2).Delay(0).OnComplete("Done", o); };
  mg::TweenMove(o, request());
  Advance(0.5);
  mg::TweenMove(o, request());
  Advance(0.5);
  // A restart from 2.5 over 2 s would stand at 4.375 now.
  EXPECT_NEAR(o->WorldPosition().x, 5, 1e-4f);  // not restarted from 2.5
  Advance(1);
  EXPECT_EQ(s->done, std::vector<double>({2.0}));
  Advance(1);
  EXPECT_EQ(s->done.size(), 1u);
}

// Each case changes a single part of the running request, which is enough to make it a
// replacement. The running tween is stopped at x = 2.5 and the new one begins there.
TEST_F(TweenTest, RequestsThatDifferInAnyKeyOrTargetAreNotIdentical) {
  struct Case {
    const char* name;
    std::function<TweenRequest(SceneObject* other)> second;
  };
  const Case cases[] = {
      {"other completion target",
       [](SceneObject* other) { return LinearX(10, 2).OnComplete("Done", other); }},
      {"other end", [](SceneObject*) { return LinearX(10.5f, 2).OnComplete("Done"); }},
      {"other time", [](SceneObject*) { return LinearX(10, 2.5f).OnComplete("Done"); }},
      {"other ease",
       [](SceneObject*) { return LinearX(10, 2).Ease(Easing::EaseInQuad).OnComplete("Done"); }},
      {"other params",
       [](SceneObject*) { return LinearX(10, 2).OnComplete("Done").OnCompleteParams(1); }},
      {"with onStart",
       [](SceneObject*) { return LinearX(10, 2).OnComplete("Done").OnStart("Began"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mg::Engine e;
    SceneObject* o = e.CreateObject("o");
    TweenSink* s = e.AttachComponent<TweenSink>(o);
    SceneObject* other = e.CreateObject("other");
    TweenSink* otherSink = e.AttachComponent<TweenSink>(other);
    mg::TweenMove(o, LinearX(10, 2).OnComplete("Done"));
    e.Step(0.5f);
    TweenRequest second = c.second(other);
    mg::TweenMove(o, second);
    e.Step(0.5f);
    // An unchanged tween would be at 5 by now. The replacements are behind it: 4.375 where the end
    // and time are the same, and 4.5 for the end at 10.5, the furthest of the cases.
    EXPECT_LT(o->WorldPosition().x, 5.0f);  // restarted from 2.5 over the new tween's time
    // Long enough for the slowest replacement, which takes 2.5 s, and for the first tween too had
    // it wrongly survived.
    e.Step(3);
    // Only the second tween completes, to its own target.
    bool toOther = second.onCompleteTarget.Raw() == other;
    EXPECT_EQ(s->done.size(), toOther ? 0u : 1u);
    EXPECT_EQ(otherSink->done.size(), toOther ? 1u : 0u);
  }
}

// Replacement applies within one kind only. Four kinds on one object run together and complete in
// the same frame, giving four entries in the one sink.
TEST_F(TweenTest, KindsRunSideBySide) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(o, TweenRequest().X(1).Time(1).OnComplete("Done"));
  mg::TweenScale(o, TweenRequest().X(2).Time(1).OnComplete("Done"));
  mg::TweenRotate(o, TweenRequest().Z(45).Time(1).OnComplete("Done"));
  mg::TweenColor(o, TweenRequest().Alpha(0.5f).Time(1).OnComplete("Done"));
  Advance(1);
  EXPECT_EQ(s->done.size(), 4u);
  EXPECT_EQ(o->WorldPosition().x, 1.0f);
  EXPECT_EQ(o->LocalScale(), Vec3(2, 1, 1));
  EXPECT_NEAR(o->WorldAngles().z, 45, 1e-4f);
  EXPECT_EQ(o->Tint().a, 0.5f);
}

TEST_F(TweenTest, PausedTweenCountsAsRunningForAnIdenticalRequest) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  const TweenRequest fade = TweenRequest().Alpha(0).Time(2).Ease(Easing::Linear).OnComplete("Done");
  mg::TweenColor(o, fade);
  Advance(0.5);
  mg::PauseTweens(o);
  mg::TweenColor(o, fade);  // arrives while paused: dropped when it would start
  Advance(1);
  EXPECT_FLOAT_EQ(o->Tint().a, 0.75f);
  mg::ResumeTweens(o);
  Advance(0.5);
  EXPECT_FLOAT_EQ(o->Tint().a, 0.5f);
  Advance(1);
  // Half a second of running, one second of pause and the remaining 1.5 s add up to 3.0. Had the
  // second request replaced the first, the fade would have started over and ended later.
  EXPECT_EQ(s->done, std::vector<double>({3.0}));
  Advance(2);
  EXPECT_EQ(s->done.size(), 1u);
}

// Both requests play. The first runs from 1.0 to 1.25 and is over when the second starts at 1.5,
// so the second finds nothing running to match and ends at 1.75.
TEST_F(TweenTest, RequestIdenticalToAWaitingTweenIsKept) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  const TweenRequest r = LinearX(10, 0.25f).Delay(1).OnComplete("Done");
  mg::TweenMove(o, r);
  Advance(0.5);
  mg::TweenMove(o, r);  // the first is still waiting: nothing to be identical to yet
  Advance(2);
  EXPECT_EQ(s->done, std::vector<double>({1.25, 1.75}));
}

// The first tween ends at 2.0 s, the very moment the second starts. The second sets y alone and
// must pick up x = 10, so the end value of the first has to be written before the start of the
// second is read.
TEST_F(TweenTest, DelayedTweensOfOneKindPlayOneAfterTheOther) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(
      o,
      TweenRequest().Position({10, 0, 0}).Time(1).Delay(1).Ease(Easing::Linear).OnComplete("Done"));
  mg::TweenMove(o, TweenRequest().Y(10).Time(1).Delay(2).Ease(Easing::Linear).OnComplete("Done"));
  Advance(1.5);
  EXPECT_EQ(o->WorldPosition(), Vec3(5, 0, 0));
  Advance(1);
  EXPECT_EQ(o->WorldPosition(), Vec3(10, 5, 0));  // started from where the first ended
  Advance(0.5);
  EXPECT_EQ(o->WorldPosition(), Vec3(10, 10, 0));
  EXPECT_EQ(s->done, std::vector<double>({2.0, 3.0}));
}

// A delayed tween does not disturb the running one until its delay is over. At 2.5 units per
// second the first reaches 3.125 at 1.25 s and 3.75 at 1.5 s, where it is cut off without
// completing.
TEST_F(TweenTest, ReplacementIsDecidedWhenTheNewTweenStarts) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(o, LinearX(10, 4).OnComplete("Done"));
  Advance(0.5);
  mg::TweenMove(o, TweenRequest().Y(5).Time(1).Delay(1).Ease(Easing::Linear).OnComplete("Began"));
  Advance(0.75);
  EXPECT_FLOAT_EQ(o->WorldPosition().x, 3.125f);  // the first still moves during the delay
  Advance(0.75);
  EXPECT_FLOAT_EQ(o->WorldPosition().x, 3.75f);  // and stopped where it was at 1.5 s
  EXPECT_FLOAT_EQ(o->WorldPosition().y, 2.5f);
  Advance(4);
  EXPECT_TRUE(s->done.empty());
  EXPECT_EQ(s->began, std::vector<double>({2.5}));
}

// Both events fall on 1.0 s. The tween that is due must finish before it could be replaced,
// whichever was requested first. Otherwise done would be empty and x would stop short of 10.
TEST_F(TweenTest, ATweenEndingAsAnotherOfItsKindStartsStillCompletes) {
  for (bool delayedFirst : {false, true}) {
    SCOPED_TRACE(delayedFirst ? "delayed one requested first" : "running one requested first");
    mg::Engine e;
    SceneObject* o = e.CreateObject("o");
    TweenSink* s = e.AttachComponent<TweenSink>(o);
    auto running = [&] { mg::TweenMove(o, LinearX(10, 1).OnComplete("Done")); };
    auto delayed = [&] {
      mg::TweenMove(o,
                    TweenRequest().Y(5).Time(1).Delay(1).Ease(Easing::Linear).OnComplete("Began"));
    };
    if (delayedFirst) {
      delayed();
      running();
    } else {
      running();
      delayed();
    }
    for (int i = 0; i < 128; ++i) e.Step(kStep);
    EXPECT_EQ(s->done, std::vector<double>({1.0}));
    EXPECT_EQ(s->began, std::vector<double>({2.0}));
    EXPECT_EQ(o->WorldPosition(), Vec3(10, 5, 0));
  }
}

// ---- loops ----

TEST_F(TweenTest, PingPongWaitsItsDelayBeforeEveryLegAndCompletesEachLeg) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(
      o, LinearX(10, 1).Delay(0.5f).Loop(LoopMode::PingPong).OnStart("Began").OnComplete("Done"));
  Advance(0.25);
  EXPECT_EQ(o->WorldPosition().x, 0.0f);
  Advance(0.75);
  EXPECT_EQ(o->WorldPosition().x, 5.0f);
  Advance(0.75);  // 1.75: waiting at the far end
  EXPECT_EQ(o->WorldPosition().x, 10.0f);
  Advance(0.75);  // 2.5: halfway back
  EXPECT_EQ(o->WorldPosition().x, 5.0f);
  Advance(2);  // 4.5
  EXPECT_EQ(o->WorldPosition().x, 10.0f);
  EXPECT_EQ(s->done, std::vector<double>({1.5, 3.0, 4.5}));
  EXPECT_EQ(s->began, std::vector<double>({0.5, 2.0, 3.5}));
  EXPECT_TRUE(mg::HasTweens(o));
}

TEST_F(TweenTest, PingPongLegBackRetracesTheLegOut) {
  SceneObject* o = Make("o");
  mg::TweenMove(o, LinearX(10, 1).Ease(Easing::EaseInQuad).Loop(LoopMode::PingPong));
  Advance(0.25);
  float out = o->WorldPosition().x;
  EXPECT_FLOAT_EQ(out, 10 * 0.0625f);
  Advance(1.5);  // 0.75 into the leg back: where the leg out was at 0.25
  // The way back runs the same curve in reverse. Easing the return afresh would put the object at
  // 10 * (1 - 0.5625) = 4.375 here, not at 0.625.
  EXPECT_FLOAT_EQ(o->WorldPosition().x, out);
}

TEST_F(TweenTest, LoopRestartsFromTheStartAfterItsDelay) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(
      o, LinearX(10, 1).Delay(0.5f).Loop(LoopMode::Loop).OnStart("Began").OnComplete("Done"));
  Advance(1.75);
  // During the delay between turns the object stays at the end value. It jumps back to the start
  // only when the next turn begins at 2.0 s.
  EXPECT_EQ(o->WorldPosition().x, 10.0f);
  Advance(0.75);
  EXPECT_EQ(o->WorldPosition().x, 5.0f);
  Advance(0.5);
  EXPECT_EQ(s->done, std::vector<double>({1.5, 3.0}));
  EXPECT_EQ(s->began, std::vector<double>({0.5, 2.0}));
}

TEST_F(TweenTest, LoopTurnsDoNotDrift) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  // 0.3 s is not a whole number of frames; the overshoot of each turn goes into the next.
  mg::TweenScale(o, TweenRequest().X(2).Time(0.3f).Loop(LoopMode::Loop).OnComplete("Done"));
  Advance(3);
  // A turn lasts 19.2 frames, so ten turns fill the 192 frames. If each turn began afresh on a
  // frame boundary it would take 20 frames and only nine would complete.
  EXPECT_EQ(s->done.size(), 10u);
}

TEST_F(TweenTest, TimeZeroCompletesAtTheNextUpdate) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenScale(o, TweenRequest().Scale({0, 0, 0}).Time(0).OnComplete("Done"));
  // The request itself changes nothing on the object. Even a tween of no length waits for the
  // update.
  EXPECT_EQ(o->LocalScale(), Vec3(1, 1, 1));
  engine.Step(kStep);
  EXPECT_EQ(o->LocalScale(), Vec3(0, 0, 0));
  EXPECT_EQ(s->done.size(), 1u);

  // Requested in a hook of a frame: done in that frame's tween phase.
  SceneObject* h = Make("h");
  TweenSink* hs = Sink(h);
  hs->onFirst = [&] { mg::TweenMove(h, TweenRequest().X(3).Time(0).OnComplete("Done")); };
  engine.Step(kStep);
  EXPECT_EQ(hs->done, std::vector<double>({2 * kStep}));
  EXPECT_EQ(h->WorldPosition().x, 3.0f);
}

// A turn of no length would fit into one frame any number of times, so the loop is held to one
// completion per frame: four frames, four completions.
TEST_F(TweenTest, TimeZeroLoopCompletesOncePerFrame) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(o, TweenRequest().X(1).Time(0).Loop(LoopMode::PingPong).OnComplete("Done"));
  Advance(4 * kStep);
  EXPECT_EQ(s->done.size(), 4u);
}

// ---- pause, resume, stop ----

TEST_F(TweenTest, PauseHoldsTimeAndDelayUntilResume) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(o, LinearX(10, 1).OnComplete("Done"));
  SceneObject* w = Make("w");
  TweenSink* ws = Sink(w);
  mg::TweenMove(w, LinearX(10, 1).Delay(1).OnStart("Began").OnComplete("Done"));
  Advance(0.5);
  mg::PauseTweens(o);
  mg::PauseTweens(w);
  Advance(2);
  EXPECT_EQ(o->WorldPosition().x, 5.0f);
  EXPECT_TRUE(mg::HasTweens(o));
  EXPECT_TRUE(mg::HasTweens(w));
  EXPECT_TRUE(engine.Tweens().RunningKinds(w).empty());  // still waiting
  mg::ResumeTweens(o);
  mg::ResumeTweens(w);
  Advance(0.5);
  EXPECT_EQ(s->done, std::vector<double>({3.0}));
  EXPECT_EQ(ws->began, std::vector<double>({3.0}));
  Advance(1);
  EXPECT_EQ(ws->done, std::vector<double>({4.0}));
}

TEST_F(TweenTest, StopRemovesWaitingAndRunningTweensWithoutCompletion) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(o, LinearX(10, 1).Delay(1).OnStart("Began").OnComplete("Done"));
  mg::TweenScale(o, TweenRequest().X(3).Time(2).Ease(Easing::Linear).OnComplete("Done"));
  Advance(0.5);
  EXPECT_TRUE(mg::HasTweens(o));
  mg::StopTweens(o);
  EXPECT_FALSE(mg::HasTweens(o));
  EXPECT_EQ(engine.Tweens().Count(), 0u);
  Advance(3);
  EXPECT_TRUE(s->done.empty());
  EXPECT_TRUE(s->began.empty());
  EXPECT_EQ(o->WorldPosition().x, 0.0f);
  // Scale went from 1 towards 3 over 2 s, so a quarter of the way is 1.5, and stopping neither
  // finishes nor undoes it.
  EXPECT_EQ(o->LocalScale().x, 1.5f);  // stays where the stop found it
}

TEST_F(TweenTest, RunningKindsListsOnlyStartedTweens) {
  SceneObject* o = Make("o");
  mg::TweenMove(o, TweenRequest().X(1).Delay(1));
  mg::TweenScale(o, TweenRequest().X(2).Time(5));
  mg::TweenColor(o, TweenRequest().Alpha(0).Time(5).Delay(0.5f));
  Advance(kStep);
  EXPECT_EQ(engine.Tweens().RunningKinds(o), std::vector<mg::TweenKind>({mg::TweenKind::Scale}));
  Advance(0.5);
  // The delay of the colour tween is over and that of the move is not. Count still includes the
  // waiting move, hence 3 tweens with 2 kinds running. The comparison also fixes the order, which
  // here is the order of the requests.
  EXPECT_EQ(engine.Tweens().RunningKinds(o),
            std::vector<mg::TweenKind>({mg::TweenKind::Scale, mg::TweenKind::Color}));
  EXPECT_EQ(engine.Tweens().Count(), 3u);
}

// ---- colour ----

TEST_F(TweenTest, ColorTweensTheTintOfTheObjectAndAllItsDescendants) {
  SceneObject* parent = Make("parent");
  SceneObject* child = Make("child", {}, parent);
  SceneObject* grandchild = Make("grandchild", {}, child);
  engine.SetObjectActive(grandchild, false);  // inactive ones are tinted too
  parent->SetTint({1, 0, 0, 1});
  child->SetTint({0, 1, 0, 0.5f});
  auto* sprite = engine.AttachComponent<mg::SpriteImage>(child);
  sprite->color = {0.2f, 0.3f, 0.4f, 1};

  mg::TweenColor(parent, TweenRequest().Alpha(0).Time(1).Ease(Easing::Linear));
  Advance(0.5);
  EXPECT_EQ(parent->Tint(), mg::Color(1, 0, 0, 0.5f));
  EXPECT_EQ(child->Tint(), mg::Color(0, 1, 0, 0.25f));
  EXPECT_EQ(grandchild->Tint(), mg::Color(1, 1, 1, 0.5f));
  Advance(0.5);
  EXPECT_EQ(parent->Tint(), mg::Color(1, 0, 0, 0));
  EXPECT_EQ(child->Tint(), mg::Color(0, 1, 0, 0));
  EXPECT_EQ(grandchild->Tint(), mg::Color(1, 1, 1, 0));
  EXPECT_EQ(sprite->color, mg::Color(0.2f, 0.3f, 0.4f, 1));

  mg::TweenColor(parent, TweenRequest().ColorTo({0, 0, 1, 1}).Time(1).Ease(Easing::Linear));
  Advance(0.5);
  EXPECT_EQ(parent->Tint(), mg::Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(child->Tint(), mg::Color(0, 0.5f, 0.5f, 0.5f));
  Advance(0.5);
  EXPECT_EQ(grandchild->Tint(), mg::Color(0, 0, 1, 1));
  EXPECT_EQ(sprite->color, mg::Color(0.2f, 0.3f, 0.4f, 1));
}

// The subtree shrinks halfway through the tween, so the update has to cope with objects that were
// there at the start and are gone now.
TEST_F(TweenTest, ColorTweenSurvivesADescendantBeingDestroyed) {
  SceneObject* parent = Make("parent");
  SceneObject* child = Make("child", {}, parent);
  Make("grandchild", {}, child);
  TweenSink* s = Sink(parent);
  mg::TweenColor(parent, TweenRequest().Alpha(0).Time(1).OnComplete("Done"));
  Advance(0.5);
  engine.DestroyObject(child);
  Advance(0.5);
  EXPECT_EQ(parent->Tint().a, 0.0f);
  EXPECT_EQ(s->done.size(), 1u);
}

// ---- shakes ----

TEST_F(TweenTest, ShakesStayWithinADecayingAmountAndEndAtTheStart) {
  struct Case {
    mg::TweenKind kind;
    // Reads the property the kind shakes. It is a plain function pointer, which works because the
    // lambdas capture nothing.
    Vec3 (*read)(const SceneObject*);
    TweenRequest amount;
  };
  // A flat turn (z only) keeps world angles unwrapped, so offsets read back as they were set.
  const Case cases[] = {
      {mg::TweenKind::ShakePosition, [](const SceneObject* o) { return o->WorldPosition(); },
       TweenRequest().Amount({0, 0, 4}).X(1).Y(2)},
      {mg::TweenKind::ShakeRotation, [](const SceneObject* o) { return o->WorldAngles(); },
       TweenRequest().Z(4)},
      {mg::TweenKind::ShakeScale, [](const SceneObject* o) { return o->LocalScale(); },
       TweenRequest().Amount({0, 0, 4}).X(1).Y(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(mg::TweenKindName(c.kind));
    // Runs the shake on a new engine and records its offsets from the start. Using a new engine
    // each time is what allows the two paths to be compared for equality.
    auto run = [&](std::vector<Vec3>& path) {
      mg::Engine e;
      SceneObject* o = e.CreateObject("o");
      o->SetLocalPosition({1, 1, 0});
      o->SetLocalAngles({0, 0, 0});
      Vec3 start = c.read(o);
      TweenRequest r = c.amount;
      e.Tweens().Add(o, c.kind, r.Time(1));
      for (int i = 1; i <= 64; ++i) {
        e.Step(kStep);
        path.push_back(c.read(o) - start);
      }
      // The end must equal the start exactly, with no offset left over from the last frame.
      EXPECT_EQ(c.read(o), start);
      EXPECT_FALSE(e.Tweens().Has(o));
    };
    std::vector<Vec3> path, again;
    run(path);
    run(again);
    EXPECT_EQ(path, again);  // the engine's seeded random source drives it
    float fade = 1;
    bool moved = false;
    // The last entry is left out since its offset is zero by then, which the check inside run
    // already covers.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      // Offset at frame i is drawn at progress t = (i + 1) / 64.
      fade = 1 - static_cast<float>(i + 1) / 64.0f;
      // The limit shrinks in a straight line with progress: at i = 31 the fade is 0.5, so an
      // amount of 4 allows an offset of 2.
      EXPECT_LE(std::fabs(path[i].z), 4 * fade + 1e-3f);
      // Axes the request left unset count as zero, so the rotation case must show no offset on x
      // or y.
      const float ax = c.amount.x.value_or(0), ay = c.amount.y.value_or(0);
      EXPECT_LE(std::fabs(path[i].x), ax * fade + 1e-4f);
      EXPECT_LE(std::fabs(path[i].y), ay * fade + 1e-4f);
      moved = moved || path[i].z != 0;
    }
    // An effect that never moved the object would pass all the limits above, so some movement is
    // required as well.
    EXPECT_TRUE(moved);
  }
}

// ---- callbacks ----

TEST_F(TweenTest, CallbacksGoToTheirTargetsWithTheirArgument) {
  SceneObject* o = Make("o");
  TweenSink* own = Sink(o);
  SceneObject* t = Make("t");
  TweenSink* target = Sink(t);
  SceneObject* arg = Make("arg");
  mg::TweenMove(o, TweenRequest()
                       .X(1)
                       .Time(1)
                       .Delay(0.5f)
                       .OnStart("Began", t)
                       .OnComplete("DoneObject", t)
                       .OnCompleteParams(arg));
  mg::TweenScale(o, TweenRequest().X(2).Time(1).OnComplete("DoneInt").OnCompleteParams(7));
  Advance(2);
  EXPECT_EQ(target->began, std::vector<double>({0.5}));
  EXPECT_EQ(target->objects, std::vector<SceneObject*>({arg}));
  EXPECT_EQ(own->ints, std::vector<int>({7}));
  EXPECT_TRUE(own->began.empty());
  EXPECT_TRUE(own->objects.empty());
}

// Neither callback name is registered by the sink, and the other target is destroyed before its
// tween ends. The tweens themselves must still reach their end values and be removed.
TEST_F(TweenTest, CompletionToAMissingMethodOrAGoneTargetIsSilent) {
  SceneObject* o = Make("o");
  Sink(o);
  SceneObject* gone = Make("gone");
  TweenSink* goneSink = Sink(gone);
  mg::TweenMove(o, TweenRequest().X(1).Time(0.5f).OnComplete("not").OnStart("Player1"));
  mg::TweenScale(o, TweenRequest().X(2).Time(0.5f).OnComplete("Done", gone));
  Advance(0.25);
  engine.DestroyObject(gone);
  Advance(0.5);
  EXPECT_EQ(ErrorLines(), 0u);
  EXPECT_EQ(o->WorldPosition().x, 1.0f);
  EXPECT_EQ(o->LocalScale().x, 2.0f);
  EXPECT_EQ(engine.Tweens().Count(), 0u);
  (void)goneSink;
}

// Both tweens are due in the same frame and the failing one was requested first, so its error must
// be caught and logged once before the second completion can run.
TEST_F(TweenTest, AScriptErrorInACompletionDoesNotStopTheOthers) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(o, TweenRequest().X(1).Time(0.5f).OnComplete("Fail"));
  mg::TweenScale(o, TweenRequest().X(2).Time(0.5f).OnComplete("Done"));
  Advance(0.5);
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_EQ(s->done.size(), 1u);
}

// ---- callbacks that reach back into the library ----

TEST_F(TweenTest, CompletionCanChainANewTweenOfTheSameKind) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  s->onDone = [&] {
    // Done records before it calls this hook, so the size is 1 only on the first completion.
    // Without the check the chain would never end.
    if (s->done.size() == 1) mg::TweenMove(o, LinearX(0, 0.5f).OnComplete("Done"));
  };
  mg::TweenMove(o, LinearX(10, 1).OnComplete("Done"));
  Advance(1);
  EXPECT_EQ(o->WorldPosition().x, 10.0f);  // the new one waits for the next frame
  Advance(kStep);
  // One frame of a tween lasting 32 frames covers 10 / 32 = 0.3125, so x is 9.6875. Its clock
  // started at the completion, which is why it ends at exactly 1.5.
  EXPECT_FLOAT_EQ(o->WorldPosition().x, 10 - 10 * kStep / 0.5f);
  Advance(0.5 - kStep);
  EXPECT_EQ(s->done, std::vector<double>({1.0, 1.5}));
  EXPECT_EQ(o->WorldPosition().x, 0.0f);
}

// The tween on a comes first and its completion stops b in the frame in which b is due too.
// Neither the due move nor the waiting scale of b may call back afterwards.
TEST_F(TweenTest, StoppedTweenNeverFiresEvenWhenDueInTheSameFrame) {
  SceneObject* a = Make("a");
  TweenSink* as = Sink(a);
  SceneObject* b = Make("b");
  TweenSink* bs = Sink(b);
  as->onDone = [&] { mg::StopTweens(b); };
  mg::TweenMove(a, LinearX(1, 1).OnComplete("Done"));
  mg::TweenMove(b, LinearX(1, 1).OnComplete("Done"));
  mg::TweenScale(b, TweenRequest().X(2).Time(1).Delay(1).OnStart("Began"));
  Advance(3);
  EXPECT_EQ(as->done.size(), 1u);
  EXPECT_TRUE(bs->done.empty());
  EXPECT_TRUE(bs->began.empty());
  // The object keeps the value of the frame before, which shows that one tween's completion runs
  // before the next tween is moved.
  EXPECT_LT(b->WorldPosition().x, 1.0f);
}

// The completion destroys the object whose tween is being processed and a second one that has a
// looping tween on its child. Tweens still to be visited in the same pass disappear, so that pass
// must not hold on to them.
TEST_F(TweenTest, CompletionMayDestroyObjectsWithTweensOfTheirOwn) {
  SceneObject* a = Make("a");
  TweenSink* as = Sink(a);
  SceneObject* b = Make("b");
  SceneObject* bChild = Make("bChild", {}, b);
  SceneObject* watcher = Make("watcher");
  TweenSink* ws = Sink(watcher);
  mg::TweenScale(bChild, TweenRequest().X(3).Time(5).Loop(LoopMode::PingPong));
  // Counted in the test itself because the sink is destroyed along with its object.
  int completions = 0;
  as->onDone = [&] {
    ++completions;
    engine.DestroyObject(a);
    engine.DestroyObject(b);
  };
  mg::TweenMove(a, LinearX(1, 1).OnComplete("Done"));
  mg::TweenRotate(a, TweenRequest().Z(90).Time(3).OnComplete("Done"));
  mg::TweenMove(b, LinearX(1, 1.5f).OnComplete("Done", watcher));
  Advance(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine.Tweens().Count(), 0u);
  Advance(3);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(ws->done.empty());
}

TEST_F(TweenTest, CompletionMayReplaceTheSceneInsideTheTweenPhase) {
  int loads = 0;
  engine.SetSceneList({{"a",
                        [&](mg::Engine& e) {
                          ++loads;
                          SceneObject* o = e.CreateObject("o");
                          e.AttachComponent<TweenSink>(o)->onDone = [&e] { e.LoadScene(1); };
                          // Both due in the same frame: the second belongs to an object the
                          // first one's completion destroys at once.
                          mg::TweenMove(o, LinearX(1, 0.5f).OnComplete("Done"));
                          SceneObject* p = e.CreateObject("p");
                          e.AttachComponent<TweenSink>(p);
                          mg::TweenMove(p, LinearX(1, 0.5f).OnComplete("Done"));
                          mg::TweenColor(p, TweenRequest().Alpha(0).Time(0.5f).OnComplete("Done"));
                        }},
                       {"b", [&](mg::Engine& e) {
                          SceneObject* q = e.CreateObject("q");
                          mg::TweenMove(q, LinearX(5, 1));
                        }}});
  ASSERT_TRUE(engine.LoadScene(0));
  Advance(0.5);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
  // Only the tween on q remains. The two on p were due in this frame but went with their object.
  EXPECT_EQ(engine.Tweens().Count(), 1u);
  SceneObject* q = engine.FindObject("q");
  ASSERT_NE(q, nullptr);
  Advance(1);
  EXPECT_EQ(q->WorldPosition().x, 5.0f);
}

// The scale tween loops without end, so only the change of scene can bring the count to zero.
TEST_F(TweenTest, SceneSwitchEndsTheTweensOfTheOldScene) {
  engine.SetSceneList({{"a",
                        [](mg::Engine& e) {
                          SceneObject* o = e.CreateObject("o");
                          e.AttachComponent<TweenSink>(o)->onDone = [&e] { e.SwitchScene(1); };
                          mg::TweenMove(o, LinearX(1, 0.5f).OnComplete("Done"));
                          mg::TweenScale(o, TweenRequest().X(2).Time(5).Loop(LoopMode::Loop));
                        }},
                       {"b", [](mg::Engine&) {}}});
  ASSERT_TRUE(engine.LoadScene(0));
  Advance(0.5);
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
  EXPECT_EQ(engine.Tweens().Count(), 0u);
}

// ---- lifetime ----

TEST_F(TweenTest, DestroyedObjectsTweensEndSilently) {
  SceneObject* parent = Make("parent");
  SceneObject* child = Make("child", {}, parent);
  SceneObject* watcher = Make("watcher");
  TweenSink* ws = Sink(watcher);
  mg::TweenMove(parent, TweenRequest().X(1).Time(1).OnComplete("Done", watcher));
  mg::TweenScale(child, TweenRequest().X(2).Time(1).Delay(0.5f).OnComplete("Done", watcher));
  Advance(0.25);
  engine.DestroyObject(parent);
  Advance(kStep);
  EXPECT_EQ(engine.Tweens().Count(), 0u);
  Advance(2);
  EXPECT_TRUE(ws->done.empty());
}

// The component removes itself straight after making the request. The tween belongs to the object,
// so it carries on and reports to the watcher.
TEST_F(TweenTest, RemovingTheStartingComponentLeavesItsTweenRunning) {
  SceneObject* o = Make("o");
  TweenSink* starter = Sink(o);
  SceneObject* watcher = Make("watcher");
  TweenSink* ws = Sink(watcher);
  starter->onFirst = [&] {
    mg::TweenMove(o, LinearX(2, 1).OnComplete("Done", watcher));
    engine.DestroyObject(starter);
  };
  Advance(2);
  EXPECT_EQ(o->WorldPosition().x, 2.0f);
  EXPECT_EQ(ws->done.size(), 1u);
}

// Deactivating an object neither holds its tweens nor blocks their callbacks. Only an explicit
// pause does that.
TEST_F(TweenTest, InactiveObjectsTweensKeepRunning) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  engine.SetObjectActive(o, false);
  mg::TweenMove(o, LinearX(2, 1).OnComplete("Done"));
  Advance(1);
  EXPECT_EQ(o->WorldPosition().x, 2.0f);
  EXPECT_EQ(s->done.size(), 1u);
}

TEST_F(TweenTest, MissingObjectIsAScriptError) {
  const std::function<void()> calls[] = {
      [] { mg::TweenMove(nullptr, {}); },
      [] { mg::TweenScale(nullptr, {}); },
      [] { mg::TweenRotate(nullptr, {}); },
      [] { mg::TweenRotateBy(nullptr, {}); },
      [] { mg::TweenColor(nullptr, {}); },
      [] { mg::TweenShakePosition(nullptr, {}); },
      [] { mg::TweenShakeRotation(nullptr, {}); },
      [] { mg::TweenShakeScale(nullptr, {}); },
      [] { mg::StopTweens(nullptr); },
      [] { mg::PauseTweens(nullptr); },
      [] { mg::ResumeTweens(nullptr); },
      [] { (void)mg::HasTweens(nullptr); },
      [this] { engine.Tweens().Add(nullptr, mg::TweenKind::Move, {}); },
  };
  // The index is printed on failure to show which call did not throw. The count that follows
  // confirms that a rejected call leaves no tween behind.
  for (size_t i = 0; i < std::size(calls); ++i) EXPECT_THROW(calls[i](), mg::ScriptError) << i;
  EXPECT_EQ(engine.Tweens().Count(), 0u);
}

// Taken literally, the values would end the tween before it began. Clamped to zero they act like a
// plain tween of no length, done at the next update.
TEST_F(TweenTest, NegativeTimeAndDelayCountAsZero) {
  SceneObject* o = Make("o");
  TweenSink* s = Sink(o);
  mg::TweenMove(o, TweenRequest().X(4).Time(-1).Delay(-3).OnComplete("Done"));
  engine.Step(kStep);
  EXPECT_EQ(o->WorldPosition().x, 4.0f);
  EXPECT_EQ(s->done.size(), 1u);
}

TEST_F(TweenTest, HasTweensOfAKindSeesDelayedPausedAndEndedTweens) {
  SceneObject* o = Make("o");
  mg::TweenScale(o, TweenRequest().Scale({2, 2, 2}).Time(5));
  mg::TweenMove(o, TweenRequest().Position({1, 0, 0}).Time(1).Delay(0.5f));
  EXPECT_TRUE(mg::HasTweens(o, mg::TweenKind::Move));  // waiting out its delay
  EXPECT_TRUE(mg::HasTweens(o, mg::TweenKind::Scale));
  EXPECT_FALSE(mg::HasTweens(o, mg::TweenKind::Rotate));
  mg::PauseTweens(o);
  Advance(2);
  EXPECT_TRUE(mg::HasTweens(o, mg::TweenKind::Move));  // paused
  mg::ResumeTweens(o);
  // The pause came before any time had passed, so the whole delay of 0.5 s and the move of 1 s fit
  // exactly into this stretch, while the 5 s scale is still going.
  Advance(1.5);
  EXPECT_FALSE(mg::HasTweens(o, mg::TweenKind::Move));  // ended
  EXPECT_TRUE(mg::HasTweens(o, mg::TweenKind::Scale));
  mg::StopTweens(o);
  EXPECT_FALSE(mg::HasTweens(o, mg::TweenKind::Scale));
}

}  // namespace
