// Seeded random play over the surgery, stitching and scissors scenes: taps, presses and drags
// anywhere, on the tools and buttons before and during their steps, for three minutes of game
// time. Nothing may crash, and the only error lines are those the scenes' failure rules call for.
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "scene_file_fixture.h"

using namespace frame;
using namespace patient_care;

namespace randomplay {

struct SceneCase {
  const char* name;
  int position;
  const char* file;
  const char* assets;
  // Objects the child is likely to touch, looked up afresh each time.
  std::vector<const char*> targets;
  // Error lines that a failure rule calls for, besides the one every doctor scene shares
  // (substrings); any other fails the test.
  std::vector<const char*> allowedErrors;
};

// Every doctor scene: a tool grabbed while it still slides in and dropped on its zone snaps and
// removes its drag, so its arrival finds no drag to arm (the controller's missing-component
// rule: an error line, and the scene goes on without that step's arming).
bool ArrivalFoundNoDrag(const std::string& line) {
  return line.find("_Coming of ") != std::string::npos && line.find("_Drag' is missing") != std::string::npos;
}

inline void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class RandomPlayTest : public doctortest::SceneFileTest,
                       public ::testing::WithParamInterface<std::tuple<SceneCase, unsigned>> {
 protected:
  std::mt19937 rng;
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // A point anywhere on screen, or on one of the scene's objects.
  mg::Vec2 Point(const SceneCase& c) {
    if (Pick(10) < 3) return {Uniform(-8.8f, 8.8f), Uniform(-4.9f, 4.9f)};
    mg::SceneObject* o = engine.FindObject(c.targets[static_cast<size_t>(Pick(static_cast<int>(c.targets.size())))]);
    if (!o) return {Uniform(-8.8f, 8.8f), Uniform(-4.9f, 4.9f)};
    const mg::Vec3 p = o->WorldPosition();
    return {p.x + Uniform(-0.3f, 0.3f), p.y + Uniform(-0.3f, 0.3f)};
  }
  // Back and Next leave the scene: the child comes back to it.
  void StayInScene(const SceneCase& c) {
    if (engine.CurrentSceneIndex() == c.position && engine.MainCamera()) return;
    if (engine.GetInput().PointerIsDown()) Release();
    ASSERT_TRUE(engine.LoadScene(c.position));
    Frame();
  }
};

TEST_P(RandomPlayTest, ThreeMinutesOfRandomInputWriteOnlyTheErrorsTheRulesCallFor) {
  const SceneCase& c = std::get<0>(GetParam());
  rng.seed(std::get<1>(GetParam()));
  LoadAt(c.position, c.file, c.assets);
  StartScene();
  const double end = engine.GameTime() + 180;
  while (engine.GameTime() < end) {
    StayInScene(c);
    const int gesture = Pick(4);
    if (gesture == 0) {  // a pause
      Frames(1 + Pick(120));
    } else if (gesture == 1) {  // a tap
      PressAt(Point(c));
      Frames(1 + Pick(3));
      Release();
      Frames(1 + Pick(10));
    } else {  // a press held and dragged through a few points
      PressAt(Point(c));
      Frame();
      const int legs = 1 + Pick(4);
      for (int leg = 0; leg < legs && engine.CurrentSceneIndex() == c.position; ++leg) {
        MoveTo(Point(c));
        Frames(1 + Pick(40));
      }
      Release();
      Frames(1 + Pick(5));
    }
  }
  for (auto& line : engine.GetLog().Lines()) {
    if (!line.error) continue;
    bool allowed = ArrivalFoundNoDrag(line.text);
    for (const char* a : c.allowedErrors) allowed = allowed || line.text.find(a) != std::string::npos;
    EXPECT_TRUE(allowed) << line.text;
  }
}

const SceneCase kScenes[] = {
    {"surgery", 2, "surgery.json", "surgery_assets.json",
     {"syringe", "swab", "pen", "scalpel", "button1", "button2", "button3", "button4", "shoulder_zone", "belly_zone",
      "blower", "dust_zone", "button_next"},
     {}},
    {"stitching", 6, "stitching.json", "stitching_assets.json",
     {"needle", "swab", "bandage", "button1", "button2", "button3", "wound_zone", "duster", "dust_zone", "button_next"},
     {}},
    // The scissors answer the pointer before their step: cut first, and the clamp's later drop
    // finds no scissors drag to arm (the missing-component rule of the controller template).
    {"scissors", 7, "scissors.json", "scissors_assets.json",
     {"sicer_capture", "sicer", "button1", "clamp_zone", "scissors_zone", "button_next"},
     {"in Tool1 of Seven_Script", "required 'Sicer_Drag' is missing"}},
};

std::string CaseName(const ::testing::TestParamInfo<RandomPlayTest::ParamType>& info) {
  return std::string(std::get<0>(info.param).name) + "_seed" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(DoctorScenes, RandomPlayTest,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::Values(1u, 2u, 3u)), CaseName);

}  // namespace randomplay
