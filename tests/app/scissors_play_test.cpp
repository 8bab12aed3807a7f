// The scissors scene played through the runner from its list position with its input file.
#include "scene_play.h"

namespace sceneplay {
namespace {

TEST_F(ScenePlay, ScissorsPlaysToItsNextButtonAndLoadsTheNextPosition) {
  Play(7, "scissors_play.input", 22, {4.0, 4.05, 7.5, 7.6, 11.5, 11.6});
  ExpectLandings("7th_Scene");
  EXPECT_FALSE(EnabledIn(ObjectAt(Snapshot(0), "edge_top/button1"), "SpriteButton"));
  EXPECT_TRUE(EnabledIn(ObjectAt(Snapshot(1), "edge_top/button1"), "SpriteButton"));

  // The clamp arrives 3 s after its button's press; its arrival calls nothing.
  const double pressed = First("message", "7th_Scene", "Button1");
  ASSERT_GT(pressed, 0);
  ASSERT_NEAR(pressed + 3, 7.55, kTol) << "the snapshots below bracket the arrival";
  auto at = [](const json& o, double x, double y) {
    return std::abs(o["world_position"][0].get<double>() - x) < 1e-3 &&
           std::abs(o["world_position"][1].get<double>() - y) < 1e-3;
  };
  EXPECT_FALSE(at(ObjectAt(Snapshot(2), "edge_right/sicer_capture"), 4.4, 2.2));
  EXPECT_TRUE(at(ObjectAt(Snapshot(3), "edge_right/sicer_capture"), 4.4, 2.2));
  EXPECT_EQ(First("message", "7th_Scene", "not"), -1);

  // The cut: the scissors show "2", the hint arrow is gone; Next slides in 5 s after the tap.
  const double cut = First("message", "7th_Scene", "Sprite_Change");
  ASSERT_GT(cut, 0);
  EXPECT_EQ(All("message", "7th_Scene", "Sprite_Change").size(), 1u);
  EXPECT_EQ(ObjectAt(Snapshot(4), "sicer")["sprite"], "scissors/open");
  EXPECT_EQ(ObjectAt(Snapshot(5), "sicer")["sprite"], "2");
  EXPECT_NEAR(First("destroy", "Arrow", "") - cut, 0, kTol);
  const json afterCut = Snapshot(5);
  for (auto& o : afterCut["objects"]) EXPECT_NE(o["path"], "Arrow");
  EXPECT_NEAR(First("call", "7th_Scene", "Tool22") - cut, 3.0, kTol);
  EXPECT_NEAR(First("call", "7th_Scene", "Complete_Scene") - cut, 5.0, kTol);

  const double next = First("message", "7th_Scene", "Button_Next");
  ASSERT_GT(next, 0);
  EXPECT_NEAR(First("scene", "", "8 Germs") - next, 2.0, kTol);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace sceneplay
