// Set-up for the cooking tests: the scene fixture of tests/support with the cooking classes
// registered, the per-class return points cleared, and stand-ins for the controllers that drops
// and pours report to, all recording "Controller.Step" into one list, in call order.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cooking/drags/ingredient_drag.h"
#include "cooking/first_cooking/scene1.h"
#include "cooking/mixer/scene2.h"
#include "cooking/pour/oil_rotate.h"
#include "cooking/register.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"
#include "support/scene_fixture.h"
#include "support/stand_in_controller.h"

namespace cooktest {

using namespace cooking;
using support::ExpectNear;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTol = 1.5 * kFrame;  // one frame, and the rounding of the clock

// The controller steps the stand-ins received, in order.
inline std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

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

  // A controller object named as its controller class, carrying a stand-in of that class that
  // records into Steps(). The drops and pours reach controllers by object and class name.
  static mg::SceneObject* StandIn(mg::Engine& e, const char* name) {
    auto* obj = e.CreateObject(name);
    static_cast<support::StandInController*>(
        e.AttachComponent(obj, support::StandInController::ClassNamed(name)))
        ->calls = &Steps();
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
  std::vector<double> Times(const std::string& kind, const std::string& object,
                            const std::string& detail) {
    std::vector<double> out;
    for (auto& ev : Events(kind))
      if (ev.object == object && ev.detail == detail) out.push_back(ev.t);
    return out;
  }
};

// A cooking controller of class C under test, with its slots, home markers and armed items.
template <class C>
class ControllerTest : public CookingTest {
 protected:
  C* controller = nullptr;

  mg::SceneObject* Slot(int i) const { return controller->Arrays.at(static_cast<size_t>(i)).Get(); }
  mg::Vec3 Home(int i) const {
    return controller->HomeMarkers().at(static_cast<size_t>(i))->WorldPosition();
  }
  // Whether the item of a slot is armed: its drag D and its first shape of class S on.
  template <class D, class S = mg::Shape2D>
  bool Armed(int slot) const {
    const mg::SceneObject* item = Slot(slot);
    auto* drag = item->FindComponent<D>();
    auto* shape = item->FindComponent<S>();
    return drag && drag->Enabled() && shape && shape->Enabled();
  }
};

// The shipped cooking scenes at their list positions (14 and 15) with the cooking manifest and
// templates; every other position up to 16 holds a camera-only stand-in.
class CookingGameTest : public CookingTest {
 protected:
  static constexpr int kFirstCooking = 14;
  static constexpr int kMixer = 15;

  void SetUp() override {
    CookingTest::SetUp();
    std::map<std::string, std::string> files;
    std::string list;
    for (int pos = 0; pos <= 16; ++pos) {
      const char* file = pos == kFirstCooking ? "first_cooking.json"
                         : pos == kMixer      ? "mixer.json"
                                              : "stand_in.json";
      list += std::string(pos ? "," : "") + R"({"name": "s)" + std::to_string(pos) +
              R"(", "file": ")" + file + R"("})";
    }
    files["game.json"] =
        R"({"format": 1, "assets": ["cooking_assets.json"], "templates": ["cooking_templates.json"],
        "scenes": [)" +
        list + "]}";
    files["stand_in.json"] =
        R"({"format": 1, "objects": [{"name": "Main Camera", "tag": "MainCamera",
        "position": [0, 0, -10], "components": [{"type": "SceneCamera", "fields": {"orthographicSize": 5, "main": true}}]}]})";
    for (const char* name :
         {"first_cooking.json", "mixer.json", "cooking_assets.json", "cooking_templates.json"})
      files[name] = ShippedData(name);
    mg::GameData::FromTexts(std::move(files))->Install(engine);
  }

  static std::string ShippedData(const std::string& name) {
    std::ifstream in(std::filesystem::path(MARIGOLD_SOURCE_DATA_DIR) / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  size_t LiveObjects() const {
    size_t n = 0;
    engine.ForEachLiveObject([&](mg::SceneObject*) { ++n; });
    return n;
  }
  template <class T>
  T* Controller(const char* object) const {
    mg::SceneObject* o = engine.FindObject(object);
    return o ? o->FindComponent<T>() : nullptr;
  }
};

}  // namespace cooktest
