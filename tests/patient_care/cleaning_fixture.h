// Set-up for the cleaning tests: the washing fixture (controller stand-ins, spots, touchers),
// and a cleaning controller built in code with its thirteen slots.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/one_shots.h"
#include "frame/sprite_button.h"
#include "patient_care/cleaning/cleaning_controllers.h"
#include "patient_care/cleaning/scoop_tools.h"
#include "platform/scene_loader.h"
#include "washing_fixture.h"

namespace cleantest {

using namespace frame;
using namespace patient_care;

// The cleaning scenes' list positions.
constexpr int kFiveTaskPosition = 4;
constexpr int kTwoTaskPosition = 5;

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
  // Live clones of a burst template at a point, drawn on top.
  int BurstsAt(const std::string& templateName, mg::Vec3 at) {
    int n = 0;
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      if (o->Name() == templateName && (o->WorldPosition() - at).Length() < 1e-3f &&
          o->FindComponent<mg::Drawable>()->DrawOrder() == frame::kTopDrawOrder)
        ++n;
    });
    return n;
  }

  static std::string DataFile(const std::string& name) {
    std::ifstream in(std::string(MARIGOLD_SOURCE_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The shipped cleaning scenes at their list positions, between scenes holding only a camera.
  void InstallCleaningGame() {
    const std::string empty =
        R"({"format": 1, "objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "SceneCamera", "fields": {"orthographicSize": 5, "main": true}}]}]})";
    std::string scenes;
    for (int i = 0; i < kFiveTaskPosition; ++i) scenes += R"({"name": "e", "file": "empty.json"}, )";
    const std::string game = R"({"format": 1, "assets": ["cleaning_assets.json"], "scenes": [)" + scenes +
                             R"({"name": "FiveTaskCleaning", "file": "cleaning5.json"},
        {"name": "TwoTaskCleaning", "file": "cleaning2.json"}, {"name": "e", "file": "empty.json"}]})";
    mg::GameData::FromTexts({{"game.json", game},
                             {"empty.json", empty},
                             {"cleaning_assets.json", DataFile("cleaning_assets.json")},
                             {"cleaning5.json", DataFile("cleaning5.json")},
                             {"cleaning2.json", DataFile("cleaning2.json")}})
        ->Install(engine);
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
      AttachController<C>(e, rig.controllerObject, rig.slots, rig.edges);
    };
    engine.SetSceneList({{"cleaning", build}});
    EXPECT_TRUE(engine.LoadScene(0));
    return rig.controllerObject->FindComponent<C>();
  }

  // Five_Scene with five sliding buttons, or Eight_Scirpt with two, after every landing.
  void BuildLanded(bool eight) {
    if (eight)
      BuildRig<Eight_Scirpt>(2);
    else
      BuildRig<Five_Scene>(5);
    After(7);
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
