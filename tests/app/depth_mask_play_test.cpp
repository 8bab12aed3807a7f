// The depth-mask cleaning scene played through the runner: its three stations in turn, Next to
// the picker, and on into the washing scene with the drop gate open again.
#include <string>

#include "scene_play.h"

namespace {

using sceneplay::json;

class DepthMaskPlay : public sceneplay::ScenePlay {
 protected:
  static int Named(const json& snap, const std::string& name) {
    int n = 0;
    for (auto& o : snap["objects"]) n += o["name"] == name;
    return n;
  }
  static bool Present(const json& snap, const std::string& path) {
    for (auto& o : snap["objects"])
      if (o["path"] == path) return true;
    return false;
  }
};

TEST_F(DepthMaskPlay, CleansTheThreeStationsInTurnAndNextLoadsThePicker) {
  Play(10, "depth_mask_play.input", 19, {3.5, 9, 11, 17.2});
  // Station 1: the fade's end completes the cloth, after two seconds of rubbing.
  EXPECT_NEAR(First("message", "cloth", "Complete_Process"), 3.2, 0.05);
  EXPECT_NEAR(ObjectAt(Snapshot(0), "station1/dirt_layer1")["tint"][3].get<double>(), 0, 1e-4);
  // Station 2: every spot touched (their shapes gone), stamps along the way.
  const json s9 = Snapshot(1);
  for (const char* spot : {"station2/spot1", "station2/spot2", "station2/spot3"})
    EXPECT_FALSE(Has(ObjectAt(s9, spot), "BoxShape2D")) << spot;
  EXPECT_GT(Named(s9, "clean_stamp"), 0);
  EXPECT_TRUE(Present(s9, "station2/dirt_layer2"));
  // ... and 2 s after the completion (the fly-away ends 4 s after it) the stamps and the mud go.
  const double brushDone = First("message", "brush", "NextTool");
  ASSERT_GT(brushDone, 0);
  const double layerGone = First("destroy", "station2/dirt_layer2", "");
  EXPECT_NEAR(layerGone, brushDone - 2, 0.02);
  for (double t : All("destroy", "clean_stamp", "")) EXPECT_NEAR(t, layerGone, 1e-6);
  const json s11 = Snapshot(2);
  EXPECT_EQ(Named(s11, "clean_stamp"), 0);
  EXPECT_FALSE(Present(s11, "station2/dirt_layer2"));
  // Station 3: the sponge's snap onto the stain completes it during its drag; it flies to x 10.
  EXPECT_NEAR(First("message", "sponge", "NextTool"), 12.5 + 4, 0.6);
  EXPECT_NEAR(ObjectAt(Snapshot(3), "sponge")["world_position"][0].get<double>(), 10, 0.05);
  EXPECT_EQ(All("clone", "DepthMask", "DepthMask").size(), 3u) << "a cream dab per tap";
  EXPECT_GT(First("scene", "", "11 Picker"), 17);
  EXPECT_EQ(Errors(), "");
}

// After the cleaning scene's last completion closed the gate, the washing scene's shower still
// accepts its zone: held inside, it hides the hint arrow.
TEST_F(DepthMaskPlay, TheNextDoctorSceneStartsWithTheDropGateOpen) {
  Play(10, "depth_mask_to_washing.input", 31, {29.55, 30.3});
  EXPECT_GT(First("scene", "", "3 Washing"), First("scene", "", "11 Picker"));
  EXPECT_FLOAT_EQ(ObjectAt(Snapshot(0), "Arrow")["color"][3].get<float>(), 1.0f);
  const json held = Snapshot(1);
  EXPECT_NEAR(ObjectAt(held, "right_edge/shower1")["world_position"][0].get<double>(), 0.9, 0.02);
  EXPECT_NEAR(ObjectAt(held, "right_edge/shower1")["world_position"][1].get<double>(), 0.7, 0.02);
  EXPECT_FLOAT_EQ(ObjectAt(held, "Arrow")["color"][3].get<float>(), 0.0f)
      << "the shower is inside its zone and the gate is open";
  EXPECT_EQ(Errors(), "");
}

}  // namespace
