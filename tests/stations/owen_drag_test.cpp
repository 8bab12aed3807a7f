// The oven plate drag: the drop hands the plate to the oven's bake, a missing "Owen" is an error
// line after the snap, and the drop gate keeps the plate out.
#include <functional>
#include <string>

#include "frame/game_manager.h"
#include "station_fixture.h"

namespace stationtest {
namespace {

class OwenDragTest : public StationTest {
 public:
  Oven oven;
  mg::SceneObject* plate = nullptr;

  // Plate 1 armed at the loading point (4 s after the first frame).
  void Arrive() {
    oven = BuildOven();
    Frame();
    plate = Obj("plat1");
    WaitFor([&] { return Live(plate->FindComponent<Owen_Drag>()); }, 5, "plate 1 armed");
  }
  void DragIntoTheOven() { DragAlong(plate, Obj("oven_zone")->WorldPosition(), 6); }
};

TEST_F(OwenDragTest, DropSnapsThePlateRemovesItsDragAndBakes) {
  struct Case {
    const char* name;
    std::function<void(OwenDragTest&)> before;
    bool drops;
    const char* error;  // "" for none
  };
  const Case cases[] = {
      {"armed plate", [](OwenDragTest&) {}, true, ""},
      {"no Owen", [](OwenDragTest& t) { t.Obj("Owen")->SetName("gone"); }, true, "required 'Owen on Owen' is missing"},
      {"gate closed", [](OwenDragTest&) { frame::GameManager::Instance().depthMaskObjectNotInstansited = true; },
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.GetLog().Clear();
    frame::GameManager::Instance().depthMaskObjectNotInstansited = false;
    Arrive();
    const mg::Vec3 home = plate->WorldPosition();
    c.before(*this);
    DragIntoTheOven();
    if (c.drops) {
      ExpectNear(plate->WorldPosition(), Obj("oven_pose")->WorldPosition());  // no release after the drop
      EXPECT_EQ(plate->FindComponent<Owen_Drag>(), nullptr);
    } else {
      ExpectNear(plate->WorldPosition(), {home.x, home.y, 0});
      EXPECT_TRUE(Live(plate->FindComponent<Owen_Drag>()));
    }
    const bool baking = engine.HasPendingCall(oven.owen, "A1");
    EXPECT_EQ(baking, c.drops && !*c.error);
    if (*c.error) {
      EXPECT_EQ(ErrorLines(), 1u) << AllErrors();
      EXPECT_TRUE(ErrorLogged(c.error)) << AllErrors();
    } else {
      EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
    }
  }
}

}  // namespace
}  // namespace stationtest
