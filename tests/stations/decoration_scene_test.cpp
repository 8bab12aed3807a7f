// The decoration screen from its scene file at list position 27: the five buttons reveal the
// ten decorations, the balloons burst, and Next leads to the menu.
#include <iostream>
#include <string>

#include "station_scene_fixture.h"

namespace stationtest {
namespace {

class DecorationSceneTest : public StationGameTest {
 public:
  void SetUp() override {
    StationGameTest::SetUp();
    Open(kDecoration);
  }
  size_t Clones(const char* name) { return All("clone", name, name).size(); }
};

TEST_F(DecorationSceneTest, ButtonsRevealEveryDecorationBalloonsBurstAndNextLeadsToTheMenu) {
  for (int i = 1; i <= 10; ++i) ExpectNear(Obj("z" + std::to_string(i))->LocalScale(), {0, 0, 0});
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE("button " + std::to_string(k));
    const mg::Vec3 at = Obj("button_" + std::to_string(k))->WorldPosition();
    Tap(at);
    ExpectNear(Obj("z" + std::to_string(k))->LocalScale(), {1, 1, 1});
    Tap(at);
    const float s = k >= 4 ? 0.8f : 1;
    ExpectNear(Obj("z" + std::to_string(k + 5))->LocalScale(), {s, s, 1});
    Tap(at);
  }
  EXPECT_EQ(Clones("cooking_sparkle"), 15u);

  // The balloon with its own script bursts and goes; the other bursts at the cake and stays.
  Tap(Obj("balloon")->WorldPosition());
  EXPECT_EQ(Obj("balloon"), nullptr);
  EXPECT_EQ(Clones("cooking_burst"), 1u);
  const mg::Vec3 other = Obj("balloon2")->WorldPosition();
  Tap(other);
  Tap(other);
  EXPECT_NE(Obj("balloon2"), nullptr);
  EXPECT_EQ(All("message", "Final", "Balloon").size(), 2u);

  Tap(Obj("button_next")->WorldPosition());
  WaitFor([&] { return engine.CurrentSceneIndex() == 0; }, 3, "the menu");
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace
}  // namespace stationtest
