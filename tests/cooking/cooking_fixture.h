// Set-up for the cooking tests: the scene fixture of tests/support with the cooking classes
// registered, the per-class return points cleared, and stand-ins for the controllers that drops
// and pours report to, all recording "Controller.Step" into one list, in call order.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cooking/colour_cups/colour_cups.h"
#include "cooking/cream_salt/scene4.h"
#include "cooking/drags/ingredient_drag.h"
#include "cooking/eggs/egg_drags.h"
#include "cooking/first_cooking/scene1.h"
#include "cooking/four_colours/scene8.h"
#include "cooking/frying/bowl_bottle_drags.h"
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
    Cream_Drag::setPosOnUP = {};
    Salt_Drag::setPosOnUP = {};
    Machine1_Drag::setPosOnUP = {};
    Tintarra_Drag::setPosOnUP = {};
    Egg1_Drag::setPosOnUP = {};
    Egg2_Drag::setPosOnUP = {};
    Egg3_Drag::setPosOnUP = {};
    B1_Drag::setPosOnUP = {};
    B1_Drag1::setPosOnUP = {};
    B1_Drag2::setPosOnUP = {};
    B1_Drag3::setPosOnUP = {};
    Bottle1_Drag::setPosOnUP = {};
    Bottle2_Drag::setPosOnUP = {};
    Bottle3_Drag::setPosOnUP = {};
    Bottle4_Drag::setPosOnUP = {};
    Bowl1_Drag::setPosOnUP = {};
    Bowl2_Drag::setPosOnUP = {};
    Bowl3_Drag::setPosOnUP = {};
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

constexpr float kHalfWidth = 5.0f * 1280 / 720;  // the camera's view: orthographic size 5
constexpr float kHalfHeight = 5.0f;

// A world-space box, and where it lies against the camera's view.
struct Box {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  bool Empty() const { return minX > maxX; }
  void Add(const mg::Bounds& b) {
    minX = std::min(minX, b.min.x);
    minY = std::min(minY, b.min.y);
    maxX = std::max(maxX, b.max.x);
    maxY = std::max(maxY, b.max.y);
  }
  bool OnScreen() const {
    return minX >= -kHalfWidth && maxX <= kHalfWidth && minY >= -kHalfHeight && maxY <= kHalfHeight;
  }
  bool OffScreen() const {
    return minX > kHalfWidth || maxX < -kHalfWidth || minY > kHalfHeight || maxY < -kHalfHeight;
  }
  bool Overlaps(const Box& o) const {
    return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
  }
};

// What an object and its subtree draw (sprites only).
inline Box Drawing(const mg::SceneObject* obj) {
  Box box;
  std::function<void(const mg::SceneObject*)> walk = [&](const mg::SceneObject* o) {
    if (!o->ActiveSelf()) return;
    for (auto* d : {static_cast<const mg::Drawable*>(o->FindComponent<mg::SpriteImage>()),
                    static_cast<const mg::Drawable*>(o->FindComponent<mg::AtlasSprite>())})
      if (d) box.Add(d->WorldBounds());
    for (auto& c : o->Children()) walk(c.get());
  };
  walk(obj);
  return box;
}

// The shipped cooking scenes, each at its list position, and the manifests they draw on.
struct ShippedScene {
  int position;
  const char* file;
};
inline constexpr ShippedScene kShippedScenes[] = {
    {14, "first_cooking.json"}, {15, "mixer.json"},         {16, "cream_salt.json"},
    {17, "colour_cups_a.json"}, {18, "colour_cups_b.json"}, {19, "four_colours.json"}};
inline constexpr const char* kCookingManifests[] = {"cooking_assets.json", "cream_salt_assets.json",
                                                    "colour_cups_assets.json",
                                                    "four_colours_assets.json"};

// The shipped cooking scenes at their list positions with the cooking manifests and templates;
// every other position up to the one after the last holds a camera-only stand-in.
class CookingGameTest : public CookingTest {
 protected:
  static constexpr int kFirstCooking = 14;
  static constexpr int kMixer = 15;

  void SetUp() override {
    CookingTest::SetUp();
    std::map<std::string, std::string> files;
    std::map<int, std::string> at;
    for (const ShippedScene& s : kShippedScenes) at[s.position] = s.file;
    std::string list;
    for (int pos = 0; pos <= at.rbegin()->first + 1; ++pos) {
      const std::string file = at.count(pos) ? at[pos] : "stand_in.json";
      list += std::string(pos ? "," : "") + R"({"name": "s)" + std::to_string(pos) +
              R"(", "file": ")" + file + R"("})";
    }
    std::string manifests;
    for (const char* name : kCookingManifests) {
      manifests += std::string(manifests.empty() ? "" : ", ") + "\"" + name + "\"";
      files[name] = ShippedData(name);
    }
    files["game.json"] = R"({"format": 1, "assets": [)" + manifests +
                         R"(], "templates": ["cooking_templates.json"], "scenes": [)" + list + "]}";
    files["stand_in.json"] =
        R"({"format": 1, "objects": [{"name": "Main Camera", "tag": "MainCamera",
        "position": [0, 0, -10], "components": [{"type": "SceneCamera", "fields": {"orthographicSize": 5, "main": true}}]}]})";
    for (const auto& [pos, name] : at) files[name] = ShippedData(name);
    files["cooking_templates.json"] = ShippedData("cooking_templates.json");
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
