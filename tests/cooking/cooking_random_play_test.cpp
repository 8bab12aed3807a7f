// Seeded random input over each shipped cooking scene for five minutes of game time: taps,
// presses, drags and releases anywhere or aimed at the scene's items and their drop zones, with
// the scene loaded again whenever Next or Back leaves it. Nothing may write an error line, and the
// bursts must remove themselves so the object count stays bounded.
#include <algorithm>
#include <cstdint>
#include <string>

#include "cooking_fixture.h"

namespace {

using cooktest::CookingGameTest;

constexpr float kHalfWidth = 5.0f * 1280 / 720;
constexpr float kHalfHeight = 5.0f;

class CookingRandomPlayTest : public CookingGameTest, public ::testing::WithParamInterface<int> {
 protected:
  mg::Random random{1};

  float Between(float a, float b) { return random.Range(a, b); }
  mg::Vec2 Anywhere() {
    return {Between(-kHalfWidth, kHalfWidth), Between(-kHalfHeight, kHalfHeight)};
  }
  mg::Vec2 Near(mg::Vec3 p) {
    return {std::clamp(p.x + Between(-0.3f, 0.3f), -kHalfWidth, kHalfWidth),
            std::clamp(p.y + Between(-0.3f, 0.3f), -kHalfHeight, kHalfHeight)};
  }
  // A slot of the controller: mostly the items, sometimes the Next and Back buttons.
  const mg::SceneObject* SomeSlot(const char* controller) {
    auto* c = Controller<frame::SceneController>(controller);
    if (!c || c->Arrays.size() < 3) return nullptr;
    const int slot = random.Range(0, 40) == 0 ? random.Range(0, 2)
                                              : random.Range(2, static_cast<int>(c->Arrays.size()));
    return c->Arrays[static_cast<size_t>(slot)].Get();
  }
  // Where a press goes: anywhere, or at one of the controller's slots.
  mg::Vec2 PressPoint(const char* controller, mg::Ref<mg::SceneObject>& aimed) {
    aimed = random.Range(0, 5) < 2 ? nullptr : const_cast<mg::SceneObject*>(SomeSlot(controller));
    return aimed ? Near(aimed->WorldPosition()) : Anywhere();
  }
  // Where a drag goes: anywhere, or into the drop zone of the item it was aimed at.
  mg::Vec2 DragPoint(const mg::Ref<mg::SceneObject>& aimed) {
    const auto* drag = aimed ? aimed->FindComponent<cooking::IngredientDrag>() : nullptr;
    if (drag && !drag->Rects.empty() && drag->Rects[0] && random.Range(0, 2) == 0)
      return Near(drag->Rects[0]->WorldPosition());
    return Anywhere();
  }
};

TEST_P(CookingRandomPlayTest, FiveMinutesOfRandomInputWriteNoErrorAndLeakNoObjects) {
  const int position = GetParam();
  const char* controller = position == kFirstCooking ? "Scene1" : "Scene2";
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    random.Seed(seed);
    ASSERT_TRUE(engine.LoadScene(position));
    Frame();
    const size_t baseline = LiveObjects();
    size_t most = baseline;
    int loads = 1;
    const double end = engine.GameTime() + 300;
    while (engine.GameTime() < end) {
      // One gesture: a tap, a drag along a few points, or a press held still.
      mg::Ref<mg::SceneObject> aimed;  // the scene may be left during the gesture
      PressAt(PressPoint(controller, aimed));
      Frame();
      const int kind = random.Range(0, 3);
      const int moves = kind == 0 ? 0 : random.Range(1, 30);
      for (int i = 0; i < moves; ++i) {
        if (kind == 1) MoveTo(DragPoint(aimed));
        Frames(random.Range(1, 6));
      }
      Release();
      Frames(random.Range(1, 40));
      most = std::max(most, LiveObjects());
      if (engine.CurrentSceneIndex() != position) {
        ASSERT_TRUE(engine.LoadScene(position));
        Frame();
        ++loads;
        EXPECT_EQ(LiveObjects(), baseline);
      }
    }
    EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
    EXPECT_LE(most, baseline + 12) << "bursts pile up";
    EXPECT_GT(loads, 1) << "the input never left the scene";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, CookingRandomPlayTest, ::testing::Values(14, 15),
                         [](const auto& info) {
                           return info.param == 14 ? "FirstCooking" : "Mixer";
                         });

}  // namespace
