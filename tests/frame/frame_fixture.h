// Shared test scaffolding for the game frame: a one-scene engine with a main camera, and a
// script that records every by-name call it receives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/register.h"
#include "support/engine_fixture.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/script.h"
#include "platform/tween.h"

namespace frametest {

using namespace frame;

constexpr float kFrame = support::kDt;

// Records calls by name as "Name()" or "Name(3)", with the game time they arrived.
class FrameRecorder : public mg::ObjectScript {
  MG_CLASS(FrameRecorder, mg::ObjectScript)
 public:
  struct Call {
    std::string text;
    double t;
  };
  std::vector<Call> calls;
  std::map<std::string, std::function<void()>> hooks;

  void Got(const std::string& name, const mg::CallArg& arg) {
    std::string text = name + "(";
    if (arg.kind == mg::CallArg::Kind::Int) text += std::to_string(arg.i);
    if (arg.kind == mg::CallArg::Kind::Object) text += "object";
    calls.push_back({text + ")", GetEngine().GameTime()});
    if (auto it = hooks.find(name); it != hooks.end() && it->second) it->second();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.text);
    return out;
  }
  size_t Count(const std::string& text) const {
    size_t n = 0;
    for (auto& c : calls) n += c.text == text;
    return n;
  }

  // Method names the recorder answers; any argument is accepted and recorded.
  static void Install() {
    static bool done = [] {
      mg::ClassBuilder<FrameRecorder> b(mg::ClassInfoOf<FrameRecorder>());
      for (const char* name : {"OnDown", "OnRelease", "BDown", "BRelease", "Process", "Done"})
        b.Handler(name, [n = std::string(name)](FrameRecorder& r, const mg::CallArg& a) { r.Got(n, a); });
      return true;
    }();
    (void)done;
  }
};

class FrameTest : public support::EngineTest {
 public:
  FrameTest() {
    mg::RegisterPlatformClasses();
    frame::RegisterFrameClasses();
    FrameRecorder::Install();
  }

  mg::SceneObject* camera = nullptr;

  // Loads a one-scene list: a main camera at (0, 0, -10), then what build makes.
  void Load(const std::function<void(mg::Engine&)>& build) {
    engine.SetSceneList({{"t", [this, build](mg::Engine& e) {
                            camera = Camera(e);
                            if (build) build(e);
                          }}});
    ASSERT_TRUE(engine.LoadScene(0));
  }

  // A live object at a local position.
  mg::SceneObject* Obj(const char* name, mg::Vec3 at = {}, mg::SceneObject* parent = nullptr) {
    auto* o = engine.CreateObject(name, parent);
    o->SetLocalPosition(at);
    return o;
  }

  mg::SceneCamera* MainCam() const { return engine.MainCamera(); }
  mg::Vec2 ScreenOf(mg::Vec3 world) const { return MainCam()->WorldToScreen(world).XY(); }

  // "once snd/down once snd/pressed ..." for the sound trace.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& ev : engine.GetTrace().EventsOfKind("sound")) out.push_back(ev.detail);
    return out;
  }

  template <class T>
  static bool Has(const mg::SceneObject* o) {
    return o->FindComponent<T>() != nullptr;
  }
};

inline void ExpectNear(mg::Vec3 a, mg::Vec3 b, float eps = 1e-3f) { support::ExpectNear(a, b, eps); }

}  // namespace frametest
