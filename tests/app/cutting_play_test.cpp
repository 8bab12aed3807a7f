// The cutting scene played end to end through the marigold runner from its input file: three
// vegetables dropped on the board, each chopped by the knife from "Function1" on (at the chop
// spot with the chop sound at 1 s, home at 2 s, the pieces at 3 s, the next name at 5 s), then
// the Next button into position 24.
#include <vector>

#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr int kPosition = 23;
constexpr const char* kInput = "cooking/cutting_play.input";
constexpr double kSeconds = 24.5;

struct Vegetable {
  const char* name;
  const char* bowl;
  const char* after;  // what the controller calls 2 s after the pieces show
};
const Vegetable kVegetables[] = {{"carrot", "carrot_bowl", "Common_Drag_Enable"},
                                 {"tomato", "tomato_bowl", "Common_Drag_Enable"},
                                 {"cucumber", "cucumber_bowl", "Complete_Scene"}};

TEST_F(ScenePlay, CuttingChopsThreeVegetablesOnTheKnifesTimelineAndNextLeadsOn) {
  PlayInput(kPosition, kInput, kSeconds, {});
  EXPECT_EQ(Errors(), "");
  const std::vector<double> drops = All("log", "", "testtttt");
  ASSERT_EQ(drops.size(), 3u);
  const std::vector<double> chops = All("message", "Cutting_Scene", "Function1");
  ASSERT_EQ(chops.size(), 3u);
  std::vector<double> snapshots;
  for (size_t i = 0; i < 3; ++i) {
    const Vegetable& v = kVegetables[i];
    SCOPED_TRACE(v.name);
    const double f1 = chops[i];
    // The vegetable settles on the board (0.4 s each way) and its pour calls Function1.
    EXPECT_NEAR(f1 - drops[i], kFrame + 0.8, kTol);
    EXPECT_NEAR(First("message", "Cutting_Scene", "Function2", f1) - f1, 1, kTol);
    EXPECT_NEAR(First("sound", "cutting_sound", "play steps/chop", f1) - f1, 1, kTol);
    EXPECT_NEAR(First("call", "Cutting_Scene", "Function3", f1) - f1, 3, kTol);
    EXPECT_NEAR(First("call", "Cutting_Scene", v.after, f1) - f1, 5, kTol);
    snapshots.insert(snapshots.end(), {f1 + 1 - 1e-4, f1 + 2 + kFrame, f1 + 3 + 2 * kFrame});
  }
  const double next = First("message", "Cutting_Scene", "Complete_Scene1");
  EXPECT_NEAR(next - First("call", "Cutting_Scene", "Complete_Scene"), 1, kTol);
  EXPECT_NEAR(First("scene", "", "24 Frying") - First("message", "button_next", "Press_Button"), 0.5, kTol);

  // Snapshots at the knife's moments, from a second run that replays the first byte for byte.
  const std::string firstTrace = traceText;
  PlayInput(kPosition, kInput, kSeconds, snapshots);
  EXPECT_EQ(traceText, firstTrace);
  for (size_t i = 0; i < 3; ++i) {
    const Vegetable& v = kVegetables[i];
    SCOPED_TRACE(v.name);
    const json atChop = Snapshot(3 * i);
    ExpectAt(ObjectAt(atChop, "knife"), -0.3, -0.5, 0);
    ExpectAt(ObjectAt(atChop, v.name), -0.6, -1.6, 0);
    const json hidden = ObjectAt(atChop, std::string(v.bowl) + "/" + v.name + "_pieces");
    EXPECT_EQ(hidden["local_scale"], json::array({0.0, 0.0, 0.0}));
    EXPECT_TRUE(hidden["sprite"].is_null());
    const json home = Snapshot(3 * i + 1);
    ExpectAt(ObjectAt(home, "knife"), 3.9, -1.0, 0);
    // The whole piece shows its cut sprite until it is hidden.
    EXPECT_EQ(ObjectAt(home, v.name)["sprite"], std::string("steps/") + v.name + "_cut/1");
    EXPECT_TRUE(ObjectAt(home, v.name)["active"].get<bool>());
    const json pieces = Snapshot(3 * i + 2);
    EXPECT_FALSE(ObjectAt(pieces, v.name)["active"].get<bool>());
    const json shown = ObjectAt(pieces, std::string(v.bowl) + "/" + v.name + "_pieces");
    EXPECT_EQ(shown["local_scale"], json::array({1.0, 1.0, 1.0}));
    EXPECT_EQ(shown["sprite"], std::string("steps/") + v.name + "_pieces/1");
  }
}

}  // namespace
}  // namespace sceneplay
