// Back on the cream and salt, colour-cup and four-colour scenes through the marigold runner: the
// previous list position loads 2 s after the press, in any of them.
#include "scene_play.h"

namespace sceneplay {
namespace {

TEST_F(ScenePlay, BackLeadsToThePreviousPositionTwoSecondsAfterThePress) {
  struct Row {
    int position;
    const char* controller;
    const char* previous;  // the scene line of the trace
  };
  const Row rows[] = {{16, "Scene4", "15 Mixer"},
                      {17, "Scene5", "16 CreamAndSalt"},
                      {18, "Scene6", "17 ColourCupsA"},
                      {19, "Scene8", "18 ColourCupsB"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.controller);
    PlayInput(r.position, "cooking/back_tap.input", 3, {});
    const double back = First("message", r.controller, "Button_Back");
    ASSERT_GT(back, 0);
    EXPECT_NEAR(First("scene", "", r.previous) - back, 2, kTol);
    EXPECT_EQ(Errors(), "");
  }
}

}  // namespace
}  // namespace sceneplay
