// The oven from its scene file at list position 25: four plates dragged into the oven in turn,
// each baked by the chain with its needles, sounds and layers, the Next button in 25 s after the
// fourth drop and on to 26.
#include <string>

#include "station_scene_fixture.h"

namespace stationtest {
namespace {

class OvenSceneTest : public StationGameTest {
 public:
  void SetUp() override {
    StationGameTest::SetUp();
    Open(kOven);
  }
  mg::SceneObject* Plate(int n) const { return Obj("plat" + std::to_string(n)); }
  bool Armed(int n) const {
    return Live(Plate(n)->FindComponent<mg::Shape2D>()) && Live(Plate(n)->FindComponent<Owen_Drag>());
  }
};

TEST_F(OvenSceneTest, StartsWithOnePlateComingAndTheOvenOpen) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(Near(Plate(n)->WorldPosition(), Obj("plat")->WorldPosition()));
    EXPECT_EQ(Alpha(Obj("h" + std::to_string(n))), 0);
    EXPECT_EQ(Alpha(Obj("layer" + std::to_string(n))), 1);
    EXPECT_FALSE(Armed(n));
  }
  ExpectNear(Obj("owen")->LocalScale(), {1, 1, 0});
  ExpectNear(Obj("owen1")->LocalScale(), {0, 0, 0});
  EXPECT_EQ(Obj("plat5"), nullptr);
  EXPECT_GT(Obj("button_next")->WorldPosition().x, 9.5) << "off screen until the end";
}

TEST_F(OvenSceneTest, FourPlatesBakeOneAfterAnotherAndNextLeadsOn) {
  const mg::Vec3 oven = Obj("oven_zone")->WorldPosition();
  double dropped = 0;
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("plate " + std::to_string(n));
    const double armed = WaitFor([&] { return Armed(n); }, 25, "the plate armed");
    EXPECT_NEAR(armed - (n == 1 ? t0 : dropped), n == 1 ? 4 : 22, 2 * kOneFrame);
    ExpectNear(Plate(n)->WorldPosition(), Obj("plat")->WorldPosition());
    DragAlong(Plate(n), oven);
    dropped = First("log", "", "testtttt", armed);
    ASSERT_GT(dropped, 0);
    EXPECT_EQ(Plate(n)->FindComponent<Owen_Drag>(), nullptr);
    // The oven on at 3 s with its hum, the needle turning and the counter counting; off at 12 s.
    Until(dropped + 3.5);
    ExpectNear(Obj("owen1")->LocalScale(), {1, 1, 0});
    EXPECT_TRUE(Obj("owen")->FindComponent<mg::SoundPlayer>()->IsPlaying());
    EXPECT_TRUE(mg::HasTweens(Obj("needle1"), mg::TweenKind::Rotate));
    Until(dropped + 11);
    EXPECT_EQ(Obj("needle2")->FindComponent<mg::BitmapText>()->text, "9");
    EXPECT_NEAR(Alpha(Obj("h" + std::to_string(n))), 1, 1e-4);
    Until(dropped + 13.5);
    ExpectNear(Obj("owen1")->LocalScale(), {0, 0, 0});
    EXPECT_FALSE(Obj("owen")->FindComponent<mg::SoundPlayer>()->IsPlaying());
    EXPECT_EQ(All("log", "", std::to_string(n)).size(), 1u);
  }
  mg::SceneObject* next = Obj("button_next");
  const double rest = WaitFor([&] { return Near(next->WorldPosition(), Obj("next_rest")->WorldPosition()); }, 15,
                              "Next at rest");
  EXPECT_NEAR(rest - dropped, 25, 2 * kOneFrame);
  for (int n = 1; n <= 4; ++n) ExpectNear(Plate(n)->WorldPosition(), Obj("f_pos1")->WorldPosition());
  Tap(next->WorldPosition());
  WaitFor([&] { return engine.CurrentSceneIndex() == kMixing; }, 3, "position 26");
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace
}  // namespace stationtest
