// The frying scene played end to end from its input file through the marigold runner: seven
// bowls and bottles poured into the pan (each reporting nothing), the spatula and the knife
// snapping to their markers, the fried rice revealed after the stove knob, and the Next button
// (there from the start) into position 25.
#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr int kPosition = 24;
constexpr const char* kInput = "cooking/frying_play.input";
constexpr double kSeconds = 47;

TEST_F(ScenePlay, FryingPoursSevenItemsSnapsTheSpatulaAndKnifeRevealsTheRiceAndGoesOn) {
  PlayInput(kPosition, kInput, kSeconds, {});
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(First("scene", "", "24 Frying"), 0);
  // Only the oil bottle's drag is placed enabled: the voice plays at the first frame, once.
  const std::vector<double> voice = All("sound", "fry_sounds", "play fry/voice_start");
  ASSERT_EQ(voice.size(), 1u);
  EXPECT_NEAR(voice[0], kFirstFrame, kTol);

  // Each item pours the frame after its drop and ends 3 s later (4.75 s for the two bottles that
  // grow their layer); step number 8 reports to no controller.
  struct Pour {
    const char* item;
    double seconds;
  };
  const Pour pours[] = {{"oil_bottle", 4.75}, {"onion_bowl", 3},    {"egg_bowl", 3},
                        {"rice_bowl", 3},     {"soy_bottle", 4.75}, {"ketchup_bottle", 3},
                        {"pepper_shaker", 3}};
  const std::vector<double> drops = All("log", "", "testtttt");
  ASSERT_EQ(drops.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(pours[i].item);
    ASSERT_EQ(All("message", pours[i].item, "Oil_Function3").size(), 1u);
    EXPECT_NEAR(First("message", pours[i].item, "Oil_Function3") - drops[i],
                kFrame + pours[i].seconds, kTol);
  }
  EXPECT_EQ(First("log", "", "Script Number is out Of Range............"), -1);

  // The knob reveals the rice; Next leads on 1 s after its press.
  const double knob = First("message", "Scene_Fry", "Function1");
  ASSERT_GT(knob, drops.back());
  EXPECT_NEAR(First("sound", "Bowl", "once fry/fried"), knob + kFrame, kTol);
  const double revealed = First("message", "Bowl/fried_rice", "Destory_Complete");
  EXPECT_NEAR(revealed - knob, kFrame + 4, kTol);
  const double next = First("message", "button_next", "Press_Button");
  EXPECT_GT(next, revealed);
  EXPECT_NEAR(First("scene", "", "25 Oven") - next, 1, kTol);

  // Snapshots: at the start, after the spatula and the knife, and after the reveal.
  const std::string firstTrace = traceText;
  PlayInput(kPosition, kInput, kSeconds, {kFirstFrame, knob - kFrame, revealed + kFrame});
  EXPECT_EQ(traceText, firstTrace);

  const json start = Snapshot(0);
  ExpectAt(ObjectAt(start, "button_next"), 7.4, -4.1, 0);
  ExpectAt(ObjectAt(start, "Arrow"), 4.4, 1.05, 0, 0.25);
  EXPECT_NEAR(ObjectAt(start, "Arrow")["color"][3].get<double>(), 1, 1e-4);

  const json cut = Snapshot(1);
  ExpectAt(ObjectAt(cut, "mix"), 0.9, -0.3, 0);
  ExpectAt(ObjectAt(cut, "knife"), -5.9, 2.75, 0);
  EXPECT_NEAR(ObjectAt(cut, "knife")["world_angles"][2].get<double>(), 360 - 175.24, 1e-2);
  EXPECT_FALSE(Has(ObjectAt(cut, "mix"), "Drag12"));
  EXPECT_FALSE(Has(ObjectAt(cut, "knife"), "Drag12"));
  ExpectAt(ObjectAt(cut, "oil_bottle"), -3.3, -0.49, 0);
  EXPECT_EQ(ObjectAt(cut, "oil_bottle")["sprite"], "fry/bottle_empty");
  for (const char* layer : {"oil", "onion", "egg", "rice", "soy", "ketchup", "pepper"})
    EXPECT_EQ(ObjectAt(cut, std::string("Bowl/pan_") + layer)["local_scale"],
              json::array({1.0, 1.0, 1.0}))
        << layer;

  const json done = Snapshot(2);
  for (const char* layer : {"oil", "onion", "egg", "rice", "soy", "ketchup", "pepper"})
    EXPECT_NEAR(ObjectAt(done, std::string("Bowl/pan_") + layer)["tint"][3].get<double>(), 0, 1e-4)
        << layer;
  EXPECT_NEAR(ObjectAt(done, "Bowl/fried_rice")["tint"][3].get<double>(), 1, 1e-4);
}

// Back (there from the start, bottom left) leads to the cutting scene 1 s after its press.
TEST_F(ScenePlay, FryingBackLeadsToTheCuttingScene) {
  PlayInput(kPosition, "cooking/back_tap.input", 3, {});
  EXPECT_EQ(Errors(), "");
  const double back = First("message", "button_back", "Press_Button");
  ASSERT_GT(back, 0);
  EXPECT_NEAR(First("scene", "", "23 Cutting") - back, 1, kTol);
}

}  // namespace
}  // namespace sceneplay
