// The first cooking scene's controller through a small scene built in code: where it differs
// from the cooking controller (the drop counter, the container's way in and out, the arming at
// once, no end sound, Tool4) and the three drops driven by the pointer.
#include <functional>
#include <string>
#include <vector>

#include "cooking_fixture.h"
#include "frame/game_manager.h"
#include "frame/templates/zone_drag.h"
#include "platform/tween.h"

namespace {

using cooktest::ExpectNear;
using namespace cooking;

using cooktest::kFrame;
using cooktest::kTol;

class Scene1Test : public cooktest::ControllerTest<Scene1> {
 protected:
  // Read by Load(), so a test has to set it beforehand.
  bool sugarPlacedArmed = false;
  mg::SceneObject* arrow = nullptr;
  mg::SoundPlayer* sugarVoice = nullptr;
  mg::SceneObject* step = nullptr;
  mg::SceneObject* marker = nullptr;
  double t1 = 0;  // the first frame

  void SetUp() override {
    ControllerTest::SetUp();
    // The draw order 7 is a marker: a test later finds the same value on the burst that was cloned
    // from this template.
    step = BurstTemplate("step_burst", 7);
    marker = engine.CreateTemplate("marker");
  }

  // The container (slot 5) under the top edge object, with the three items and the zone on it;
  // the poses stand on the container too, so dropped items leave with it.
  void Load() {
    Build([this](mg::Engine& e) {
      Camera(e);
      auto* ctrl = e.CreateObject("Scene1");
      controller = e.AttachComponent<Scene1>(ctrl);
      auto* end = LoopingSound(e, ctrl);  // present, and never played by this scene
      end->loop = false;
      controller->Particles1 = step;
      controller->Particles2 = BurstTemplate("press_burst", 3);
      controller->Particles3 = BurstTemplate("landing_burst", 4);
      controller->tempObjectUse = marker;
      std::vector<mg::Ref<mg::SceneObject>> edges;
      // The order is fixed by the controller's list. Index 2 is the top edge, and the container
      // hangs from it, so moving that edge carries the container and everything on it.
      for (const char* name : {"left", "right", "top", "bottom"})
        edges.push_back(e.CreateObject(name));
      controller->LeftRighUpDown = edges;
      auto* container = Drawn(e, "container", {3, 0, 0}, zoneSprite, false, edges[2].Get());
      auto* zone = Drawn(e, "zone", {4, 0, 0}, zoneSprite, false, container);
      arrow = Drawn(e, "Arrow", {0, 4, 0}, square);
      auto item = [&](const char* name, mg::Vec3 at, mg::Vec3 pose, const mg::ClassInfo& drag) {
        auto* o = Drawn(e, name, at, square, true, container);
        // Shape and drag start switched off, so an item cannot be picked up until the controller
        // arms it.
        mg::SetComponentEnabled(o->FindComponent<mg::BoxShape2D>(), false);
        // The class is passed in as data, so the call returns a general component. The cast holds
        // because the three classes used below are all ingredient drags.
        auto* d = static_cast<IngredientDrag*>(e.AttachComponent(o, drag));
        mg::SetComponentEnabled(d, false);
        d->Rects = {zone};
        d->fixed_position = Placement(e, std::string(name) + "_pose", pose);
        d->fixed_position->Reparent(container);
        d->Arrow = arrow;
        d->arrowSelf_position = Placement(e, std::string(name) + "_arrow", {at.x, at.y + 1, 0});
        return d;
      };
      auto* sugar = item("sugar", {1, 2, 0}, {3.6f, 0.4f, 0}, SugerPack_Drag::StaticClass());
      sugarVoice = LoopingSound(e, sugar->Object());
      sugarVoice->loop = false;
      sugar->tool_voice_sound = sugarVoice;
      if (sugarPlacedArmed) {
        mg::SetComponentEnabled(sugar, true);
        mg::SetComponentEnabled(sugar->Object()->FindComponent<mg::BoxShape2D>(), true);
      }
      auto* icecream =
          item("icecream", {1, 0, 0}, {4.4f, 0.4f, 0}, IceCreamPack_Drag::StaticClass());
      auto* eggs = item("eggs", {1, -2, 0}, {4, -0.4f, 0}, EggTray_Drag::StaticClass());
      // The positions in this list are what Slot() and Armed() refer to: 0 next, 1 back, 2 sugar,
      // 3 ice cream, 4 eggs, 5 container. Three fillers push the cloth to slot 9.
      controller->Arrays = {Drawn(e, "next", {7, -4, 0.5f}, square),
                            Drawn(e, "back", {-7, -4, 0}, square),
                            sugar->Object(),
                            icecream->Object(),
                            eggs->Object(),
                            container};
      for (const char* name : {"any6", "any7", "any8"})
        controller->Arrays.push_back(e.CreateObject(name));
      auto* cloth = Drawn(e, "cloth", {-6, 2, 0}, square, true);
      mg::SetComponentEnabled(cloth->FindComponent<mg::BoxShape2D>(), false);
      mg::SetComponentEnabled(e.AttachComponent<frame::Cloth_Drag>(cloth), false);
      controller->Arrays.push_back(cloth);
    });
  }
  void Start() {
    Frame();
    t1 = engine.GameTime();
  }

  int StepBursts() {
    int n = 0;
    for (auto& ev : Events("clone")) n += ev.detail == "step_burst";
    return n;
  }
  // The pointer takes one frame per stage and passes the halfway point, so the item is dragged and
  // does not jump. From {1, 2} into {3.9, 0.1} that point is {2.45, 1.05}.
  void DropItem(mg::Vec2 from, mg::Vec2 into) {
    PressAt(from);
    Frame();
    MoveTo({(from.x + into.x) / 2, (from.y + into.y) / 2});
    Frame();
    MoveTo(into);
    Frame();
    Release();
    Frame();
  }
};

TEST_F(Scene1Test, CreationResetsTheDropCounterWhateverAnEarlierSceneLeft) {
  // Set before loading, because the controller resets the counter when it is created and not in
  // its first frame.
  frame::GameManager::Instance().drag_couting = 7;
  Load();
  EXPECT_EQ(frame::GameManager::Instance().drag_couting, 0);
  EXPECT_EQ(controller->HomeMarkers().size(), 10u);
  EXPECT_TRUE(engine.HasPendingCall(controller, "AdsShow"));
}

TEST_F(Scene1Test, TheContainerSlidesInOverThreeSecondsAndThenTheSugarPackGoesLive) {
  Load();
  Start();
  // The start position is 3 to the right of the button's home at x 7, and it stays out there until
  // the scene's end brings it in.
  ExpectNear(Slot(0)->WorldPosition(), {10, -4, 0});
  ExpectNear(Slot(5)->WorldPosition(), {3, 10, 0});  // carried off by the top edge object
  // The slide waits 1 s and then takes 2 s from y 10 down to 0, which gives 5 at the halfway check
  // and the home position at 3 s.
  Until(t1 + 1 - kFrame);
  ExpectNear(Slot(5)->WorldPosition(), {3, 10, 0});
  EXPECT_FALSE(Armed<SugerPack_Drag>(2));
  Until(t1 + 2);
  EXPECT_NEAR(Slot(5)->WorldPosition().y, 5, 0.1);  // linear: halfway after 1 s of moving
  Until(t1 + 3 - 2 * kFrame);
  EXPECT_FALSE(Armed<SugerPack_Drag>(2));
  Until(t1 + 3 + kTol);
  ExpectNear(Slot(5)->WorldPosition(), Home(5));
  EXPECT_TRUE(Armed<SugerPack_Drag>(2));
  EXPECT_FALSE(Armed<IceCreamPack_Drag>(3));
  EXPECT_FALSE(Armed<EggTray_Drag>(4));
  Frame();
  // The player has no clip, hence "(none)" in the log. One entry means the sugar pack was armed a
  // single time.
  EXPECT_EQ(Times("sound", "top/container/sugar", "play (none)").size(), 1u);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(Scene1Test, ASugarPackPlacedArmedIsArmedOnceAndStillWorks) {
  sugarPlacedArmed = true;
  Load();
  Start();
  Until(t1 + 3.5);
  EXPECT_TRUE(Armed<SugerPack_Drag>(2));
  // Arming a pack that is already live must not play its voice a second time.
  EXPECT_EQ(Times("sound", "top/container/sugar", "play (none)").size(), 1u);
  DropItem({1, 2}, {3.9f, 0.1f});
  EXPECT_TRUE(Armed<IceCreamPack_Drag>(3));
}

TEST_F(Scene1Test, EachDropArmsTheNextItemInItsFrameAndTheItemsStayWhereTheySnapped) {
  Load();
  Start();
  Until(t1 + 3.2);
  struct Case {
    const char* item;
    mg::Vec2 from;
    int slot;
    mg::Vec3 snapped;
    std::function<bool()> nextArmed;
  };
  const Case cases[] = {
      {"sugar", {1, 2}, 2, {3.6f, 0.4f, 0}, [this] { return Armed<IceCreamPack_Drag>(3); }},
      {"icecream", {1, 0}, 3, {4.4f, 0.4f, 0}, [this] { return Armed<EggTray_Drag>(4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const int bursts = StepBursts();
    PressAt(c.from);
    Frame();
    MoveTo({3.9f, 0.1f});
    Frame();
    // The pointer is still pressed here: the drop counts as soon as the item reaches the zone, and
    // the next item is armed in that same frame, before the release.
    EXPECT_TRUE(c.nextArmed());
    EXPECT_EQ(StepBursts(), bursts + 1);
    EXPECT_EQ(engine.FindObject("step_burst")->FindComponent<mg::Drawable>()->DrawOrder(), 7);
    Release();
    Frames(120);
    // The snapped pose differs from the pointer's {3.9, 0.1}, and it must still hold after the
    // release and 120 more frames, so nothing pulls the item back.
    ExpectNear(Slot(c.slot)->WorldPosition(), c.snapped);
    EXPECT_FALSE(mg::HasTweens(Slot(c.slot)));
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(Scene1Test, TheLastDropSendsTheContainerTenToTheRightWithEverythingOnItThenNextComesIn) {
  Load();
  Start();
  Until(t1 + 3.2);
  DropItem({1, 2}, {3.9f, 0.1f});
  DropItem({1, 0}, {3.9f, 0.1f});
  // The last drop is written out instead of using DropItem(), since the time has to be read in the
  // frame of the drop, before the release takes another one.
  PressAt({1, -2});
  Frame();
  MoveTo({3.9f, 0.1f});
  Frame();
  const double drop = engine.GameTime();
  Release();
  // The way out mirrors the way in: 1 s of waiting, then 2 s of moving, so the container has left
  // 3 s after the drop.
  Until(drop + 1 - kFrame);
  ExpectNear(Slot(5)->WorldPosition(), Home(5));
  Until(drop + 3 - 2 * kFrame);
  ExpectNear(Slot(0)->WorldPosition(), {10, -4, 0});
  Until(drop + 3 + kTol);
  ExpectNear(Slot(5)->WorldPosition(), Home(5) + mg::Vec3{10, 0, 0});
  // The tray snapped to its pose at x 4 and travelled the container's 10 units, which makes 14.
  ExpectNear(Slot(4)->WorldPosition(), {14, -0.4f, 0});  // the egg tray left with it
  ASSERT_EQ(Times("message", "Scene1", "Complete_Scene").size(), 1u);
  EXPECT_NEAR(Times("message", "Scene1", "Complete_Scene")[0] - drop, 3, kTol);
  // The next button starts its way in when the container has left and needs 1 s, so it is home 4 s
  // after the drop.
  Until(drop + 4 + kTol);
  ExpectNear(Slot(0)->WorldPosition(), Home(0));
  // No end sound, though the controller object carries one.
  EXPECT_TRUE(Times("sound", "Scene1", "play (none)").empty());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(Scene1Test, Tool4HidesTheArrowAndEndsTheSceneAtOnce) {
  Load();
  Start();
  // Made visible first, so the alpha of 0 below can only come from Tool4.
  arrow->FindComponent<mg::SpriteImage>()->SetColor({1, 1, 1, 1});
  const double t = engine.GameTime();
  engine.SendByName(controller->Object(), "Tool4");
  EXPECT_FLOAT_EQ(arrow->FindComponent<mg::SpriteImage>()->GetColor().a, 0);
  // Tool4 skips the container's exit, so the button needs just its own 1 s.
  Until(t + 1 + kTol);
  ExpectNear(Slot(0)->WorldPosition(), Home(0));
}

TEST_F(Scene1Test, TheEmptyBehaviourDoesNothing) {
  Load();
  auto* empty = engine.AttachComponent<Scene11>(engine.CreateObject("empty"));
  // Ten frames let its start and updates run; it has to stay enabled and log no error.
  Frames(10);
  EXPECT_TRUE(empty->Enabled());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace
