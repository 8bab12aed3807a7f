// A scene built in code for a game test: the platform and frame classes registered, the drop
// gate open, square sprites, drawn and touchable objects, sounds, emitters, burst templates and
// the pointer in world units. Each family's fixture registers its own classes on top.
#pragma once

#include <functional>
#include <string>

#include "frame/game_manager.h"
#include "frame/register.h"
#include "frame/scene_load_resets.h"
#include "platform/camera.h"
#include "platform/media.h"
#include "platform/shapes.h"
#include "support/engine_fixture.h"

namespace support {

class SceneTest : public EngineTest {
 public:
  // Every scene load applies the game's resets, as in the game.
  explicit SceneTest(mg::EngineConfig config = {}) : EngineTest(config) {
    frame::InstallSceneLoadResets(engine);
  }

  const mg::Sprite* square = nullptr;      // 1 x 1
  const mg::Sprite* zoneSprite = nullptr;  // 2 x 2

  void SetUp() override {
    mg::RegisterPlatformClasses();
    frame::RegisterFrameClasses();
    frame::GameManager::Instance().depthMaskObjectNotInstansited = false;
    auto* s = engine.Assets().Add<mg::Sprite>("test/square");
    s->size = {1, 1};
    square = s;
    auto* z = engine.Assets().Add<mg::Sprite>("test/zone");
    z->size = {2, 2};
    zoneSprite = z;
  }
  // The drop gate lives for the process: every test leaves it open.
  void TearDown() override { frame::GameManager::Instance().depthMaskObjectNotInstansited = false; }

  // Builds a scene outside the list (the list position stays as it is).
  void Build(const std::function<void(mg::Engine&)>& fn) { engine.LoadSceneFrom(fn); }

  // A drawn object with a sprite; touchable adds a 2D box the size of the drawing.
  mg::SceneObject* Drawn(mg::Engine& e, const std::string& name, mg::Vec3 at,
                         const mg::Sprite* sprite, bool touchable = false,
                         mg::SceneObject* parent = nullptr) {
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
  // Presses the object where it stands and moves the pointer to `to` in `steps` frames, along
  // the line; the pointer stays down.
  void PressAndMove(const mg::SceneObject* what, mg::Vec2 to, int steps) {
    const mg::Vec3 from = what->WorldPosition();
    PressAt(from.XY());
    Frame();
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
      Frame();
    }
  }
  // The same, then the release and one more frame.
  void DragAlong(const mg::SceneObject* what, mg::Vec3 to, int steps = 12) {
    PressAndMove(what, to.XY(), steps);
    Release();
    Frame();
  }
  int CountEvents(const std::string& kind, const std::string& object, const std::string& detail) {
    int n = 0;
    for (auto& e : Events(kind))
      if (e.object == object && e.detail == detail) ++n;
    return n;
  }
};

}  // namespace support
