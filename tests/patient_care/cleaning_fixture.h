// Set-up for the cleaning tests: the washing fixture (controller stand-ins, spots, touchers),
// and a cleaning controller built in code with its thirteen slots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/one_shots.h"
#include "frame/sprite_button.h"
#include "patient_care/cleaning/cleaning_controllers.h"
#include "patient_care/cleaning/scoop_tools.h"
#include "washing_fixture.h"

namespace cleantest {

using namespace frame;
using namespace patient_care;

class CleaningTest : public washtest::WashingTest {
 protected:
  void SetUp() override {
    WashingTest::SetUp();
    Paodeen_Script::setPosOnUP = {};
  }

  // Game times of the trace events of a kind with that detail (log lines, messages, calls),
  // from game time `since` on.
  std::vector<double> TimesOf(const std::string& kind, const std::string& detail, double since = 0) {
    std::vector<double> out;
    for (auto& e : Events(kind))
      if (e.detail == detail && e.t >= since - 1e-9) out.push_back(e.t);
    return out;
  }
  int LogCount(const std::string& text, double since = 0) {
    return static_cast<int>(TimesOf("log", text, since).size());
  }
  // Runs frames for that many seconds of game time from now.
  void After(double seconds) { Until(engine.GameTime() + seconds); }
  // Runs frames until done() holds or seconds have passed; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine.GameTime() + seconds;
    while (!done()) {
      if (engine.GameTime() > end) return false;
      Frame();
    }
    return true;
  }
};

// A cleaning controller with Arrays[0..12]: Next and Back; task buttons in slots 2 to 6, the
// first `slidingButtons` of them under the top edge container (the others on screen, outside
// every container); tools 1 to 5 in slots 7 to 11 under the right container, each with a
// disabled Drag and Up; slot 12 "dustbin" under the bottom container, with a disabled Up.
struct ControllerRig {
  mg::SceneObject* controllerObject = nullptr;
  mg::SceneObject* slots[13] = {};
  mg::SceneObject* edges[4] = {};
};

class CleaningControllerTest : public CleaningTest {
 protected:
  ControllerRig rig;

  static mg::Vec3 SlotHome(int slot) {
    if (slot >= 2 && slot <= 6) return {-4.0f + 2.0f * static_cast<float>(slot - 2), 4, 0};
    if (slot >= 7 && slot <= 11) return {6, 3.0f - 1.5f * static_cast<float>(slot - 7), 0};
    if (slot == 12) return {-6, -2, 0};
    return slot == 0 ? mg::Vec3{7, -4, 0} : mg::Vec3{-7, -4, 0};
  }

  template <class C>
  C* BuildRig(int slidingButtons, const std::function<void(mg::Engine&, ControllerRig&)>& extra = {}) {
    auto build = [this, slidingButtons, extra](mg::Engine& e) {
      rig = {};
      Camera(e);
      rig.controllerObject = e.CreateObject("controller");
      const char* edgeNames[4] = {"left", "right", "top", "bottom"};
      for (int i = 0; i < 4; ++i) rig.edges[i] = e.CreateObject(edgeNames[i]);
      auto button = [&](int slot, mg::SceneObject* parent, const std::string& message) {
        rig.slots[slot] = Drawn(e, "slot" + std::to_string(slot), SlotHome(slot), square, false, parent);
        auto* b = e.AttachComponent<SpriteButton>(rig.slots[slot]);
        b->targetObject = rig.controllerObject;
        b->ActionDown = message;
      };
      button(0, nullptr, "Button_Next");
      button(1, nullptr, "Button_Back");
      for (int slot = 2; slot <= 6; ++slot)
        button(slot, slot - 2 < slidingButtons ? rig.edges[2] : nullptr, "Button" + std::to_string(slot - 1));
      for (int slot = 7; slot <= 12; ++slot) {
        mg::SceneObject* parent = slot == 12 ? rig.edges[3] : rig.edges[1];
        rig.slots[slot] = Drawn(e, slot == 12 ? "dustbin" : "tool" + std::to_string(slot - 6), SlotHome(slot),
                                square, true, parent);
        if (slot < 12) e.SetComponentEnabled(e.AttachComponent<Drag>(rig.slots[slot]), false);
        auto* up = e.AttachComponent<Up>(rig.slots[slot]);
        up->tween_y = 12;
        e.SetComponentEnabled(up, false);
      }
      if (extra) extra(e, rig);
      C* controller = e.AttachComponent<C>(rig.controllerObject);
      controller->Particles2 = BurstTemplate("press_burst");
      controller->Particles3 = BurstTemplate("landing_burst");
      controller->tempObjectUse = e.CreateTemplate("marker");
      for (auto* s : rig.slots) controller->Arrays.emplace_back(s);
      for (auto* edge : rig.edges) controller->LeftRighUpDown.emplace_back(edge);
    };
    engine.SetSceneList({{"cleaning", build}});
    EXPECT_TRUE(engine.LoadScene(0));
    return rig.controllerObject->FindComponent<C>();
  }

  mg::Component* ControllerComponent() const {
    for (auto& c : rig.controllerObject->Components())
      if (dynamic_cast<CleaningController*>(c.get())) return c.get();
    return nullptr;
  }
  static bool Live(const mg::Component* c) { return c && c->Enabled() && !c->IsRemovalPending(); }
  bool ButtonLive(int slot) const { return Live(rig.slots[slot]->FindComponent<SpriteButton>()); }
  bool Offered(int slot) const { return rig.slots[slot]->FindComponent<Enable_SpriteButton>() != nullptr; }
  void Send(const std::string& method) { engine.SendByName(rig.controllerObject, method); }
  void Invoke(const std::string& method) { engine.InvokeMethod(ControllerComponent(), method); }
};

}  // namespace cleantest
