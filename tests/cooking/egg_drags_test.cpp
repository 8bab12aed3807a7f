// The egg drags: the egg's picture follows the grip ("Egg/3" while held and through a drop and
// its pour, "Egg/2" after a release that is not a drop), for each of the three classes, and an
// egg placed with its drag off can be poured all the same. Drop actions and return points are in
// the family's table (ingredient_drags_test).
#include <functional>
#include <string>
#include <vector>

#include "cooking/eggs/egg_drags.h"
#include "cooking_fixture.h"

namespace {

using cooktest::CookingTest;
using cooktest::ExpectNear;
using namespace cooking;

struct EggClass {
  const char* name;
  std::function<const mg::ClassInfo&()> cls;
};

template <class T>
EggClass Egg() {
  return {T::kClassName, []() -> const mg::ClassInfo& { return T::StaticClass(); }};
}

const std::vector<EggClass>& EggClasses() {
  static const std::vector<EggClass> rows = {Egg<Egg1_Drag>(), Egg<Egg2_Drag>(), Egg<Egg3_Drag>()};
  return rows;
}

class EggDragTest : public CookingTest {
 protected:
  mg::SceneObject* zone = nullptr;
  mg::SceneObject* pose = nullptr;
  mg::SceneObject* layer = nullptr;

  void SetUp() override {
    CookingTest::SetUp();
    for (const char* path : {"Egg/1", "Egg/2", "Egg/3"}) engine.Assets().Add<mg::Sprite>(path);
  }

  // A zone at the origin, a snap pose, a layer for the pour, and one egg of each class in a row
  // (x -3, -1.5, 0 at y 3), each showing `start` (none when empty).
  std::vector<mg::SceneObject*> Stage(const std::string& start, bool dragsEnabled = true) {
    std::vector<mg::SceneObject*> eggs;
    Build([&](mg::Engine& e) {
      Camera(e);
      zone = Drawn(e, "zone", {0, 0, 0}, zoneSprite);
      pose = Placement(e, "pose", {0.5f, 0.5f, 0});
      layer = Drawn(e, "egg11", {0, -0.5f, 0}, square);
      layer->SetLocalScale({0, 0, 0});
      float x = -3;
      for (const EggClass& c : EggClasses()) {
        // The box takes the square's size; then the egg shows its starting picture.
        auto* egg = Drawn(e, c.name, {x, 3, 0}, square, true);
        egg->FindComponent<mg::SpriteImage>()->SetSprite(start.empty() ? nullptr : mg::LoadAsset(e, start));
        auto* drag = static_cast<EggDrag*>(e.AttachComponent(egg, c.cls()));
        drag->Rects = {zone};
        drag->fixed_position = pose;
        mg::SetComponentEnabled(drag, dragsEnabled);
        auto* pour = e.AttachComponent<Oil_Rotate>(egg);
        pour->things_scale = {layer};
        pour->ScriptNumber = 8;
        mg::SetComponentEnabled(pour, false);
        eggs.push_back(egg);
        x += 1.5f;
      }
    });
    Frame();
    return eggs;
  }
  static std::string Shown(const mg::SceneObject* egg) {
    const mg::Sprite* s = egg->FindComponent<mg::SpriteImage>()->sprite;
    return s ? s->path : "(none)";
  }
};

TEST_F(EggDragTest, AReleaseOutsideTheZoneShowsTheSecondPictureWhateverTheEggShowedBefore) {
  for (const char* start : {"Egg/1", "Egg/3", ""}) {
    SCOPED_TRACE(std::string("starting with ") + start);
    std::vector<mg::SceneObject*> eggs = Stage(start);
    for (mg::SceneObject* egg : eggs) {
      SCOPED_TRACE(egg->Name());
      const mg::Vec3 home = egg->WorldPosition();
      PressAt({home.x, home.y});
      Frame();
      EXPECT_EQ(Shown(egg), "Egg/3");
      MoveTo({home.x + 0.5f, home.y + 1});
      Frames(3);
      EXPECT_EQ(Shown(egg), "Egg/3");
      Release();
      Frame();
      EXPECT_EQ(Shown(egg), "Egg/2");
      ExpectNear(egg->WorldPosition(), home);
      // Still a drag: the next grip shows the held picture again.
      PressAt({home.x, home.y});
      Frame();
      EXPECT_EQ(Shown(egg), "Egg/3");
      Release();
      Frame();
    }
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(EggDragTest, ADropKeepsTheHeldPictureThroughThePourUnlessThePourChangesIt) {
  struct Case {
    const char* what;
    bool pourSetsSprite;
    const char* after;
  };
  for (const Case& c : {Case{"plain pour", false, "Egg/3"}, Case{"pour with a sprite change", true, "Egg/1"}}) {
    SCOPED_TRACE(c.what);
    std::vector<mg::SceneObject*> eggs = Stage("Egg/1");
    mg::SceneObject* egg = eggs[1];
    auto* pour = egg->FindComponent<Oil_Rotate>();
    if (c.pourSetsSprite) {
      pour->sprite_change = egg;
      pour->folder_name = "Egg";
      pour->sprite_name = "1";
    }
    PressAt({-1.5f, 3});
    Frame();
    MoveTo({-0.8f, 1.5f});
    Frame();
    MoveTo({0.2f, 0.1f});
    Frame();
    ASSERT_EQ(egg->FindComponent<Egg2_Drag>(), nullptr) << "no drop";
    EXPECT_EQ(Shown(egg), "Egg/3");
    EXPECT_TRUE(pour->Enabled());
    Release();
    Frame();
    EXPECT_EQ(Shown(egg), "Egg/3") << "a drop gets no release";
    // The pour (direct mode, 2 s each way) shows the layer and reports nothing.
    Seconds(4.2);
    EXPECT_EQ(layer->LocalScale().x, 1);
    EXPECT_EQ(Shown(egg), c.after);
    ExpectNear(egg->WorldPosition(), {0.5f, 0.5f, 0});
    EXPECT_EQ(CountLog("Script Number is out Of Range............"), 0u);
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(EggDragTest, AnEggPlacedWithItsDragOffPoursWithoutVoiceOrArrow) {
  std::vector<mg::SceneObject*> eggs;
  mg::SceneObject* arrow = nullptr;
  mg::SceneObject* arrowAt = nullptr;
  Build([&](mg::Engine& e) {
    Camera(e);
    zone = Drawn(e, "zone", {0, 0, 0}, zoneSprite);
    pose = Placement(e, "pose", {0.5f, 0.5f, 0});
    arrow = Drawn(e, "Arrow", {0, 4, 0}, square);
    arrowAt = Placement(e, "arrow_egg", {-3, 4, 0});
    auto* egg = Drawn(e, "egg", {-3, 3, 0}, square, true);
    auto* voice = LoopingSound(e, egg);
    auto* drag = e.AttachComponent<Egg1_Drag>(egg);
    drag->Rects = {zone};
    drag->fixed_position = pose;
    drag->tool_voice_sound = voice;
    drag->Arrow = arrow;
    drag->arrowSelf_position = arrowAt;
    mg::SetComponentEnabled(drag, false);
    auto* pour = e.AttachComponent<Oil_Rotate>(egg);
    pour->ScriptNumber = 8;
    mg::SetComponentEnabled(pour, false);
    eggs.push_back(egg);
  });
  Frames(3);
  EXPECT_TRUE(Events("sound").empty());
  ExpectNear(arrow->WorldPosition(), {0, 4, 0});
  PressAt({-3, 3});
  Frame();
  MoveTo({0.2f, 0.1f});
  Frame();
  EXPECT_EQ(eggs[0]->FindComponent<Egg1_Drag>(), nullptr);
  EXPECT_TRUE(eggs[0]->FindComponent<Oil_Rotate>()->Enabled());
  EXPECT_EQ(Shown(eggs[0]), "Egg/3");
}

}  // namespace
