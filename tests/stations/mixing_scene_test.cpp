// The mixing bowls from their scene file at list position 26: four spoons dragged onto the drop
// zone in turn, each set stirred on time, the Next button in and on to 27.
#include <string>

#include "frame/app_flow/scene_buttons.h"
#include "station_scene_fixture.h"
#include "stations/drags/name_matched.h"

namespace stationtest {
namespace {

class MixingSceneTest : public StationGameTest {
 public:
  void SetUp() override {
    StationGameTest::SetUp();
    Open(kMixing);
  }
  double Message(const std::string& method, double after) { return First("message", "Spoon", method, after); }
};

TEST_F(MixingSceneTest, FourSpoonsStirFourBowlsAndNextLeadsOn) {
  const mg::Vec3 zone = Obj("pos")->WorldPosition();
  const mg::Vec3 spoonAt = Obj("spoon")->WorldPosition();
  WaitFor([&] { return Near(Obj("small")->WorldPosition(), Obj("ar")->WorldPosition()); }, 3, "bowl 1 at rest");
  EXPECT_NEAR(engine.GameTime() - t0, 2, kOneFrame);
  const char* starts[] = {"spoon", "spoon11", "spoon22", "spoon33"};
  const char* swaps[] = {"D", "D11", "D22", "D33"};
  const char* ends[] = {"Z11", "Z22", "Z33", "Z44"};
  double start = 0;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(starts[k]);
    const BowlNames n = Set(k);
    mg::SceneObject* spoon = Obj(n.spoon);
    ExpectNear(spoon->LocalScale(), {1, 1, k ? 0.f : 1.f});
    ExpectNear(spoon->WorldPosition(), spoonAt);
    DragAlong(spoon, zone);
    start = First("log", "", "asdf", start + 1e-6);
    ASSERT_GT(start, 0);
    EXPECT_EQ(spoon->FindComponent<Drag11>(), nullptr);
    WaitFor([&] { return Message(swaps[k], start) > 0; }, 4, "the swap");
    EXPECT_NEAR(Message(swaps[k], start) - start, 3, 3 * kDt);
    WaitFor([&] { return Message(ends[k], start) > 0; }, 12, "the stirring's end");
    EXPECT_NEAR(Message(ends[k], start) - start, 10, 4 * kDt);
    ExpectNear(Obj(n.stirred)->LocalScale(), {1, 1, 1});
    ExpectNear(Obj(n.raw)->LocalScale(), {0, 0, 1});
    if (k < 3) {
      const BowlNames next = Set(k + 1);
      WaitFor([&] { return Near(Obj(next.bowl)->WorldPosition(), Obj("ar")->WorldPosition()); }, 6, "the next bowl");
      EXPECT_NEAR(engine.GameTime() - start, 15, 5 * kDt);
      ExpectNear(Obj(n.bowl)->WorldPosition(), Obj("posz")->WorldPosition());
    }
  }
  // The Next button moves from 13 to 15 s after the fourth start and comes to rest at its marker.
  mg::SceneObject* next = Obj("button_next");
  const double moving = WaitFor([&] { return next->WorldPosition().x < 10.99f; }, 6, "the Next button moving");
  EXPECT_NEAR(moving - start, 13, 5 * kDt);
  WaitFor([&] { return Near(next->WorldPosition(), Obj("next_rest")->WorldPosition()); }, 3, "Next at rest");
  EXPECT_NEAR(engine.GameTime() - start, 15, 5 * kDt);
  Frames(30);
  Tap(next->WorldPosition());
  WaitFor([&] { return engine.CurrentSceneIndex() == kDecoration; }, 3, "position 27");
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The spoons of sets 2 to 4 wait at scale 0 where spoon 1 stands: a press there before their
// hand-over takes nothing once spoon 1 has gone.
TEST_F(MixingSceneTest, HiddenSpoonsCannotBePickedBeforeTheirHandOver) {
  const mg::Vec3 spoonAt = Obj("spoon")->WorldPosition();
  DragAlong(Obj("spoon"), Obj("pos")->WorldPosition());
  Until(t0 + 6);
  DragAlong(Obj("spoon11"), Obj("pos")->WorldPosition());
  for (int k = 1; k < 4; ++k) {
    const BowlNames n = Set(k);
    ExpectNear(Obj(n.spoon)->WorldPosition(), spoonAt);
    EXPECT_NE(Obj(n.spoon)->FindComponent<Drag11>(), nullptr) << n.spoon;
  }
  EXPECT_EQ(All("log", "", "asdf").size(), 1u);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace
}  // namespace stationtest
