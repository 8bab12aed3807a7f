/*
 * Owns the scene tree with its components and drives everything that happens to them in a frame.
 * Step advances the clocks, runs the hooks, physics, routines, calls, tweens and emitters in a
 * fixed order, and ends with removals, list compaction and a pending scene switch. Attaching has
 * two stages, adoption and then hooks, so that loads and clones can finish the whole tree first.
 * DestroyObject only marks; FlushRemovals detaches later, and memory is held back while handlers
 * are being dispatched. Handlers may change the lists being walked, which is why the passes use
 * weak references, fixed bounds and emptied slots.
 */
#include "platform/engine.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio_mixer.h"
#include "platform/camera.h"
#include "platform/media.h"
#include "platform/physics2d.h"
#include "platform/script.h"
#include "platform/shapes.h"
#include "platform/tween.h"

namespace mg {

namespace {
template <class V, class T>
void EraseValue(V& v, T x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

// ---- Random (splitmix64) ----

uint32_t Random::Next() {
  // The state moves on by a fixed odd constant and only the output is mixed, so the sequence
  // depends on the seed and the number of calls alone. The upper 32 bits are returned.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Random::Range(float min, float max) {
  // As floats the divisor and the largest value of Next() both round to 2^32, so u can be exactly
  // 1 and max itself can come out.
  float u = static_cast<float>(Next()) / 4294967295.0f;
  return min + (max - min) * u;
}

int Random::Range(int min, int maxExclusive) {
  // An empty or reversed range gives min and takes no number from the sequence.
  if (maxExclusive <= min) return min;
  // Subtracted in 64 bits because two ints can lie further apart than an int can hold. Range(3, 6)
  // has span 3 and gives 3, 4 or 5.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  return min + static_cast<int>(Next() % span);
}

// ---- construction ----

Engine::Engine(EngineConfig config) : config_(config), random_(config.seed) {
  tweens_ = std::make_unique<TweenSystem>(*this);
  physics_ = std::make_unique<Physics2D>(*this);
  audio_ = std::make_unique<AudioMixer>();
}

Engine::~Engine() {
  // Tear the scene down with detach notifications while the services still exist.
  for (auto* list : {&roots_, &keptRoots_}) {
    while (!list->empty()) DestroyNow(list->back().get());
  }
  // Coroutine frames are freed only by an explicit destroy(); this takes the routines that
  // outlived the removal of their owners.
  for (auto& r : runners_)
    if (r->root) r->root.destroy();
  runners_.clear();
  templates_.clear();
  // Reset after the objects because DetachTree still calls into tweens_, and removal can reach
  // physics.
  physics_.reset();
  tweens_.reset();
}

// The fallback serves missing names only; a setting stored as empty text comes back empty.
std::string Engine::Setting(std::string_view name, std::string_view fallback) const {
  auto it = settings_.find(name);
  return it == settings_.end() ? std::string(fallback) : it->second;
}

// ---- objects ----

std::shared_ptr<SceneObject> Engine::MakeObject(std::string name) {
  auto obj = std::make_shared<SceneObject>(this, std::move(name));
  obj->self_ = obj;
  return obj;
}

// The returned pointer does not own the object: the parent's child list or roots_ does.
SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
  auto obj = MakeObject(std::move(name));
  SceneObject* raw = obj.get();
  if (parent) {
    obj->parent_ = parent;
    // Liveness is inherited, so a child created under a template is part of the template and gets
    // no hooks.
    obj->live_ = parent->live_;
    obj->activeInTree_ = parent->activeInTree_;
    parent->children_.push_back(std::move(obj));
  } else {
    obj->live_ = true;
    roots_.push_back(std::move(obj));
  }
  return raw;
}

SceneObject* Engine::CreateTemplate(std::string name, std::string assetPath) {
  auto obj = MakeObject(std::move(name));
  SceneObject* raw = obj.get();
  // Not live means that scripts are not registered and FinishAttach does nothing: a template is
  // data to clone from.
  obj->live_ = false;
  if (!assetPath.empty()) {
    obj->templatePath_ = assetPath;
    // A second template with the same path takes over the lookup; the first stays in templates_.
    templatesByPath_[assetPath] = raw;
  }
  templates_.push_back(std::move(obj));
  return raw;
}

SceneObject* Engine::CreateTemplateChild(SceneObject* templateParent, std::string name) {
  auto obj = MakeObject(std::move(name));
  SceneObject* raw = obj.get();
  obj->parent_ = templateParent;
  obj->live_ = false;
  obj->activeInTree_ = templateParent->activeInTree_;
  templateParent->children_.push_back(std::move(obj));
  return raw;
}

SceneObject* Engine::TemplateByPath(std::string_view path) const {
  auto it = templatesByPath_.find(path);
  return it == templatesByPath_.end() ? nullptr : it->second;
}

std::vector<SceneObject*> Engine::TemplatesInFolder(std::string_view folder) const {
  std::vector<SceneObject*> out;
  for (auto& t : templates_) {
    const std::string& p = t->templatePath_;
    auto slash = p.rfind('/');
    if (p.empty() || slash == std::string::npos) continue;
    // Direct members only: "a/b/c" lies in folder "a/b" but not in "a". Templates without a slash
    // in their path belong to no folder.
    if (std::string_view(p).substr(0, slash) == folder) out.push_back(t.get());
  }
  return out;
}

// The owning list follows from parent_, live_ and kept_, so look it up before changing any of
// them.
std::vector<std::shared_ptr<SceneObject>>* Engine::ContainerOf(SceneObject* obj) {
  if (obj->parent_) return &obj->parent_->children_;
  if (!obj->live_) return &templates_;
  return obj->kept_ ? &keptRoots_ : &roots_;
}

void Engine::Reparent(SceneObject* obj, SceneObject* newParent) {
  // The old active state and the old container must both be read before parent_ changes.
  bool wasActive = obj->IsActiveInTree();
  auto* from = ContainerOf(obj);
  auto it = std::find_if(from->begin(), from->end(), [&](auto& p) { return p.get() == obj; });
  if (it == from->end()) return;
  // Holds the object alive between leaving one list and entering the other.
  std::shared_ptr<SceneObject> keep = *it;
  from->erase(it);
  obj->parent_ = newParent;
  obj->kept_ = false;  // kept are the top-level objects of keptRoots_ only
  if (newParent)
    newParent->children_.push_back(std::move(keep));
  else if (obj->live_)
    roots_.push_back(std::move(keep));
  else
    templates_.push_back(std::move(keep));
  obj->RefreshActiveInTree();
  bool nowActive = obj->IsActiveInTree();
  // The hooks follow the effective state: a move between two active parents triggers none.
  if (obj->live_ && wasActive != nowActive) ActiveChanged(obj, nowActive);
}

void Engine::ForEachLiveObject(const std::function<void(SceneObject*)>& fn) const {
  std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
    fn(o);
    // Walks by index because fn may add objects, and a growing vector would invalidate iterators.
    // Objects appended during the walk are visited too.
    for (size_t i = 0; i < o->children_.size(); ++i) walk(o->children_[i].get());
  };
  for (auto* list : {&roots_, &keptRoots_})
    for (size_t i = 0; i < list->size(); ++i) walk((*list)[i].get());
}

std::vector<SceneObject*> Engine::RootObjects() const {
  std::vector<SceneObject*> out;
  for (auto& o : roots_) out.push_back(o.get());
  for (auto& o : keptRoots_) out.push_back(o.get());
  return out;
}

namespace {
template <class Pred>
SceneObject* FindActive(const std::vector<std::shared_ptr<SceneObject>>& list, Pred& pred) {
  for (auto& o : list) {
    // An inactive object hides its whole subtree. The search is depth first, parent before
    // children, in list order.
    if (!o->ActiveSelf() || o->IsDestroyed()) continue;
    if (pred(o.get())) return o.get();
    if (SceneObject* f = FindActive(o->Children(), pred)) return f;
  }
  return nullptr;
}
template <class Pred>
void FindAllActive(const std::vector<std::shared_ptr<SceneObject>>& list, Pred& pred,
                   std::vector<SceneObject*>& out) {
  for (auto& o : list) {
    if (!o->ActiveSelf() || o->IsDestroyed()) continue;
    if (pred(o.get())) out.push_back(o.get());
    FindAllActive(o->Children(), pred, out);
  }
}
}  // namespace

SceneObject* Engine::FindObject(std::string_view name) const {
  auto pred = [&](SceneObject* o) { return o->Name() == name; };
  // Objects kept across scenes are searched before those of the current scene, so a kept object
  // wins over a scene object of the same name.
  if (SceneObject* o = FindActive(keptRoots_, pred)) return o;
  return FindActive(roots_, pred);
}

SceneObject* Engine::FindObjectByTag(std::string_view tag) const {
  auto pred = [&](SceneObject* o) { return o->Tag() == tag; };
  if (SceneObject* o = FindActive(keptRoots_, pred)) return o;
  return FindActive(roots_, pred);
}

std::vector<SceneObject*> Engine::FindAllByTag(std::string_view tag) const {
  auto pred = [&](SceneObject* o) { return o->Tag() == tag; };
  std::vector<SceneObject*> out;
  FindAllActive(keptRoots_, pred, out);
  FindAllActive(roots_, pred, out);
  return out;
}

void Engine::KeepAcrossScenes(SceneObject* obj) {
  if (!obj || !obj->live_) return;
  // Only top-level objects can be kept, so the whole tree around obj is kept with it.
  SceneObject* top = obj;
  while (top->parent_) top = top->parent_;
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == top; });
  if (it == roots_.end()) return;  // kept already
  top->kept_ = true;
  keptRoots_.push_back(std::move(*it));
  roots_.erase(it);
}

// ---- components ----

void Engine::AdoptComponent(SceneObject* obj, std::shared_ptr<Component> c) {
  c->object_ = obj;
  c->class_ = &c->Class();
  c->self_ = c;
  Component* raw = c.get();
  obj->components_.push_back(std::move(c));
  ++obj->componentsVersion_;
  if (obj->live_) {
    // The place in scripts_ becomes the script's running order. live_ must therefore be set before
    // components are adopted, as CloneObject does.
    if (raw->isScript_) {
      raw->scriptIndex_ = static_cast<int>(scripts_.size());
      scripts_.push_back(static_cast<ObjectScript*>(raw));
    }
  }
}

// Attaches in one go. Code that must fill in fields before OnAttach and the hooks see them calls
// AttachComponentDeferred, then FinishAttach itself.
Component* Engine::AttachComponent(SceneObject* obj, const ClassInfo& cls) {
  Component* c = AttachComponentDeferred(obj, cls);
  FinishAttach(c);
  return c;
}

Component* Engine::AttachComponentDeferred(SceneObject* obj, const ClassInfo& cls) {
  if (!obj) ThrowScriptError("AttachComponent on a missing object");
  auto c = cls.Create();
  if (!c) ThrowScriptError("component class '" + cls.Name() + "' cannot be created");
  Component* raw = c.get();
  AdoptComponent(obj, std::move(c));
  return raw;
}

void Engine::FinishAttach(Component* c) {
  // Repeated calls, destroyed components and parts of templates all end here, so OnAttach runs at
  // most once per component.
  if (!c || c->attachedToEngine_ || c->IsDestroyed() || !c->object_ || !c->object_->live_) return;
  c->attachedToEngine_ = true;
  c->OnAttach();
  if (batchDepth_ > 0) {
    // Inside a batch the hooks wait for EndBatch, which finds its work by this flag.
    c->pendingCreate_ = true;
    batchCreated_.emplace_back(c);
  } else {
    CreateHooks(c);
  }
}

void Engine::CreateHooks(Component* c) {
  c->pendingCreate_ = false;
  if (c->created_ || c->IsDestroyed()) return;
  SceneObject* obj = c->object_;
  if (!obj->IsActiveInTree()) return;  // runs when the object first becomes active
  // Set before the hook runs, so a handler that switches its own object off and on does not start
  // OnCreated again.
  c->created_ = true;
  Guard("OnCreated", c, [&] { c->HookCreated(); });
  // OnCreated may have disabled or destroyed the component or deactivated its object, so
  // everything is checked again before enabling.
  if (c->enabled_ && !c->IsDestroyed() && c->object_->IsActiveInTree()) {
    Guard("OnEachEnable", c, [&] { c->HookEnable(); });
    QueueStart(c);
  }
}

void Engine::SetComponentEnabled(Component* c, bool enabled) {
  if (!c) ThrowScriptError("SetComponentEnabled on a missing component");
  if (c->enabled_ == enabled) return;
  c->enabled_ = enabled;
  // Wake ignores scripts that have not had their first frame; RunFirstFrames wakes those. If the
  // object is inactive, the next pass simply puts the script back to sleep.
  if (enabled) Wake(c);
  if (!c->attachedToEngine_ || c->IsDestroyed()) return;
  c->OnEnabledChanged();
  if (enabled && c->created_ && c->object_->IsActiveInTree()) {
    Guard("OnEachEnable", c, [&] { c->HookEnable(); });
    QueueStart(c);
  }
}

void Engine::QueueStart(Component* c) {
  // queuedStart_ keeps a component that is switched off and on several times in one frame from
  // being queued twice.
  if (c->started_ || c->queuedStart_) return;
  c->queuedStart_ = true;
  startQueue_.push_back(Ref<Component>(c));
}

void Engine::SetObjectActive(SceneObject* obj, bool active) {
  if (!obj) ThrowScriptError("SetObjectActive on a missing object");
  if (obj->active_ == active) return;
  bool was = obj->IsActiveInTree();
  obj->active_ = active;
  obj->RefreshActiveInTree();
  bool now = obj->IsActiveInTree();
  // Under an inactive parent only the object's own flag changes. Hooks run when the effective
  // state flips.
  if (obj->live_ && was != now) ActiveChanged(obj, now);
}

void Engine::ActiveChanged(SceneObject* obj, bool nowActive) {
  // Components whose active-in-tree state flips: the object and descendants active themselves.
  std::vector<Ref<Component>> affected;
  // Collects everything before the first handler runs, since handlers may reshape the tree. A
  // child that is inactive itself does not change state, so its subtree is left out.
  std::function<void(SceneObject*)> collect = [&](SceneObject* o) {
    for (auto& c : o->components_) affected.emplace_back(c.get());
    for (auto& ch : o->children_)
      if (ch->active_) collect(ch.get());
  };
  collect(obj);
  for (auto& ref : affected) {
    Component* c = ref.Get();
    if (!c || !c->attachedToEngine_) continue;
    c->OnEnabledChanged();
    if (nowActive) {
      // A handler earlier in the list may have deactivated this object again.
      if (!c->object_->IsActiveInTree()) continue;
      if (!c->created_) {
        // A component still waiting in a batch is left to EndBatch, which would otherwise come
        // second.
        if (!c->pendingCreate_) CreateHooks(c);
      } else if (c->enabled_) {
        Wake(c);
        Guard("OnEachEnable", c, [&] { c->HookEnable(); });
        QueueStart(c);
      }
    } else {
      // Deactivation ends routines for good; becoming active again does not resume them.
      StopRoutines(c);
    }
  }
  // A press on a hidden object is dropped, so no OnPressEnd follows for it.
  if (!nowActive && pressed_.Get() && pressed_.Get()->IsInSubtreeOf(obj)) {
    pressed_ = nullptr;
    pressHeld_ = false;
  }
}

// ---- batches (scene loads and clones): hooks wait until the whole tree exists ----

void Engine::BeginBatch() { ++batchDepth_; }

void Engine::EndBatch() {
  // Batches nest, as when a scene build clones a template; only the outermost end runs the hooks.
  if (--batchDepth_ > 0) return;
  std::vector<Ref<Component>> pending;
  // Emptied before any hook runs, so a hook that opens its own batch starts with a fresh list.
  pending.swap(batchCreated_);
  // Tree order: walk the live trees and pick the components still waiting.
  std::vector<Component*> ordered;
  ordered.reserve(pending.size());
  std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
    for (auto& c : o->components_)
      if (c->pendingCreate_) ordered.push_back(c.get());
    for (auto& ch : o->children_) walk(ch.get());
  };
  for (auto* list : {&roots_, &keptRoots_})
    for (auto& o : *list) walk(o.get());
  // Weak references again, because one component's hook may destroy a later one.
  std::vector<Ref<Component>> refs(ordered.begin(), ordered.end());
  for (auto& r : refs)
    if (Component* c = r.Get()) CreateHooks(c);
}

// ---- clone ----

namespace {
// Redirects references while fields are copied: one that points into the cloned tree goes to the
// matching copy, one that points outside it stays as it is, and null stays null.
class TreeCloneMap : public CloneMap {
 public:
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  SceneObject* MapObject(SceneObject* o) const override {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* MapComponent(Component* c) const override {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
  }
};
}  // namespace

SceneObject* Engine::CloneObject(const SceneObject* source) {
  if (!source) ThrowScriptError("CloneObject of a missing object");
  // A clone becomes a root, so a nested source's world placement has to be passed for it to appear
  // in the same place.
  return CloneObject(source, source->WorldPosition(), source->WorldRotation());
}

SceneObject* Engine::CloneObject(const SceneObject* source, Vec3 position, Quat rotation) {
  if (!source) ThrowScriptError("CloneObject of a missing template");
  TreeCloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::function<std::shared_ptr<SceneObject>(const SceneObject*, SceneObject*)> copy =
      [&](const SceneObject* src, SceneObject* parent) {
        auto o = MakeObject(src->name_);
        o->tag_ = src->tag_;
        o->active_ = src->active_;
        o->activeInTree_ = o->active_ && (!parent || parent->activeInTree_);
        o->localPosition_ = src->localPosition_;
        // Read through Rotation() so the copy starts from an up-to-date value and can be marked as
        // not stale.
        o->localRotation_ = src->Rotation();
        o->rotationStale_ = false;
        o->localAngles_ = src->localAngles_;
        o->localScale_ = src->localScale_;
        o->tint_ = src->tint_;
        o->parent_ = parent;
        // Must precede the component loop, because AdoptComponent registers scripts of live
        // objects only.
        o->live_ = true;
        map.objects[src] = o.get();
        for (auto& c : src->components_) {
          if (c->IsDestroyed()) continue;
          auto nc = c->Class().Create();
          if (!nc) continue;
          nc->enabled_ = c->enabled_;
          map.components[c.get()] = nc.get();
          pairs.emplace_back(c.get(), nc.get());
          AdoptComponent(o.get(), std::move(nc));
        }
        for (auto& ch : src->children_) o->children_.push_back(copy(ch.get(), o.get()));
        return o;
      };
  BeginBatch();
  auto root = copy(source, nullptr);
  SceneObject* raw = root.get();
  raw->localPosition_ = position;
  raw->SetLocalRotation(rotation);
  // Different angle triples can describe one rotation, so with the rotation unchanged the source's
  // own angles are put back.
  if (source->parent_ == nullptr && rotation == source->Rotation())
    raw->localAngles_ = source->localAngles_;
  // Fields are copied only once the maps cover the whole tree, since a field may refer to an
  // object cloned later.
  for (auto& [src, dst] : pairs) {
    for (const FieldInfo* f : src->Class().Fields()) f->copy(*dst, *src, map);
    dst->CopyExtraFrom(*src, map);
  }
  roots_.push_back(std::move(root));
  // Comes after the fields and the entry in roots_, so OnAttach sees a complete object. The
  // created hooks wait for EndBatch, which puts "clone" in the trace ahead of what they record.
  for (auto& [src, dst] : pairs) FinishAttach(dst);
  Record("clone", raw, source->Name());
  EndBatch();
  return raw;
}

// ---- removal ----

void Engine::DestroyObject(SceneObject* obj) {
  if (!obj || obj->IsDestroyed() || obj->removalPending_) return;
  // The whole subtree is marked at once, so the passes skip it for the rest of the frame although
  // it still exists. Marked objects return early above, so a second request changes nothing.
  std::function<void(SceneObject*)> mark = [&](SceneObject* o) {
    o->removalPending_ = true;
    for (auto& c : o->components_) {
      c->removalPending_ = true;
      if (c->isShape2D_) physics_->ShapeMarked(static_cast<Shape2D*>(c.get()));
    }
    for (auto& ch : o->children_) mark(ch.get());
  };
  mark(obj);
  removalObjects_.emplace_back(obj);
}

void Engine::DestroyObject(Component* c) {
  if (!c || c->IsDestroyed() || c->removalPending_) return;
  c->removalPending_ = true;
  if (c->isShape2D_) physics_->ShapeMarked(static_cast<Shape2D*>(c));
  removalComponents_.emplace_back(c);
}

void Engine::DestroyLater(SceneObject* obj, float seconds) {
  if (!obj) ThrowScriptError("DestroyLater of a missing object");
  // Due by game time and checked at the end of a frame, so 0 seconds means the end of the current
  // frame. Nothing is marked until then, and the weak reference lets the target go earlier.
  timedRemovals_.push_back({Ref<Lifetime>(obj), true, GameTime() + seconds});
}

void Engine::DestroyLater(Component* c, float seconds) {
  if (!c) ThrowScriptError("DestroyLater of a missing component");
  timedRemovals_.push_back({Ref<Lifetime>(c), false, GameTime() + seconds});
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->IsDestroyed()) return;
  // OnDetach runs before destroyed_ is set, and only for components that were really attached.
  if (c->attachedToEngine_) c->OnDetach();
  StopRoutines(c);
  c->destroyed_ = true;
  if (c->awake_) {
    // awake_ is sorted by script index, so the entry is found by binary search. Its slot is
    // emptied rather than erased, because a running pass may be walking the list by position.
    auto it = std::lower_bound(awake_.begin(), awake_.end(), c->scriptIndex_,
                               [](const AwakeScript& a, int i) { return a.index < i; });
    if (it != awake_.end() && it->script == c) {
      it->script = nullptr;
      if (c->class_->RunsPhysicsStep()) --awakePhysicsHooks_;
    }
    c->awake_ = false;
    awakeGaps_ = true;
  }
  if (c->scriptIndex_ >= 0 && static_cast<size_t>(c->scriptIndex_) < scripts_.size() &&
      scripts_[static_cast<size_t>(c->scriptIndex_)] == c) {
    // Emptied, not erased: the other scripts' indexes must hold until EndOfFrame renumbers them.
    scripts_[static_cast<size_t>(c->scriptIndex_)] = nullptr;
    scriptGaps_ = true;
  }
  c->scriptIndex_ = -1;
}

void Engine::NotePlacement(SceneObject* obj) {
  obj->placementNoted_ = true;
  // Remembering the position lets DetachTree blank the entry without a search.
  obj->placementIndex_ = movedObjects_.size();
  movedObjects_.push_back(obj);
}

void Engine::TakeMovedObjects(std::vector<SceneObject*>& out) {
  out.clear();
  for (SceneObject* o : movedObjects_)
    if (o) {
      // Clearing the flag allows the object to be noted again when it next moves.
      o->placementNoted_ = false;
      out.push_back(o);
    }
  movedObjects_.clear();
}

void Engine::DetachTree(SceneObject* obj) {
  if (obj->placementNoted_) {
    // The list holds plain pointers, so a removed object must be taken out before it can be freed.
    movedObjects_[obj->placementIndex_] = nullptr;
    obj->placementNoted_ = false;
  }
  tweens_->ObjectDestroyed(obj);
  // Parents lose their components before their children do, and the object counts as destroyed
  // only after its whole subtree.
  for (auto& c : obj->components_) DestroyComponentNow(c.get());
  for (auto& ch : obj->children_) DetachTree(ch.get());
  obj->destroyed_ = true;
}

void Engine::DestroyNow(SceneObject* obj) {
  if (obj->IsDestroyed()) return;
  auto* from = ContainerOf(obj);
  DetachTree(obj);
  // Looked up after DetachTree, since detach code may have changed the list. The search starts at
  // the back, where teardown takes its objects from.
  auto it = std::find_if(from->rbegin(), from->rend(), [&](auto& p) { return p.get() == obj; });
  if (it != from->rend()) {
    std::shared_ptr<SceneObject> hold = std::move(*it);
    // std::next(it).base() is the forward iterator for the same element; it.base() would be the
    // one after it.
    from->erase(std::next(it).base());
    Bury(std::move(hold));
  }
}

void Engine::DestroyAllNow(const std::vector<Ref<SceneObject>>& objects) {
  // Each object is detached in turn, as one by one; the containers that held them are then
  // compacted once each, keeping the order of what stays.
  std::vector<std::vector<std::shared_ptr<SceneObject>>*> touched;
  std::unordered_set<const void*> seen;
  for (auto& r : objects) {
    SceneObject* o = r.Get();  // empty when a handler of an earlier one took it
    if (!o) continue;
    Record("destroy", o, "");
    auto* from = ContainerOf(o);
    DetachTree(o);
    // Each container is listed once however many of its objects go, so removing many siblings
    // costs one pass instead of one erase each.
    if (seen.insert(from).second) touched.push_back(from);
  }
  // Nothing is freed before every list is compacted: a list can belong to a removed object.
  std::vector<std::shared_ptr<SceneObject>> dead;
  for (auto* list : touched) {
    auto keep = list->begin();
    for (auto& p : *list) {
      if (p->IsDestroyed())
        dead.push_back(std::move(p));
      else
        *keep++ = std::move(p);
    }
    list->erase(keep, list->end());
  }
  for (auto& d : dead) Bury(std::move(d));
}

void Engine::Bury(std::shared_ptr<Lifetime> gone) {
  // While handlers are being dispatched, callers further up may still use the object, so it is
  // parked. Otherwise the last reference held here ends with this call.
  if (dispatchDepth_ > 0) graveyard_.push_back(std::move(gone));
}

void Engine::FreeGraveyard() {
  // Freeing runs no handler, but take the list first all the same.
  std::vector<std::shared_ptr<Lifetime>> dead;
  dead.swap(graveyard_);
}

void Engine::FlushRemovals() {
  // Detach code may ask for further removals, so the loop repeats until a round leaves both lists
  // empty. Each round works on lists it has taken over.
  while (!removalComponents_.empty() || !removalObjects_.empty()) {
    auto comps = std::move(removalComponents_);
    removalComponents_.clear();
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c) continue;
      DestroyComponentNow(c);
      auto& list = c->object_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
      if (it != list.end()) {
        std::shared_ptr<Component> hold = std::move(*it);
        list.erase(it);
        // Goes up whenever the component list changes, here and in AdoptComponent.
        ++c->object_->componentsVersion_;
        Bury(std::move(hold));
      }
    }
    auto objs = std::move(removalObjects_);
    removalObjects_.clear();
    DestroyAllNow(objs);
  }
}

void Engine::UnloadScene() {
  while (!roots_.empty()) DestroyNow(roots_.back().get());
  pressed_ = nullptr;
  pressHeld_ = false;
  for (auto& call : calls_)
    if (!call.target) call.cancelled = true;
}

// ---- scenes ----

void Engine::SetSceneList(std::vector<SceneSource> scenes) { scenes_ = std::move(scenes); }

void Engine::AddAfterLoadHook(std::function<void()> hook) { afterLoadHooks_.push_back(std::move(hook)); }

bool Engine::DoLoad(const std::function<void(Engine&)>& build) {
  UnloadScene();
  loadingScene_ = true;
  BeginBatch();
  bool ok = true;
  try {
    if (build) build(*this);
  } catch (const std::exception& e) {
    // A failing build keeps what it had made so far. EndBatch still runs, which balances the depth
    // and gives those objects their hooks, and the after-load hooks run as well.
    LogErrorLine(std::string("scene load failed: ") + e.what());
    ok = false;
  }
  EndBatch();
  loadingScene_ = false;
  // Goes by index and calls a copy, because a hook may add hooks and move the vector. Hooks added
  // this way run in the same loop.
  for (size_t i = 0; i < afterLoadHooks_.size(); ++i) {
    auto hook = afterLoadHooks_[i];
    try {
      hook();
    } catch (const std::exception& e) {
      LogErrorLine(std::string("after-load hook failed: ") + e.what());
    }
  }
  // Removals requested by the build or the hooks are carried out before the load returns.
  FlushRemovals();
  return ok;
}

bool Engine::LoadScene(int index) {
  if (index < 0 || index >= SceneCount()) {
    LogErrorLine("LoadScene: position " + std::to_string(index) + " is outside the scene list (" +
                 std::to_string(SceneCount()) + " scenes)");
    return false;
  }
  // Set before the load, so code in the build already sees the new position. A bad index returns
  // earlier and leaves the present scene alone.
  currentScene_ = index;
  Record("scene", nullptr, std::to_string(index) + " " + scenes_[static_cast<size_t>(index)].name);
  return DoLoad(scenes_[static_cast<size_t>(index)].build);
}

void Engine::LoadSceneFrom(const std::function<void(Engine&)>& build) { DoLoad(build); }

void Engine::SwitchScene(int index) {
  if (index < 0 || index >= SceneCount()) {
    LogErrorLine("SwitchScene: position " + std::to_string(index) +
                 " is outside the scene list (" + std::to_string(SceneCount()) + " scenes)");
    return;
  }
  // Only noted here; EndOfFrame does the load, so the caller's scene lasts to the end of the
  // frame. With several calls in one frame the last one wins.
  pendingScene_ = index;
}

// ---- routines ----

void Engine::StartRoutine(Component* owner, Routine routine) {
  if (!owner) ThrowScriptError("StartRoutine without an owner");
  // Ownership of the coroutine passes to the runner: root is the handle destroyed at the end, leaf
  // the one that gets resumed.
  auto handle = routine.Release();
  if (!handle) return;
  auto runner = std::make_unique<RoutineRunner>();
  runner->engine = this;
  runner->root = handle;
  runner->leaf = handle;
  runner->id = ++runnerSeq_;
  runner->owner = Ref<Component>(owner);
  runner->ownerPtr = owner;
  handle.promise().runner = runner.get();
  RoutineRunner* raw = runner.get();
  // Registered before the first resume, so code in the routine can already stop it through its
  // owner. The routine runs up to its first wait before StartRoutine returns.
  runners_.push_back(std::move(runner));
  runnersByOwner_.emplace(owner, raw);
  ResumeRunner(raw);
  if (raw->done || raw->cancelled) CleanupRunners();
}

void Engine::ResumeRunner(RoutineRunner* r) {
  // While this is set, CleanupRunners leaves the runner alone, since destroying a coroutine that
  // is not suspended is undefined. A routine that stops itself is thus freed by a later cleanup.
  r->running = true;
  r->wait = RoutineRunner::Wait::None;
  r->leaf.resume();
  r->running = false;
}

void Engine::StopRoutines(Component* owner) {
  auto range = runnersByOwner_.equal_range(owner);
  bool any = false;
  for (auto it = range.first; it != range.second; ++it) {
    it->second->cancelled = true;
    any = true;
  }
  if (any) CleanupRunners();
}

size_t Engine::RoutineCount() const {
  size_t n = 0;
  for (auto& r : runners_)
    if (!r->done && !r->cancelled) ++n;
  return n;
}

void Engine::CleanupRunners() {
  for (size_t i = 0; i < runners_.size();) {
    // The runner leaves the owner map and the vector before its frame is destroyed, because
    // destructors of the routine's locals may run code. After an erase i stays, as the next runner
    // has moved into its place.
    RoutineRunner* r = runners_[i].get();
    if ((r->done || r->cancelled) && !r->running) {
      auto range = runnersByOwner_.equal_range(r->ownerRaw());
      for (auto it = range.first; it != range.second; ++it)
        if (it->second == r) {
          runnersByOwner_.erase(it);
          break;
        }
      std::unique_ptr<RoutineRunner> dead = std::move(runners_[i]);
      runners_.erase(runners_.begin() + static_cast<long>(i));
      if (dead->root) dead->root.destroy();
      dead->root = {};
    } else {
      ++i;
    }
  }
}

void Engine::RunRoutines() {
  // Routines started during this pass are not in the snapshot; StartRoutine has already run them
  // to their first wait.
  size_t n = runners_.size();
  std::vector<RoutineRunner*> snapshot;
  snapshot.reserve(n);
  for (size_t i = 0; i < n; ++i) snapshot.push_back(runners_[i].get());
  for (RoutineRunner* r : snapshot) {
    if (r->done || r->cancelled) continue;
    if (!r->owner.Get()) {
      r->cancelled = true;
      continue;
    }
    // Both conditions must hold, the frame number and the time if one is set. kTimeEps lets a wait
    // end on the intended frame although summed steps may fall slightly short.
    bool ready = frame_ >= r->wakeFrame;
    if (ready && r->wait == RoutineRunner::Wait::GameTime)
      ready = GameTime() + kTimeEps >= r->wakeTime;
    if (ready && r->wait == RoutineRunner::Wait::RealTime)
      ready = realTime_ + kTimeEps >= r->wakeTime;
    if (ready) ResumeRunner(r);
  }
  CleanupRunners();
}

// ---- frame ----

void Engine::Run(float seconds, float dt) {
  // The small allowance keeps rounding from adding a step: 1 second at 0.1 should take 10 steps,
  // not 11. dt has to be positive for the loop to end.
  double end = GameTime() + seconds - kTimeEps;
  while (GameTime() < end) Step(dt);
}

void Engine::Step(float dt) {
  DispatchScope scope(*this);  // what handlers remove is freed once the frame is over
  inFrame_ = true;
  ++frame_;
  gameTime_.store(GameTime() + dt, std::memory_order_relaxed);
  realTime_ += dt;
  // Sound up to now, with the voices as the last frame left them (a voice started in this
  // frame begins at this frame's time).
  audio_->AdvanceTo(GameTime());
  input_.BeginFrame();
  // Presses are counted for physics separately, because a short frame may contain no physics step
  // at all.
  if (input_.PointerWentDown()) ++pendingPhysicsPresses_;
  RunFirstFrames();
  RunPhysics(dt);
  RunPointerHooks();
  RunFrameHooks();
  RunRoutines();
  RunCalls();
  tweens_->Update(dt);
  RunEmitters();
  EndOfFrame();
  inFrame_ = false;
}

void Engine::RunFirstFrames() {
  if (startQueue_.empty()) return;
  std::vector<Ref<Component>> queue;
  // Components queued by these hooks land in the emptied startQueue_ and get their first frame in
  // the next Step.
  queue.swap(startQueue_);
  for (auto& ref : queue) {
    Component* c = ref.Get();
    if (!c) continue;
    // Cleared even when the component is skipped below, so being enabled or activated later can
    // queue it again.
    c->queuedStart_ = false;
    if (c->started_ || c->removalPending_ || !c->enabled_ || !c->object_->IsActiveInTree()) continue;
    c->started_ = true;
    Wake(c);
    Guard("OnFirstFrame", c, [&] { c->HookFirstFrame(); });
  }
}

template <class F>
void Engine::ForEachScript(SceneObject* obj, F&& fn) {
  DispatchScope scope(*this);  // a handler may unload the scene
  // Components added by a handler lie beyond n and are not called. The size is tested as well
  // because a handler may shrink the list.
  size_t n = obj->components_.size();
  for (size_t i = 0; i < n && i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (!c->isScript_ || c->IsDestroyed() || c->removalPending_) continue;
    fn(static_cast<ObjectScript*>(c));
  }
}

void Engine::RunPhysics(float dt) {
  // Fixed steps are taken from accumulated frame time. With a step of 0.02, a 0.05 frame runs two
  // steps and leaves 0.01; the next 0.05 frame makes 0.06 and runs three.
  physicsAccumulator_ += dt;
  const double step = config_.physicsStep;
  while (physicsAccumulator_ + kTimeEps >= step) {
    physicsAccumulator_ -= step;
    // Each press is shown to one physics step: two presses go to two successive steps, and one
    // without a step this frame waits for the next.
    bool sees = pendingPhysicsPresses_ > 0;
    if (sees) --pendingPhysicsPresses_;
    input_.BeginPhysicsStep(sees);
    inPhysicsStep_ = true;
    // Skips the walk when no awake script has a class with its own physics hook.
    if (awakePhysicsHooks_ > 0)
      RunAwakeScripts<true>("OnPhysicsStep", [](ObjectScript* s) { s->OnPhysicsStep(); });
    physics_->Step(static_cast<float>(step));
    inPhysicsStep_ = false;
    input_.EndPhysicsStep();
  }
}

namespace {
bool HasEnabledShape(const SceneObject* o) {
  for (auto& c : o->Components())
    if (auto* s = dynamic_cast<Shape2D*>(c.get()); s && s->Enabled() && !s->IsDestroyed()) return true;
  return false;
}
}  // namespace

void Engine::RunPointerHooks() {
  auto reachable = [](SceneObject* o) {
    return o && !o->IsDestroyed() && !o->removalPending_ && o->IsActiveInTree() && HasEnabledShape(o);
  };
  // The frame's presses and releases in their order: a release ends the held press before a
  // later press begins, and each picks and reports where it happened.
  std::vector<PointerTransition> transitions = input_.PointerTransitions();
  // Drags are reported only in frames without a press or release, while the object still has an
  // enabled shape and is active.
  if (transitions.empty()) {
    SceneObject* obj = pressed_.Get();
    if (pressHeld_ && input_.PointerIsDown() && reachable(obj))
      ForEachScript(obj, [&](ObjectScript* s) { Guard("OnPressDrag", s, [&] { s->OnPressDrag(); }); });
    return;
  }
  // Pairs BeginTransition with EndTransition even if a handler's exception gets through.
  struct Handling {
    Input& in;
    Handling(Input& i, Vec3 at) : in(i) { in.BeginTransition(at); }
    ~Handling() { in.EndTransition(); }
  };
  for (const PointerTransition& t : transitions) {
    Handling handling(input_, t.position);
    if (t.down) {
      SceneObject* obj = PickObjectAt(t.position);
      pressed_ = obj;
      // A press on empty space is not held, so its release is reported to no one.
      pressHeld_ = obj != nullptr;
      if (obj)
        ForEachScript(obj, [&](ObjectScript* s) { Guard("OnPressBegin", s, [&] { s->OnPressBegin(); }); });
    } else if (pressHeld_) {
      // The release goes to the object that was pressed, wherever the pointer is by now. The press
      // is cleared first, so handlers already see it as ended.
      SceneObject* obj = pressed_.Get();
      pressHeld_ = false;
      pressed_ = nullptr;
      if (reachable(obj))
        ForEachScript(obj, [&](ObjectScript* s) { Guard("OnPressEnd", s, [&] { s->OnPressEnd(); }); });
    }
  }
}

void Engine::RunFrameHooks() {
  RunAwakeScripts<false>("OnFrame", [](ObjectScript* s) { s->OnFrame(); });
}

void Engine::Wake(Component* c) {
  if (c->awake_ || !c->isScript_ || !c->started_ || c->scriptIndex_ < 0) return;
  // Inserted in script order, which is the order the hooks run in. The version tells a pass in
  // progress that positions have shifted.
  auto it = std::lower_bound(awake_.begin(), awake_.end(), c->scriptIndex_,
                             [](const AwakeScript& a, int i) { return a.index < i; });
  awake_.insert(it, {c->scriptIndex_, static_cast<ObjectScript*>(c)});
  c->awake_ = true;
  if (c->class_->RunsPhysicsStep()) ++awakePhysicsHooks_;
  ++awakeVersion_;
}

void Engine::CompactAwake() {
  std::erase_if(awake_, [](const AwakeScript& a) { return a.script == nullptr; });
  // Indexes are read anew, so after scripts_ has been renumbered this must run before awake_ is
  // searched again.
  for (AwakeScript& a : awake_) a.index = a.script->scriptIndex_;
  awakeGaps_ = false;
  ++awakeVersion_;
}

template <bool kPhysicsStep, class F>
void Engine::RunAwakeScripts(const char* hook, F&& call) {
  // Scripts attached during the pass get indexes from n upward and wait for the next pass.
  const int n = static_cast<int>(scripts_.size());
  uint64_t version = awakeVersion_;
  for (size_t k = 0; k < awake_.size() && awake_[k].index < n;) {
    const int index = awake_[k].index;
    ObjectScript* s = awake_[k].script;
    // A script whose class keeps the base's empty physics hook is passed over: calling it would
    // do nothing, and whether it may run is looked at again by the frame pass.
    if (!s || (kPhysicsStep && !s->class_->RunsPhysicsStep())) {
      ++k;
      continue;
    }
    if (!s->Enabled() || s->removalPending_ || !s->Object()->IsActiveInTree()) {
      // Sleeping scripts leave the list, so later passes cost nothing for them.
      // SetComponentEnabled and ActiveChanged bring them back through Wake.
      awake_[k].script = nullptr;  // until it is switched on or its object is active again
      s->awake_ = false;
      if (s->class_->RunsPhysicsStep()) --awakePhysicsHooks_;
      awakeGaps_ = true;
      ++k;
      continue;
    }
    Guard(hook, s, [&] { call(s); });
    if (awakeVersion_ == version) {
      ++k;
      continue;
    }
    // A handler woke scripts: go on after this one.
    version = awakeVersion_;
    // Finds the first entry after the one just run. If the script with index 7 at position 2 wakes
    // one with index 3, 7 moves to position 3 and the pass goes on at 4; the woken script waits
    // for the next pass, whereas one with index 9 would still run.
    k = static_cast<size_t>(
        std::upper_bound(awake_.begin(), awake_.end(), index,
                         [](int i, const AwakeScript& a) { return i < a.index; }) -
        awake_.begin());
  }
  if (awakeGaps_) CompactAwake();
}

void Engine::RunEmitters() {
  if (emitters_.empty()) return;
  // Copied as weak references because an update may register or remove emitters.
  std::vector<Ref<Component>> list(emitters_.begin(), emitters_.end());
  for (auto& r : list)
    if (auto* e = static_cast<ParticleEmitter*>(r.Get())) e->Update();
}

void Engine::EndOfFrame() {
  if (!timedRemovals_.empty()) {
    double now = GameTime();
    // Taken out first, so entries not yet due can be put back while the old list is being read.
    auto list = std::move(timedRemovals_);
    timedRemovals_.clear();
    for (auto& t : list) {
      Lifetime* l = t.target.Get();
      if (!l) continue;
      if (t.due <= now + kTimeEps) {
        if (t.isObject)
          DestroyObject(static_cast<SceneObject*>(l));
        else
          DestroyObject(static_cast<Component*>(l));
      } else {
        timedRemovals_.push_back(std::move(t));
      }
    }
  }
  // Before the compaction, so the gaps these removals leave are closed in the same frame.
  FlushRemovals();
  // Compact the script list.
  if (scriptGaps_) {
    EraseValue(scripts_, nullptr);
    // Renumbering is done here because the frame's passes, which rely on stable indexes, are over.
    for (size_t i = 0; i < scripts_.size(); ++i) scripts_[i]->scriptIndex_ = static_cast<int>(i);
    scriptGaps_ = false;
    CompactAwake();  // the places changed
  } else if (awakeGaps_) {
    CompactAwake();
  }
  if (pendingScene_ >= 0) {
    int index = pendingScene_;
    // Cleared before loading, so a SwitchScene made during the load stays pending for the next
    // frame's end.
    pendingScene_ = -1;
    LoadScene(index);
  }
}

// ---- cameras, rays, picking ----

void Engine::RegisterCamera(SceneCamera* c, bool present) {
  // Erasing first prevents duplicates, but registering again moves the camera to the end, which
  // matters to the order in MainCamera.
  EraseValue(cameras_, c);
  if (present) cameras_.push_back(c);
}

SceneCamera* Engine::MainCamera() const {
  SceneCamera* fallback = nullptr;
  for (SceneCamera* c : cameras_) {
    if (!c->Enabled() || c->IsDestroyed() || !c->Object()->IsActiveInTree()) continue;
    // The first usable camera that is flagged or tagged wins; without one, the first usable camera
    // serves.
    if (c->main || c->Object()->Tag() == "MainCamera") return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

ToolkitCamera* Engine::FindToolkitCamera() const {
  ToolkitCamera* found = nullptr;
  ForEachLiveObject([&](SceneObject* o) {
    // The walk cannot be stopped early, so found makes the remaining visits do nothing.
    if (!found && o->IsActiveInTree())
      if (auto* t = o->FindComponent<ToolkitCamera>(); t && t->Enabled()) found = t;
  });
  return found;
}

void Engine::RegisterShape3D(Shape3D* s, bool present) {
  EraseValue(shapes3d_, s);
  if (present) shapes3d_.push_back(s);
}

void Engine::RegisterShape2D(Shape2D* s, bool present) {
  EraseValue(shapes2d_, s);
  if (present) shapes2d_.push_back(s);
}

void Engine::RegisterEmitter(ParticleEmitter* e, bool present) {
  EraseValue(emitters_, e);
  if (present) emitters_.push_back(e);
}

bool Engine::RayHitsScene(const PickRay& ray, float maxDistance) const {
  for (Shape3D* s : shapes3d_)
    if (RayHitsShape(s, ray, maxDistance)) return true;
  return false;
}

// Compares the paths from the root: at the first difference the sibling positions decide. If one
// path is the start of the other, the shorter one, the ancestor, comes first.
bool Engine::TreeOrderLess(const SceneObject* a, const SceneObject* b) const {
  auto chain = [](const SceneObject* o) {
    std::vector<const SceneObject*> c;
    for (; o; o = o->parent_) c.push_back(o);
    std::reverse(c.begin(), c.end());
    return c;
  };
  auto ca = chain(a), cb = chain(b);
  auto indexIn = [&](const SceneObject* o) -> size_t {
    const auto* list = o->parent_ ? &o->parent_->children_ : nullptr;
    if (!list) {
      for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == o) return i;
      for (size_t i = 0; i < keptRoots_.size(); ++i)
        if (keptRoots_[i].get() == o) return roots_.size() + i;
      return 0;
    }
    for (size_t i = 0; i < list->size(); ++i)
      if ((*list)[i].get() == o) return i;
    return 0;
  };
  size_t n = std::min(ca.size(), cb.size());
  for (size_t i = 0; i < n; ++i) {
    if (ca[i] == cb[i]) continue;
    return indexIn(ca[i]) < indexIn(cb[i]);
  }
  return ca.size() < cb.size();
}

SceneObject* Engine::PickObjectAt(Vec3 screen) const {
  SceneCamera* cam = MainCamera();
  if (!cam) return nullptr;
  Vec3 w = cam->ScreenToWorld({screen.x, screen.y, 0});
  SceneObject* best = nullptr;
  float bestZ = 0;
  int bestOrder = 0;
  for (Shape2D* s : shapes2d_) {
    SceneObject* o = s->Object();
    if (!s->Enabled() || s->IsDestroyed() || s->IsRemovalPending() || o->removalPending_ ||
        !o->IsActiveInTree())
      continue;
    if (!s->ContainsWorldPoint(w.XY())) continue;
    float z = o->WorldPosition().z;
    auto* d = o->FindComponent<Drawable>();
    int order = d ? d->DrawOrder() : 0;
    // Smaller z wins; within 0.000001 the higher draw order wins, then the object later in the
    // tree. At equal z, order 5 beats order 2 wherever the two stand.
    bool better = !best || z < bestZ - 1e-6f ||
                  (std::fabs(z - bestZ) <= 1e-6f &&
                   (order > bestOrder || (order == bestOrder && TreeOrderLess(best, o))));
    // An object with several shapes under the point is weighed once.
    if (o == best) better = false;
    if (better) {
      best = o;
      bestZ = z;
      bestOrder = order;
    }
  }
  return best;
}

// ---- overlaps, trace, links ----

void Engine::DeliverOverlap(SceneObject* obj, Shape2D* other, bool begin) {
  if (!obj || obj->IsDestroyed() || !obj->IsActiveInTree()) return;
  DispatchScope scope(*this);  // a handler may unload the scene
  // The same bounds as in ForEachScript: components added by a handler miss this event. The
  // script's own enabled flag is not consulted here.
  size_t n = obj->components_.size();
  for (size_t i = 0; i < n && i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (!c->isScript_ || c->IsDestroyed()) continue;
    auto* s = static_cast<ObjectScript*>(c);
    if (begin)
      Guard("OnOverlapBegin", s, [&] { s->OnOverlapBegin(other); });
    else
      Guard("OnOverlapStay", s, [&] { s->OnOverlapStay(other); });
  }
}

void Engine::Record(std::string kind, const SceneObject* obj, std::string detail) {
  if (!trace_.Enabled()) return;
  // The path is worked out only when the trace is on; events without an object get an empty path.
  trace_.Record(GameTime(), std::move(kind), obj ? obj->Path() : std::string(), std::move(detail));
}

void Engine::OpenLink(const std::string& url) {
  if (url.empty()) {
    LogErrorLine("OpenLink: an empty address is refused");
    return;
  }
  // Recorded whether or not an opener is set, so a run without one still shows the link in its
  // trace.
  Record("link", nullptr, url);
  if (linkOpener_) linkOpener_(url);
}

}  // namespace mg
