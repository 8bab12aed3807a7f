// The four-colour controller through a small scene built in code: a drop moves the item under
// the controller and starts its turn (glide, pour, the 10 s wait, the bowl change), the next item
// is armed 13 s after the drop, the fourth turn ends without a bowl change, and an item is
// pressable only from its own arming.
#include <string>
#include <vector>

#include "cooking/four_colours/scene8.h"
#include "cooking_fixture.h"
#include "frame/one_shots.h"

namespace {

using cooktest::CookingTest;
using cooktest::ExpectNear;
using cooktest::kFrame;
using cooktest::kTol;
using namespace cooking;
constexpr const char* kItems[] = {"final_color0", "final_color1", "final_color2", "final_color3"};
constexpr const char* kBowls[] = {"bowl", "bowl1", "bowl2", "bowl3"};
constexpr mg::Vec3 kBowlStart{-12, -2, 0};
constexpr mg::Vec3 kBowlPlace{0, -2, 0};
constexpr mg::Vec3 kPourPlace{3, 1, 0};  // where the jugs stand in the data, under the top edge
constexpr mg::Vec3 kNextHome{7, -4, 0.5f};
constexpr mg::Vec3 kPose{0, -0.5f, 0.25f};

class Scene8Test : public CookingTest {
 protected:
  bool shapesOn = false;  // the items' shapes as the data places them
  Scene8* controller = nullptr;
  mg::SceneObject* controllerObject = nullptr;
  const mg::SoundClip* endClip = nullptr;

  void SetUp() override {
    CookingTest::SetUp();
    endClip = engine.Assets().Add<mg::SoundClip>("test/end");
  }

  void Load() {
    Build([this](mg::Engine& e) {
      Camera(e);
      auto* zone = Drawn(e, "zone", {0, 0, 0}, zoneSprite);
      auto* pose = Placement(e, "pose", kPose);
      pose->SetLocalScale({0.5f, 0.5f, 1});
      pose->SetLocalAngles({0, 0, 20});
      // The controller's object is placed, turned and scaled: an item moved under it must keep
      // its world placement.
      controllerObject = e.CreateObject("Scene8");
      controllerObject->SetWorldPosition({1, 2, 0});
      controllerObject->SetLocalAngles({0, 0, 30});
      controllerObject->SetLocalScale({2, 2, 1});
      controller = e.AttachComponent<Scene8>(controllerObject);
      auto* end = e.AttachComponent<mg::SoundPlayer>(controllerObject);
      end->PlayOnStart = false;
      end->clip = endClip;
      controller->Particles1 = BurstTemplate("step_burst", 7);
      controller->Particles2 = BurstTemplate("press_burst", 3);
      controller->Particles3 = BurstTemplate("landing_burst", 4);
      controller->tempObjectUse = engine.CreateTemplate("marker");
      controller->Arrays = {Drawn(e, "next", kNextHome, square), Drawn(e, "back", {-7, -4, 0}, square)};
      auto* top = e.CreateObject("top");
      for (int i = 0; i < 4; ++i) {
        auto* jug = Drawn(e, "jug" + std::to_string(i), kPourPlace, square, false, top);
        auto* pour = e.AttachComponent<Oil_Rotate>(jug);
        pour->ScriptNumber = 8;
        mg::SetComponentEnabled(pour, false);
        auto* up = e.AttachComponent<frame::Up>(jug);
        up->tween_y = 10;
        mg::SetComponentEnabled(up, false);
        controller->Arrays.push_back(jug);
      }
      controller->LeftRighUpDown = {e.CreateObject("left"), e.CreateObject("right"), top, e.CreateObject("bottom")};
      for (int i = 0; i < 4; ++i) {
        auto* item = Drawn(e, kItems[i], {-6.0f + 1.5f * i, 3, 0}, square);
        mg::SetComponentEnabled(e.AttachComponent<mg::PolygonShape2D>(item), shapesOn);
        const mg::ClassInfo* classes[] = {&B1_Drag::StaticClass(), &B1_Drag1::StaticClass(),
                                          &B1_Drag2::StaticClass(), &B1_Drag3::StaticClass()};
        auto* drag = static_cast<IngredientDrag*>(e.AttachComponent(item, *classes[i]));
        mg::SetComponentEnabled(drag, false);
        drag->Rects = {zone};
        drag->fixed_position = pose;
      }
      for (const char* name : kBowls) {
        auto* up = e.AttachComponent<frame::Up>(Drawn(e, name, kBowlStart, square));
        up->tween_x = 14;
        mg::SetComponentEnabled(up, false);
      }
      Placement(e, "bowl_position", kBowlPlace);
    });
  }

  mg::SceneObject* Item(int k) const { return engine.FindObject(kItems[k - 1]); }
  mg::SceneObject* Jug(int k) const { return controller->Arrays.at(static_cast<size_t>(k + 1)).Get(); }
  mg::SceneObject* Bowl(int k) const { return engine.FindObject(kBowls[k - 1]); }
  bool Armed(int k) const {
    auto* drag = Item(k)->FindComponent<IngredientDrag>();
    return drag && drag->Enabled() && Item(k)->FindComponent<mg::PolygonShape2D>()->Enabled();
  }
  float Slot0X() const { return controller->Arrays[0]->WorldPosition().x; }
  bool Flying(mg::SceneObject* o) const {
    auto* up = o->FindComponent<frame::Up>();
    return up && up->Enabled();
  }
  double Last(const std::string& kind, const std::string& method) {
    auto t = Times(kind, "Scene8", method);
    return t.empty() ? -1 : t.back();
  }
  // Presses item k where it stands and moves it into the zone over three frames; returns the
  // time of the frame it dropped in (or would have).
  double DragIn(int k) {
    const mg::Vec3 at = Item(k)->WorldPosition();
    PressAt({at.x, at.y});
    Frame();
    for (int i = 1; i <= 3; ++i) {
      MoveTo({at.x + (0.1f - at.x) * i / 3.0f, at.y + (0.2f - at.y) * i / 3.0f});
      Frame();
    }
    const double t = engine.GameTime();
    Release();
    Frame();
    return t;
  }
  // Plays turn k from its arming: the drop, then until the next arming (or the Next landing).
  void PlayTurn(int k) {
    ASSERT_TRUE(Armed(k)) << "turn " << k;
    const double dropped = DragIn(k);
    Until(dropped + 13 + 2 * kFrame);
  }
};

TEST_F(Scene8Test, ADropStartsItsTurnAndTheNextItemIsArmedThirteenSecondsLater) {
  Load();
  const double created = engine.GameTime();
  Frame();
  EXPECT_TRUE(Armed(1));
  for (int k = 2; k <= 4; ++k) EXPECT_FALSE(Armed(k)) << k;
  // The first frame took the jugs up with the top edge; their markers hold the pouring place.
  ExpectNear(Jug(1)->WorldPosition(), {kPourPlace.x, kPourPlace.y + 10, 0});
  ExpectNear(controller->HomeMarkers()[2]->WorldPosition(), kPourPlace);
  // The first item is live while the first bowl still slides in.
  const double dropped = DragIn(1);
  EXPECT_LT(dropped, created + 1.5);
  EXPECT_LT(Bowl(1)->WorldPosition().x, kBowlPlace.x - 1e-3);

  // The drop: the item under the controller, where its pose put it; the glide begins, with the
  // step burst where the jug is then.
  EXPECT_EQ(Item(1)->Parent(), controllerObject);
  ExpectNear(Item(1)->WorldPosition(), kPose);
  ExpectNear(Item(1)->WorldScale(), {0.5f, 0.5f, 1});
  EXPECT_NEAR(Item(1)->WorldAngles().z, 20, 1e-3);
  EXPECT_EQ(Item(1)->FindComponent<B1_Drag>(), nullptr);
  auto bursts = Events("clone");
  ASSERT_FALSE(bursts.empty());
  EXPECT_EQ(bursts.back().detail, "step_burst");
  ExpectNear(engine.FindObject("step_burst")->WorldPosition(), {kPourPlace.x, kPourPlace.y + 10, 0}, 0.05f);

  // The glide ends at the marker 1.5 s later and the pour starts; the turn waits 10 s from there.
  Until(dropped + 1.5 - kFrame);
  EXPECT_FALSE(Jug(1)->FindComponent<Oil_Rotate>()->Enabled());
  Until(dropped + 1.5 + kFrame);
  ExpectNear(Jug(1)->WorldPosition(), kPourPlace);
  EXPECT_TRUE(Jug(1)->FindComponent<Oil_Rotate>()->Enabled());
  const double poured = Last("message", "Tool11");
  EXPECT_NEAR(poured, dropped + 1.5, kTol);
  Until(poured + 10 - kFrame);
  EXPECT_FALSE(Flying(Jug(1)));
  EXPECT_FALSE(Flying(Bowl(1)));
  Until(poured + 10 + kFrame);
  EXPECT_NEAR(Last("call", "Tool111"), poured + 10, kTol);
  EXPECT_TRUE(Flying(Jug(1)));
  EXPECT_TRUE(Flying(Bowl(1)));
  // The next bowl slides in over 1.5 s and its arrival arms the next item.
  Until(dropped + 13 - 2 * kFrame);
  EXPECT_FALSE(Armed(2));
  Until(dropped + 13 + 2 * kFrame);
  ExpectNear(Bowl(2)->WorldPosition(), kBowlPlace);
  EXPECT_TRUE(Armed(2));
  // The flights start 1 s after the bowl change and take 1 s: jug up, bowl off to the right.
  Until(poured + 12 + 2 * kFrame);
  ExpectNear(Jug(1)->WorldPosition(), {kPourPlace.x, kPourPlace.y + 10, 0});
  ExpectNear(Bowl(1)->WorldPosition(), {kBowlPlace.x + 14, kBowlPlace.y, 0});
  EXPECT_EQ(Item(1)->Parent(), controllerObject);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(Scene8Test, AnItemPressedBeforeItsTurnStaysAndTheTurnsStillRunInOrder) {
  Load();
  Frame();
  // Items 2 to 4 dragged into the zone before their turn: not one of them moves.
  for (int k = 2; k <= 4; ++k) {
    const mg::Vec3 at = Item(k)->WorldPosition();
    DragIn(k);
    ExpectNear(Item(k)->WorldPosition(), at);
    EXPECT_NE(Item(k)->FindComponent<IngredientDrag>(), nullptr) << k;
  }
  for (int k = 1; k <= 3; ++k) {
    const double dropped = DragIn(k);
    // During the turn the next item is not live yet.
    Until(dropped + 5);
    const mg::Vec3 at = Item(k + 1)->WorldPosition();
    DragIn(k + 1);
    ExpectNear(Item(k + 1)->WorldPosition(), at);
    Until(dropped + 13 + 2 * kFrame);
    ASSERT_TRUE(Armed(k + 1)) << "turn " << k + 1;
  }
  PlayTurn(4);
  EXPECT_GT(Last("message", "Complete_Scene1"), 0);
  EXPECT_TRUE(Times("message", "Scene8", "Tool11").size() == 1 && Times("message", "Scene8", "Tool44").size() == 1);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(Scene8Test, TheFourthTurnSendsTheLastBowlAwayWithoutABowlChangeAndTheNextButtonComesAtOnce) {
  Load();
  Frame();
  for (int k = 1; k <= 3; ++k) PlayTurn(k);
  const double dropped = DragIn(4);
  Until(dropped + 11.5 - kFrame);
  EXPECT_FALSE(Flying(Bowl(4)));
  Until(dropped + 11.5 + kFrame);
  const double left = Last("call", "Tool444");
  ASSERT_GT(left, 0);
  EXPECT_TRUE(Flying(Jug(4)));
  EXPECT_TRUE(Flying(Bowl(4)));
  EXPECT_EQ(CountEvents("sound", "Scene8", "play test/end"), 1);
  // No bowl comes: the earlier bowls stay where they flew to.
  for (int k = 1; k <= 3; ++k) ExpectNear(Bowl(k)->WorldPosition(), {kBowlPlace.x + 14, kBowlPlace.y, 0});
  // The Next button is on its way in the same frame and lands 1 s later.
  EXPECT_LT(Slot0X(), 10 - 1e-4);
  Until(left + 1 + kFrame);
  ExpectNear(controller->Arrays[0]->WorldPosition(), kNextHome);
  EXPECT_NEAR(Last("message", "Complete_Scene1"), left + 1, kTol);
  Seconds(2);
  ExpectNear(Bowl(4)->WorldPosition(), {kBowlPlace.x + 14, kBowlPlace.y, 0});
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(Scene8Test, WithItsShapeOnAnItemDroppedEarlyStartsItsTurnBesideTheCurrentOne) {
  shapesOn = true;
  Load();
  Frame();
  const double first = DragIn(1);
  Until(first + 5);
  const double early = DragIn(2);
  EXPECT_EQ(Item(2)->Parent(), controllerObject);
  Until(early + 1.5 + kFrame);
  EXPECT_TRUE(Jug(2)->FindComponent<Oil_Rotate>()->Enabled());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  // Its own arming, when turn 1 ends, finds no drag on the item.
  Until(first + 13 + 2 * kFrame);
  EXPECT_TRUE(ErrorLogged("B1_Drag1")) << AllErrors();
}

}  // namespace
