// Seeded random play over both cleaning scenes from their files: taps, presses and drags
// anywhere and on the scenes' tools, buttons, spots, pile and bin, some held for seconds (the
// spade through its dumps), for three minutes of game time each.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cleaning_fixture.h"

namespace {

using namespace frame;
using namespace patient_care;
using cleantest::CleaningTest;
using cleantest::kFiveTaskPosition;
using cleantest::kTwoTaskPosition;

constexpr double kPlaySeconds = 180;

struct RandomPlayCase {
  const char* name;
  int position;
  uint32_t seed;
};

class CleaningRandomPlay : public CleaningTest, public ::testing::WithParamInterface<RandomPlayCase> {
 protected:
  void SetUp() override {
    CleaningTest::SetUp();
    InstallCleaningGame();
  }

  // Points worth touching now: live task buttons, spots, pile pieces, the bin and the powder
  // zone (Next and Back only when a random point falls on them).
  std::vector<mg::Vec2> Targets() {
    std::vector<mg::Vec2> out;
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      auto* button = o->FindComponent<SpriteButton>();
      auto* shape = o->FindComponent<mg::Shape2D>();
      const bool nextOrBack = o->Name() == "button_next" || o->Name() == "button_back";
      if ((button && button->Enabled() && !nextOrBack) || (shape && shape->IsTrigger()) ||
          o->Name() == "powder_zone")
        out.push_back(o->WorldPosition().XY());
    });
    return out;
  }
  // The live task buttons.
  std::vector<mg::Vec2> LiveButtons() {
    std::vector<mg::Vec2> out;
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      auto* button = o->FindComponent<SpriteButton>();
      if (button && button->Enabled() && o->Name().rfind("task_button", 0) == 0) out.push_back(o->WorldPosition().XY());
    });
    return out;
  }
  // Where the tools stand that a child can pick up now.
  std::vector<mg::Vec2> Tools() {
    std::vector<mg::Vec2> out;
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      auto* drag = o->FindComponent<Drag>();
      if ((drag && drag->Enabled()) || o->FindComponent<Paodeen_Script>()) out.push_back(o->WorldPosition().XY());
    });
    return out;
  }
};

TEST_P(CleaningRandomPlay, RunsThreeMinutesWithoutAnErrorLine) {
  const RandomPlayCase& c = GetParam();
  std::mt19937 rng(c.seed);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  ASSERT_TRUE(engine.LoadScene(c.position));
  // A point on the screen: anywhere, or near one of the given points.
  auto point = [&](const std::vector<mg::Vec2>& near, double anywhere) -> mg::Vec2 {
    mg::Vec2 p{static_cast<float>(uniform(-8.8, 8.8)), static_cast<float>(uniform(-4.9, 4.9))};
    if (!near.empty() && uniform(0, 1) >= anywhere) {
      p = near[static_cast<size_t>(pick(static_cast<int>(near.size())))];
      p = {p.x + static_cast<float>(uniform(-0.3, 0.3)), p.y + static_cast<float>(uniform(-0.3, 0.3))};
    }
    return {std::clamp(p.x, -8.8f, 8.8f), std::clamp(p.y, -4.9f, 4.9f)};
  };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Frame();
      // Next or Back left the scene: come back and go on.
      if (engine.CurrentSceneIndex() != c.position) {
        ASSERT_TRUE(engine.LoadScene(c.position));
      }
    }
  };

  while (engine.GameTime() < kPlaySeconds) {
    const double roll = uniform(0, 1);
    if (roll < 0.35) {  // a tap, on a live task button now and then
      PressAt(roll < 0.1 ? point(LiveButtons(), 0) : point(Targets(), 0.3));
      frames(1 + pick(4));
      Release();
      frames(1);
    } else if (roll < 0.85) {  // a press (mostly on a tool), moves, and a release, sometimes late
      PressAt(point(Tools(), 0.3));
      frames(1 + pick(3));
      const int moves = 1 + pick(4);
      for (int m = 0; m < moves; ++m) {
        MoveTo(point(Targets(), 0.3));
        frames(1 + pick(90));
      }
      if (uniform(0, 1) < 0.2) frames(60 + pick(240));
      Release();
      frames(1);
    } else {
      frames(pick(120));
    }
  }
  // The cleaning scenes' failure rules write development log lines ("Script Number is out Of
  // Range............", "testyses", "test", "yes"), never error lines; with the shipped data no
  // required reference is missing, so no handler may stop with one.
  EXPECT_EQ(ErrorLines(), 0u) << AllErrors();
}

INSTANTIATE_TEST_SUITE_P(Seeds, CleaningRandomPlay,
                         ::testing::Values(RandomPlayCase{"FiveTask1", kFiveTaskPosition, 1},
                                           RandomPlayCase{"FiveTask2", kFiveTaskPosition, 20260101},
                                           RandomPlayCase{"TwoTask1", kTwoTaskPosition, 7},
                                           RandomPlayCase{"TwoTask2", kTwoTaskPosition, 424242}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
