// Set-up for the step-framework tests: the cooking fixture with the shared step state of
// GameManager back at its defaults around every test, sound clips, and a receiver that records
// the messages sent to it by name.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cooking/step_framework/counting_script.h"
#include "cooking/step_framework/drag_latest.h"
#include "cooking/step_framework/oil_rotate_latest.h"
#include "cooking/step_framework/result_reveal.h"
#include "frame/game_manager.h"
#include "platform/registry.h"
#include "platform/script.h"
#include "cooking_fixture.h"

namespace steptest {

using namespace cooking;
using support::ExpectNear;
using support::kDt;

// Records every message it answers, with its game time, into Heard().
class StepTestReceiver : public mg::ObjectScript {
  MG_CLASS(StepTestReceiver, mg::ObjectScript)
 public:
  struct Call {
    std::string name;
    double t;
  };
  static std::vector<Call>& Heard() {
    static std::vector<Call> calls;
    return calls;
  }
  // Makes the receiver answer these names (once per name for the process).
  static void Answer(std::initializer_list<const char*> names) {
    static std::set<std::string> known;
    for (const char* name : names)
      if (known.insert(name).second)
        mg::ClassBuilder<StepTestReceiver>(StaticClass())
            .Handler(name, [n = std::string(name)](StepTestReceiver& r, const mg::CallArg&) {
              Heard().push_back({n, r.GetEngine().GameTime()});
            });
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& c : Heard()) out.push_back(c.name);
    return out;
  }
};
using Receiver = StepTestReceiver;

inline void ResetSharedSteps() {
  frame::GameManager& g = frame::GameManager::Instance();
  g.drag_couting = 0;
  g.index_array = 0;
  g.Enable_Drag_Index = 2;
  g.sprite_change_index = 1;
  g.oil_rotate_function2.clear();
  g.oil_rotate_function3.clear();
  g.Enable_Drag_function.clear();
  g.depthMaskObjectNotInstansited = false;
}

class StepTest : public cooktest::CookingTest {
 public:
  void SetUp() override {
    CookingTest::SetUp();
    ResetSharedSteps();
    Drag_Latest::setPosOnUP = {};
    Receiver::Heard().clear();
  }
  void TearDown() override {
    ResetSharedSteps();
    CookingTest::TearDown();
  }

  static frame::GameManager& Shared() { return frame::GameManager::Instance(); }

  const mg::SoundClip* Clip(const std::string& path, float length = 1) {
    if (auto* c = engine.Assets().Find<mg::SoundClip>(path)) return c;
    auto* c = engine.Assets().Add<mg::SoundClip>(path);
    c->length = length;
    return c;
  }
  mg::Sprite* SpriteAt(const std::string& path) {
    auto* s = engine.Assets().Add<mg::Sprite>(path);
    s->size = {1, 1};
    return s;
  }
  // An object of that name whose receiver records the names Receiver::Answer lists.
  static mg::SceneObject* MakeReceiver(mg::Engine& e, const std::string& name) {
    mg::SceneObject* obj = e.CreateObject(name);
    e.AttachComponent<Receiver>(obj);
    return obj;
  }
  template <class T>
  static T* Disabled(mg::Engine& e, mg::SceneObject* on) {
    T* c = e.AttachComponent<T>(on);
    e.SetComponentEnabled(c, false);
    return c;
  }

  // The sound lines of an object, in order ("once CLIP", "stop CLIP", ...).
  std::vector<std::string> Sounds(const std::string& object) {
    std::vector<std::string> out;
    for (auto& ev : Events("sound"))
      if (ev.object == object) out.push_back(ev.detail);
    return out;
  }
};

}  // namespace steptest
