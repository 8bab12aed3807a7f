// Set-up for the cooking tests: the patient-care engine fixture with the cooking classes, the
// per-class return points cleared, and stand-ins for the controllers that drops and pours report
// to. Every stand-in records "Controller.Step" into one list, in call order.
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
#include "patient_care/doctor_fixture.h"
#include "platform/registry.h"

namespace cooktest {

using doctortest::ExpectNear;

// The controller steps the stand-ins received, in order.
inline std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

// Stand-ins for the two controllers this code names by type: the drops and pours find them as
// Scene1 / Scene2 and their steps answer by name, so the real steps never run. Place them
// disabled (their creation then runs on empty slots, their first frame never).
class Scene1Double : public Scene1 {
  MG_CLASS(Scene1Double, Scene1)
 public:
  static void Describe(mg::ClassBuilder<Scene1Double>& c) {
    c.Method("Tool1", &Scene1Double::R1).Method("Tool2", &Scene1Double::R2).Method("Tool3", &Scene1Double::R3);
  }

 private:
  void R1() { Steps().push_back("Scene1.Tool1"); }
  void R2() { Steps().push_back("Scene1.Tool2"); }
  void R3() { Steps().push_back("Scene1.Tool3"); }
};

class Scene2Double : public Scene2 {
  MG_CLASS(Scene2Double, Scene2)
 public:
  static void Describe(mg::ClassBuilder<Scene2Double>& c) {
    c.Method("Tool1", &Scene2Double::R1)
        .Method("Tool2", &Scene2Double::R2)
        .Method("Tool3", &Scene2Double::R3)
        .Method("Tool4", &Scene2Double::R4);
  }

 private:
  void R1() { Steps().push_back("Scene2.Tool1"); }
  void R2() { Steps().push_back("Scene2.Tool2"); }
  void R3() { Steps().push_back("Scene2.Tool3"); }
  void R4() { Steps().push_back("Scene2.Tool4"); }
};

// A stand-in for a controller of a scene not built here, registered under the controller's
// class name (the pours find those by name): answers Tool1 to Tool4.
class NamedController : public mg::ObjectScript {
 public:
  const mg::ClassInfo* info = nullptr;
  const mg::ClassInfo& Class() const override { return *info; }

  static const mg::ClassInfo& Named(const std::string& name) {
    if (const mg::ClassInfo* known = mg::Registry::Get().Find(name)) return *known;
    mg::ClassInfo& info = mg::Registry::Get().Make(name, &mg::ObjectScript::StaticClass());
    mg::ClassInfo* self = &info;
    info.SetFactory([self] {
      auto c = std::make_shared<NamedController>();
      c->info = self;
      return std::static_pointer_cast<mg::Component>(c);
    });
    for (const char* step : {"Tool1", "Tool2", "Tool3", "Tool4"}) {
      mg::MethodInfo m;
      m.name = step;
      std::string text = name + "." + step;
      m.invoke = [text](mg::Component*, const mg::CallArg&) { Steps().push_back(text); };
      info.OwnMethods().push_back(std::move(m));
    }
    return info;
  }
};

class CookingTest : public doctortest::DoctorTest {
 protected:
  void SetUp() override {
    DoctorTest::SetUp();
    RegisterCookingClasses();
    mg::ClassInfoOf<Scene1Double>();
    mg::ClassInfoOf<Scene2Double>();
    Steps().clear();
    Floor_Drag::setPosOnUP = {};
    Sauce_Drag::setPosOnUP = {};
    Butter_Drag::setPosOnUP = {};
    Machine_Drag::setPosOnUP = {};
    SugerPack_Drag::setPosOnUP = {};
    IceCreamPack_Drag::setPosOnUP = {};
    EggTray_Drag::setPosOnUP = {};
  }

  // A controller object with a disabled stand-in of class T.
  template <class T>
  static mg::SceneObject* StandIn(mg::Engine& e, const char* name) {
    auto* obj = e.CreateObject(name);
    mg::SetComponentEnabled(e.AttachComponent<T>(obj), false);
    return obj;
  }
  static mg::SceneObject* NamedStandIn(mg::Engine& e, const char* name) {
    auto* obj = e.CreateObject(name);
    mg::SetComponentEnabled(e.AttachComponent(obj, NamedController::Named(name)), false);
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
