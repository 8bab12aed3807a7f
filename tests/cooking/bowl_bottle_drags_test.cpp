// The frying scene's bowls and bottles: made ready by the scene data alone, each pours through
// its own Oil_Rotate at the drop (step number 8: nothing reported), and one placed disabled still
// pours, without its voice or hint arrow until it is first pressed. The family table covers the
// snap, the self-removal and the per-class return points.
#include <string>
#include <vector>

#include "cooking_fixture.h"
#include "platform/shapes.h"
#include "platform/tween.h"

namespace {

using cooktest::CookingTest;
using cooktest::ExpectNear;
using cooktest::Steps;
using namespace cooking;

const std::vector<const mg::ClassInfo*>& Classes() {
  static const std::vector<const mg::ClassInfo*> rows = {
      &Bottle1_Drag::StaticClass(), &Bottle2_Drag::StaticClass(), &Bottle3_Drag::StaticClass(),
      &Bottle4_Drag::StaticClass(), &Bowl1_Drag::StaticClass(),   &Bowl2_Drag::StaticClass(),
      &Bowl3_Drag::StaticClass(),
  };
  return rows;
}

class BowlBottleTest : public CookingTest {
 protected:
  mg::SceneObject* item = nullptr;
  mg::SceneObject* layer = nullptr;
  mg::SceneObject* arrow = nullptr;
  mg::SoundPlayer* voice = nullptr;
  mg::SoundPlayer* fix = nullptr;
  IngredientDrag* drag = nullptr;
  const mg::SoundClip* voiceClip = nullptr;

  void SetUp() override {
    CookingTest::SetUp();
    auto* clip = engine.Assets().Add<mg::SoundClip>("test/voice");
    clip->length = 5;
    voiceClip = clip;
    engine.Assets().Add<mg::SoundClip>("test/fix");
  }

  // The 2 x 2 zone at the origin, a snap pose above it, the arrow and its two anchors, one
  // layer at scale 0 and the item at (-3, 0): its drag (enabled or not), a box and its pour.
  void Stage(const mg::ClassInfo& cls, bool dragEnabled) {
    Build([&](mg::Engine& e) {
      Camera(e);
      StandIn(e, "Scene2");  // a pour with a reporting step number would reach it
      auto* zone = Drawn(e, "zone", {0, 0, 0}, zoneSprite);
      auto* pose = Placement(e, "pose", {0.5f, 1, 0});
      arrow = Drawn(e, "Arrow", {0, 4, 0}, square);
      arrow->FindComponent<mg::SpriteImage>()->SetColor({1, 1, 1, 0});
      auto* self = Placement(e, "arrow_item", {-3, 1.5f, 0});
      auto* next = Placement(e, "arrow_pan", {0, 2, 0});
      layer = Drawn(e, "layer", {0, -0.5f, 0}, square);
      layer->SetLocalScale({0, 0, 0});
      item = Drawn(e, "bottle", {-3, 0, 0}, square, true);
      voice = e.AttachComponent<mg::SoundPlayer>(item);
      voice->PlayOnStart = false;
      voice->clip = voiceClip;
      fix = e.AttachComponent<mg::SoundPlayer>(item);
      fix->PlayOnStart = false;
      fix->clip = engine.Assets().Find<mg::SoundClip>("test/fix");
      drag = static_cast<IngredientDrag*>(e.AttachComponent(item, cls));
      drag->Rects = {zone};
      drag->fixed_position = pose;
      drag->Arrow = arrow;
      drag->arrowSelf_position = self;
      drag->arrowNext_position = next;
      drag->tool_voice_sound = voice;
      drag->tool_fix_sound = fix;
      mg::SetComponentEnabled(drag, dragEnabled);
      auto* pour = e.AttachComponent<Oil_Rotate>(item);
      pour->things_scale = {layer};
      pour->time_rotation = 0.5f;
      pour->ScriptNumber = 8;
      mg::SetComponentEnabled(pour, false);
    });
  }
  float ArrowAlpha() const { return arrow->FindComponent<mg::SpriteImage>()->GetColor().a; }
  void DragIntoZone() {
    PressAt({-3, 0});
    Frame();
    for (int i = 1; i <= 3; ++i) {
      MoveTo({-3 + i * 1.0f, 0.1f * i});
      Frame();
    }
  }
};

TEST_F(BowlBottleTest, EachClassPoursThroughItsOwnPourAndReportsNothingWithStepNumberEight) {
  for (const mg::ClassInfo* cls : Classes()) {
    SCOPED_TRACE(cls->Name());
    Steps().clear();
    Stage(*cls, true);
    engine.GetLog().Clear();
    engine.GetTrace().Clear();
    Frame();
    DragIntoZone();
    ExpectNear(item->WorldPosition(), {0.5f, 1, 0});
    EXPECT_EQ(item->FindComponentOfClass(*cls), nullptr);
    EXPECT_EQ(CountLog("testtttt"), 1u);
    EXPECT_EQ(CountEvents("sound", "bottle", "play test/fix"), 1);
    EXPECT_FLOAT_EQ(ArrowAlpha(), 0);
    // The pour starts in the next frame: tilt, the layer shows, tilt back.
    Frame();
    EXPECT_TRUE(mg::HasTweens(item, mg::TweenKind::Rotate));
    WaitFor([&] { return layer->LocalScale().x == 1; }, 2, "the layer");
    WaitFor([&] { return !mg::HasTweens(item); }, 2, "the tilt back");
    EXPECT_NEAR(item->LocalAngles().z, 0, 1e-3);
    // Moving or lifting the pointer, or pressing again, leaves the item where it poured.
    MoveTo({4, 3});
    Frame();
    Release();
    Frame();
    PressAt({0.5f, 1});
    Frame();
    MoveTo({-4, -3});
    Frames(3);
    Release();
    Frame();
    ExpectNear(item->WorldPosition(), {0.5f, 1, 0});
    EXPECT_EQ(CountLog("testtttt"), 1u);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
  }
}

TEST_F(BowlBottleTest, OnePlacedDisabledPoursAllTheSameButSaysNothingUntilItIsPressed) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "placed enabled" : "placed disabled");
    Stage(Bowl2_Drag::StaticClass(), enabled);
    Frames(2);
    EXPECT_EQ(voice->IsPlaying(), enabled);
    EXPECT_FLOAT_EQ(ArrowAlpha(), enabled ? 1 : 0);
    if (enabled) ExpectNear(arrow->WorldPosition(), {-3, 1.5f, 0}, 0.25f);
    PressAt({-3, 0});
    Frame();
    EXPECT_FLOAT_EQ(ArrowAlpha(), 1);
    ExpectNear(arrow->WorldPosition(), {0, 2, 0}, 0.25f);
    for (int i = 1; i <= 3; ++i) {
      MoveTo({-3 + i * 1.0f, 0.1f * i});
      Frame();
    }
    ExpectNear(item->WorldPosition(), {0.5f, 1, 0});
    WaitFor([&] { return layer->LocalScale().x == 1; }, 2, "the layer");
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
    Release();
    Frame();
  }
}

}  // namespace
