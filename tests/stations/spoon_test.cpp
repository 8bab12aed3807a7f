// The mixing station's controller in a small mixing scene built in code: the opening, one set's
// timeline, the eases of the start steps, the hand-overs, the end and a chain that stops.
#include <cmath>
#include <string>
#include <vector>

#include "station_fixture.h"

namespace stationtest {
namespace {

class SpoonTest : public StationTest {
 public:
  Mixing mixing;
  double t0 = 0;

  void SetUp() override {
    StationTest::SetUp();
    mixing = BuildMixing();
    Frame();
  }
  void Call(const char* step) {
    engine.InvokeMethod(mixing.spoon, step);
    t0 = engine.GameTime();
  }
  void At(double t) { Until(t0 + t); }
  double MessageAfter(const char* method) { return First("message", "Spoon", method, t0) - t0; }
};

TEST_F(SpoonTest, OpeningBringsTheFirstBowlToRestInTwoSeconds) {
  const double first = engine.GameTime();
  Until(first + 0.9);
  EXPECT_NEAR(Obj("small")->WorldPosition().x, -8, 1e-4);
  Until(first + 2.1);
  ExpectNear(Obj("small")->WorldPosition(), Obj("ar")->WorldPosition(), 1e-4f);
  ExpectNear(Obj("small11")->WorldPosition(), {-8, -1, 0});
  Until(first + 4.1);
  EXPECT_NEAR(First("call", "Spoon", "AdsShow") - first, 4, kOneFrame);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// Set 1 from its start step to the arrival of bowl 2, sampled between the steps.
TEST_F(SpoonTest, OneSetTimeline) {
  Until(engine.GameTime() + 2.1);
  const mg::Vec3 spoonFrom = Obj("spoon")->WorldPosition();
  const mg::Vec3 stirringAt = Obj("spoon2")->WorldPosition();
  Call("A");
  EXPECT_EQ(All("log", "", "asdf").size(), 1u);
  struct Row {
    double t;
    const char* what;
    std::function<void(SpoonTest&)> check;
  };
  auto angleZ = [](SpoonTest& t, const char* name) { return t.Obj(name)->WorldAngles().z; };
  const Row rows[] = {
      {0.9, "nothing moves before 1 s",
       [&](SpoonTest& t) {
         ExpectNear(t.Obj("spoon")->WorldPosition(), spoonFrom);
         EXPECT_NEAR(angleZ(t, "spoon"), 0, 1e-4);
       }},
      {1.25, "the tilt is half done", [&](SpoonTest& t) { EXPECT_NEAR(angleZ(t, "spoon"), 33.16 / 2, 0.6); }},
      {1.6, "tilted", [&](SpoonTest& t) { EXPECT_NEAR(angleZ(t, "spoon"), 33.16, 1e-3); }},
      {2.0, "at the waypoint",
       [&](SpoonTest& t) { ExpectNear(t.Obj("spoon")->WorldPosition(), t.Obj("pos1")->WorldPosition(), 0.05f); }},
      {2.95, "onto the stirring spoon",
       [&](SpoonTest& t) { ExpectNear(t.Obj("spoon")->WorldPosition(), stirringAt, 0.05f); }},
      {3.15, "swapped: only x scales change",
       [&](SpoonTest& t) {
         ExpectNear(t.Obj("spoon")->LocalScale(), {0, 1, 1});
         ExpectNear(t.Obj("spoon2")->LocalScale(), {1, 0.8f, 1});
         ExpectNear(t.Obj("mix")->LocalScale(), {1, 0.6f, 0.5f});
       }},
      {4.95, "the approach waits 2 s", [&](SpoonTest& t) { ExpectNear(t.Obj("spoon2")->WorldPosition(), stirringAt); }},
      {7.2, "at the stirring point",
       [&](SpoonTest& t) { ExpectNear(t.Obj("spoon2")->WorldPosition(), t.Obj("spoon_p")->WorldPosition(), 1e-4f); }},
      {9.0, "stirring: raw mix shrinks, stirred grows",
       [&](SpoonTest& t) {
         EXPECT_NEAR(angleZ(t, "spoon2"), 26.94, 0.9) << "turned from 8 to 9 s";
         EXPECT_NEAR(t.Obj("mix")->LocalScale().x, 0.5, 0.03);
         EXPECT_NEAR(t.Obj("mix")->LocalScale().y, 0.3, 0.02);
         EXPECT_NEAR(t.Obj("mix")->LocalScale().z, 0.5, 1e-6);
         EXPECT_NEAR(t.Obj("mix_s")->LocalScale().x, 0.5, 0.03);
       }},
      {10.2, "stirred",
       [&](SpoonTest& t) {
         EXPECT_NEAR(angleZ(t, "spoon2"), 26.94, 1e-3);
         ExpectNear(t.Obj("mix")->LocalScale(), {0, 0, 0.5f});
         ExpectNear(t.Obj("mix_s")->LocalScale(), {1, 1, 0});
       }},
      {12.3, "set 1 has left",
       [&](SpoonTest& t) {
         ExpectNear(t.Obj("spoon2")->WorldPosition(), t.Obj("posz")->WorldPosition(), 1e-4f);
         ExpectNear(t.Obj("small")->WorldPosition(), t.Obj("posz")->WorldPosition(), 1e-4f);
         ExpectNear(t.Obj("spoon11")->LocalScale(), {0, 0, 0});
       }},
      {14.8, "spoon 2 shown, bowl 2 on its way (it pulls back first)",
       [&](SpoonTest& t) {
         ExpectNear(t.Obj("spoon11")->LocalScale(), {1, 1, 0});
         EXPECT_GT(t.Obj("small11")->WorldPosition().x, -8.5);
         EXPECT_LT(t.Obj("small11")->WorldPosition().x, 0);
       }},
      {15.3, "bowl 2 at rest",
       [&](SpoonTest& t) { ExpectNear(t.Obj("small11")->WorldPosition(), t.Obj("ar")->WorldPosition(), 1e-4f); }},
  };
  for (const Row& row : rows) {
    At(row.t);
    SCOPED_TRACE(std::to_string(row.t) + " s: " + row.what);
    row.check(*this);
  }
  // Each step on the completion that names it, within a few frames of its time.
  struct Step {
    const char* name;
    double t;
  };
  for (const Step& s : {Step{"D", 3}, Step{"F", 3}, Step{"M", 7}, Step{"Z11", 10}})
    EXPECT_NEAR(MessageAfter(s.name), s.t, 3 * kDt + 1e-6) << s.name;
  EXPECT_LT(First("message", "Spoon", "A11"), 0) << "nothing starts set 2 but its spoon";
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// Halfway through the move to the waypoint: set 1 bounces ahead, the later sets pull back first.
TEST_F(SpoonTest, StartMovesBounceInSetOneAndPullBackInTheOthers) {
  struct Case {
    int set;
    const char* step;
    float share;  // of the way to the waypoint at 1.5 s
  };
  for (const Case& c : {Case{0, "A", 0.765625f}, Case{1, "A11", -0.0877f}, Case{3, "A33", -0.0877f}}) {
    SCOPED_TRACE(c.step);
    const BowlNames n = Set(c.set);
    mg::SceneObject* spoon = Obj(n.spoon);
    spoon->SetWorldPosition({5, -2, 0});
    const mg::Vec3 to = Obj(n.waypoint)->WorldPosition();
    Call(c.step);
    At(1.5);
    const float share = (spoon->WorldPosition().x - 5) / (to.x - 5);
    EXPECT_NEAR(share, c.share, 0.03);
    At(3.5);
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The start step reads its targets when it runs: later moves of the waypoint and the stirring
// spoon do not change where the spoon goes.
TEST_F(SpoonTest, StartStepGoesWhereItsTargetsWereWhenItRan) {
  const mg::Vec3 waypoint = Obj("pos1")->WorldPosition();
  const mg::Vec3 stirring = Obj("spoon2")->WorldPosition();
  Call("A");
  Obj("pos1")->SetWorldPosition({-3, 3, 0});
  Obj("spoon2")->SetWorldPosition({-4, -3, 0});
  At(2.0);
  ExpectNear(Obj("spoon")->WorldPosition(), waypoint, 0.05f);
  At(3.0);
  ExpectNear(Obj("spoon")->WorldPosition(), stirring, 1e-3f);
}

// Each hand-over sends the finished set's stirring spoon and bowl away and brings the next set.
TEST_F(SpoonTest, HandOversMoveTheSetBeforeAndBringTheSetAfter) {
  for (int k = 0; k < 3; ++k) {
    const BowlNames done = Set(k), next = Set(k + 1);
    const std::string step = "Z" + std::to_string(11 * (k + 1));
    SCOPED_TRACE(step);
    Call(step.c_str());
    At(3.9);
    ExpectNear(Obj(done.stirring)->WorldPosition(), Obj("posz")->WorldPosition(), 1e-4f);
    ExpectNear(Obj(done.bowl)->WorldPosition(), Obj("posz")->WorldPosition(), 1e-4f);
    EXPECT_EQ(Obj(next.spoon)->LocalScale().x, 0);
    ExpectNear(Obj(next.bowl)->WorldPosition(), {-8, -1, 0});
    At(5.1);
    ExpectNear(Obj(next.spoon)->LocalScale(), {1, 1, 0});
    ExpectNear(Obj(next.bowl)->WorldPosition(), Obj("ar")->WorldPosition(), 1e-4f);
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// Z44 ends the scene: the Next button rests where its marker was when Complete_Process ran.
TEST_F(SpoonTest, LastSetBringsTheNextButtonToWhereItsMarkerWas) {
  Call("Z44");
  At(1.9);
  EXPECT_LT(First("message", "Spoon", "Complete_Process"), 0);
  const double ended = WaitFor([&] { return First("message", "Spoon", "Complete_Process") >= 0; }, 1, "the end");
  EXPECT_NEAR(ended - t0, 2, kOneFrame);
  const mg::Vec3 rest = mixing.nextRest->WorldPosition();
  mixing.nextRest->SetWorldPosition({0, 0, 0});
  At(2.9);
  EXPECT_GT(mixing.next->WorldPosition().x, 9.99);
  At(5.1);
  ExpectNear(mixing.next->WorldPosition(), rest, 1e-4f);
  ExpectNear(Obj("spoon2_33")->WorldPosition(), Obj("posz")->WorldPosition(), 1e-4f);
  EXPECT_TRUE(Events("sound").empty());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// A missing object ends its step there; the tweens it started run on, the chain stops.
TEST_F(SpoonTest, AMissingObjectStopsTheChainWithAnErrorLine) {
  mg::DestroyObject(Obj("mix"));
  Frame();
  Call("A");
  At(12);
  ASSERT_EQ(ErrorLines(), 1u) << AllErrors();
  EXPECT_TRUE(ErrorLogged("'mix'")) << AllErrors();
  EXPECT_EQ(Obj("spoon")->LocalScale().x, 0);
  EXPECT_EQ(Obj("spoon2")->LocalScale().x, 1);
  EXPECT_LT(First("message", "Spoon", "F"), 0);
  ExpectNear(Obj("spoon2")->WorldPosition(), {0.5f, 0, 0});
}

}  // namespace
}  // namespace stationtest
