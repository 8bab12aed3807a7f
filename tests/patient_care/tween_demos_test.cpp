// The two tween scripts the scene data may place: Test's two moves and it's endless turn and
// growth of "tyre1".
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "doctor_fixture.h"
#include "patient_care/tween_demos/tween_demos.h"
#include "platform/tween.h"

namespace {

using namespace frame;
using namespace patient_care;
using doctortest::DoctorTest;
using doctortest::ExpectNear;

// Checks two small tween scripts by sampling positions, angles and scales at chosen game times.
// MakeTest and Make build a scene with a carrier object that holds the script; the tests then send
// it messages by name, as the engine would, and step time forward with Until. The first script
// acts only when called, while the second starts its endless tweens in its first frame. Times are
// taken just before a message is sent, so each expectation is relative to that call.
const mg::Vec3 kStart{-3, -2, 4};

class TweenDemoTest : public DoctorTest {
 protected:
  mg::SceneObject* mover = nullptr;
  mg::SceneObject* carrier = nullptr;
  mg::Ref<patient_care::Test> test;

  void MakeTest(const std::function<void(patient_care::Test&)>& fields) {
    Build([&](mg::Engine& e) {
      Camera(e);
      mover = Drawn(e, "mover", kStart, square);
      carrier = e.CreateObject("carrier");
      test = e.AttachComponent<patient_care::Test>(carrier);
      test->other_Obj = mover;
      // Runs after other_Obj has been set, so a test can override any field, as the one without an
      // object does by setting it to null.
      fields(*test);
    });
    Frame();
  }
  double Now() const { return engine.GameTime(); }
};

// The move script: which calls are made, and where the mover stands at times after the first call.
struct MoveCase {
  const char* name;
  std::function<void(patient_care::Test&)> fields;
  // Null sends no message, which shows that the script moves nothing by itself.
  const char* call;
  std::vector<std::pair<double, mg::Vec3>> at;  // seconds after the call, position
};

TEST_F(TweenDemoTest, TestMovesItsObjectToTheFirstTargetAndThenTheSecondEachAfterItsDelay) {
  auto targets = [](patient_care::Test& t) {
    t.tween_x = 2;
    t.tween_y = 3;
    t.tween_x_down = 2;
    t.tween_y_down = -1;
  };
  // With a delay of 1 s the marks move to 1, 2, 3 and 4 s, so the second move ends before the
  // sample at 4.1. The row for Test2 alone samples late, at 3.5 s, to show that nothing follows
  // it. The targets have no z, so the mover keeps its 4.
  const MoveCase cases[] = {
      // Test1: waits 0.5 s, moves for 1 s, then Test2 waits 0.5 s again and moves for 1 s.
      {"both moves", targets, "Test1",
       {{0.45, kStart}, {1.55, {2, 3, 4}}, {1.95, {2, 3, 4}}, {3.1, {2, -1, 4}}}},
      {"the delay is a field", [&](patient_care::Test& t) { targets(t); t.Tween_delay = 1; }, "Test1",
       {{0.95, kStart}, {2.05, {2, 3, 4}}, {3.0, {2, 3, 4}}, {4.1, {2, -1, 4}}}},
      {"defaults: both targets (1, 1)", [](patient_care::Test&) {}, "Test1", {{1.55, {1, 1, 4}}, {3.1, {1, 1, 4}}}},
      {"Test2 alone", targets, "Test2", {{0.45, kStart}, {1.55, {2, -1, 4}}, {3.5, {2, -1, 4}}}},
      {"no call", targets, nullptr, {{4, kStart}}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeTest(c.fields);
    const double start = Now();
    if (c.call) engine.SendByName(carrier, c.call);
    for (const auto& [seconds, where] : c.at) {
      Until(start + seconds);
      ExpectNear(mover->WorldPosition(), where, 1e-3f);
    }
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(TweenDemoTest, TestWithoutItsObjectWritesAnErrorLineAndMovesNothing) {
  MakeTest([](patient_care::Test& t) { t.other_Obj = nullptr; });
  engine.SendByName(carrier, "Test1");
  EXPECT_EQ(ErrorLines(), 1u) << AllErrors();
  // The error comes before any tween is created, so none is left running on a missing object.
  EXPECT_EQ(engine.Tweens().Count(), 0u);
}

class ItTest : public DoctorTest {
 protected:
  mg::SceneObject* tyre = nullptr;
  mg::SceneObject* target = nullptr;
  mg::SceneObject* carrier = nullptr;

  // Runs no frame itself, so a test decides when the script starts. Without the tyres, tyre stays
  // null and Kinds and Has must not be used.
  void Make(bool withTyres = true) {
    Build([&](mg::Engine& e) {
      Camera(e);
      if (withTyres) {
        tyre = Drawn(e, "tyre1", {-4, 0, 0}, square);
        target = Placement(e, "tyre3", {4, 2, 0});
      }
      carrier = e.CreateObject("carrier");
      e.AttachComponent<it>(carrier);
    });
  }
  std::vector<mg::TweenKind> Kinds() { return engine.Tweens().RunningKinds(tyre); }
  bool Has(mg::TweenKind k) {
    auto kinds = Kinds();
    return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
  }
};

TEST_F(ItTest, FromItsFirstFrameTheTyreTurnsAndGrowsToAndFroForEver) {
  Make();
  Frame();
  const double start = engine.GameTime();
  EXPECT_TRUE(Has(mg::TweenKind::Rotate));
  EXPECT_TRUE(Has(mg::TweenKind::Scale));
  // easeOutExpo, the default: most of the way after a fifth of the turn.
  Until(start + 0.1);
  // After 0.1 s of a 0.5 s turn the easing has covered 1 - 2^(-10 * 0.2) = 0.75 of 80 degrees,
  // which is 60; an even turn would stand at 16.
  EXPECT_GT(tyre->WorldAngles().z, 60.0f);
  Until(start + 0.5);
  EXPECT_NEAR(tyre->WorldAngles().z, 80.0f, 0.5f);
  ExpectNear(tyre->LocalScale(), {2, 2, 1}, 0.02f);
  Until(start + 1.0);
  EXPECT_NEAR(tyre->WorldAngles().z, 0.0f, 0.5f);
  ExpectNear(tyre->LocalScale(), {1, 1, 1}, 0.02f);
  // Ten full cycles of 1 s and a half one later the tyre is at its far end again, so the loop
  // neither stops nor drifts.
  Until(start + 10.5);
  EXPECT_NEAR(tyre->WorldAngles().z, 80.0f, 0.5f);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(ItTest, Player1LogsAndSendsTheTyreToTyre3WhileItKeepsTurningAndGrowing) {
  Make();
  Frame();
  // The second call finds the tyre already at its target; it must still log and run a full 2 s
  // move.
  for (int call = 1; call <= 2; ++call) {
    const double start = engine.GameTime();
    engine.SendByName(carrier, "player1");
    int good = 0;
    for (auto& l : engine.GetLog().Lines()) good += l.text == "good";
    EXPECT_EQ(good, call);
    Until(start + 1.0);
    EXPECT_TRUE(Has(mg::TweenKind::Move));
    EXPECT_TRUE(Has(mg::TweenKind::Rotate));
    EXPECT_TRUE(Has(mg::TweenKind::Scale));
    Until(start + 2.05);
    ExpectNear(tyre->WorldPosition(), {4, 2, 0}, 1e-3f);
    EXPECT_FALSE(Has(mg::TweenKind::Move));
    EXPECT_TRUE(Has(mg::TweenKind::Rotate));
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(ItTest, WithoutTheTyresItWritesAnErrorLineAndTheSceneGoesOn) {
  Make(false);
  Frame();
  EXPECT_EQ(ErrorLines(), 1u) << AllErrors();
  engine.SendByName(carrier, "player1");
  // One line comes from the first frame and one from the message; neither failure keeps the other
  // from being reported.
  EXPECT_EQ(ErrorLines(), 2u) << AllErrors();
  Frame();
}

}  // namespace
