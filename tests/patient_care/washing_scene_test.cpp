// The washing scene from its scene file: the controller's differences from the template, and a
// full play-through with a scripted input that scrubs every spot.
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/one_shots.h"
#include "frame/sprite_button.h"
#include "patient_care/washing/third_scene.h"
#include "platform/scene_loader.h"
#include "platform/tween.h"
#include "washing_fixture.h"

using namespace frame;
using namespace patient_care;

namespace {

using doctortest::ExpectNear;
using washtest::WashingTest;

constexpr int kWashingPosition = 3;

std::string DataFile(const std::string& name) {
  std::ifstream in(std::string(MARIGOLD_SOURCE_DATA_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class WashingSceneTest : public WashingTest {
 protected:
  Third_Scene* controller = nullptr;

  void SetUp() override {
    WashingTest::SetUp();
    // The washing scene at its list position, between scenes that hold only a camera.
    const std::string empty =
        R"({"format": 1, "objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "SceneCamera", "fields": {"orthographicSize": 5, "main": true}}]}]})";
    const std::string game = R"({"format": 1, "assets": ["assets.json", "washing_assets.json"], "scenes": [
        {"name": "a", "file": "empty.json"}, {"name": "b", "file": "empty.json"},
        {"name": "c", "file": "empty.json"}, {"name": "Washing", "file": "washing.json"},
        {"name": "d", "file": "empty.json"}]})";
    auto data = mg::GameData::FromTexts({{"game.json", game},
                                         {"empty.json", empty},
                                         {"assets.json", DataFile("assets.json")},
                                         {"washing_assets.json", DataFile("washing_assets.json")},
                                         {"washing.json", DataFile("washing.json")}});
    data->Install(engine);
    ASSERT_TRUE(engine.LoadScene(kWashingPosition));
    mg::SceneObject* obj = engine.FindObject("3rd_Scene");
    ASSERT_NE(obj, nullptr);
    controller = obj->FindComponent<Third_Scene>();
    ASSERT_NE(controller, nullptr);
  }

  mg::SceneObject* Slot(int i) const { return controller->Arrays.at(static_cast<size_t>(i)).Get(); }
  mg::Vec3 Home(int i) const { return controller->HomeMarkers().at(static_cast<size_t>(i))->WorldPosition(); }
  mg::SceneObject* Named(const char* name) const {
    mg::SceneObject* o = engine.FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  float ArrowAlpha() const { return Named("Arrow")->FindComponent<mg::SpriteImage>()->GetColor().a; }

  // Runs frames until done() holds or seconds have passed; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine.GameTime() + seconds;
    while (!done()) {
      if (engine.GameTime() > end) return false;
      Frame();
    }
    return true;
  }

  void Tap(mg::Vec3 at) {
    PressAt({at.x, at.y});
    Frames(4);
    Release();
    Frame();
  }
};

TEST_F(WashingSceneTest, CreationSchedulesTheAdvertisingHookAndTheFirstFrameSendsTheEdgesAway) {
  EXPECT_TRUE(engine.HasPendingCall(controller, "AdsShow"));
  for (int k = 2; k <= 5; ++k) EXPECT_FALSE(Slot(k)->FindComponent<SpriteButton>()->Enabled());
  ASSERT_EQ(controller->HomeMarkers().size(), 10u);
  ExpectNear(Home(6), {6.5f, 2.6f, 0});

  Frame();
  ExpectNear(Named("left_edge")->WorldPosition(), {-10, 0, 0});
  ExpectNear(Named("right_edge")->WorldPosition(), {10, 0, 0});
  ExpectNear(Named("top_edge")->WorldPosition(), {0, 10, 0});
  ExpectNear(Named("bottom_edge")->WorldPosition(), {0, -10, 0});
  EXPECT_FLOAT_EQ(Slot(0)->WorldPosition().x, 10.0f);
  ExpectNear(Slot(6)->WorldPosition(), {16.5f, 2.6f, 0});

  Until(3.95);
  EXPECT_TRUE(engine.HasPendingCall(controller, "AdsShow"));
  EXPECT_EQ(Slot(2)->FindComponent<Enable_SpriteButton>(), nullptr);
  Until(4.05);
  EXPECT_FALSE(engine.HasPendingCall(controller, "AdsShow"));
  EXPECT_NE(Slot(2)->FindComponent<Enable_SpriteButton>(), nullptr);
  Frame();
  EXPECT_TRUE(Slot(2)->FindComponent<SpriteButton>()->Enabled());
  EXPECT_FALSE(Slot(3)->FindComponent<SpriteButton>()->Enabled());
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(WashingSceneTest, ArrivalCallbacksArmTheNamedDragOfTheirSlot) {
  Frame();
  struct Case {
    const char* callback;
    int slot;
    std::function<mg::Component*(mg::SceneObject*)> drag;
  };
  const Case cases[] = {
      {"T1_Coming", 6, [](mg::SceneObject* o) -> mg::Component* { return o->FindComponent<Shower_Drag>(); }},
      {"T2_Coming", 7, [](mg::SceneObject* o) -> mg::Component* { return o->FindComponent<Soup_Drag>(); }},
      {"T3_Coming", 8, [](mg::SceneObject* o) -> mg::Component* { return o->FindComponent<Shower_Drag>(); }},
      {"T4_Coming", 9, [](mg::SceneObject* o) -> mg::Component* { return o->FindComponent<Cloth_Drag>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.callback);
    mg::Component* drag = c.drag(Slot(c.slot));
    ASSERT_NE(drag, nullptr);
    EXPECT_FALSE(drag->Enabled());
    engine.SendByName(controller->Object(), c.callback);
    EXPECT_TRUE(drag->Enabled());
    // Its arming shows the hint arrow at the tool.
    Frame();
    EXPECT_FLOAT_EQ(ArrowAlpha(), 1.0f);
  }
}

TEST_F(WashingSceneTest, StepsOfferTheNextTaskButtonOrBringNextInAndHideTheArrow) {
  Until(6);
  Third_Scene* c3 = controller;
  struct Case {
    std::function<void()> step;
    int offered;  // slot given Enable_SpriteButton, -1 none
  };
  const Case cases[] = {{[c3] { c3->Tool1(); }, 3}, {[c3] { c3->Tool2(); }, 4}, {[c3] { c3->Tool3(); }, 5},
                        {[c3] { c3->Tool4(); }, -1}};
  for (const Case& c : cases) {
    Named("Arrow")->FindComponent<mg::SpriteImage>()->SetColor({1, 1, 1, 1});
    c.step();
    EXPECT_FLOAT_EQ(ArrowAlpha(), 0.0f);
    if (c.offered >= 0) {
      EXPECT_NE(Slot(c.offered)->FindComponent<Enable_SpriteButton>(), nullptr);
      EXPECT_FALSE(mg::HasTweens(Slot(0)));
    }
  }
  // Tool4: the Next button slides home in 1 s, with no wait.
  const double start = engine.GameTime();
  Frame();
  EXPECT_LT(Slot(0)->WorldPosition().x, 10.0f);
  Until(start + 1.02);
  ExpectNear(Slot(0)->WorldPosition(), Home(0));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(WashingSceneTest, WithoutAnActiveArrowTheStepsStillOfferTheButtonsAndBringNextIn) {
  Until(6);
  engine.SetObjectActive(Named("Arrow"), false);
  controller->Tool1();
  controller->Tool2();
  controller->Tool3();
  for (int slot = 3; slot <= 5; ++slot) EXPECT_NE(Slot(slot)->FindComponent<Enable_SpriteButton>(), nullptr);
  controller->Tool4();
  Until(engine.GameTime() + 1.02);
  ExpectNear(Slot(0)->WorldPosition(), Home(0));
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

// The whole scene, played the way a child would: each task button in turn, each tool dragged
// over every spot of its tree.
TEST_F(WashingSceneTest, PlaysThroughItsFourTasksToTheNextButton) {
  struct Task {
    const char* tool;
    const char* spots;
  };
  const Task tasks[] = {{"shower1", "mud_spots"}, {"soap", "foam_spots"}, {"shower2", "foam_spots"},
                        {"cloth", "foam_spots"}};
  auto dragOf = [](mg::SceneObject* tool) -> DragTool* { return tool->FindComponent<DragTool>(); };

  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE("task " + std::to_string(k));
    const Task& task = tasks[k - 1];
    mg::SceneObject* button = Slot(k + 1);
    mg::SceneObject* tool = Slot(k + 5);
    ASSERT_EQ(tool, Named(task.tool));
    mg::SceneObject* tree = Named(task.spots);

    // From the step before until this tool is armed, the hint arrow stays hidden.
    bool arrowShownEarly = false;
    auto watchArrow = [&] {
      if (k > 1 && ArrowAlpha() != 0.0f) arrowShownEarly = true;
    };

    // The task button goes live (button 1 at the third landing, the others in the step before).
    ASSERT_TRUE(RunUntil([&] { watchArrow(); return button->FindComponent<SpriteButton>()->Enabled(); }, 6));
    for (int other = k + 2; other <= 5; ++other) EXPECT_FALSE(Slot(other)->FindComponent<SpriteButton>()->Enabled());
    ASSERT_EQ(ShapesIn(tree), 3);

    const double pressed = engine.GameTime();
    Tap(Home(k + 1));
    DragTool* drag = dragOf(tool);
    ASSERT_NE(drag, nullptr);
    ASSERT_TRUE(RunUntil([&] { watchArrow(); return drag->Enabled(); }, 4));
    EXPECT_NEAR(engine.GameTime() - pressed, 3.0, 0.1);
    EXPECT_FALSE(arrowShownEarly);
    Frame();
    EXPECT_FLOAT_EQ(ArrowAlpha(), 1.0f);  // armed: the arrow shows the tool
    ExpectNear(tool->WorldPosition(), Home(k + 5));

    // Scrub: press the tool and hold it on every spot until the spot is counted.
    PressAt({Home(k + 5).x, Home(k + 5).y});
    Frame();
    for (const auto& spot : tree->Children()) {
      MoveTo({spot->WorldPosition().x, spot->WorldPosition().y});
      ASSERT_TRUE(RunUntil([&] { return ShapesIn(spot.get()) == 0; }, 2)) << spot->Name();
    }
    const double lastSpot = engine.GameTime();
    Release();
    Frame();
    EXPECT_FLOAT_EQ(ArrowAlpha(), 1.0f);  // released: the arrow back at the tool

    // About 3 s after the last spot the finisher closes the task.
    auto closed = [&] {
      return k < 4 ? Slot(k + 2)->FindComponent<Enable_SpriteButton>() != nullptr
                   : Slot(0)->WorldPosition().x < 10.0f;
    };
    Until(lastSpot + 2.9);
    EXPECT_FALSE(closed());
    ASSERT_TRUE(RunUntil(closed, 0.5));
    EXPECT_NEAR(engine.GameTime() - lastSpot, 3.0, 0.05);
    EXPECT_FLOAT_EQ(ArrowAlpha(), 0.0f);
    EXPECT_EQ(dragOf(tool), nullptr);
    EXPECT_EQ(tool->FindComponent<CollisionFinisher>(), nullptr);
    EXPECT_TRUE(tool->FindComponent<Up>()->Enabled());
    if (k < 4) {
      Frame();
      EXPECT_TRUE(Slot(k + 2)->FindComponent<SpriteButton>()->Enabled());
    }
    const double closedAt = engine.GameTime();

    if (k == 4) {
      // The Next button slides in at once and lands 1 s later with a burst.
      Until(closedAt + 1.02);
      ExpectNear(Slot(0)->WorldPosition(), Home(0));
      bool burstAtHome = false;
      engine.ForEachLiveObject([&](mg::SceneObject* o) {
        if (o->Name() == "wash_burst" && (o->WorldPosition() - Home(0)).Length() < 1e-3f) burstAtHome = true;
      });
      EXPECT_TRUE(burstAtHome);
    }
    // The used tool flies away.
    Until(closedAt + 2.2);
    EXPECT_GT(tool->WorldPosition().y, 8.0f);
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();

  // Next, once in, loads the following position 2 s after the press.
  const double pressed = engine.GameTime();
  Tap(Home(0));
  EXPECT_EQ(engine.CurrentSceneIndex(), kWashingPosition);
  Until(pressed + 2.1);
  EXPECT_EQ(engine.CurrentSceneIndex(), kWashingPosition + 1);
}

}  // namespace
