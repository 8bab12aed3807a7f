// The whole cooking run played from one input file through the marigold runner: from the cooking
// hub through its button of position 14, every cooking scene played to its end and left by its
// Next, and the decoration screen's Next into the menu. Each scene-list load comes at its
// position in order, each scene finishes before the next one loads, and no error line is written.
#include <string>
#include <vector>

#include "scene_play.h"

namespace sceneplay {
namespace {

constexpr int kHub = 13;
constexpr const char* kInput = "cooking/cooking_run.input";
constexpr double kSeconds = 560;

struct Finish {
  int position;
  const char* object;  // the event that shows the scene played to its end
  const char* detail;
};

// The Next button's landing for the controllers that slide it in; the reveal's end in the
// frying scene, whose Next is there from the start; the oven's fifth Next, the mixing bowls'
// end and a balloon burst on the decoration screen.
const Finish kFinishes[] = {
    {14, "Scene1", "Complete_Scene1"},           {15, "Scene2", "Complete_Scene1"},
    {16, "Scene4", "Complete_Scene1"},           {17, "Scene5", "Complete_Scene1"},
    {18, "Scene6", "Complete_Scene1"},           {19, "Scene8", "Complete_Scene1"},
    {20, "Scene_Latest", "Complete_Scene1"},     {21, "Scene3", "Complete_Scene1"},
    {22, "Scene33", "Complete_Scene1"},          {23, "Cutting_Scene", "Complete_Scene1"},
    {24, "Bowl/fried_rice", "Destory_Complete"}, {25, "Owen", "Next5"},
    {26, "Spoon", "Complete_Process"},           {27, "Final", "Balloon"},
};

TEST_F(ScenePlay, TheWholeCookingRunFromTheHubToTheMenu) {
  PlayInput(kHub, kInput, kSeconds, {});
  EXPECT_EQ(Errors(), "");

  // The loads: the hub, then 14 to 27 in order, then the menu.
  std::vector<int> positions;
  std::vector<double> loads;
  for (const Event& e : trace)
    if (e.kind == "scene") {
      positions.push_back(std::stoi(e.detail));
      loads.push_back(e.t);
    }
  std::vector<int> expected{kHub};
  for (int p = 14; p <= 27; ++p) expected.push_back(p);
  expected.push_back(0);
  ASSERT_EQ(positions, expected);

  // Each scene reaches its end between its own load and the next one.
  for (const Finish& f : kFinishes) {
    SCOPED_TRACE(f.position);
    const size_t i = static_cast<size_t>(f.position - kHub);
    const double done = First("message", f.object, f.detail, loads[i]);
    EXPECT_GT(done, loads[i]);
    EXPECT_LT(done, loads[i + 1]);
  }
}

}  // namespace
}  // namespace sceneplay
