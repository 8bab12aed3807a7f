// The ingredient-drag family as a table over its members: what each drop does, the mixer's moving
// part, the per-class return points, and a missing target as an error line. The press, follow,
// zone test and snap of the drag core have their own tests.
#include <functional>
#include <string>
#include <vector>

#include "cooking_fixture.h"
#include "platform/tween.h"

namespace {

using cooktest::CookingTest;
using cooktest::ExpectNear;
using cooktest::Steps;
using namespace cooking;

struct Member {
  const char* name;
  std::function<const mg::ClassInfo&()> cls;
  // Hands out a reference to the class's static return point, so a test can both overwrite it and
  // read it back.
  std::function<mg::Vec2&()> returnPoint;
  const char* step;  // the controller step the drop calls; empty: the item pours
};

// Turns a class into plain data: the two lambdas capture nothing and keep the type, so the loops
// can handle all rows alike without knowing it.
template <class T>
Member Row(const char* step) {
  return {T::kClassName, []() -> const mg::ClassInfo& { return T::StaticClass(); },
          []() -> mg::Vec2& { return T::setPosOnUP; }, step};
}

// Built once and then shared, so a row keeps its address and rows can be compared by it. Some
// tests pick rows by position, 0 for Floor_Drag and 3 for Machine_Drag, so new rows must go behind
// these.
const std::vector<Member>& Members() {
  static const std::vector<Member> rows = {
      Row<Floor_Drag>(""),
      Row<Sauce_Drag>(""),
      Row<Butter_Drag>(""),
      Row<Machine_Drag>("Scene2.Tool4"),
      Row<SugerPack_Drag>("Scene1.Tool1"),
      Row<IceCreamPack_Drag>("Scene1.Tool2"),
      Row<EggTray_Drag>("Scene1.Tool3"),
      Row<Cream_Drag>(""),
      Row<Salt_Drag>(""),
      Row<Machine1_Drag>("Scene4.Tool4"),
      Row<Tintarra_Drag>(""),
      Row<Egg1_Drag>(""),
      Row<Egg2_Drag>(""),
      Row<Egg3_Drag>(""),
      Row<B1_Drag>("Scene8.Tool1"),
      Row<B1_Drag1>("Scene8.Tool2"),
      Row<B1_Drag2>("Scene8.Tool3"),
      Row<B1_Drag3>("Scene8.Tool4"),
      Row<Bottle1_Drag>(""),
      Row<Bottle2_Drag>(""),
      Row<Bottle3_Drag>(""),
      Row<Bottle4_Drag>(""),
      Row<Bowl1_Drag>(""),
      Row<Bowl2_Drag>(""),
      Row<Bowl3_Drag>(""),
  };
  return rows;
}

class IngredientDragTest : public CookingTest {
 protected:
  mg::SceneObject* zone = nullptr;
  mg::SceneObject* pose = nullptr;
  mg::SceneObject* arrow = nullptr;

  // A camera, the 2 x 2 zone at the origin, a snap pose and the arrow; controllers as asked.
  void Stage(bool withControllers, const std::function<void(mg::Engine&)>& more = {}) {
    Build([&](mg::Engine& e) {
      Camera(e);
      zone = Drawn(e, "zone", {0, 0, 0}, zoneSprite);
      pose = Placement(e, "pose", {0.25f, 0.5f, 0.5f});
      // The turn and the scale differ from an item's own, so a snap that copied only the position
      // would be noticed.
      pose->SetLocalAngles({0, 0, 30});
      pose->SetLocalScale({0.8f, 0.8f, 1});
      arrow = Drawn(e, "Arrow", {0, 4, 0}, square);
      if (withControllers) {
        StandIn(e, "Scene1");
        StandIn(e, "Scene2");
        StandIn(e, "Scene4");
        StandIn(e, "Scene8");
      }
      // Runs last, because the items it builds point to the zone, the pose and the arrow created
      // above.
      if (more) more(e);
    });
  }
  // An item with a box, the member's drag (enabled: armed) and, for pourers, a disabled pour.
  IngredientDrag* Item(mg::Engine& e, const Member& m, const char* name, mg::Vec3 at,
                       bool withPour = true) {
    auto* item = Drawn(e, name, at, square, true);
    auto* drag = static_cast<IngredientDrag*>(e.AttachComponent(item, m.cls()));
    drag->Rects = {zone};
    drag->fixed_position = pose;
    drag->Arrow = arrow;
    // Starts disabled, so a pour that is on after the drop was switched on by the drop. Leaving it
    // out gives the missing-target case.
    if (withPour) mg::SetComponentEnabled(e.AttachComponent<Oil_Rotate>(item), false);
    return drag;
  }
  // Press at from, move to to over a few frames (the last one inside), keep holding.
  void DragTo(mg::Vec2 from, mg::Vec2 to) {
    PressAt(from);
    Frame();
    for (int i = 1; i <= 3; ++i) {
      MoveTo({from.x + (to.x - from.x) * i / 3.0f, from.y + (to.y - from.y) * i / 3.0f});
      Frame();
    }
  }
};

TEST_F(IngredientDragTest, EachMemberSnapsRemovesItsDragAndDoesItsOwnDropAction) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    // The list keeps its entries from one stage to the next, and the check below compares it as a
    // whole.
    Steps().clear();
    IngredientDrag* drag = nullptr;
    mg::SceneObject* item = nullptr;
    Stage(true, [&](mg::Engine& e) {
      drag = Item(e, m, "item", {-3, 0, 0});
      item = drag->Object();
    });
    Frame();
    DragTo({-3, 0}, {0.2f, 0.1f});
    ExpectNear(item->WorldPosition(), {0.25f, 0.5f, 0.5f});
    EXPECT_NEAR(item->LocalAngles().z, 30, 1e-3);
    ExpectNear(item->LocalScale(), {0.8f, 0.8f, 1});
    // Looked up by the row's class object, since the type is not known at compile time inside this
    // loop.
    EXPECT_EQ(item->FindComponentOfClass(m.cls()), nullptr);
    EXPECT_FLOAT_EQ(arrow->FindComponent<mg::SpriteImage>()->GetColor().a, 0);
    const bool pours = std::string(m.step).empty();
    EXPECT_EQ(item->FindComponent<Oil_Rotate>()->Enabled(), pours);
    // Both directions are checked: a pouring item must call no controller at all, and the others
    // exactly one step, once.
    EXPECT_EQ(Steps(), pours ? std::vector<std::string>{} : std::vector<std::string>{m.step});
    // The drag is gone: holding on and releasing leaves the item where it snapped.
    MoveTo({3, 3});
    Frame();
    Release();
    Frame();
    ExpectNear(item->WorldPosition(), {0.25f, 0.5f, 0.5f});
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(IngredientDragTest, AMissingTargetIsAnErrorLineAndTheItemStaysSnapped) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    mg::SceneObject* item = nullptr;
    // No controllers, and no pour on the pouring items.
    Stage(false, [&](mg::Engine& e) { item = Item(e, m, "item", {-3, 0, 0}, false)->Object(); });
    // The log keeps growing over the rows, so the number of lines is taken afresh for each and
    // must rise by exactly one.
    const size_t before = ErrorLines();
    Frame();
    DragTo({-3, 0}, {0.2f, 0.1f});
    EXPECT_EQ(ErrorLines(), before + 1) << AllErrors();
    const std::string last = engine.GetLog().Lines().back().text;
    const bool pours = std::string(m.step).empty();
    // For a pouring item the line must name the absent component, otherwise the absent object.
    // Each object name in the table is six characters long, so "Scene2.Tool4" gives "Scene2".
    const std::string wanted =
        pours ? "Oil_Rotate" : std::string(m.step).substr(0, 6);  // the controller's object
    EXPECT_NE(last.find(wanted), std::string::npos) << last;
    ExpectNear(item->WorldPosition(), {0.25f, 0.5f, 0.5f});
    EXPECT_EQ(item->FindComponentOfClass(m.cls()), nullptr);
    EXPECT_TRUE(Steps().empty());
    Release();
    Frame();
  }
}

TEST_F(IngredientDragTest, APressSetsOnlyItsOwnClassReturnPointAndTheReleaseGoesThere) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    // Gives every class a value that no press here produces, so a press that wrote to a sibling's
    // return point would show up as a change from (9, 9).
    for (const Member& other : Members()) other.returnPoint() = {9, 9};
    mg::SceneObject* item = nullptr;
    Stage(true, [&](mg::Engine& e) { item = Item(e, m, "item", {-3, 1, 0.5f})->Object(); });
    Frame();
    PressAt({-3, 1});
    Frame();
    for (const Member& other : Members()) {
      const mg::Vec2 p = other.returnPoint();
      // Compares addresses, which works because both loops walk the same static table.
      if (&other == &m)
        EXPECT_TRUE(p.x == -3 && p.y == 1) << other.name;
      else
        EXPECT_TRUE(p.x == 9 && p.y == 9) << other.name;
    }
    MoveTo({-2, 3});
    Frame();
    Release();
    Frame();
    // The item started at z 0.5 but comes back at z 0: the return point holds only x and y.
    ExpectNear(item->WorldPosition(), {-3, 1, 0});
  }
}

TEST_F(IngredientDragTest, TwoItemsOfOneClassShareTheReturnPoint) {
  mg::SceneObject* first = nullptr;
  mg::SceneObject* second = nullptr;
  const Member& flour = Members()[0];
  Stage(true, [&](mg::Engine& e) {
    first = Item(e, flour, "first", {-3, 2, 0})->Object();
    second = Item(e, flour, "second", {3, 2, 0})->Object();
  });
  Frame();
  // Pressing the second item stores (3, 2) in the static point that both items share.
  PressAt({3, 2});
  Frame();
  Release();
  Frame();
  // A return of the first item that was never pressed since goes where the second was picked up.
  auto* drag = first->FindComponent<Floor_Drag>();
  // Called directly, without a press of this item, so nothing has replaced the point stored by the
  // second one. The first item therefore lands at (3, 2) and not at its own (-3, 2).
  drag->OnPressEnd();
  ExpectNear(first->WorldPosition(), {3, 2, 0});
  ExpectNear(second->WorldPosition(), {3, 2, 0});
}

class MachineDragTest : public IngredientDragTest {
 protected:
  Machine_Drag* drag = nullptr;
  mg::FrameAnimator* part = nullptr;  // the moving part's animator
  mg::FrameAnimator* own = nullptr;   // the mixer's own animator

  void SetUp() override {
    IngredientDragTest::SetUp();
    auto* clip = engine.Assets().Add<mg::FrameClip>("test/spin");
    clip->frames = {0, 1};
    // Without the loop the two frames would soon run out, and the tests could not tell a stopped
    // animator from a finished one.
    clip->loop = true;
    Stage(true, [&](mg::Engine& e) {
      // Built without a pour, as this class calls a controller step when dropped.
      drag = static_cast<Machine_Drag*>(Item(e, Members()[3], "mixer", {-3, 0, 0}, false));
      own = e.AttachComponent<mg::FrameAnimator>(drag->Object());
      own->clips = {clip};
      // A child of the mixer with an animator of its own, so the tests can follow the two
      // animators separately.
      auto* beaters = e.CreateObject("beaters", drag->Object());
      drag->sprite_animator = e.AttachComponent<mg::AtlasSprite>(beaters);
      part = e.AttachComponent<mg::FrameAnimator>(beaters);
      part->clips = {clip};
    });
    Frame();
  }
};

TEST_F(MachineDragTest, TheMovingPartRunsWhileHeldAndStopsAtTheReleaseAndInFunctionalityOff) {
  PressAt({-3, 0});
  Frame();
  EXPECT_TRUE(part->IsPlaying());
  EXPECT_TRUE(own->IsPlaying());
  MoveTo({-4, 2});
  Frames(2);
  Release();
  Frame();
  EXPECT_FALSE(part->IsPlaying());
  EXPECT_FALSE(own->IsPlaying());

  PressAt({-3, 0});
  Frame();
  ASSERT_TRUE(part->IsPlaying());
  // Sent while the mixer is still held, so the stop comes from this message and not from a
  // release. The release that follows must then cause no error.
  engine.SendByName(drag->Object(), "Functionality_Off");
  EXPECT_FALSE(part->IsPlaying());
  EXPECT_FALSE(own->IsPlaying());
  Release();
  Frame();
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(MachineDragTest, TheDropLeavesTheMovingPartRunningForTheController) {
  DragTo({-3, 0}, {0.2f, 0.1f});
  EXPECT_EQ(Steps(), std::vector<std::string>{"Scene2.Tool4"});
  Release();
  // The drop has removed the drag, so this release no longer reaches it. Thirty frames later both
  // animators must still run, as stopping them is left to the controller.
  Frames(30);
  EXPECT_TRUE(part->IsPlaying());
  EXPECT_TRUE(own->IsPlaying());
}

TEST_F(MachineDragTest, WithoutAMovingPartThePressAndReleaseOnlyDriveTheOwnAnimator) {
  // Cuts only the link from the drag to the part. The part's animator still exists, so the test
  // can see that it is left alone.
  drag->sprite_animator = nullptr;
  PressAt({-3, 0});
  Frame();
  EXPECT_TRUE(own->IsPlaying());
  EXPECT_FALSE(part->IsPlaying());
  Release();
  Frame();
  EXPECT_FALSE(own->IsPlaying());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The mixer's drop reaches the flour, milk and butter scene's controller wherever it is placed.
TEST_F(IngredientDragTest, TheMixerCallsTheMixingStepOnSceneTwoInAnyScenePosition) {
  std::vector<mg::SceneSource> list;
  // Twenty empty scenes, just enough of a list for position 16 to be loaded. The step must still
  // go to Scene2, which shows that the target is a fixed name and does not follow the scene
  // position.
  for (int i = 0; i < 20; ++i) list.push_back({"s" + std::to_string(i), [](mg::Engine&) {}});
  engine.SetSceneList(std::move(list));
  ASSERT_TRUE(engine.LoadScene(16));
  Stage(true, [&](mg::Engine& e) { Item(e, Members()[3], "mixer", {-3, 0, 0}, false); });
  Frame();
  DragTo({-3, 0}, {0.2f, 0.1f});
  EXPECT_EQ(Steps(), std::vector<std::string>{"Scene2.Tool4"});
}

}  // namespace
