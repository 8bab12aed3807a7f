// The cream and salt, colour-cup and four-colour scenes from their data files: each holds what its
// controller's steps need, with the items placed inert until their turn, and what moves in and
// out starts off screen and ends on it.
#include <functional>
#include <string>
#include <vector>

#include "cooking_fixture.h"
#include "frame/one_shots.h"
#include "frame/sprite_button.h"

namespace {

using cooktest::CookingGameTest;
using cooktest::Drawing;
using namespace cooking;

class FixedScenesTest : public CookingGameTest {
 protected:
  static bool Off(const mg::Component* c) { return c && !c->Enabled(); }
  mg::SceneObject* Named(const char* name) const { return engine.FindObject(name); }
  static void ExpectButtonsSendTo(const frame::SceneController* c) {
    for (auto [slot, message] : {std::pair{0, "Button_Next"}, std::pair{1, "Button_Back"}}) {
      auto* b = c->Arrays.at(static_cast<size_t>(slot))->FindComponent<frame::SpriteButton>();
      ASSERT_NE(b, nullptr) << message;
      EXPECT_EQ(b->ActionDown, message);
      EXPECT_EQ(b->targetObject.Get(), c->Object()) << message;
    }
  }
  // A pouring item as its controller expects it: drag and shape off, its pour off with that step
  // number, and every layer of the pour hidden until it pours.
  template <class Drag>
  static void ExpectPourer(mg::SceneObject* item, int scriptNumber) {
    SCOPED_TRACE(item->Name());
    EXPECT_TRUE(Off(item->FindComponent<Drag>()));
    EXPECT_TRUE(Off(item->FindComponent<mg::PolygonShape2D>()));
    auto* pour = item->FindComponent<Oil_Rotate>();
    ASSERT_TRUE(Off(pour));
    EXPECT_EQ(pour->ScriptNumber, scriptNumber);
    for (auto& layer : pour->things_scale) EXPECT_EQ(layer->LocalScale().x, 0) << layer->Name();
  }
  // How long a pour lasts with its settings.
  static float PourSeconds(const Oil_Rotate& p) {
    const float tilts = 2 * (p.time_rotation + p.tween_delay_rotation);
    return p.direct_tween == 1 ? tilts : tilts + p.Tween_delay + p.Tween_time;
  }
};

TEST_F(FixedScenesTest, TheCreamAndSaltSceneHoldsWhatItsStepsNeed) {
  ASSERT_TRUE(engine.LoadScene(16));
  auto* c = Controller<Scene4>("Scene4");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Arrays.size(), 8u);
  ExpectButtonsSendTo(c);
  ExpectPourer<Cream_Drag>(c->Arrays[2].Get(), 6);
  ExpectPourer<Salt_Drag>(c->Arrays[3].Get(), 7);
  mg::SceneObject* mixer = c->Arrays[4].Get();
  auto* machine = mixer->FindComponent<Machine1_Drag>();
  ASSERT_TRUE(Off(machine));
  EXPECT_TRUE(Off(mixer->FindComponent<mg::PolygonShape2D>()));
  // What the mixer's press starts is what Tool44 stops on "tool44".
  mg::SceneObject* running = Named("tool44");
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(machine->tool_working_sound.Get(), running->FindComponent<mg::SoundPlayer>());
  EXPECT_EQ(machine->sprite_animator->Object(), running);
  EXPECT_NE(running->FindComponent<mg::FrameAnimator>(), nullptr);
  // The second mixer, reached only from the message target Tool3.
  EXPECT_TRUE(Off(c->Arrays[5]->FindComponent<Machine_Drag>()));
  EXPECT_TRUE(Off(c->Arrays[5]->FindComponent<mg::PolygonShape2D>()));
  for (const char* layer : {"floor1", "oil", "butter11", "egg11", "egg22", "egg33", "cream", "vanila"}) {
    ASSERT_NE(Named(layer), nullptr) << layer;
    EXPECT_TRUE(Off(Named(layer)->FindComponent<frame::Color_0>())) << layer;
    EXPECT_NE(Named(layer)->FindComponent<mg::SpriteImage>(), nullptr) << layer;
  }
  EXPECT_EQ(Named("final_color")->Tint().a, 0);
  // The eggs: live from the start through their shapes, their drags off (no voice, no arrow),
  // each pouring into its own layer and reporting to nobody. The egg steps' slots are eggs too.
  struct Egg {
    const char* name;
    std::function<IngredientDrag*(mg::SceneObject*)> drag;
    const char* layer;
  };
  const Egg eggs[] = {{"egg1", [](mg::SceneObject* o) -> IngredientDrag* { return o->FindComponent<Egg1_Drag>(); }, "egg11"},
                      {"egg2", [](mg::SceneObject* o) -> IngredientDrag* { return o->FindComponent<Egg2_Drag>(); }, "egg22"},
                      {"egg3", [](mg::SceneObject* o) -> IngredientDrag* { return o->FindComponent<Egg3_Drag>(); }, "egg33"}};
  for (const Egg& e : eggs) {
    SCOPED_TRACE(e.name);
    mg::SceneObject* egg = Named(e.name);
    IngredientDrag* drag = e.drag(egg);
    ASSERT_TRUE(Off(drag));
    EXPECT_FALSE(drag->Arrow);
    EXPECT_TRUE(egg->FindComponent<mg::Shape2D>()->Enabled());
    EXPECT_NE(egg->FindComponent<mg::SpriteImage>(), nullptr);
    auto* pour = egg->FindComponent<Oil_Rotate>();
    ASSERT_TRUE(Off(pour));
    EXPECT_EQ(pour->ScriptNumber, 8);
    ASSERT_EQ(pour->things_scale.size(), 1u);
    EXPECT_EQ(pour->things_scale[0].Get(), Named(e.layer));
  }
  EXPECT_EQ(c->Arrays[6].Get(), Named("egg2"));
  EXPECT_EQ(c->Arrays[7].Get(), Named("egg3"));
}

TEST_F(FixedScenesTest, TheColourCupScenesHoldWhatTheirStepsNeed) {
  struct Scene {
    int position;
    const char* controller;
    int firstStep;  // the step number of cup 1
    bool swapsCups;
  };
  for (const Scene& s : {Scene{17, "Scene5", 16, true}, Scene{18, "Scene6", 9, false}}) {
    SCOPED_TRACE(s.controller);
    ASSERT_TRUE(engine.LoadScene(s.position));
    auto* c = Controller<ColourCupController>(s.controller);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Arrays.size(), 6u);
    ExpectButtonsSendTo(c);
    for (int n = 1; n <= 4; ++n) {
      mg::SceneObject* cup = c->Arrays[static_cast<size_t>(n + 1)].Get();
      ExpectPourer<Tintarra_Drag>(cup, s.firstStep + n - 1);
      EXPECT_EQ(cup->LocalScale().x, s.swapsCups && n > 1 ? 0 : 1) << n;
      EXPECT_EQ(Off(cup->FindComponent<frame::Scale_1>()), s.swapsCups && n > 1) << n;
      EXPECT_EQ(Off(cup->FindComponent<frame::Scale_0>()), s.swapsCups && n < 4) << n;
      if (!s.swapsCups) {
        EXPECT_EQ(cup->FindComponent<frame::Scale_1>(), nullptr);
        EXPECT_EQ(cup->FindComponent<frame::Scale_0>(), nullptr);
      }
    }
    // Every bowl waits off screen; each flies by its Up but the last, which stays.
    for (const char* bowl : {"bowl", "bowl1", "bowl2", "bowl3"}) {
      ASSERT_NE(Named(bowl), nullptr) << bowl;
      EXPECT_TRUE(Drawing(Named(bowl)).OffScreen()) << bowl;
      auto* up = Named(bowl)->FindComponent<frame::Up>();
      if (std::string(bowl) == "bowl3") {
        EXPECT_EQ(up, nullptr);
      } else {
        ASSERT_TRUE(Off(up)) << bowl;
        EXPECT_NE(up->tween_x, 0) << bowl;
      }
    }
    // The bowl place is on screen, and a bowl there shows whole.
    Until(engine.GameTime() + 1.6);
    EXPECT_TRUE(Drawing(Named("bowl")).OnScreen());
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(FixedScenesTest, TheFourColourSceneHoldsWhatItsTurnsNeedAndItsJugsWaitOutOfSight) {
  ASSERT_TRUE(engine.LoadScene(19));
  auto* c = Controller<Scene8>("Scene8");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Arrays.size(), 6u);
  ExpectButtonsSendTo(c);
  // The items: drag and shape off, armed by name one at a time.
  const std::vector<std::function<mg::Component*(mg::SceneObject*)>> drags = {
      [](mg::SceneObject* o) -> mg::Component* { return o->FindComponent<B1_Drag>(); },
      [](mg::SceneObject* o) -> mg::Component* { return o->FindComponent<B1_Drag1>(); },
      [](mg::SceneObject* o) -> mg::Component* { return o->FindComponent<B1_Drag2>(); },
      [](mg::SceneObject* o) -> mg::Component* { return o->FindComponent<B1_Drag3>(); }};
  for (int k = 0; k < 4; ++k) {
    mg::SceneObject* item = Named(("final_color" + std::to_string(k)).c_str());
    ASSERT_NE(item, nullptr) << k;
    EXPECT_TRUE(Off(drags[static_cast<size_t>(k)](item))) << k;
    EXPECT_TRUE(Off(item->FindComponent<mg::PolygonShape2D>())) << k;
  }
  // The turns' objects pour with the step number that reports nothing, and are done before they
  // fly away 10 s after the pour began.
  for (int slot = 2; slot <= 5; ++slot) {
    SCOPED_TRACE(slot);
    mg::SceneObject* jug = c->Arrays[static_cast<size_t>(slot)].Get();
    auto* pour = jug->FindComponent<Oil_Rotate>();
    ASSERT_TRUE(Off(pour));
    EXPECT_EQ(pour->ScriptNumber, 8);
    EXPECT_LT(PourSeconds(*pour), 10);
    EXPECT_TRUE(Off(jug->FindComponent<frame::Up>()));
  }
  for (const char* bowl : {"bowl", "bowl1", "bowl2", "bowl3"}) {
    EXPECT_TRUE(Off(Named(bowl)->FindComponent<frame::Up>())) << bowl;
    EXPECT_TRUE(Drawing(Named(bowl)).OffScreen()) << bowl;
  }
  ASSERT_NE(Named("bowl_position"), nullptr);
  // The first frame takes the jugs off screen; each glides back to its marker, on screen.
  Frame();
  for (int slot = 2; slot <= 5; ++slot) {
    SCOPED_TRACE(slot);
    mg::SceneObject* jug = c->Arrays[static_cast<size_t>(slot)].Get();
    EXPECT_TRUE(Drawing(jug).OffScreen());
    const mg::Vec3 away = jug->WorldPosition();
    jug->SetWorldPosition(c->HomeMarkers()[static_cast<size_t>(slot)]->WorldPosition());
    EXPECT_TRUE(Drawing(jug).OnScreen());
    jug->SetWorldPosition(away);
  }
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

}  // namespace
