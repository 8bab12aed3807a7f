// The germ, wire and depth-mask scenes of the shipped game under long and random play: what
// piles up stays bounded, and nothing fails.
#include <algorithm>
#include <string>
#include <vector>

#include "doctor_fixture.h"
#include "shipped_scene.h"

namespace {

using doctortest::DoctorTest;

int LiveObjects(const mg::Engine& engine) {
  int n = 0;
  engine.ForEachLiveObject([&](mg::SceneObject*) { ++n; });
  return n;
}

class DoctorScenesRobustness : public DoctorTest {
 protected:
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> out;
    for (auto& l : engine.GetLog().Lines())
      if (l.error) out.push_back(l.text);
    return out;
  }
};

// Ten minutes of the germ scene with a tap every 0.2 s, sweeping the screen: every shot and germ
// goes again, so the scene never holds more than a few dozen objects.
TEST_F(DoctorScenesRobustness, TenMinutesOfGermShootingStayBounded) {
  doctortest::LoadShippedScene(engine, 8);
  engine.GetTrace().SetEnabled(false);
  int most = 0;
  for (int tap = 0; tap < 3000; ++tap) {
    const float x = -8.0f + static_cast<float>((tap * 7) % 17);
    const float y = -2.0f + static_cast<float>((tap * 3) % 7);
    PressAt({x, y});
    Frame();
    Release();
    Frames(11);
    most = std::max(most, LiveObjects(engine));
    if (engine.CurrentSceneIndex() != 8) break;  // the end buttons are in and one was tapped
  }
  EXPECT_LT(most, 100);
  EXPECT_TRUE(ErrorTexts().empty()) << AllErrors();
}

struct RandomPlayCase {
  const char* name;
  int position;
};

class RandomPlay : public DoctorScenesRobustness, public ::testing::WithParamInterface<RandomPlayCase> {};

// Three minutes of seeded random taps and drags anywhere on the screen. A Next or Back button
// that is hit leaves the scene; the scene is then loaded again and the play goes on.
TEST_P(RandomPlay, ThreeMinutesOfRandomInputFailNothing) {
  const RandomPlayCase& c = GetParam();
  doctortest::LoadShippedScene(engine, c.position);
  engine.GetTrace().SetEnabled(false);
  mg::Random random(20261227u + static_cast<uint32_t>(c.position));
  int reloads = 0;
  while (engine.GameTime() < 180) {
    const mg::Vec2 from{random.Range(-8.8f, 8.8f), random.Range(-4.9f, 4.9f)};
    PressAt(from);
    Frame();
    const int moves = random.Range(0, 40);
    for (int m = 0; m < moves; ++m) {
      MoveTo({from.x + random.Range(-6.0f, 6.0f), from.y + random.Range(-4.0f, 4.0f)});
      Frame();
    }
    Release();
    Frames(random.Range(1, 30));
    if (engine.CurrentSceneIndex() != c.position) {
      ++reloads;
      ASSERT_TRUE(engine.LoadScene(c.position));
    }
  }
  EXPECT_TRUE(ErrorTexts().empty()) << AllErrors() << reloads << " reloads";
  EXPECT_LT(LiveObjects(engine), 600);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RandomPlay,
                         ::testing::Values(RandomPlayCase{"Germs", 8}, RandomPlayCase{"Wires", 9},
                                           RandomPlayCase{"DepthMask", 10}),
                         [](const ::testing::TestParamInfo<RandomPlayCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
