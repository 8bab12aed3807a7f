// The germ scene played through the runner from its first frame to its Next button.
#include <string>

#include "scene_play.h"

namespace {

using sceneplay::json;

class GermsPlay : public sceneplay::ScenePlay {
 protected:
  static bool Present(const json& snap, const std::string& path) {
    for (auto& o : snap["objects"])
      if (o["path"] == path) return true;
    return false;
  }
};

TEST_F(GermsPlay, ShootsTheThreeHomesAwayAndNextLoadsTheWirePuzzle) {
  // The default seed (1) fixes where the germs fall, and so which shots they take.
  Play(8, "germs_play.input", 17, {2, 4.6, 10.5, 13.5, 15});
  // Counting down on the first home.
  const json s2 = Snapshot(0);
  const int first = std::stoi(ObjectAt(s2, "germs_home_score")["text"].get<std::string>());
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 20);
  EXPECT_TRUE(Present(s2, "germ_home1"));
  // Each home goes on the hit that brings its counter to 0, and shows "0".
  struct Phase {
    size_t snapshot;
    const char* texts[3];
    bool present[3];
  };
  const Phase phases[] = {{1, {"0", "30", "15"}, {false, true, true}},
                          {2, {"0", "0", "15"}, {false, false, true}},
                          {3, {"0", "0", "0"}, {false, false, false}}};
  const char* scores[] = {"germs_home_score", "germs_home1_score", "germs_home2_score"};
  const char* homes[] = {"germ_home1", "germ_home2", "germ_home3"};
  for (const Phase& p : phases) {
    const json snap = Snapshot(p.snapshot);
    SCOPED_TRACE(snap["t"].dump());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ObjectAt(snap, scores[i])["text"], p.texts[i]);
      EXPECT_EQ(Present(snap, homes[i]), p.present[i]) << homes[i];
    }
  }
  for (const char* home : homes) EXPECT_EQ(All("destroy", home, "").size(), 1u) << home << " removed once";
  // The end buttons at their markers, then Next.
  const json s15 = Snapshot(4);
  for (auto [button, x] : {std::pair{"button_Back", -7.2}, std::pair{"button_Next", 7.2}}) {
    const json b = ObjectAt(s15, button);
    EXPECT_NEAR(b["world_position"][0].get<double>(), x, 0.02) << button;
    EXPECT_NEAR(b["world_position"][1].get<double>(), -4.2, 0.02) << button;
  }
  EXPECT_GT(First("scene", "", "9 Wires"), 15.5);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
