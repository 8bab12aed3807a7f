// Set-up for the cooking tests: the scene fixture of tests/support with the cooking classes
// registered, the per-class return points cleared, and stand-ins for the controllers that drops
// and pours report to. Every stand-in records "Controller.Step" into one list, in call order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cooking/drags/ingredient_drag.h"
#include "cooking/first_cooking/scene1.h"
#include "cooking/mixer/scene2.h"
#include "cooking/pour/oil_rotate.h"
#include "cooking/register.h"
#include "platform/registry.h"
#include "support/scene_fixture.h"

namespace cooktest {

using namespace cooking;
using support::ExpectNear;

// The controller steps the stand-ins received, in order.
inline std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

// Stands in for a controller: its class carries the controller's name (kept out of the registry,
// so the real class of that name, when there is one, is left alone) and answers Tool1 to Tool4.
// The drops and pours reach controllers by object and class name, so they find it.
class StandInController : public mg::ObjectScript {
 public:
  const mg::ClassInfo* info = nullptr;
  const mg::ClassInfo& Class() const override { return *info; }

  static const mg::ClassInfo& Named(const std::string& name) {
    static std::map<std::string, std::unique_ptr<mg::ClassInfo>> classes;
    auto& slot = classes[name];
    if (slot) return *slot;
    slot = std::make_unique<mg::ClassInfo>(name, &mg::ObjectScript::StaticClass());
    mg::ClassInfo* info = slot.get();
    info->SetFactory([info] {
      auto c = std::make_shared<StandInController>();
      c->info = info;
      return std::static_pointer_cast<mg::Component>(c);
    });
    mg::ClassBuilder<StandInController> b(*info);
    for (const char* step : {"Tool1", "Tool2", "Tool3", "Tool4"})
      b.Handler(step, [text = name + "." + step](StandInController&, const mg::CallArg&) { Steps().push_back(text); });
    return *slot;
  }
};

class CookingTest : public support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    RegisterCookingClasses();
    Steps().clear();
    Floor_Drag::setPosOnUP = {};
    Sauce_Drag::setPosOnUP = {};
    Butter_Drag::setPosOnUP = {};
    Machine_Drag::setPosOnUP = {};
    SugerPack_Drag::setPosOnUP = {};
    IceCreamPack_Drag::setPosOnUP = {};
    EggTray_Drag::setPosOnUP = {};
  }

  // A controller object named as its controller class, carrying that class's stand-in.
  static mg::SceneObject* StandIn(mg::Engine& e, const char* name) {
    auto* obj = e.CreateObject(name);
    e.AttachComponent(obj, StandInController::Named(name));
    return obj;
  }

  bool Logged(const std::string& part, bool error) const {
    for (auto& l : engine.GetLog().Lines())
      if (l.error == error && l.text.find(part) != std::string::npos) return true;
    return false;
  }
  size_t CountLog(const std::string& text) const {
    size_t n = 0;
    for (auto& l : engine.GetLog().Lines()) n += !l.error && l.text == text;
    return n;
  }
  // Game times of trace events of a kind on an object path with a detail.
  std::vector<double> Times(const std::string& kind, const std::string& object, const std::string& detail) {
    std::vector<double> out;
    for (auto& ev : Events(kind))
      if (ev.object == object && ev.detail == detail) out.push_back(ev.t);
    return out;
  }
};

}  // namespace cooktest
