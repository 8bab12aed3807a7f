// The wire puzzle played through the runner from its first frame to its Next button.
#include <string>

#include "scene_play.h"

namespace {

using sceneplay::json;

class WiresPlay : public sceneplay::ScenePlay {};

bool HasTween(const json& obj, const char* kind) {
  for (auto& k : obj["tweens"])
    if (k == kind) return true;
  return false;
}

TEST_F(WiresPlay, DrawsTheFiveWiresAndNextLoadsTheCleaningScene) {
  // A snapshot just after each join (the strokes end at 3.8, 5.3, 6.8, 8.3 and 9.8 s), and one
  // once the fifth has sent the panel away.
  Play(9, "wires_play.input", 14, {3.9, 5.4, 6.9, 8.4, 9.9, 12.4});
  const char* colours[] = {"black", "blue", "green", "red", "yellow"};
  const json hidden = json::parse("[0.0, 0.0, 0.0]");
  const json flat = json::parse("[0.0, 0.0, 1.0]");
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(colours[i]);
    const json snap = Snapshot(i);
    const std::string c = colours[i];
    auto scale = [&](const std::string& name) { return ObjectAt(snap, "WireRepairDialog/" + name)["local_scale"]; };
    EXPECT_EQ(scale(c + "1"), hidden);
    EXPECT_EQ(scale(c + "2"), hidden);
    EXPECT_EQ(scale(c + "3"), json::parse("[1.2125, 1.0, 1.0]"));
    EXPECT_EQ(scale(c + "1Rect"), flat);
    EXPECT_EQ(scale(c + "2Rect"), flat);
    EXPECT_TRUE(HasTween(ObjectAt(snap, "WireRepairDialog"), "ShakePosition"));
    if (i + 1 < 5) {
      EXPECT_EQ(scale(std::string(colours[i + 1]) + "3"), hidden) << "the next wire is still loose";
    }
  }
  EXPECT_EQ(All("sound", "endSound", "play wires/join").size(), 5u);
  EXPECT_EQ(All("destroy", "WireRepairDialog/germ_on_blue", "").size(), 1u);
  EXPECT_EQ(All("destroy", "WireRepairDialog/germ_on_red", "").size(), 1u);
  // After the fifth: the panel is sent away, the next button is in.
  const json end = Snapshot(5);
  EXPECT_GT(ObjectAt(end, "WireRepairDialog")["world_position"][1].get<double>(), 10);
  EXPECT_NEAR(ObjectAt(end, "button_Next")["world_position"][0].get<double>(), 7.6, 0.02);
  EXPECT_NEAR(ObjectAt(end, "button_Next")["world_position"][1].get<double>(), -4.2, 0.02);
  EXPECT_GT(First("scene", "", "10 DepthMaskCleaning"), 12.5);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
