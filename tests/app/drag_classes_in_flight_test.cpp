// Every drag class of the game, its tool pressed while a move tween carries it (here: waiting out
// the tween's delay, as a used tool does before it flies away): the press, its drag frames and
// its release are not taken, whatever pointer hooks the class brings, so the tool stays where
// its tween has it, and nothing is played, cloned or logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/registration.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "support/scene_fixture.h"

namespace {

bool IsDragClass(const mg::ClassInfo* c) {
  for (const mg::ClassInfo* b = c; b; b = b->Base())
    if (b->Name() == "DragTool") return true;
  return false;
}

class DragClassesInFlight : public support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    mg::app::RegisterAllClasses();
  }
};

TEST_F(DragClassesInFlight, APressWhileAMoveTweenCarriesTheToolMovesNothingAndTakesNothing) {
  std::vector<std::string> names;
  for (const mg::ClassInfo* cls : mg::Registry::Get().All()) {
    if (!cls->CanCreate() || !IsDragClass(cls)) continue;
    names.push_back(cls->Name());
    SCOPED_TRACE(cls->Name());
    mg::SceneObject* tool = nullptr;
    Build([&](mg::Engine& e) {
      Camera(e);
      // A second object named as the wire puzzle's panel would be: the panel's own hooks too.
      tool = Drawn(e, cls->Name() == "WireDrag" ? "wiresBase" : "tool", {0, 0, 0}, square, true);
      mg::Component* drag = e.AttachComponentDeferred(tool, *cls);
      e.SetComponentEnabled(drag, false);  // placed disabled: the hooks reach it all the same
      e.FinishAttach(drag);
    });
    Frame();
    mg::TweenMove(tool, mg::TweenRequest().Position({3, 3, 0}).Time(1).Delay(5));
    Frame();
    engine.GetLog().Clear();
    const size_t traced = engine.GetTrace().Events().size();

    PressAt({0, 0});
    Frame();
    for (float x : {0.5f, 1.5f, 2.5f}) {
      MoveTo({x, 1});
      Frame();
    }
    Release();
    Frame();

    support::ExpectNear(tool->WorldPosition(), {0, 0, 0});
    EXPECT_TRUE(mg::HasTweens(tool, mg::TweenKind::Move));
    EXPECT_TRUE(engine.GetLog().Lines().empty()) << engine.GetLog().Lines().front().text;
    const auto events = engine.GetTrace().Events();
    for (size_t i = traced; i < events.size(); ++i)
      if (events[i].kind != "frame") ADD_FAILURE() << events[i].kind << " " << events[i].detail;
  }
  // The classes whose own pointer hooks once skipped the refusal are among them.
  for (const char* own : {"Tool8", "Drag_Cleaning", "Drag1", "Blore_Script", "Broker_Drag", "WireDrag",
                          "Wire_Drag_Latest", "Paodeen_Script", "Drag", "Sicer_Drag"})
    EXPECT_NE(std::find(names.begin(), names.end(), own), names.end()) << own;
}

}  // namespace
