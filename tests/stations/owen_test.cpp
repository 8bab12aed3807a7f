// The oven's controller in a small oven built in code: the first frame, the bake chain's
// timeline, the plate named by palte_number, the one-call bakes, the fifth bake and the steps
// that stop at a missing object.
#include <functional>
#include <string>
#include <vector>

#include "station_fixture.h"

namespace stationtest {
namespace {

constexpr mg::Vec3 kShown{1, 1, 0};
constexpr mg::Vec3 kHidden{0, 0, 0};

class OwenTest : public StationTest {
 public:
  Oven oven;
  double t0 = 0;  // when the step under test was called

  void Start(int plates = 4, bool withPlat5 = false) {
    oven = BuildOven(plates, withPlat5);
    Frame();
  }
  void Call(const char* step) {
    engine.InvokeMethod(oven.owen, step);
    t0 = engine.GameTime();
  }
  void At(double t) { Until(t0 + t); }
  mg::SceneObject* Plate(int n) const { return Obj("plat" + std::to_string(n)); }
  bool Armed(int n) const {
    return Live(Plate(n)->FindComponent<mg::Shape2D>()) && Live(Plate(n)->FindComponent<Owen_Drag>());
  }
  // Trace events from t0 on, as (time after t0, kind, object, detail).
  struct Seen {
    double t;
    std::string kind, object, detail;
  };
  std::vector<Seen> Since(const std::vector<std::string>& kinds) {
    std::vector<Seen> out;
    for (auto& e : engine.GetTrace().Events())
      for (auto& k : kinds)
        if (e.kind == k && e.t > t0 + 1e-9) out.push_back({e.t - t0, e.kind, e.object, e.detail});
    return out;
  }
};

TEST_F(OwenTest, FirstFrameBringsPlateOneToTheLoadingPointAndArmsItAtFourSeconds) {
  Start();
  const double first = engine.GameTime();
  EXPECT_EQ(oven.owen->palte_number, 1);
  Until(first + 1.9);
  EXPECT_NEAR(Plate(1)->WorldPosition().x, -8, 1e-4) << "the arrival waits 2 s";
  const double armed = WaitFor([&] { return Armed(1); }, 5, "plate 1 armed");
  EXPECT_NEAR(armed - first, 4.0, kOneFrame);
  ExpectNear(Plate(1)->WorldPosition(), Obj("plat")->WorldPosition());
  EXPECT_NEAR(First("call", "Owen", "AdsShow") - first, 4.0, kOneFrame);
  for (int n = 2; n <= 4; ++n) {
    EXPECT_FALSE(Armed(n)) << n;
    EXPECT_NEAR(Plate(n)->WorldPosition().x, -8, 1e-4) << n;
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// What the chain does, as trace events after A: each step's calls, sounds, bursts and lines.
TEST_F(OwenTest, BakeChainStepsHappenAtTheirTimes) {
  Start();
  Until(4.5);
  engine.AttachComponent<NameSink>(Obj("Owen"));
  Call("A");
  At(22.5);
  struct Row {
    double t;
    const char* kind;
    const char* object;
    const char* detail;
  };
  const Row want[] = {
      {3, "call", "Owen", "A1"},       {3, "log", "", "test"},
      {3, "sound", "owen", "play oven/hum"},
      {12, "call", "Owen", "A22"},     {12, "sound", "owen", "stop oven/hum"},
      {12, "sound", "owen1", "play oven/signal"},
      {13, "call", "Owen", "A2"},      {13, "clone", "oven_burst", "oven_burst"},
      {13, "emitter", "smoke", "play"}, {13, "log", "", "1"},
      {19, "message", "Owen", "Next1"}, {22, "message", "Owen", "enable_drag2"},
      // every tween starts with "Player1" to "Owen"; the ones that start no step end with "not"
      {1, "message", "Owen", "Player1"}, {2.5, "message", "Owen", "not"},
      // the needles, started at A1: the counter's first tick, the needle's sweep ending
      {4, "call", "needle2", "Counting"}, {7, "message", "needle1", "Time_Ending"},
  };
  const auto seen = Since({"call", "log", "sound", "clone", "emitter", "message"});
  for (const Row& row : want) {
    SCOPED_TRACE(std::string(row.kind) + " " + row.object + " " + row.detail);
    double at = -1;
    for (auto& s : seen)
      if (s.kind == row.kind && s.detail == row.detail && (s.kind == "log" || s.kind == "clone" || s.object == row.object)) {
        at = s.t;
        break;
      }
    EXPECT_NEAR(at, row.t, kOneFrame);
  }
  // Starts: the shrink, the two fades, the growth, the bounce out, and the hand-over's two moves.
  EXPECT_EQ(All("message", "Owen", "Player1").size(), 7u);
  // Each needle started once: one sweep, one run of the counter up to its target.
  EXPECT_EQ(All("message", "needle1", "Time_Ending").size(), 1u);
  EXPECT_EQ(All("call", "needle2", "Counting").size(), 4u);
  EXPECT_EQ(CounterText(), "5");
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// What the screen shows between the steps: the plate's scale and place, the oven pictures, the
// cross-fade of the layers and the plate number.
TEST_F(OwenTest, BakeChainTimelineOfPlateOne) {
  Start();
  Until(4.5);
  Call("A");
  const mg::Vec3 oven_ = Obj("oven_pose")->WorldPosition();
  Plate(1)->SetWorldPosition(oven_);  // where the drop puts it
  struct Row {
    double t;
    float scale;      // x and y of plat1
    float baked;      // alpha of h1
    float raw;        // alpha of layer1
    mg::Vec3 door;    // "owen"
    mg::Vec3 on;      // "owen1"
    int plate;        // palte_number
    const char* at;   // where plat1 is ("" while it moves)
  };
  const Row rows[] = {
      {0.5, 1, 0, 1, kShown, kHidden, 1, "oven_pose"},
      {1.75, 0.715f, 0, 1, kShown, kHidden, 1, "oven_pose"},  // linear shrink 1 to 2.5 s
      {2.7, 0.43f, 0, 1, kShown, kHidden, 1, "oven_pose"},
      {3.2, 0.43f, 0, 1, kHidden, kShown, 1, "oven_pose"},
      {7.4, 0.43f, 0, 1, kHidden, kShown, 1, "oven_pose"},
      {9.0, 0.43f, 0.5f, 0.5f, kHidden, kShown, 1, "oven_pose"},  // cross-fade 7.5 to 10.5 s
      {10.7, 0.43f, 1, 0, kHidden, kShown, 1, "oven_pose"},
      {12.9, 0.43f, 1, 0, kHidden, kShown, 1, "oven_pose"},
      {13.2, 0.43f, 1, 0, kShown, kHidden, 2, "oven_pose"},
      {17.2, 1, 1, 0, kShown, kHidden, 2, ""},  // grown 14 to 17 s, bouncing out 17 to 19 s
      {19.2, 1, 1, 0, kShown, kHidden, 2, "f_pos"},
      {22.2, 1, 1, 0, kShown, kHidden, 2, "f_pos1"},  // gone 21 to 22 s
  };
  for (const Row& row : rows) {
    At(row.t);
    SCOPED_TRACE("t " + std::to_string(row.t));
    EXPECT_NEAR(Plate(1)->LocalScale().x, row.scale, 0.015);
    EXPECT_NEAR(Plate(1)->LocalScale().y, row.scale, 0.015);
    EXPECT_EQ(Plate(1)->LocalScale().z, 1) << "z is never tweened";
    EXPECT_NEAR(Alpha(Obj("h1")), row.baked, 0.015);
    EXPECT_NEAR(Alpha(Obj("layer1")), row.raw, 0.015);
    ExpectNear(Obj("owen")->LocalScale(), row.door);
    ExpectNear(Obj("owen1")->LocalScale(), row.on);
    EXPECT_EQ(oven.owen->palte_number, row.plate);
    if (*row.at) ExpectNear(Plate(1)->WorldPosition(), Obj(row.at)->WorldPosition(), 1e-3f);
  }
  // Plate 2 came to the loading point from 20 to 22 s and is armed.
  ExpectNear(Plate(2)->WorldPosition(), Obj("plat")->WorldPosition(), 1e-3f);
  EXPECT_TRUE(Armed(2));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// Four cycles of 22 s each, every A called when its plate is armed: the plate of each cycle is
// plat + palte_number, and 25 s after the fourth the Next button rests at its marker.
TEST_F(OwenTest, FourBakesNumberTheirPlatesAndEndWithTheNextButton) {
  Start();
  WaitFor([&] { return Armed(1); }, 5, "plate 1 armed");
  std::vector<std::string> numbers;
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("plate " + std::to_string(n));
    ASSERT_TRUE(Armed(n));
    EXPECT_EQ(oven.owen->palte_number, n);
    Call("A");
    At(2.6);
    EXPECT_NEAR(Plate(n)->LocalScale().x, 0.43f, 1e-3);
    At(10.7);
    EXPECT_NEAR(Alpha(Obj("h" + std::to_string(n))), 1, 1e-3);
    EXPECT_NEAR(Alpha(Obj("layer" + std::to_string(n))), 0, 1e-3);
    if (n < 4) {
      const double armed = WaitFor([&] { return Armed(n + 1); }, 12, "the next plate armed");
      EXPECT_NEAR(armed - t0, 22, kOneFrame);
      ExpectNear(Plate(n)->WorldPosition(), Obj("f_pos1")->WorldPosition(), 1e-3f);
    }
  }
  At(21.9);
  EXPECT_EQ(oven.owen->palte_number, 5);
  EXPECT_FALSE(mg::HasTweens(oven.next, mg::TweenKind::Move));
  const double next5 = WaitFor([&] { return First("message", "Owen", "Next5", t0) >= 0; }, 1, "Next5");
  EXPECT_NEAR(next5 - t0, 22, kOneFrame);
  At(24.9);
  EXPECT_GT(oven.next->WorldPosition().x, 6.01);
  At(25.1);
  ExpectNear(oven.next->WorldPosition(), oven.nextRest->WorldPosition(), 1e-3f);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(All("log", "", std::to_string(n)).size(), 1u) << n;
  EXPECT_EQ(All("log", "", "test").size(), 4u);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// palte_number names the plate, whichever plate was dropped.
TEST_F(OwenTest, TheDroppedPlateIsNotThePlateBakedWhenTheNumberSaysOtherwise) {
  Start();
  Until(4.5);
  auto* drag = Plate(3)->FindComponent<Owen_Drag>();
  mg::SetComponentEnabled(Plate(3)->FindComponent<mg::Shape2D>(), true);
  mg::SetComponentEnabled(drag, true);
  Frame();
  Plate(3)->SetWorldPosition({-3, 1, 0});
  PressAt({-3, 1});
  Frame();
  MoveTo({2, 1});
  Frame();
  Release();
  t0 = engine.GameTime();
  At(2.7);
  ExpectNear(Plate(3)->WorldPosition(), Obj("oven_pose")->WorldPosition());
  EXPECT_EQ(Plate(3)->FindComponent<Owen_Drag>(), nullptr);
  EXPECT_NEAR(Plate(1)->LocalScale().x, 0.43f, 1e-3);
  EXPECT_EQ(Plate(3)->LocalScale().x, 1);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// B while the chain is idle: plate 2 bakes without the oven and hands over to plate 3.
TEST_F(OwenTest, OneCallBakeWhileIdleHandsOverWithoutTheOven) {
  Start();
  Until(4.5);
  Plate(2)->SetWorldPosition(Obj("plat")->WorldPosition());
  Plate(2)->SetLocalScale({0.43f, 0.43f, 1});
  Call("B");
  At(4.4);
  EXPECT_EQ(Alpha(Obj("h2")), 0);
  At(6.0);
  EXPECT_NEAR(Alpha(Obj("h2")), 0.5, 0.015);
  EXPECT_NEAR(Alpha(Obj("layer2")), 0.5, 0.015);
  At(10.4);
  EXPECT_NEAR(Plate(2)->LocalScale().x, 0.43f, 1e-4);
  At(13.6);
  EXPECT_NEAR(Plate(2)->LocalScale().x, 1, 1e-4);
  At(13.9);
  ExpectNear(Plate(2)->WorldPosition(), Obj("plat")->WorldPosition(), 1e-4f);
  const double next2 = WaitFor([&] { return First("message", "Owen", "Next2", t0) >= 0; }, 3, "Next2");
  EXPECT_NEAR(next2 - t0, 16, kOneFrame);
  ExpectNear(Plate(2)->WorldPosition(), Obj("f_pos")->WorldPosition(), 1e-3f);
  const double armed = WaitFor([&] { return Armed(3); }, 4, "plate 3 armed");
  EXPECT_NEAR(armed - t0, 19, kOneFrame);
  // No oven effect and no plate number.
  EXPECT_TRUE(All("call", "needle2", "Counting").empty());
  EXPECT_TRUE(All("message", "needle1", "Time_Ending").empty());
  EXPECT_TRUE(Events("sound").empty());
  EXPECT_TRUE(Events("emitter").empty());
  EXPECT_TRUE(All("clone", "oven_burst", "oven_burst").empty());
  ExpectNear(Obj("owen1")->LocalScale(), kHidden);
  EXPECT_EQ(oven.owen->palte_number, 1);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// After the fourth plate, A bakes "plat5" and its bounce out runs Complete_Process again.
TEST_F(OwenTest, ACallAfterTheFourthPlateBakesPlateFiveAndEndsAgain) {
  Start(4, /*withPlat5=*/true);
  Until(4.5);
  oven.owen->palte_number = 5;
  engine.InvokeMethod(oven.owen, "Complete_Process");
  Until(8);
  ExpectNear(oven.next->WorldPosition(), oven.nextRest->WorldPosition(), 1e-3f);
  oven.next->SetWorldPosition({10, -4, 0});
  Plate(5)->SetWorldPosition(Obj("oven_pose")->WorldPosition());
  Call("A");
  At(10.7);
  EXPECT_NEAR(Plate(5)->LocalScale().x, 0.43f, 1e-3);
  EXPECT_NEAR(Alpha(Obj("h5")), 1, 1e-3);
  EXPECT_NEAR(Alpha(Obj("layer5")), 0, 1e-3);
  const double next5 = WaitFor([&] { return First("message", "Owen", "Next5", t0) >= 0; }, 10, "Next5");
  EXPECT_NEAR(next5 - t0, 19, kOneFrame);
  EXPECT_EQ(oven.owen->palte_number, 6);
  At(22.1);
  ExpectNear(oven.next->WorldPosition(), oven.nextRest->WorldPosition(), 1e-3f);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// A missing object ends its step at that point: what came before stays done, nothing after it
// starts, and the chain waits.
TEST_F(OwenTest, AMissingObjectEndsItsStepWithAnErrorLineAndTheChainWaits) {
  struct Case {
    const char* missing;
    std::function<void(OwenTest&)> check;
  };
  const Case cases[] = {
      {"needle2",
       [](OwenTest& t) {  // A1: the pictures switched and needle 1 started; no hum, fade or A22
         EXPECT_EQ(t.All("message", "needle1", "Time_Ending").size(), 1u);
         ExpectNear(t.Obj("owen1")->LocalScale(), kShown);
         EXPECT_FALSE(t.oven.hum->IsPlaying());
         EXPECT_EQ(Alpha(t.Obj("h1")), 0);
         EXPECT_LT(t.First("call", "Owen", "A22"), 0);
       }},
      {"smoke",
       [](OwenTest& t) {  // A2: the burst came, the pictures stay as A1 left them
         EXPECT_EQ(t.All("clone", "oven_burst", "oven_burst").size(), 1u);
         ExpectNear(t.Obj("owen1")->LocalScale(), kShown);
         EXPECT_EQ(t.oven.owen->palte_number, 1);
       }},
      {"f_pos",
       [](OwenTest& t) {  // A2: the plate grows back but never bounces out, no number line
         EXPECT_NEAR(t.Plate(1)->LocalScale().x, 1, 1e-4);
         EXPECT_TRUE(t.All("log", "", "1").empty());
         EXPECT_EQ(t.oven.owen->palte_number, 1);
         EXPECT_LT(t.First("message", "Owen", "Next1"), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("without ") + c.missing);
    engine.GetLog().Clear();
    engine.GetTrace().Clear();
    Start();
    Until(engine.GameTime() + 4.5);
    mg::DestroyObject(Obj(c.missing));
    Frame();
    Call("A");
    At(25);
    ASSERT_EQ(ErrorLines(), 1u) << AllErrors();
    EXPECT_TRUE(ErrorLogged(std::string("'") + c.missing + "'")) << AllErrors();
    c.check(*this);
    EXPECT_FALSE(Armed(2));
  }
}

}  // namespace
}  // namespace stationtest
