// A tool still sliding in cannot be grabbed, on the shipped game (the input plays as
// `marigold --scene 3 --input FILE` would).
#include <gtest/gtest.h>

#include <string>

#include "frame/templates/zone_drag.h"
#include "patient_care/washing/third_scene.h"
#include "patient_care/washing/zone_drags.h"
#include "platform/media.h"
#include "platform/tween.h"
#include "support/engine_fixture.h"
#include "support/game_run.h"

using namespace frame;
using namespace patient_care;

namespace {

using support::ExpectNear;

constexpr int kWashing = 3;

std::string Errors(support::GameRun& run) {
  std::string out;
  for (auto& l : run.ErrorLines()) out += l + "\n";
  return out;
}

// The shower's task, then the soap tapped while it slides in: the tap used to stop the soap's
// tweens on its release, so the soap never arrived, was never armed and the scene stalled.
TEST(ToolsInFlight, TheSoapTappedWhileSlidingInStillArrivesAndIsArmed) {
  support::GameRun run(support::GameRun::Options{.position = kWashing});
  mg::Engine& engine = run.Engine();
  run.Play(R"(
5.0 tap -7.4 2.6
8.5 press 6.5 2.6
8.7 move -0.8 1.6
9.0 move 0.9 0.7
9.3 move -0.5 -0.4
9.6 release
16.0 tap -7.4 0.9
17.68 tap 8.87 0.9
)",
           20);
  EXPECT_EQ(engine.CurrentSceneIndex(), kWashing);
  auto* controller = engine.FindObject("3rd_Scene")->FindComponent<Third_Scene>();
  mg::SceneObject* soap = engine.FindObject("soap");
  ASSERT_NE(soap, nullptr);
  ExpectNear(soap->WorldPosition(), controller->HomeMarkers().at(7)->WorldPosition());
  EXPECT_FALSE(mg::HasTweens(soap));
  auto* drag = soap->FindComponent<Soup_Drag>();
  ASSERT_NE(drag, nullptr);
  EXPECT_TRUE(drag->Enabled());
  // Armed: the hint arrow went onto the soap (and bobs 0.2 down from there).
  const mg::Vec3 self = drag->arrowSelf_position->WorldPosition();
  const mg::Vec3 arrow = engine.FindObject("Arrow")->WorldPosition();
  EXPECT_NEAR(arrow.x, self.x, 1e-4);
  EXPECT_NEAR(arrow.y, self.y - 0.1, 0.1 + 1e-4);
  EXPECT_TRUE(run.ErrorLines().empty()) << Errors(run);
}

}  // namespace
