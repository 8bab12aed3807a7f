// ObjectScript: the base of every game class, and the operations scripts use.
//
// Hooks and when they fire:
//   OnCreated      when the component joins a live scene (also while disabled; an object that
//                  is inactive gets it when it first becomes active). In a scene load or a
//                  clone, only once every object of it exists.
//   OnEachEnable   right after OnCreated when enabled, and inside every later enabling (the
//                  component switched on, or its object becoming active with it enabled).
//   OnFirstFrame   once, at the start of the first frame in which it is enabled and its object
//                  active; an attached component starts on the next frame; re-enabling does not
//                  repeat it; switched off again before that frame, it waits.
//   OnFrame        every frame while enabled and started.
//   OnPhysicsStep  every fixed physics step while enabled and started.
//   OnPressBegin / OnPressDrag / OnPressEnd: pointer hooks, to every script of the pressed object
//                  enabled or not, while the object is active and has an enabled 2D shape.
//                  Drag runs every frame while held (not in the frame of the press); End goes
//                  to the object that got Begin.
//   OnOverlapBegin / OnOverlapStay: overlap events of the physics layer, enabled or not.
// A component whose removal is pending finishes the hook it is in and gets no later hook.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace mg {

class Shape2D;
class SceneCamera;

class ObjectScript : public Component {
  MG_CLASS(ObjectScript, Component)
 public:
  ObjectScript() { isScript_ = true; }

  virtual void OnCreated() {}
  virtual void OnFirstFrame() {}
  virtual void OnEachEnable() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnPressBegin() {}
  virtual void OnPressDrag() {}
  virtual void OnPressEnd() {}
  virtual void OnOverlapBegin(Shape2D* /*other*/) {}
  virtual void OnOverlapStay(Shape2D* /*other*/) {}

 protected:
  void HookCreated() final { OnCreated(); }
  void HookEnable() final { OnEachEnable(); }
  void HookFirstFrame() final { OnFirstFrame(); }

  // Shorthands for the engine's operations, as the scripts use them.
  SceneObject* Self() const { return Object(); }
  Ptr<SceneObject> FindObject(std::string_view name) const { return GetEngine().FindObject(name); }
  Ptr<SceneObject> FindObjectByTag(std::string_view tag) const {
    return GetEngine().FindObjectByTag(tag);
  }
  std::vector<SceneObject*> FindAllByTag(std::string_view tag) const {
    return GetEngine().FindAllByTag(tag);
  }
  void SwitchScene(int index) const { GetEngine().SwitchScene(index); }
  int CurrentSceneIndex() const { return GetEngine().CurrentSceneIndex(); }
  void CallLater(std::string method, float delay) { GetEngine().CallLater(this, std::move(method), delay); }
  void CallRepeating(std::string method, float delay, float interval) {
    GetEngine().CallRepeating(this, std::move(method), delay, interval);
  }
  void CancelCalls(std::string_view method = {}) { GetEngine().CancelCalls(this, method); }
  void StartRoutine(Routine r) { GetEngine().StartRoutine(this, std::move(r)); }
  bool SendByName(SceneObject* target, std::string_view method, const CallArg& arg = {}) const {
    return GetEngine().SendByName(Require(target, "message target"), method, arg);
  }
  void LogLine(std::string text) const { GetEngine().LogLine(std::move(text)); }
  void LogErrorLine(std::string text) const { GetEngine().LogErrorLine(std::move(text)); }
  Ptr<SceneCamera> MainCamera() const { return GetEngine().MainCamera(); }
  Ptr<SceneObject> CloneObject(const SceneObject* source, Vec3 position, Quat rotation = {}) const {
    return GetEngine().CloneObject(Require(source, "clone source"), position, rotation);
  }
  float RandomRange(float min, float max) const { return GetEngine().GetRandom().Range(min, max); }
  int RandomRange(int min, int maxExclusive) const {
    return GetEngine().GetRandom().Range(min, maxExclusive);
  }
  double GameTime() const { return GetEngine().GameTime(); }
  double RealTimeSeconds() const { return GetEngine().RealTimeSeconds(); }
  const Input& GetInput() const { return GetEngine().GetInput(); }
  Vec3 PointerPosition() const { return GetInput().PointerPosition(); }
  bool PointerWentDown() const { return GetInput().PointerWentDown(); }
  bool PointerIsDown() const { return GetInput().PointerIsDown(); }
  void SetCursorVisible(bool v) const { GetEngine().GetInput().SetCursorVisible(v); }
  void OpenLink(const std::string& url) const { GetEngine().OpenLink(url); }
};

// ---- object and component operations (the object's engine does the work) ----

template <class T>
T* AttachComponent(SceneObject* obj) {
  return Ptr<SceneObject>(obj)->GetEngine().AttachComponent<T>(obj);
}
template <class T>
T* FindComponent(const SceneObject* obj) {
  return Ptr<const SceneObject>(obj)->FindComponent<T>();
}
void SetComponentEnabled(Component* c, bool enabled);
void SetObjectActive(SceneObject* obj, bool active);
void DestroyObject(SceneObject* obj);
void DestroyObject(Component* c);
void DestroyLater(SceneObject* obj, float seconds);
void DestroyLater(Component* c, float seconds);
void KeepAcrossScenes(SceneObject* obj);
const Sprite* LoadAsset(const Engine& engine, std::string_view path);
std::vector<SceneObject*> LoadAllAssets(const Engine& engine, std::string_view folder);

}  // namespace mg
