// The two layers of the scene controller template, and the burst and marker helpers they share
// with the rest of the game.
#include "frame/templates/scene_controller.h"

#include <string>
#include <vector>

#include "frame/templates/clones.h"
#include "support/scene_fixture.h"

using namespace frame;

namespace controllertemplatetest {

using support::ExpectNear;

// Next at (7, -4), Back at (-8, 4), one item at (2, 0); the controller of class C.
class TemplateTest : public support::SceneTest {
 public:
  // BuildController overwrites these pointers from inside the scene's builder, so after a second
  // build they name the objects of the new scene. Read them after the build under test, not before
  // it.
  mg::SceneObject* ctrlObject = nullptr;
  mg::SceneObject* next = nullptr;
  mg::SceneObject* back = nullptr;
  mg::SceneObject* item = nullptr;
  // The index follows the builder's name list: 0 left, 1 right, 2 top, 3 bottom.
  mg::SceneObject* edges[4] = {};

  // Loads the middle one of three scenes, index 1, so the controller has a neighbour on both sides
  // and a way out can land on 2 or on 0. The component is looked up after the load, because the
  // builder is what fills ctrlObject.
  template <class C>
  C* BuildController() {
    std::vector<mg::SceneSource> list;
    // The builder outlives this call (the list keeps it), so it captures no locals.
    auto build = [this](mg::Engine& e) {
      Camera(e);
      ctrlObject = e.CreateObject("ctrl");
      next = Drawn(e, "next", {7, -4, 0}, square);
      back = Drawn(e, "back", {-8, 4, 0}, square);
      item = Drawn(e, "item", {2, 0, 0}, square);
      const char* names[4] = {"left", "right", "top", "bottom"};
      for (int i = 0; i < 4; ++i) edges[i] = e.CreateObject(names[i]);
      // The fields below are set after the attach but still inside the builder. The creation hooks
      // run later than that, so MakeHomeMarkers already finds the three entries of Arrays.
      C* controller = e.AttachComponent<C>(ctrlObject);
      controller->Particles2 = BurstTemplate("press_burst");
      controller->Particles3 = BurstTemplate("landing_burst");
      controller->tempObjectUse = e.CreateTemplate("marker");
      // Next comes first, which makes HomeMarkers()[0] the marker of Next's home.
      controller->Arrays = {next, back, item};
      for (auto* edge : edges) controller->LeftRighUpDown.emplace_back(edge);
    };
    list.push_back({"before", [](mg::Engine& e) { e.CreateObject("before_stub"); }});
    list.push_back({"here", build});
    list.push_back({"after", [](mg::Engine& e) { e.CreateObject("after_stub"); }});
    engine.SetSceneList(std::move(list));
    EXPECT_TRUE(engine.LoadScene(1));
    return ctrlObject->FindComponent<C>();
  }
};

// Exposes the first frame's placement, which the concrete controllers call.
class PlacingCore : public SceneControllerCore {
  MG_CLASS(PlacingCore, SceneControllerCore)
 public:
  // The markers have to be made before the first frame: PlaceEdgesAndNext moves Next from x = 7 to
  // x = 10, and a marker made after that would record the wrong home.
  void OnCreated() override { MakeHomeMarkers(); }
  void OnFirstFrame() override { PlaceEdgesAndNext(); }
};
// Repeats the two hooks of PlacingCore on the upper layer, so the same builder can set up either
// layer.
class PlacingController : public SceneController {
  MG_CLASS(PlacingController, SceneController)
 public:
  void OnCreated() override { MakeHomeMarkers(); }
  void OnFirstFrame() override { PlaceEdgesAndNext(); }
};

TEST_F(TemplateTest, OnlyTheUpperLayerAnswersTheWayOut) {
  const char* wayOut[] = {"Button_Next", "Button_Back", "Next_Scene", "Back_Scene", "ImageEffects"};
  for (const char* name : wayOut) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SceneControllerCore::StaticClass().FindMethod(name), nullptr);
    EXPECT_NE(SceneController::StaticClass().FindMethod(name), nullptr);
  }
  // Completing a scene belongs to both layers, unlike the way out above.
  for (const char* name : {"Complete_Scene", "Complete_Scene1"}) {
    EXPECT_NE(SceneControllerCore::StaticClass().FindMethod(name), nullptr) << name;
    EXPECT_NE(SceneController::StaticClass().FindMethod(name), nullptr) << name;
  }
}

TEST_F(TemplateTest, ALowerLayerControllerTakesButtonNextAsAMissingMethod) {
  BuildController<PlacingCore>();
  Frame();
  EXPECT_FALSE(engine.SendByName(ctrlObject, "Button_Next"));
  EXPECT_TRUE(ErrorLogged("no script of 'ctrl' has a method 'Button_Next'")) << AllErrors();
  // The upper layer leaves within 2.1 seconds of the same message, so waiting that long shows that
  // no delayed scene change was started here.
  Until(engine.GameTime() + 2.1);
  EXPECT_EQ(engine.CurrentSceneIndex(), 1);
  EXPECT_EQ(engine.FindObject("press_burst"), nullptr);
}

TEST_F(TemplateTest, TheUpperLayerBurstsOnTopAndLeavesForTheNeighbour) {
  struct Way {
    const char* message;
    // A pointer to member, because the objects do not exist when the table is made; it is resolved
    // on the fixture after each build.
    mg::SceneObject* TemplateTest::*button;
    int lands;
  };
  for (const Way& w :
       {Way{"Button_Next", &TemplateTest::next, 2}, Way{"Button_Back", &TemplateTest::back, 0}}) {
    SCOPED_TRACE(w.message);
    BuildController<PlacingController>();
    Frame();
    // Read after the first frame, which may have moved the button, and before the message, so the
    // burst is compared with where the button stood when pressed.
    const mg::Vec3 at = (this->*w.button)->WorldPosition();
    EXPECT_TRUE(engine.SendByName(ctrlObject, w.message));
    mg::SceneObject* burst = engine.FindObject("press_burst");
    ASSERT_NE(burst, nullptr);
    ExpectNear(burst->WorldPosition(), at);
    EXPECT_EQ(burst->FindComponent<mg::Drawable>()->DrawOrder(), kTopDrawOrder);
    // The two waits bracket the delay: 1.9 seconds after the message scene 1 is still current, and
    // by about 2.1 seconds the neighbour has been loaded.
    Until(engine.GameTime() + 1.9);
    EXPECT_EQ(engine.CurrentSceneIndex(), 1);
    Until(engine.GameTime() + 0.2);
    EXPECT_EQ(engine.CurrentSceneIndex(), w.lands);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(TemplateTest, TheNextButtonLeavesAtTheFirstFrameAndLandsOnItsMarkerWithABurst) {
  auto* controller = BuildController<PlacingCore>();
  Frame();
  // Next is moved sideways only: x goes from 7 to 10 and y stays at -4.
  ExpectNear(next->WorldPosition(), {10, -4, 0});
  ExpectNear(edges[0]->WorldPosition(), {-10, 0, 0});
  ExpectNear(edges[3]->WorldPosition(), {0, -10, 0});
  ASSERT_EQ(controller->HomeMarkers().size(), 3u);
  ExpectNear(controller->HomeMarkers()[0]->WorldPosition(), {7, -4, 0});
  engine.SendByName(ctrlObject, "Complete_Scene");
  // Slightly over one second is enough for Next to travel from x = 10 back to its marker at x = 7
  // and for the landing burst to appear.
  Until(engine.GameTime() + 1.05);
  ExpectNear(next->WorldPosition(), {7, -4, 0});
  mg::SceneObject* burst = engine.FindObject("landing_burst");
  ASSERT_NE(burst, nullptr);
  ExpectNear(burst->WorldPosition(), {7, -4, 0});
  EXPECT_EQ(burst->FindComponent<mg::Drawable>()->DrawOrder(), kTopDrawOrder);
}

// ---- the helpers ----

TEST_F(TemplateTest, ABurstIsDrawnAtTheOrderAsked) {
  Build([&](mg::Engine& e) { Camera(e); });
  mg::Ref<mg::SceneObject> templ = BurstTemplate("sparks", 7);
  struct Row {
    BurstOrder order;
    int drawOrder;
  };
  // With a template of order 7, Template leaves the clone at 7 and Top replaces it with
  // kTopDrawOrder.
  for (const Row& r : {Row{BurstOrder::Template, 7}, Row{BurstOrder::Top, kTopDrawOrder}}) {
    mg::SceneObject* clone = Burst(templ, mg::Vec3{1, 2, 3}, r.order);
    ASSERT_NE(clone, nullptr);
    ExpectNear(clone->WorldPosition(), {1, 2, 3});
    EXPECT_EQ(clone->FindComponent<mg::Drawable>()->DrawOrder(), r.drawOrder);
  }
  // The template itself keeps its order; an unset template makes nothing; a template without a
  // drawing is cloned as it is.
  EXPECT_EQ(templ->FindComponent<mg::Drawable>()->DrawOrder(), 7);
  EXPECT_EQ(Burst(mg::Ref<mg::SceneObject>(), mg::Vec3{}, BurstOrder::Top), nullptr);
  EXPECT_NE(Burst(engine.CreateTemplate("plain"), mg::Vec3{}, BurstOrder::Top), nullptr);
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

TEST_F(TemplateTest, MarkersAreOptionalOrRequiredAsAsked) {
  mg::SceneObject* a = nullptr;
  mg::SceneObject* b = nullptr;
  Build([&](mg::Engine& e) {
    a = e.CreateObject("a");
    a->SetWorldPosition({1, 0, 0});
    b = e.CreateObject("b");
    b->SetWorldPosition({2, 0, 0});
  });
  mg::Ref<mg::SceneObject> templ = engine.CreateTemplate("marker");
  // The gap sits in the middle, so the checks can tell an empty slot from a list that was merely
  // cut short.
  const std::vector<mg::Ref<mg::SceneObject>> objects = {a, nullptr, b};
  std::vector<mg::Ref<mg::SceneObject>> markers;

  PlaceMarkers(markers, objects, templ, Needed::Optional);
  ASSERT_EQ(markers.size(), 3u);
  ExpectNear(markers[0]->WorldPosition(), {1, 0, 0});
  // A missing object keeps its slot, so marker i still belongs to object i.
  EXPECT_FALSE(markers[1]);
  ExpectNear(markers[2]->WorldPosition(), {2, 0, 0});
  // Reuses the filled list: three entries instead of six show that the old markers are replaced,
  // not added to. Without a template all the slots end up empty.
  PlaceMarkers(markers, objects, mg::Ref<mg::SceneObject>(), Needed::Optional);
  EXPECT_EQ(markers.size(), 3u);
  EXPECT_FALSE(markers[0] || markers[2]);

  // Required: the missing object stops it there, and the marker made before it stays.
  EXPECT_THROW(PlaceMarkers(markers, objects, templ, Needed::Required), mg::ScriptError);
  // The walk stops at index 1, yet the list already has its full length; slot 2 was not reached
  // and stays empty.
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_TRUE(markers[0]);
  EXPECT_FALSE(markers[2]);
}

}  // namespace controllertemplatetest
