// The shipped cooking scenes from their data files: what the controllers need is there, the
// scenes fit a landscape phone screen, and going back and forth between them leaks nothing.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cooking_fixture.h"
#include "frame/one_shots.h"
#include "frame/sprite_button.h"
#include "frame/templates/zone_drag.h"

namespace {

using cooktest::CookingGameTest;
using namespace cooking;

using cooktest::Box;
using cooktest::Drawing;
using cooktest::kHalfHeight;
using cooktest::kHalfWidth;

// Loads the shipped scene files through the base fixture, so a wrong reference in the data fails
// here without any step being played. The helpers are static and take the object to check, because
// each test loads its own scene.
class CookingScenesTest : public CookingGameTest {
 protected:
  // Gives null both for an unset reference and for an object without a T, so a caller needs only
  // one null check.
  template <class T>
  static T* On(const mg::Ref<mg::SceneObject>& obj) {
    return obj ? obj->FindComponent<T>() : nullptr;
  }
  // False for a missing component as well as for an enabled one, so expecting true proves that the
  // component is there and is switched off.
  static bool Off(const mg::Component* c) { return c && !c->Enabled(); }
  // The ASSERT here returns from this helper alone: the calling test is marked failed but goes on
  // with its next line.
  static void ExpectButtonSends(const mg::Ref<mg::SceneObject>& button, const char* message,
                                const mg::SceneObject* to) {
    auto* b = On<frame::SpriteButton>(button);
    ASSERT_NE(b, nullptr) << message;
    EXPECT_EQ(b->ActionDown, message);
    EXPECT_EQ(b->targetObject.Get(), to) << message;
  }
};

TEST_F(CookingScenesTest, TheMixerSceneHoldsWhatItsStepsNeed) {
  ASSERT_TRUE(engine.LoadScene(kMixer));
  auto* c = Controller<Scene2>("Scene2");
  ASSERT_NE(c, nullptr);
  // The exact size is asserted first because slots 0 to 5 are read by index below: Next, Back,
  // three pourers, then the mixer.
  ASSERT_EQ(c->Arrays.size(), 6u);
  ExpectButtonSends(c->Arrays[0], "Button_Next", c->Object());
  ExpectButtonSends(c->Arrays[1], "Button_Back", c->Object());
  struct Pourer {
    int slot;
    std::function<mg::Component*(mg::SceneObject*)> drag;
  };
  const Pourer pourers[] = {
      {2, [](mg::SceneObject* o) -> mg::Component* { return o->FindComponent<Floor_Drag>(); }},
      {3, [](mg::SceneObject* o) -> mg::Component* { return o->FindComponent<Sauce_Drag>(); }},
      {4, [](mg::SceneObject* o) -> mg::Component* { return o->FindComponent<Butter_Drag>(); }}};
  for (const Pourer& p : pourers) {
    SCOPED_TRACE(p.slot);
    mg::SceneObject* item = c->Arrays[static_cast<size_t>(p.slot)].Get();
    EXPECT_TRUE(Off(p.drag(item)));
    EXPECT_TRUE(Off(item->FindComponent<mg::PolygonShape2D>()));
    auto* pour = item->FindComponent<Oil_Rotate>();
    // An ASSERT, since the lines below dereference the pour; Off has then ruled out null too.
    ASSERT_TRUE(Off(pour));
    // The pour's step number follows from the slot: slots 2, 3 and 4 must carry 0, 1 and 2. A
    // swapped pair in the data would show up here.
    EXPECT_EQ(pour->ScriptNumber, p.slot - 2);
    ASSERT_FALSE(pour->things_scale.empty());
    // Each layer must start flat, because the pour shows it by scaling it up from 0; one left at
    // full size would be visible before its pour.
    for (auto& layer : pour->things_scale) EXPECT_EQ(layer->LocalScale().x, 0) << layer->Name();
  }
  mg::SceneObject* mixer = c->Arrays[5].Get();
  auto* machine = mixer->FindComponent<Machine_Drag>();
  ASSERT_TRUE(Off(machine));
  EXPECT_TRUE(Off(mixer->FindComponent<mg::PolygonShape2D>()));
  // What the press starts is what Tool44 stops by name.
  EXPECT_EQ(machine->tool_working_sound.Get(),
            engine.FindObject("tool4")->FindComponent<mg::SoundPlayer>());
  // The animator sits on tool44 while the sound sits on tool4, so the two references are checked
  // against different objects.
  EXPECT_EQ(machine->sprite_animator->Object(), engine.FindObject("tool44"));
  EXPECT_NE(engine.FindObject("tool44")->FindComponent<mg::FrameAnimator>(), nullptr);
  for (const char* layer :
       {"floor_bowl", "milk_bowl", "butter1_bowl", "butter2_bowl", "butter3_bowl"})
    EXPECT_TRUE(Off(engine.FindObject(layer)->FindComponent<frame::Color_0>())) << layer;
  EXPECT_EQ(engine.FindObject("final_color_bowl")->Tint().a, 0);
}

TEST_F(CookingScenesTest, TheFirstCookingSceneHoldsWhatItsStepsNeed) {
  ASSERT_TRUE(engine.LoadScene(kFirstCooking));
  auto* c = Controller<Scene1>("Scene1");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Arrays.size(), 10u);
  for (size_t i = 0; i < 10; ++i) EXPECT_TRUE(c->Arrays[i]) << i;
  ExpectButtonSends(c->Arrays[0], "Button_Next", c->Object());
  ExpectButtonSends(c->Arrays[1], "Button_Back", c->Object());
  mg::SceneObject* container = c->Arrays[5].Get();
  // The container starts under an edge object, so its way in shows.
  EXPECT_NE(std::find(c->LeftRighUpDown.begin(), c->LeftRighUpDown.end(), container->Parent()),
            c->LeftRighUpDown.end());
  struct Item {
    int slot;
    // Returns the shared drag base, so that the zone and the snap pose can be read in the same way
    // for all three items.
    std::function<IngredientDrag*(mg::SceneObject*)> drag;
  };
  const Item items[] = {
      {2, [](mg::SceneObject* o) -> IngredientDrag* { return o->FindComponent<SugerPack_Drag>(); }},
      {3,
       [](mg::SceneObject* o) -> IngredientDrag* { return o->FindComponent<IceCreamPack_Drag>(); }},
      {4, [](mg::SceneObject* o) -> IngredientDrag* { return o->FindComponent<EggTray_Drag>(); }}};
  for (const Item& it : items) {
    SCOPED_TRACE(it.slot);
    mg::SceneObject* item = c->Arrays[static_cast<size_t>(it.slot)].Get();
    IngredientDrag* drag = it.drag(item);
    EXPECT_TRUE(Off(drag));
    // Asks for the base shape class, so the outline may be of any kind as long as it is there and
    // disabled.
    EXPECT_TRUE(Off(item->FindComponent<mg::Shape2D>()));
    // Items, zone and snap poses stand on the container, so all of it leaves together.
    EXPECT_TRUE(item->IsInSubtreeOf(container));
    EXPECT_TRUE(drag->Rects.at(0)->IsInSubtreeOf(container));
    EXPECT_TRUE(drag->fixed_position->IsInSubtreeOf(container));
  }
  mg::SceneObject* cloth = c->Arrays[9].Get();
  EXPECT_TRUE(Off(cloth->FindComponent<frame::Cloth_Drag>()));
  EXPECT_TRUE(Off(cloth->FindComponent<mg::Shape2D>()));
}

// Visits all six shipped scenes. Each is left to settle first, because an item still on its way in
// would be measured in the wrong place.
TEST_F(CookingScenesTest, EverythingTheChildTouchesIsOnTheLandscapeScreenAndApart) {
  struct Scene {
    int position;
    const char* controller;
    double settle;  // until the first item is armed
  };
  const Scene scenes[] = {{kFirstCooking, "Scene1", 3.2}, {kMixer, "Scene2", 0.1},
                          {16, "Scene4", 0.1},           {17, "Scene5", 0.1},
                          {18, "Scene6", 0.1},           {19, "Scene8", 0.1}};
  for (const Scene& s : scenes) {
    SCOPED_TRACE(s.controller);
    ASSERT_TRUE(engine.LoadScene(s.position));
    // Until takes an absolute game time, and the clock is not assumed to restart with a load, so
    // the wait is added to the current time.
    Until(engine.GameTime() + s.settle);
    auto* c = Controller<frame::SceneController>(s.controller);
    // The Back button and every item with an ingredient drag that shows (a colour cup waits at
    // scale 0 for its turn).
    std::vector<mg::SceneObject*> touchable = {c->Arrays[1].Get()};
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      if (o->FindComponent<IngredientDrag>() && o->LocalScale().x != 0) touchable.push_back(o);
    });
    std::vector<Box> touched;
    for (mg::SceneObject* o : touchable) {
      Box b = Drawing(o);
      // An empty box has its minimum at 1e9 and its maximum at -1e9, which passes both OnScreen
      // and OffScreen. Ruling it out first gives the checks below a meaning.
      ASSERT_FALSE(b.Empty()) << o->Name();
      EXPECT_TRUE(b.OnScreen()) << o->Name();
      // Comparing only with the boxes already collected tests each pair once. Overlaps is strict,
      // so two boxes that merely share an edge count as apart.
      for (const Box& other : touched) EXPECT_FALSE(b.Overlaps(other)) << o->Name();
      touched.push_back(b);
      if (auto* drag = o->FindComponent<IngredientDrag>()) {
        EXPECT_TRUE(Drawing(drag->Rects.at(0).Get()).OnScreen()) << o->Name();
        mg::Vec3 pose = drag->fixed_position->WorldPosition();
        // Only the pose's point is tested, not the item's full drawing there: x within about 8.89
        // (5 * 1280 / 720) and y within 5.
        EXPECT_TRUE(std::abs(pose.x) < kHalfWidth && std::abs(pose.y) < kHalfHeight) << o->Name();
      }
    }
    // The Next button's home, where it lands at the end.
    Box next = Drawing(c->Arrays[0].Get());
    const mg::Vec3 home = c->HomeMarkers()[0]->WorldPosition();
    const mg::Vec3 now = c->Arrays[0]->WorldPosition();
    // The box is moved instead of the button: with home at x 7 and the button now at x 12, both
    // edges shift by -5. The button itself stays put for the off-screen check below, which
    // measures it afresh.
    next.minX += home.x - now.x;
    next.maxX += home.x - now.x;
    EXPECT_TRUE(next.OnScreen());
    EXPECT_TRUE(Drawing(c->Arrays[0].Get()).OffScreen()) << "Next waits off screen";
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(CookingScenesTest, TheCounterIsOutOfSightBeforeItComesInAndAfterItLeaves) {
  ASSERT_TRUE(engine.LoadScene(kFirstCooking));
  Frame();
  auto* c = Controller<Scene1>("Scene1");
  mg::SceneObject* counter = c->Arrays[5].Get();
  EXPECT_TRUE(Drawing(counter).OffScreen());
  // The last drop sends it 10 to the right, with what stands on it.
  Until(engine.GameTime() + 3.2);
  EXPECT_TRUE(Drawing(counter).OnScreen());
  // Sends the last drop's message straight to the controller, so the exit is tested without
  // dragging the three items.
  engine.SendByName(c->Object(), "Tool3");
  Until(engine.GameTime() + 3.1);
  EXPECT_TRUE(Drawing(counter).OffScreen());
}

// Both scenes of a pair are counted on every visit, so objects left behind by either direction
// show up as a changed count.
TEST_F(CookingScenesTest, NextAndBackTwentyTimesLoadTheSameSceneEachTime) {
  struct Pair {
    int first;
    const char* firstController;
    const char* secondController;  // at first + 1
  };
  // The second scene is at first + 1, so the pairs cover positions 14 and 15, 16 and 17, 18 and
  // 19.
  for (const Pair& p : {Pair{kFirstCooking, "Scene1", "Scene2"}, Pair{16, "Scene4", "Scene5"},
                        Pair{18, "Scene6", "Scene8"}}) {
    SCOPED_TRACE(p.firstController);
    ASSERT_TRUE(engine.LoadScene(p.first));
    Frame();
    std::vector<size_t> first, second;
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE(round);
      // Counted before the button message is sent, so that nothing the message creates is
      // included.
      first.push_back(LiveObjects());
      engine.SendByName(engine.FindObject(p.firstController), "Button_Next");
      // The load must have happened within two seconds of the message; the two extra frames absorb
      // clock rounding.
      Until(engine.GameTime() + 2 + 2 * support::kDt);
      // Stops the test at once, since the next message is addressed to a controller that exists
      // only in the second scene.
      ASSERT_EQ(engine.CurrentSceneIndex(), p.first + 1);
      second.push_back(LiveObjects());
      engine.SendByName(engine.FindObject(p.secondController), "Button_Back");
      Until(engine.GameTime() + 2 + 2 * support::kDt);
      ASSERT_EQ(engine.CurrentSceneIndex(), p.first);
    }
    // All 20 counts must equal the first one. Growth of a single object per round would leave only
    // one match.
    EXPECT_EQ(std::count(first.begin(), first.end(), first[0]), 20);
    EXPECT_EQ(std::count(second.begin(), second.end(), second[0]), 20);
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace
