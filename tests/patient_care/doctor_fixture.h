// Shared set-up for the patient-care tests: an engine with a main camera (72 px per world unit,
// centre (640, 360)), square sprites, pointer helpers in world units and trace queries.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/game_manager.h"
#include "frame/register.h"
#include "patient_care/register.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/script.h"
#include "platform/shapes.h"

namespace doctortest {

constexpr float kDt = 1.0f / 60.0f;

class DoctorTest : public ::testing::Test {
 protected:
  explicit DoctorTest(mg::EngineConfig config = {}) : engine(config) {}

  mg::Engine engine;
  float cameraSize = 5;
  const mg::Sprite* square = nullptr;  // 1 x 1
  const mg::Sprite* zoneSprite = nullptr;  // 2 x 2

  void SetUp() override {
    mg::RegisterPlatformClasses();
    RegisterFrameClasses();
    RegisterPatientCareClasses();
    GameManager::Instance().depthMaskObjectNotInstansited = false;
    auto* s = engine.Assets().Add<mg::Sprite>("test/square");
    s->size = {1, 1};
    square = s;
    auto* z = engine.Assets().Add<mg::Sprite>("test/zone");
    z->size = {2, 2};
    zoneSprite = z;
  }
  void TearDown() override { GameManager::Instance().depthMaskObjectNotInstansited = false; }

  void Build(const std::function<void(mg::Engine&)>& fn) { engine.LoadSceneFrom(fn); }

  mg::SceneObject* Camera(mg::Engine& e) const {
    auto* cam = e.CreateObject("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    auto* c = e.AttachComponent<mg::SceneCamera>(cam);
    c->main = true;
    c->orthographicSize = cameraSize;
    return cam;
  }
  // A drawn object with a sprite; touchable adds a 2D box the size of the drawing.
  mg::SceneObject* Drawn(mg::Engine& e, const std::string& name, mg::Vec3 at, const mg::Sprite* sprite,
                         bool touchable = false, mg::SceneObject* parent = nullptr) {
    auto* o = e.CreateObject(name, parent);
    o->SetWorldPosition(at);
    e.AttachComponent<mg::SpriteImage>(o)->SetSprite(sprite);
    if (touchable) e.AttachComponent<mg::BoxShape2D>(o);
    return o;
  }
  static mg::SceneObject* Placement(mg::Engine& e, const std::string& name, mg::Vec3 at) {
    auto* o = e.CreateObject(name);
    o->SetWorldPosition(at);
    return o;
  }
  static mg::SoundPlayer* LoopingSound(mg::Engine& e, mg::SceneObject* on) {
    auto* s = e.AttachComponent<mg::SoundPlayer>(on);
    s->PlayOnStart = false;
    s->loop = true;
    return s;
  }
  static mg::ParticleEmitter* LoopingEmitter(mg::Engine& e, mg::SceneObject* on) {
    auto* p = e.AttachComponent<mg::ParticleEmitter>(on);
    p->loop = true;
    return p;
  }
  // A particle template that plays when cloned and removes itself.
  mg::SceneObject* BurstTemplate(const std::string& name, int drawOrder = 7) {
    auto* t = engine.CreateTemplate(name);
    auto* p = engine.AttachComponent<mg::ParticleEmitter>(t);
    p->SetDrawOrder(drawOrder);
    p->playWhenCreated = true;
    p->removeObjectWhenFinished = true;
    return t;
  }

  mg::SceneCamera* Cam() const { return engine.MainCamera(); }
  mg::Vec2 Screen(mg::Vec2 world) const {
    mg::Vec3 s = Cam()->WorldToScreen({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void PressAt(mg::Vec2 world) { engine.GetInput().PointerDown(Screen(world)); }
  void MoveTo(mg::Vec2 world) { engine.GetInput().PointerMove(Screen(world)); }
  void Release() { engine.GetInput().PointerUp(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  void Frame() { engine.Step(kDt); }
  // Runs until t (game time) has been reached.
  void Until(double t) {
    while (engine.GameTime() < t - 1e-9) engine.Step(kDt);
  }

  std::vector<mg::TraceEvent> Events(const std::string& kind) {
    return engine.GetTrace().EventsOfKind(kind);
  }
  int CountEvents(const std::string& kind, const std::string& object, const std::string& detail) {
    int n = 0;
    for (auto& e : Events(kind))
      if (e.object == object && e.detail == detail) ++n;
    return n;
  }
  size_t ErrorLines() const {
    size_t n = 0;
    for (auto& l : engine.GetLog().Lines())
      if (l.error) ++n;
    return n;
  }
  std::string AllErrors() const {
    std::string out;
    for (auto& l : engine.GetLog().Lines())
      if (l.error) out += l.text + "\n";
    return out;
  }
};

inline void ExpectNear(mg::Vec3 got, mg::Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace doctortest
