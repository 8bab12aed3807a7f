// The engine: scenes, objects, the frame loop and the services scripts reach.
//
// Frame order of Step(dt), fixed:
//   1. clocks advance (game and real time, both from dt)
//   2. queued input is applied
//   3. OnFirstFrame of every component that became eligible (enabled, object active)
//   4. fixed physics steps from the accumulator (0.02 s): OnPhysicsStep, physics, overlaps
//   5. pointer hooks: OnPressBegin / OnPressDrag / OnPressEnd, following the frame's presses
//      and releases in their order
//   6. OnFrame of enabled, started scripts
//   7. routines
//   8. delayed and repeating calls that are due
//   9. tweens
//  10. emitters that finished and remove their object
//  11. end of frame: removals (DestroyObject, due DestroyLater), then a pending scene switch
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/trace.h"

namespace mg {

class ObjectScript;
class SceneCamera;
class ToolkitCamera;
class Shape2D;
class Shape3D;
class TweenSystem;
class Physics2D;
class ParticleEmitter;
class SoundPlayer;
class AudioMixer;

struct EngineConfig {
  Vec2 screenSize{1280, 720};
  uint32_t seed = 1;
  float physicsStep = 0.02f;
};

// A scene of the list: a name and what builds it. The builder runs with hooks held back;
// OnCreated runs for every component once all objects of the scene exist.
struct SceneSource {
  std::string name;
  std::function<void(Engine&)> build;
};

// Seeded random source with a fixed algorithm, the same on every machine.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed ? seed : 1) {}
  void Seed(uint32_t seed) { state_ = seed ? seed : 1; }
  uint32_t Next();
  float Range(float min, float max);  // [min, max]
  int Range(int min, int maxExclusive);

 private:
  uint64_t state_;
};

// Makes every platform component class known to the registry (scene files name them).
void RegisterPlatformClasses();

// Where OpenLink sends addresses; the default only records them.
using LinkOpener = std::function<void(const std::string& url)>;

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& Config() const { return config_; }

  // ---- frame loop ----
  void Step(float dt);
  // Runs frames of dt until seconds of game time have passed.
  void Run(float seconds, float dt = 1.0f / 60.0f);
  double GameTime() const { return gameTime_.load(std::memory_order_relaxed); }
  double RealTimeSeconds() const { return realTime_; }
  uint64_t FrameCount() const { return frame_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }

  // ---- scenes ----
  void SetSceneList(std::vector<SceneSource> scenes);
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  // Loads a scene now (start-up, tests). Returns false for a position outside the list.
  bool LoadScene(int index);
  // Loads at the end of the frame. A position outside the list is refused with a log line.
  void SwitchScene(int index);
  int CurrentSceneIndex() const { return currentScene_; }
  // Builds a scene from a builder now, outside the list (tests); position stays as it is.
  void LoadSceneFrom(const std::function<void(Engine&)>& build);
  // Runs after every OnCreated of a scene load (and before its removals take effect).
  void AddAfterLoadHook(std::function<void()> hook);
  // True while a scene load builds its objects and runs their OnCreated (not in its hooks).
  bool IsLoadingScene() const { return loadingScene_; }

  // ---- objects ----
  // A new live object (or, while a scene or clone is being built, one of it).
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // A template: an object tree outside the scene; optionally found by asset path.
  SceneObject* CreateTemplate(std::string name, std::string assetPath = {});
  SceneObject* CreateTemplateChild(SceneObject* templateParent, std::string name);
  SceneObject* TemplateByPath(std::string_view path) const;
  std::vector<SceneObject*> TemplatesInFolder(std::string_view folder) const;
  // Deep copy of a template or a live object into the scene, at a world position and rotation.
  SceneObject* CloneObject(const SceneObject* source, Vec3 position, Quat rotation);
  SceneObject* CloneObject(const SceneObject* source);  // same placement as the source
  // Active live objects in tree order; objects kept across scenes come first (they were
  // there before the running scene), so a scene can find and remove a kept object.
  SceneObject* FindObject(std::string_view name) const;
  SceneObject* FindObjectByTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllByTag(std::string_view tag) const;
  // Top-level live objects (scene first, then those kept across scenes).
  std::vector<SceneObject*> RootObjects() const;
  void ForEachLiveObject(const std::function<void(SceneObject*)>& fn) const;
  void SetObjectActive(SceneObject* obj, bool active);
  void KeepAcrossScenes(SceneObject* obj);
  // Removal takes effect after the current frame.
  void DestroyObject(SceneObject* obj);
  void DestroyObject(Component* c);
  void DestroyLater(SceneObject* obj, float seconds);
  void DestroyLater(Component* c, float seconds);

  // ---- components ----
  template <class T>
  T* AttachComponent(SceneObject* obj) {
    return static_cast<T*>(AttachComponent(obj, ClassInfoOf<T>()));
  }
  Component* AttachComponent(SceneObject* obj, const ClassInfo& cls);
  // For loaders: attaches without OnAttach and hooks, which wait for FinishAttach, so fields
  // (references to other waiting components included) can be set first, as a clone does.
  Component* AttachComponentDeferred(SceneObject* obj, const ClassInfo& cls);
  void FinishAttach(Component* c);
  void SetComponentEnabled(Component* c, bool enabled);

  // ---- messages, calls, routines ----
  // Reaches every script of obj with that method, enabled or not, at once. Returns whether
  // one did; when none has it, writes an error line (unless quiet).
  bool SendByName(SceneObject* obj, std::string_view method, const CallArg& arg = {},
                  bool quiet = false);
  // Calls one method of one component; false (and an error line unless quiet) when absent.
  bool InvokeMethod(Component* c, std::string_view method, const CallArg& arg = {},
                    bool quiet = false);
  void CallLater(Component* target, std::string method, float delay);
  void CallRepeating(Component* target, std::string method, float delay, float interval);
  void CancelCalls(Component* target, std::string_view method);  // empty: all of target's
  bool HasPendingCall(const Component* target, std::string_view method) const;
  void StartRoutine(Component* owner, Routine routine);
  void StopRoutines(Component* owner);
  size_t RoutineCount() const;

  // Runs fn, catching script errors: the handler stops with an error line, the frame goes on.
  template <class F>
  bool Guard(const char* where, const Component* c, F&& fn) {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      ReportScriptError(where, c, e.what());
      return false;
    }
  }
  void ReportScriptError(const char* where, const Component* c, const char* what);

  // ---- input, cameras, rays ----
  Input& GetInput() { return input_; }
  const Input& GetInput() const { return input_; }
  SceneCamera* MainCamera() const;
  ToolkitCamera* FindToolkitCamera() const;
  // Any enabled 3D shape of an active object hit within maxDistance.
  bool RayHitsScene(const PickRay& ray, float maxDistance) const;
  // The object a press at this screen point picks: an enabled 2D shape under the pointer on
  // an active object; nearest to the camera, then highest draw order, then last in tree order.
  SceneObject* PickObjectAt(Vec3 screen) const;
  SceneObject* PressedObject() const { return pressed_.Get(); }

  // ---- services ----
  TweenSystem& Tweens() { return *tweens_; }
  Physics2D& Physics() { return *physics_; }
  // Advanced to the game time at the start of every step.
  AudioMixer& Audio() { return *audio_; }
  AssetStore& Assets() { return assets_; }
  const AssetStore& Assets() const { return assets_; }
  Random& GetRandom() { return random_; }
  Log& GetLog() { return log_; }
  const Log& GetLog() const { return log_; }
  Trace& GetTrace() { return trace_; }
  void LogLine(std::string text) { log_.Write(std::move(text)); }
  void LogErrorLine(std::string text) { log_.WriteError(std::move(text)); }
  void Record(std::string kind, const SceneObject* obj, std::string detail);
  void OpenLink(const std::string& url);
  void SetLinkOpener(LinkOpener opener) { linkOpener_ = std::move(opener); }
  // Game settings from the game file (text values); fallback when absent.
  std::string Setting(std::string_view name, std::string_view fallback = {}) const;
  void SetSetting(std::string name, std::string value) { settings_[std::move(name)] = std::move(value); }

  // Registered by the components themselves.
  void RegisterShape3D(Shape3D* s, bool present);
  void RegisterShape2D(Shape2D* s, bool present);
  void RegisterEmitter(ParticleEmitter* e, bool present);
  void RegisterCamera(SceneCamera* c, bool present);
  const std::vector<Shape2D*>& Shapes2D() const { return shapes2d_; }

  // Objects whose placement changed since the physics layer last took them (a moved object
  // moves its subtree): handed over and forgotten; destroyed ones are left out.
  void TakeMovedObjects(std::vector<SceneObject*>& out);

  // Delivery of overlap events by the physics layer: to every script of obj (enabled or not)
  // while obj is active. Scripts whose removal is pending still get them.
  void DeliverOverlap(SceneObject* obj, Shape2D* other, bool begin);

 private:
  friend class SceneObject;
  static constexpr double kTimeEps = 1e-9;  // a due time this close counts as reached
  struct DelayedCall {
    Ref<Component> target;
    const Component* raw = nullptr;
    std::string method;
    double due = 0;
    float interval = -1;  // < 0: once
    uint64_t seq = 0;
    bool cancelled = false;
  };
  struct TimedRemoval {
    Ref<Lifetime> target;
    bool isObject = true;
    double due = 0;
  };

  std::shared_ptr<SceneObject> MakeObject(std::string name);
  void AdoptComponent(SceneObject* obj, std::shared_ptr<Component> c);
  void MakeLive(SceneObject* obj);  // object and subtree join the running scene
  void CreateHooks(Component* c);   // OnCreated (+ OnEachEnable) for a live component
  void BeginBatch();
  void EndBatch();
  void QueueStart(Component* c);
  void ActiveChanged(SceneObject* obj, bool nowActive);
  void RunFirstFrames();
  void RunPhysics(float dt);
  void RunPointerHooks();
  void RunFrameHooks();
  // The per-frame hooks of the enabled, started scripts of active objects, in attachment order:
  // those of scripts that were in scripts_ when the pass began and are runnable when reached.
  // kPhysicsStep: the physics pass, which passes over scripts that keep the base's empty hook.
  template <bool kPhysicsStep, class F>
  void RunAwakeScripts(const char* hook, F&& call);
  // A started script that may be runnable again (switched on, its object active again).
  void Wake(Component* c);
  void CompactAwake();
  void RunRoutines();
  void RunCalls();
  void RunEmitters();
  void EndOfFrame();
  void FlushRemovals();
  void DestroyNow(SceneObject* obj);
  void DestroyAllNow(const std::vector<Ref<SceneObject>>& objects);
  // What the engine lets go of is freed at once, or, while a handler runs, when the outermost
  // dispatch ends: the object or component it runs on stays valid memory until it returns.
  void Bury(std::shared_ptr<Lifetime> gone);
  void DestroyComponentNow(Component* c);
  void DetachTree(SceneObject* obj);
  void UnloadScene();
  bool DoLoad(const std::function<void(Engine&)>& build);
  void ResumeRunner(RoutineRunner* r);
  void Reparent(SceneObject* obj, SceneObject* newParent);
  std::vector<std::shared_ptr<SceneObject>>* ContainerOf(SceneObject* obj);
  bool TreeOrderLess(const SceneObject* a, const SceneObject* b) const;
  void CleanupRunners();
  template <class F>
  void ForEachScript(SceneObject* obj, F&& fn);
  // Held around every dispatch to handlers (see Bury).
  struct DispatchScope {
    explicit DispatchScope(Engine& e) : engine(e) { ++engine.dispatchDepth_; }
    ~DispatchScope() {
      if (--engine.dispatchDepth_ == 0 && !engine.graveyard_.empty()) engine.FreeGraveyard();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    Engine& engine;
  };
  void FreeGraveyard();
  void NotePlacement(SceneObject* obj);
  [[gnu::noinline]] static SceneObject::MessageTargets& FindTargets(SceneObject* obj,
                                                                   std::string_view method,
                                                                   uint64_t hash);
  [[gnu::noinline]] bool SendToRest(SceneObject* obj, std::string_view method, uint64_t hash,
                                    const CallArg& arg, size_t next, size_t n, bool found,
                                    bool quiet);
  [[gnu::noinline, gnu::cold]] void NoTargetLine(const SceneObject* obj, std::string_view method);
  [[gnu::noinline]] void RecordMessage(const SceneObject* obj, std::string_view method);
  [[gnu::noinline, gnu::cold]] void NeedsIntArgument(std::string_view method);
  // One target of a message: the trace line before the first, the argument check, the call.
  void Reach(SceneObject* obj, Component* c, const MethodInfo* m, std::string_view method,
             const CallArg& arg, bool foundBefore) {
    if (!foundBefore && trace_.Enabled()) RecordMessage(obj, method);
    if (m->signature == MethodInfo::Signature::IntArg && arg.kind != CallArg::Kind::Int)
        [[unlikely]] {
      NeedsIntArgument(method);
      return;
    }
    Guard(m->name.c_str(), c, [&] { m->invoke(c, arg); });
  }

  EngineConfig config_;
  std::atomic<double> gameTime_{0};
  double realTime_ = 0;
  uint64_t frame_ = 0;
  double physicsAccumulator_ = 0;
  bool inPhysicsStep_ = false;
  bool inFrame_ = false;

  std::vector<SceneSource> scenes_;
  int currentScene_ = -1;
  int pendingScene_ = -1;
  std::vector<std::function<void()>> afterLoadHooks_;
  bool loadingScene_ = false;

  std::vector<std::shared_ptr<SceneObject>> roots_;      // the running scene
  std::vector<std::shared_ptr<SceneObject>> keptRoots_;  // kept across scenes
  std::vector<std::shared_ptr<SceneObject>> templates_;
  std::map<std::string, SceneObject*, std::less<>> templatesByPath_;

  // Scripts in attachment order (null once removed; compacted at the end of the frame).
  std::vector<ObjectScript*> scripts_;
  bool scriptGaps_ = false;  // some of scripts_ are null
  // The started scripts that may be runnable (every runnable one is here; one found not to be
  // is dropped until woken again), sorted by their place in scripts_; null once dropped or
  // removed, until compacted after the pass or at the end of the frame.
  struct AwakeScript {
    int index;
    ObjectScript* script;
  };
  std::vector<AwakeScript> awake_;
  uint64_t awakeVersion_ = 0;  // bumped by every insertion and compaction
  // Scripts in awake_ whose class has a physics hook of its own: none, no physics pass.
  int awakePhysicsHooks_ = 0;
  bool awakeGaps_ = false;
  std::vector<Ref<Component>> startQueue_;
  int batchDepth_ = 0;
  std::vector<Ref<Component>> batchCreated_;

  std::vector<Ref<SceneObject>> removalObjects_;
  std::vector<Ref<Component>> removalComponents_;
  std::vector<TimedRemoval> timedRemovals_;

  std::vector<DelayedCall> calls_;
  uint64_t callSeq_ = 0;
  std::vector<std::unique_ptr<RoutineRunner>> runners_;
  std::multimap<const Component*, RoutineRunner*> runnersByOwner_;
  uint64_t runnerSeq_ = 0;

  Input input_;
  Ref<SceneObject> pressed_;
  bool pressHeld_ = false;

  std::vector<SceneObject*> movedObjects_;  // null where one was destroyed meanwhile
  std::vector<Shape3D*> shapes3d_;
  std::vector<Shape2D*> shapes2d_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<SceneCamera*> cameras_;
  int pendingPhysicsPresses_ = 0;

  Trace trace_;
  Log log_{trace_, &gameTime_};
  AssetStore assets_;
  Random random_;
  LinkOpener linkOpener_;
  std::map<std::string, std::string, std::less<>> settings_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<AudioMixer> audio_;
  std::vector<std::unique_ptr<RoutineRunner>> finishedRunners_;
  int dispatchDepth_ = 0;
  std::vector<std::shared_ptr<Lifetime>> graveyard_;
  friend struct RoutineAccess;
};

}  // namespace mg
