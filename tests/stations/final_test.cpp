// The decoration screen in a small scene built in code: the press table of the five buttons,
// the balloons, and a missing decoration.
#include <string>
#include <vector>

#include "station_fixture.h"

namespace stationtest {
namespace {

class FinalTest : public StationTest {
 public:
  Final* final_ = nullptr;
  Ballon_Script* balloon = nullptr;

  void SetUp() override {
    StationTest::SetUp();
    mg::SceneObject* decoBurst = BurstTemplate("deco_burst");
    mg::SceneObject* screenBurst = BurstTemplate("screen_burst");
    mg::SceneObject* pop = BurstTemplate("pop");
    Build([&](mg::Engine& e) {
      Camera(e);
      final_ = e.AttachComponent<Final>(Placement(e, "Final", {0, 3, 0}));
      final_->Particles1 = decoBurst;
      final_->Particles2 = Placement(e, "cake", {0, -1, 0});
      final_->Particles3 = screenBurst;
      for (int i = 1; i <= 10; ++i)
        Drawn(e, "z" + std::to_string(i), {-4.5f + i, 0, 0}, square)->SetLocalScale({0, 0, 0});
      balloon = e.AttachComponent<Ballon_Script>(Drawn(e, "balloon", {5, 3, 0}, square));
      balloon->Particles1 = pop;
    });
    Frame();
  }
  // Clones of the decoration burst so far, and where the last one was made.
  size_t Bursts(const char* name) { return All("clone", name, name).size(); }
  void Send(const char* method) {
    engine.SendByName(Obj("Final"), method);
    Frame();
  }
};

TEST_F(FinalTest, EachButtonRevealsItsTwoDecorationsThenOnlyBursts) {
  struct Case {
    const char* message;
    const char* first;
    const char* second;
    mg::Vec3 secondScale;
  };
  const Case cases[] = {
      {"B1", "z1", "z6", {1, 1, 1}},       {"B2", "z2", "z7", {1, 1, 1}},
      {"B3", "z3", "z8", {1, 1, 1}},       {"B4", "z4", "z9", {0.8f, 0.8f, 1}},
      {"B5", "z5", "z10", {0.8f, 0.8f, 1}},
  };
  size_t bursts = 0;
  for (int k = 1; k <= 5; ++k) {
    const Case& c = cases[k - 1];
    SCOPED_TRACE(c.message);
    ExpectNear(Obj(c.first)->LocalScale(), {0, 0, 0});
    Send(c.message);
    ExpectNear(Obj(c.first)->LocalScale(), {1, 1, 1});
    ExpectNear(Obj(c.second)->LocalScale(), {0, 0, 0});
    Send(c.message);
    ExpectNear(Obj(c.second)->LocalScale(), c.secondScale);
    Send(c.message);
    Send(c.message);
    EXPECT_EQ(Bursts("deco_burst"), bursts += 4) << "a burst on every press";
    // Only the decorations of the buttons pressed so far are shown.
    for (int i = 1; i <= 10; ++i) {
      const int button = i <= 5 ? i : i - 5;
      EXPECT_EQ(Obj("z" + std::to_string(i))->LocalScale().x > 0, button <= k) << "z" << i;
    }
  }
  // The burst at the cake, with the template's draw order.
  mg::SceneObject* last = Obj("deco_burst");
  ASSERT_NE(last, nullptr);
  ExpectNear(last->WorldPosition(), Obj("cake")->WorldPosition());
  EXPECT_EQ(last->FindComponent<mg::ParticleEmitter>()->DrawOrder(), 7);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(FinalTest, FinalsBalloonBurstsAtTheScreenAndTheBalloonsOwnBurstsAndLeaves) {
  Send("Balloon");
  ASSERT_EQ(Bursts("screen_burst"), 1u);
  ExpectNear(Obj("screen_burst")->WorldPosition(), Obj("Final")->WorldPosition());
  ASSERT_NE(Obj("balloon"), nullptr) << "the screen's Balloon leaves the balloon in place";

  engine.SendByName(Obj("balloon"), "Balloon");
  ASSERT_EQ(Bursts("pop"), 1u);
  ExpectNear(Obj("pop")->WorldPosition(), {5, 3, 0});
  Frame();
  EXPECT_EQ(Obj("balloon"), nullptr);
  EXPECT_EQ(Bursts("screen_burst"), 1u);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// A missing decoration ends that press before its burst; the press still counts.
TEST_F(FinalTest, AMissingDecorationCountsThePressWithAnErrorLineAndNoBurst) {
  mg::DestroyObject(Obj("z7"));
  Frame();
  Send("B2");
  Send("B2");
  EXPECT_EQ(Bursts("deco_burst"), 1u);
  ASSERT_EQ(ErrorLines(), 1u) << AllErrors();
  EXPECT_TRUE(ErrorLogged("'z7'")) << AllErrors();
  Send("B2");
  EXPECT_EQ(Bursts("deco_burst"), 2u) << "the third press only bursts";
  EXPECT_EQ(ErrorLines(), 1u) << AllErrors();
}

TEST_F(FinalTest, AdsShowFourSecondsAfterTheFirstFrame) {
  const double first = engine.GameTime();
  Until(first + 4.1);
  EXPECT_NEAR(First("call", "Final", "AdsShow") - first, 4, kOneFrame);
}

}  // namespace
}  // namespace stationtest
